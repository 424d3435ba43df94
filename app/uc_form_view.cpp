/*
 * Builds the microcomputer form and keeps it in step with the document, the simulator and a
 * connected board. The document owns the lists of view box entries and break/scan points; handlers
 * change them there and bring the list widgets into line, and OnUpdate redraws everything from
 * that state. View box input passes through EnterViewBoxEntry, whether typed or entered as a
 * register set. Board polling enters at UpdateFromBoard, which picks one of three routines; two of
 * them also decide whether a board that stopped has ended its run or must be restarted after a
 * scan point.
 */
#include "app/uc_form_view.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cctype>

#include "app/murgo_app.h"
#include "app/register_sets.h"
#include "app/scrolling_form.h"
#include "app/sorted_list.h"
#include "app/uc_doc.h"
#include "app/values_by_name.h"
#include "assembler/expression.h"
#include "assembler/next_token.h"
#include "engine/derivative_record.h"
#include "engine/execution.h"
#include "engine/markers.h"
#include "engine/log_and_history.h"
#include "engine/registers.h"
#include "engine/front_end_values.h"
#include "engine/settings.h"
#include "output/listing_markers.h"
#include "platform/help_topics.h"
#include "platform/letter_case.h"
#include "platform/message_box.h"
#include "platform/widgets/led_widget.h"
#include "platform/widgets/toggle_switch_widget.h"

namespace {

// Scans from position 0 and drops whatever follows the first token, so stray blanks or extra words
// in a field do not become part of a name.
std::string FirstToken(const std::string& text) {
  std::string token;
  NextToken(0, text, token);
  return token;
}

}  // namespace

// The order matters: AddCommands installs event filters on the edit fields, and OnInitialUpdate
// fills the lists, so BuildForm has to come first.
CUCView::CUCView(CUCDoc* doc, QWidget* parent) : QWidget(parent), doc_(doc) {
  setWindowTitle("Microcomputer");
  BuildForm();
  AddCommands();
  doc_->AddView(this);
  OnInitialUpdate();
}

// Takes the view off the document's list again, so that the document does not update a destroyed
// view.
CUCView::~CUCView() {
  if (doc_) doc_->RemoveView(this);
}

void CUCView::BuildForm() {
  // Each maker records its widget in a map under its id, and the object name carries the same
  // number. Code below that uses edits_[id] relies on the widget having been made already, since
  // operator[] would otherwise insert a null pointer.
  auto edit = [this](unsigned id) {
    auto* field = new QLineEdit(this);
    field->setObjectName(QString::number(id));
    edits_[id] = field;
    return field;
  };
  auto list = [this](unsigned id) {
    auto* box = new QListWidget(this);
    box->setObjectName(QString::number(id));
    // Kept in order by the form itself (sorted_list.h).
    box->setFont(QFont("Courier New", 9));
    // The style marks no focus on a list's frame, and an empty list has no item to mark: the
    // frame takes the highlight colour, so that a Tab stop on it can be seen.
    box->setStyleSheet(
        "QListWidget { border: 1px solid palette(mid); }"
        "QListWidget:focus { border: 1px solid palette(highlight); }");
    lists_[id] = box;
    return box;
  };
  auto button = [this](unsigned id, const char* text, void (CUCView::*handler)()) {
    auto* push = new QPushButton(text, this);
    push->setObjectName(QString::number(id));
    // Inside a dialog, Qt would otherwise let a push button claim the Return key, which the edit
    // fields handle themselves.
    push->setAutoDefault(false);
    // The two Help buttons pass no handler and are connected to their topics further down.
    if (handler)
      connect(push, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
    buttons_[id] = push;
    return push;
  };
  using namespace ucform;

  auto* viewBox = new QGroupBox("View Box", this);
  auto* fields = new QGridLayout;
  fields->addWidget(new QLabel("Address"), 0, 0);
  fields->addWidget(edit(kAddressEdit), 1, 0);
  fields->addWidget(new QLabel("Format"), 0, 1);
  fields->addWidget(edit(kFormatEdit), 1, 1);
  fields->addWidget(new QLabel("Data"), 0, 2);
  fields->addWidget(edit(kDataEdit), 1, 2);
  edits_[kFormatEdit]->setMaximumWidth(50);
  auto* viewButtons = new QVBoxLayout;
  viewButtons->addWidget(button(kEnterButton, "Enter", &CUCView::OnEnter));
  viewButtons->addWidget(button(kRegistersButton, "Registers", &CUCView::OnRegisters));
  viewButtons->addWidget(button(kDxyButton, "D,X,Y", &CUCView::OnDxy));
  viewButtons->addWidget(button(kFindButton, "Find", &CUCView::OnFind));
  viewButtons->addWidget(button(kRemoveButton, "Remove", &CUCView::OnRemove));
  viewButtons->addWidget(button(kRemoveAllButton, "Remove All", &CUCView::OnRemoveAll));
  viewButtons->addWidget(button(kViewBoxHelpButton, "Help", nullptr));
  viewButtons->addStretch();
  auto* viewRow = new QHBoxLayout;
  viewRow->addWidget(list(kViewBoxList), 1);
  viewRow->addLayout(viewButtons);
  auto* viewLayout = new QVBoxLayout(viewBox);
  viewLayout->addLayout(fields);
  viewLayout->addLayout(viewRow, 1);
  // Enter is the form's default button: Return in any field enters.
  for (unsigned id : {kAddressEdit, kFormatEdit, kDataEdit})
    connect(edits_[id], &QLineEdit::returnPressed, this, [this] { OnEnter(); });

  auto* breakBox = new QGroupBox("Break/Scan Points", this);
  auto* breakButtons = new QVBoxLayout;
  breakButtons->addWidget(button(kAddButton, "Add", &CUCView::OnAdd));
  breakButtons->addWidget(button(kBreakRemoveButton, "Remove", &CUCView::OnBreakRemove));
  breakButtons->addWidget(button(kBreakRemoveAllButton, "Remove All", &CUCView::OnBreakRemoveAll));
  breakButtons->addWidget(button(kBreakHelpButton, "Help", nullptr));
  breakButtons->addStretch();
  auto* breakColumn = new QVBoxLayout;
  breakColumn->addWidget(edit(kBreakEdit));
  breakColumn->addWidget(list(kBreakList), 1);
  auto* breakLayout = new QHBoxLayout(breakBox);
  breakLayout->addLayout(breakColumn, 1);
  breakLayout->addLayout(breakButtons);
  connect(edits_[kBreakEdit], &QLineEdit::returnPressed, this, [this] { OnAdd(); });

  connect(buttons_[kViewBoxHelpButton], &QPushButton::clicked, this,
          [] { platform::ShowHelpTopic(kViewBoxHelpTopic); });
  connect(buttons_[kBreakHelpButton], &QPushButton::clicked, this,
          [] { platform::ShowHelpTopic(kBreakScanHelpTopic); });

  // Qt also sends this signal with row -1 when no item is current, and it fires when code changes
  // the current row, not just on a click.
  connect(lists_[kViewBoxList], &QListWidget::currentRowChanged, this,
          [this](int row) { OnSelectViewBoxLine(row); });
  connect(lists_[kBreakList], &QListWidget::currentRowChanged, this,
          [this](int row) { OnSelectBreakLine(row); });

  led_ = new platform::LedWidget(this);
  led_->setObjectName(QString::number(kRunIndicator));
  led_->setToolTip("Running");
  modeSwitch_ = new platform::ToggleSwitchWidget("Real 9S12", "Simulation", this);
  modeSwitch_->setObjectName(QString::number(kModeSwitch));
  connect(modeSwitch_, &platform::ToggleSwitchWidget::Clicked, this, [this] { OnModeSwitch(); });
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(new QLabel("Run"));
  bottom->addWidget(led_);
  bottom->addSpacing(16);
  bottom->addWidget(modeSwitch_);
  bottom->addStretch();
  bottom->addWidget(button(kSampleButton, "Sample (F5)", &CUCView::OnSample));

  // The group boxes start as children of the view; adding them to the page's layout moves them
  // onto the page, so they scroll with it.
  page_ = MakeScrollingPage(this);
  auto* form = new QVBoxLayout(page_);
  form->addWidget(viewBox, 3);
  form->addWidget(breakBox, 2);
  form->addLayout(bottom);
  resize(480, 460);
}

// Gives null for an id that BuildForm did not register. FieldText and SetFieldText use the result
// untested, so they need an id of an existing field.
QLineEdit* CUCView::Edit(unsigned id) const {
  auto it = edits_.find(id);
  return it == edits_.end() ? nullptr : it->second;
}
QListWidget* CUCView::List(unsigned id) const {
  auto it = lists_.find(id);
  return it == lists_.end() ? nullptr : it->second;
}
QPushButton* CUCView::Button(unsigned id) const {
  auto it = buttons_.find(id);
  return it == buttons_.end() ? nullptr : it->second;
}

// Returns the lines as displayed, in display order, so an index into the result is also a row of
// the list.
std::vector<std::string> CUCView::Lines(unsigned listId) const {
  std::vector<std::string> lines;
  if (QListWidget* box = List(listId))
    for (int i = 0; i < box->count(); ++i) lines.push_back(box->item(i)->text().toStdString());
  return lines;
}

std::string CUCView::FieldText(unsigned id) const { return Edit(id)->text().toStdString(); }

void CUCView::SetFieldText(unsigned id, const std::string& text) {
  Edit(id)->setText(QString::fromStdString(text));
}

// The run indicator starts dark here, and the first OnUpdate sets it from the real run state.
void CUCView::OnInitialUpdate() {
  RefreshViewBox();
  led_->SetValue(0);
  FillBreakList();
  modeSwitch_->SetValue(IsReal9S12Mode() != 0);
}

// Ignores its arguments and redraws everything, so it can be called at any time to bring the form
// back to the current state, as OnModeSwitch does.
void CUCView::OnUpdate(platform::View*, long, const std::uint32_t*) {
  RefreshViewBox();
  FillBreakList();
  led_->SetValue(static_cast<int>(IsRunning()));
  modeSwitch_->SetValue(IsReal9S12Mode() != 0);
}

// Formats each entry of the document's map anew, so values changed by a run or by another entry
// show up. In board mode the address list must be cleared before the formatting loop, or words of
// removed entries would stay in it.
void CUCView::RefreshViewBox() {
  std::vector<QString> lines;
  // The formatting of each entry lists again the words it reads from the board.
  if (IsReal9S12Mode()) doc_->Board().ClearViewBoxAddresses();
  for (const auto& [name, format] : doc_->ViewBox)
    lines.push_back(QString::fromStdString(FormatViewBoxEntry(name, format)));
  ShowSortedLines(*List(ucform::kViewBoxList), std::move(lines));
}

void CUCView::FillBreakList() {
  std::vector<QString> lines;
  for (const std::string& point : doc_->BreakScanPoints)
    lines.push_back(QString::fromStdString(point));
  ShowSortedLines(*List(ucform::kBreakList), std::move(lines));
}

// Finds the row whose name equals the given one, or -1. Only the text before the first = or ~
// counts, so a line \"PC = 1234\" is matched by PC, whatever value it shows.
int CUCView::FindViewBoxLine(const std::string& name) const {
  const std::vector<std::string> lines = Lines(ucform::kViewBoxList);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const std::size_t end = line.find_first_of("=~");
    if (FirstToken(line.substr(0, end)) == name) return static_cast<int>(i);
  }
  return -1;
}

void CUCView::OnEnter() {
  doc_->SetModifiedFlag(true);
  EnterViewBoxEntry();
  RefreshViewBox();
  // The next name typed replaces the one just entered.
  Edit(ucform::kAddressEdit)->selectAll();
}

// Enters the name and format of the fields, after writing the data if there is any. It leaves the
// other lines alone, though a write may change what they should show, so its callers finish with
// RefreshViewBox.
void CUCView::EnterViewBoxEntry() {
  const std::string address = FieldText(ucform::kAddressEdit);
  if (address.empty()) return;
  const std::string name = FirstToken(address);
  const std::string format = FirstToken(FieldText(ucform::kFormatEdit));
  if (name.empty()) return;
  // The old line goes first, so that entering a name again replaces its line. takeItem hands the
  // item over to the caller, hence the delete.
  if (const int line = FindViewBoxLine(name); line >= 0)
    delete List(ucform::kViewBoxList)->takeItem(line);
  const std::string data = FieldText(ucform::kDataEdit);
  // Empty data only watches the name and writes nothing. Text that starts with * or reads \"not
  // defined\" is a display text and not a value, so it is not written either.
  if (!data.empty() && data[0] != '*' && data != "not defined") {
    WriteRegisterOrMemory(name, format, data);
    RefreshStackDoc();
  }
  // Formatted after the write, so the line shows the value as it now reads back.
  InsertSortedLine(*List(ucform::kViewBoxList),
                   QString::fromStdString(FormatViewBoxEntry(name, format)));
  // The map has one format per name, so a repeated entry overwrites the earlier format.
  doc_->ViewBox[name] = format;
}

void CUCView::OnFind() {
  const std::string name = FirstToken(FieldText(ucform::kAddressEdit));
  // Looks in the document's map and not at the displayed lines, so the stored format is at hand to
  // fetch the value with.
  const auto entry = doc_->ViewBox.find(name);
  if (entry == doc_->ViewBox.end()) {
    platform::ShowMessageBox(kAddressNotInList);
    return;
  }
  SetFieldText(ucform::kFormatEdit, entry->second);
  SetFieldText(ucform::kDataEdit, LookupValueByName(name, entry->second));
}

void CUCView::OnRemove() {
  doc_->SetModifiedFlag(true);
  const std::string name = FirstToken(FieldText(ucform::kAddressEdit));
  if (!doc_->ViewBox.count(name)) {
    platform::ShowMessageBox(kAddressNotInList);
    return;
  }
  // The line may be missing from the widget without harm; the map entry is erased in either case.
  if (const int line = FindViewBoxLine(name); line >= 0)
    delete List(ucform::kViewBoxList)->takeItem(line);
  doc_->ViewBox.erase(name);
}

void CUCView::OnRemoveAll() {
  doc_->SetModifiedFlag(true);
  doc_->ViewBox.clear();
  List(ucform::kViewBoxList)->clear();
}

void CUCView::OnSelectViewBoxLine(int row) {
  QListWidget* box = List(ucform::kViewBoxList);
  // Row -1 arrives when the list is cleared or loses its current item, and the fields then keep
  // their text.
  if (row < 0 || row >= box->count()) return;
  const std::string line = box->item(row)->text().toStdString();
  // The name may keep a trailing blank from the line; OnFind reduces it to its first token and
  // fills in format and data.
  SetFieldText(ucform::kAddressEdit, line.substr(0, line.find_first_of("=~")));
  OnFind();
}

void CUCView::OnRegisters() { EnterRegisterSet(true); }
void CUCView::OnDxy() { EnterRegisterSet(false); }

// Enters a whole set by putting each name and format in the fields and calling EnterViewBoxEntry,
// as if they were typed. The format typed by the user supplies the code for the set and is put
// back afterwards, except a bit field format, which is cleared.
void CUCView::EnterRegisterSet(bool allRegisters) {
  doc_->SetModifiedFlag(true);
  const std::string saved = FieldText(ucform::kFormatEdit);
  const std::string code = RegisterSetCode(saved);
  const bool bitField = IsBitFieldCode(saved);
  // With the data field empty, EnterViewBoxEntry skips its write, so listing the registers does
  // not change them.
  SetFieldText(ucform::kDataEdit, "");
  for (const RegisterSetEntry& entry : RegisterSet(GetCpuFamily(), allRegisters)) {
    SetFieldText(ucform::kAddressEdit, entry.name);
    SetFieldText(ucform::kFormatEdit, RegisterSetFormat(entry, code));
    EnterViewBoxEntry();
  }
  SetFieldText(ucform::kAddressEdit, "");
  SetFieldText(ucform::kFormatEdit, bitField ? "" : saved);
  RefreshViewBox();
}

void CUCView::OnAdd() {
  doc_->SetModifiedFlag(true);
  const std::string point = FirstToken(FieldText(ucform::kBreakEdit));
  if (point.empty()) return;
  auto& points = doc_->BreakScanPoints;
  // Points are compared as text, so two different expressions for one address count as two points.
  if (std::find(points.begin(), points.end(), point) != points.end()) {
    platform::ShowMessageBox(kBreakpointExists);
    return;
  }
  std::int32_t address = 0;
  // Evaluated before anything is stored, so an expression that fails here reaches neither the
  // document nor the list.
  if (!EvaluateExpression(point, address, 0)) {
    platform::ShowMessageBox(kBreakpointNotValid);
    return;
  }
  // The document keeps the expression and the engine gets its present address; ResolveBreakpoints
  // can later work the addresses out again from the texts.
  points.push_back(point);
  AddBreakpoint(static_cast<std::uint32_t>(address));
  InsertSortedLine(*List(ucform::kBreakList), QString::fromStdString(point));
}

void CUCView::OnSelectBreakLine(int row) {
  QListWidget* box = List(ucform::kBreakList);
  if (row < 0 || row >= box->count()) return;
  Edit(ucform::kBreakEdit)->setText(box->item(row)->text());
}

void CUCView::OnBreakRemove() {
  QListWidget* box = List(ucform::kBreakList);
  QListWidgetItem* item = box->currentItem();
  // In Qt an item can be current without being selected, so both are tested before anything is
  // removed.
  if (!item || !item->isSelected()) {
    platform::ShowMessageBox(kSelectBreakpointFirst);
    return;
  }
  doc_->SetModifiedFlag(true);
  // The text is copied while the item still exists; the item is deleted two steps later.
  const std::string point = item->text().toStdString();
  std::erase(doc_->BreakScanPoints, point);
  delete box->takeItem(box->row(item));
  // Runs after the erase, so that the engine's breakpoints are derived from the points that
  // remain.
  doc_->ResolveBreakpoints();
}

void CUCView::OnBreakRemoveAll() {
  doc_->BreakScanPoints.clear();
  doc_->SetModifiedFlag(true);
  List(ucform::kBreakList)->clear();
  ClearBreakpoints();
}

void CUCView::OnModeSwitch() {
  const std::uint32_t code = GetMicrocomputer();
  // A derivative that cannot run on a board stays in its mode, and OnUpdate sets the switch back
  // to match it.
  if (!RunsOnRealBoard(code)) {
    OnUpdate(nullptr, 0, nullptr);
    return;
  }
  doc_->SetModifiedFlag(true);
  ClearProgramReady();
  if (IsReal9S12Mode()) {
    LogText("Now in simulation mode\n");
    // The mode is changed before the board is disconnected and the document reset, so that the
    // reset already runs in simulation mode.
    SetReal9S12Mode(0);
    doc_->Board().DisconnectBoard();
    doc_->OnReset();
  } else {
    LogText("Now in real 9S12 mode\n");
    SetReal9S12Mode(1);
    // Drops any earlier link before the application opens a new one; without an application object
    // the mode changes but no connection is tried.
    doc_->Board().DisconnectBoard();
    if (CMurgoApp* app = TheApp()) app->OnConnect();
  }
  OnUpdate(nullptr, 0, nullptr);
}

// Both flags sample the board, refresh alone rereads and redraws, and no refresh polls quietly,
// even when sample is set. False means that a board step failed.
bool CUCView::UpdateFromBoard(bool refresh, bool sample) {
  if (refresh && sample) return SampleBoard();
  if (refresh) return RefreshFromBoard();
  return QuietPoll();
}

namespace {

// Reconnects a board that lost its connection; false when that fails.
bool BoardReady(BoardLinkPort& board) {
  // The short circuit leaves a live connection alone and tries to reconnect only a lost one.
  return board.IsBoardConnected() || board.ReconnectBoard();
}

// Link traffic off for the life of the object, back as it was on every path.
class QuietLink {
 public:
  // Saves the present setting and not a fixed value, so objects can nest: an inner one saves 0 and
  // restores 0, and the outer one brings back the original.
  QuietLink() : traffic_(GetShowLinkTraffic()) { SetShowLinkTraffic(0); }
  ~QuietLink() { SetShowLinkTraffic(traffic_); }
  QuietLink(const QuietLink&) = delete;
  QuietLink& operator=(const QuietLink&) = delete;

 private:
  std::uint32_t traffic_;
};

}  // namespace

// True when a stopped board means the end of the run: break mode 1, or a program counter near the
// run to cursor target. False covers both no stop at all and a stop at a scan point, so callers
// check for a stop first and may then take false as the order to restart.
bool CUCView::EndRunAtBoardStop() {
  BoardLinkPort& board = doc_->Board();
  if (!IsRunning() || board.IsBoardRunning()) return false;
  if (GetBreakMode() == 1) {
    HaltSimulation();
    LogText("Breakpoint has occurred\n");
    ClearRunToCursor();
    return true;
  }
  // Uses the program counter of the last register read, so the caller must have called
  // ReadBoardRegisters since the stop.
  if (IsRunToCursorNear(GetRegPC())) {
    HaltSimulation();
    LogText("Run to cursor has completed\n");
    ClearRunToCursor();
    return true;
  }
  return false;
}

bool CUCView::RestartAfterScanPoint() {
  BoardLinkPort& board = doc_->Board();
  QuietLink quiet;
  // Traces two instructions and then lets the board run. The chain ends at the first step that
  // fails, and the board is then not told to run.
  return board.TraceBoardInstruction() && board.TraceBoardInstruction() && board.RunBoard();
}

bool CUCView::RefreshFromBoard() {
  if (IsReal9S12Mode()) {
    BoardLinkPort& board = doc_->Board();
    // Without fresh registers nothing is redrawn or logged, so a failed link does not add a record
    // of stale values.
    if (!BoardReady(board) || !board.ReadBoardRegisters()) return false;
  }
  RefreshViewBox();
  doc_->LogViewBoxRecord();
  RefreshStackDoc();
  if (GetFollowPc()) MarkPcInListing(1);
  return true;
}

void CUCView::OnSample() { SampleBoard(); }

// Does the work of RefreshFromBoard, but also handles a stop found on the way: the run is ended,
// or the board is restarted before the form is redrawn. In simulation mode only the redraw and the
// log record remain.
bool CUCView::SampleBoard() {
  if (IsReal9S12Mode()) {
    BoardLinkPort& board = doc_->Board();
    if (!BoardReady(board) || !board.ReadBoardRegisters()) return false;
    const bool stopped = IsRunning() && !board.IsBoardRunning();
    // Evaluated from left to right: a restart is tried only for a stop that did not end the run,
    // and only a failed restart makes the sample fail.
    if (stopped && !EndRunAtBoardStop() && !RestartAfterScanPoint()) return false;
  }
  RefreshViewBox();
  doc_->LogViewBoxRecord();
  RefreshStackDoc();
  if (GetFollowPc()) MarkPcInListing(1);
  return true;
}

// Polls without showing link traffic and redraws only when a scan point was hit. Simulation needs
// no poll and counts as success.
bool CUCView::QuietPoll() {
  if (!IsReal9S12Mode()) return true;
  BoardLinkPort& board = doc_->Board();
  if (!BoardReady(board)) return false;
  {
    // The inner block limits the silence to this read, so traffic shows again before the stop is
    // examined.
    QuietLink quiet;
    if (!board.ReadBoardRegisters()) return false;
  }
  // Nothing is running, or the board still runs: either way there is no stop to handle.
  if (!IsRunning() || board.IsBoardRunning()) return true;
  if (!EndRunAtBoardStop()) {
    QuietLink quiet;
    // The refresh logs the values at the scan point, so it must come before the restart moves the
    // program on.
    if (!RefreshFromBoard() || !RestartAfterScanPoint()) return false;
  }
  if (GetFollowPc()) MarkPcInListing(1);
  return true;
}

QWidget* NewUCFormView(platform::FileDocument* doc) {
  auto* uc = dynamic_cast<CUCDoc*>(doc);
  // A document of another type gets an empty widget, so the caller receives a valid pointer in
  // both cases.
  return uc ? static_cast<QWidget*>(new CUCView(uc)) : new QWidget;
}
