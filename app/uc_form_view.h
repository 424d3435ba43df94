// The microcomputer window: a form with the View Box (registers, symbols and memory shown in
// their own formats, values typed back) and the Break/Scan Points list, a run indicator, the
// simulation/real 9S12 mode switch and the Sample button. It also answers the run loop's board
// updates in real 9S12 mode.
#pragma once

#include <QWidget>
#include <array>
#include <map>
#include <memory>
#include <string>

#include "app/run_loop.h"
#include "platform/command_target.h"
#include "platform/document.h"

class ControlHelp;
class CUCDoc;
class QMenu;
class QPainter;
class QPrinter;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace platform {
class FileDocument;
class LedWidget;
class ToggleSwitchWidget;
}  // namespace platform

// Message box texts of the form.
inline constexpr const char* kAddressNotInList = "Address not in list";
inline constexpr const char* kSelectBreakpointFirst = "Select breakpoint first";
inline constexpr const char* kBreakpointExists = "A breakpoint already exists at this address";
inline constexpr const char* kBreakpointNotValid =
    "Breakpoint address is not valid, choose a symbol from the symbol table or a literal "
    "constant";

// Control ids of the form.
namespace ucform {
inline constexpr unsigned kViewBoxList = 1000;
inline constexpr unsigned kDataEdit = 1001;
inline constexpr unsigned kRegistersButton = 1003;
inline constexpr unsigned kRemoveButton = 1004;
inline constexpr unsigned kBreakRemoveButton = 1010;
inline constexpr unsigned kEnterButton = 1019;
inline constexpr unsigned kAddressEdit = 1020;
inline constexpr unsigned kFormatEdit = 1021;
inline constexpr unsigned kAddButton = 1023;
inline constexpr unsigned kBreakList = 1041;
inline constexpr unsigned kViewBoxHelpButton = 1232;
inline constexpr unsigned kBreakHelpButton = 1233;
inline constexpr unsigned kRunIndicator = 1315;
inline constexpr unsigned kModeSwitch = 1340;
inline constexpr unsigned kSampleButton = 1342;
inline constexpr unsigned kRemoveAllButton = 9001;
inline constexpr unsigned kFindButton = 9002;
inline constexpr unsigned kDxyButton = 9003;
inline constexpr unsigned kBreakRemoveAllButton = 9004;
inline constexpr unsigned kBreakEdit = 9005;
}  // namespace ucform

// Help topics of the form: its Help buttons and the pop-up menu's Help.
inline constexpr unsigned kViewBoxHelpTopic = 0x20422;
inline constexpr unsigned kBreakScanHelpTopic = 0x20421;
inline constexpr unsigned kFormHelpTopic = 0x20082;
// The most characters Paste puts into a field.
inline constexpr int kPasteLimit = 30;

class CUCView : public QWidget,
                public platform::View,
                public platform::CommandTarget,
                public BoardUpdateTarget {
  Q_OBJECT
 public:
  explicit CUCView(CUCDoc* doc, QWidget* parent = nullptr);
  ~CUCView() override;

  CUCDoc* GetDocument() const { return doc_; }

  void OnInitialUpdate();
  void OnUpdate(platform::View* sender, long hint, const std::uint32_t* hintObject) override;
  void RefreshViewBox();

  // The buttons.
  void OnEnter();
  void OnFind();
  void OnRemove();
  void OnRemoveAll();
  void OnRegisters();
  void OnDxy();
  void OnAdd();
  void OnBreakRemove();
  void OnBreakRemoveAll();
  void OnSample();
  // A click of the mode switch: only the MC9S12C32 and MC9S12DP512 change mode.
  void OnModeSwitch();
  // A click on a line of either list.
  void OnSelectViewBoxLine(int row);
  void OnSelectBreakLine(int row);

  // The clipboard commands act on the focused field (the first in the order address, data,
  // format, break address); empty when no field has the focus.
  unsigned FocusedField() const;
  void OnCopy();
  void OnCut();
  void OnPaste();
  // F1: the focused control's topic; false when it has none.
  bool OnControlHelp();
  // The pop-up menu (resource 105) with every item's state.
  std::unique_ptr<QMenu> BuildContextMenu();
  bool OnCommand(unsigned id) override;
  // Printing: one page, the form below the page header.
  bool PaintPage(QPainter& painter, QPrinter& printer);
  bool PrintToPdf(const std::string& path);

  bool UpdateFromBoard(bool refresh, bool sample) override;
  // Registers read from the board, then the windows refreshed; false when the board did not
  // answer (nothing is refreshed).
  bool RefreshFromBoard();

  // The controls by their ids.
  QLineEdit* Edit(unsigned id) const;
  QListWidget* List(unsigned id) const;
  QPushButton* Button(unsigned id) const;
  platform::LedWidget* RunIndicator() const { return led_; }
  platform::ToggleSwitchWidget* ModeSwitch() const { return modeSwitch_; }
  // The lines of a list, top to bottom.
  std::vector<std::string> Lines(unsigned listId) const;

 private:
  // The poll of a freely running board: registers without link traffic, the end-of-run checks.
  // False when the board did not answer.
  bool QuietPoll();
  // The sample: registers, the end-of-run checks, the windows. False when the board did not
  // answer.
  bool SampleBoard();
  // A run whose board stopped at a breakpoint or near the run-to-cursor address ends here (true);
  // false for a scan point.
  bool EndRunAtBoardStop();
  // Two traces and a new start after a scan point, without link traffic; false when one failed.
  bool RestartAfterScanPoint();
  void BuildForm();
  void AddCommands();
  void WatchFieldFocus();
  bool eventFilter(QObject* watched, QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void EnterViewBoxEntry();
  // Index of the first line whose first token is the name; -1 when none.
  int FindViewBoxLine(const std::string& name) const;
  void FillBreakList();
  void EnterRegisterSet(bool allRegisters);
  std::string FieldText(unsigned id) const;
  void SetFieldText(unsigned id, const std::string& text);

  CUCDoc* doc_;
  std::map<unsigned, QLineEdit*> edits_;
  std::map<unsigned, QListWidget*> lists_;
  std::map<unsigned, QPushButton*> buttons_;
  platform::LedWidget* led_ = nullptr;
  platform::ToggleSwitchWidget* modeSwitch_ = nullptr;
  ControlHelp* controlHelp_ = nullptr;
  QWidget* page_ = nullptr;  // the whole form, inside its scroll area
  // Set while the address, data, format or break address field has the focus.
  std::array<std::uint32_t, 4> FocusFlags{};
};

// The document template's factory of the microcomputer window.
QWidget* NewUCFormView(platform::FileDocument* doc);
