// The attach sheet: ten device pages in tabs, the chosen one first, with OK and Cancel. It only
// fills the page records and reads them back; the document applies them.
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <string>

#include "iodevices/attach_pages.h"

class AttachPageForm;
class QTabWidget;

enum class AttachPage { Switch, Led, Crt, Lcd, Analog, Stepper, Hd44780, Keyboard, DcMotor, Remote };
inline constexpr std::size_t kAttachPageCount = 10;

// The IO menu's commands and the page each puts first.
struct AttachCommand {
  unsigned id;
  AttachPage page;
};
inline constexpr std::array<AttachCommand, kAttachPageCount> kAttachCommands = {{
    {32790, AttachPage::Switch},
    {32791, AttachPage::Led},
    {32792, AttachPage::Lcd},
    {32789, AttachPage::Analog},
    {32843, AttachPage::Crt},
    {32844, AttachPage::Stepper},
    {32854, AttachPage::Keyboard},
    {32845, AttachPage::DcMotor},
    {32852, AttachPage::Hd44780},
    {32877, AttachPage::Remote},
}};

const char* AttachPageCaption(AttachPage page);
// "Attach I/O devices to the 6812" and its kin for the selected CPU family.
std::string AttachSheetTitle(std::uint32_t family);

class AttachSheet : public QDialog {
 public:
  AttachSheet(SheetPages& pages, AttachPage first, QWidget* parent = nullptr);

  // The tabs' captions in their order.
  std::vector<std::string> TabCaptions() const;
  AttachPageForm* Page(AttachPage page) const;
  void ShowPage(AttachPage page);
  // OK: every page stores its record; a bad number keeps the sheet open with its message.
  void accept() override;

 private:
  QTabWidget* tabs_;
  std::array<AttachPageForm*, kAttachPageCount> forms_{};
};

// How the document runs the sheet: modal in the program, replaced in tests. True for OK.
using AttachSheetRunner = std::function<bool(AttachSheet&)>;
AttachSheetRunner SetAttachSheetRunner(AttachSheetRunner runner);
bool RunAttachSheet(AttachSheet& sheet);
