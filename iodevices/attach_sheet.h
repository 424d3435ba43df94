// The attach sheet: one page per device kind in tabs (in the order of their descriptors' tabs),
// the chosen one first, with OK and Cancel. Its widgets only fill in the settings' draft
// (SheetPages) and read it back; the document loads and applies the draft.
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <string>

#include "iodevices/attach_pages.h"
#include "iodevices/io_device_table.h"

class AttachPageForm;
class QTabWidget;

// "Attach I/O devices to the 6812" and its kin for the selected CPU family.
std::string AttachSheetTitle(std::uint32_t family);

class AttachSheet : public QDialog {
 public:
  AttachSheet(SheetPages& pages, IoDeviceKind first, QWidget* parent = nullptr);

  // The tabs' captions in their order.
  std::vector<std::string> TabCaptions() const;
  AttachPageForm* Page(IoDeviceKind kind) const;
  void ShowPage(IoDeviceKind kind);
  // OK: every page stores its widgets into the draft; a bad number keeps the sheet open with
  // its message.
  void accept() override;

 private:
  QTabWidget* tabs_;
  std::array<AttachPageForm*, kIoDeviceKindCount> forms_{};  // by kind
};

// How the document runs the sheet: modal in the program, replaced in tests. True for OK.
using AttachSheetRunner = std::function<bool(AttachSheet&)>;
AttachSheetRunner SetAttachSheetRunner(AttachSheetRunner runner);
bool RunAttachSheet(AttachSheet& sheet);
