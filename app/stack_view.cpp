/*
 * Shows the stack and a range of memory as text lists and lets the user edit their formats, limits
 * and the stack bottom. Values pass through three places: the engine's settings, the view's text
 * members and the edit fields. Enter moves typed text from the fields through the members to the
 * engine; each update brings engine changes back to the members, refills the lists from them and
 * then refreshes fields the user is not editing. The lists are computed by two free functions that
 * need no window.
 */
#include "app/stack_view.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cctype>

#include "app/popup_menus.h"
#include "app/print_support.h"
#include "app/scrolling_form.h"
#include "app/stack_doc.h"
#include "app/uc_doc.h"
#include "app/value_formats.h"
#include "app/values_by_name.h"
#include "assembler/expression.h"
#include "assembler/hex_text.h"
#include "assembler/next_token.h"
#include "engine/registers.h"
#include "engine/front_end_values.h"
#include "output/document_registry.h"
#include "platform/command_ids.h"
#include "platform/letter_case.h"
#include "platform/message_box.h"

namespace {

constexpr std::uint32_t kStackListSpan = 100;  // bytes below the bottom that the list shows

// Formats and addresses are entered as free text, but only the first word counts.
std::string FirstToken(const std::string& text) {
  std::string token;
  NextToken(0, text, token);
  return token;
}

QString Q(const std::string& text) { return QString::fromStdString(text); }

CUCDoc* Microcomputer() { return dynamic_cast<CUCDoc*>(GetUCDoc()); }

}  // namespace

// Lists from the top of the stack up to its bottom. Nothing is listed when the top lies above the
// bottom or 100 or more bytes below it, as with a stack pointer not yet set. With top 0x3FF0 and
// bottom 0x3FFF a byte format gives 16 lines; other formats step by 2 and give 8, the last at
// 0x3FFE, so the bottom's own line appears only when the steps land on it.
std::vector<std::string> StackListLines(std::uint32_t sp, std::uint32_t topOffset,
                                        std::uint32_t bottom, const std::string& format) {
  std::vector<std::string> lines;
  const std::uint32_t top = sp + topOffset;
  if (!(bottom < top + kStackListSpan && top <= bottom)) return lines;
  const std::uint32_t step = HasByteFormat(format) ? 1 : 2;
  for (std::uint32_t address = top; address <= bottom; address += step) {
    const std::string addressText = FormatHex16(address);
    // The bottom's own line shows small hex letters, so that it stands out.
    lines.push_back((address == bottom ? platform::LowerCase(addressText) : addressText) + "->" +
                    LookupValueByName(addressText, format));
  }
  return lines;
}

// The end is exclusive: 0x1000 to 0x1004 in a two-byte format lists 0x1000 and 0x1002. A beginning
// that cannot be evaluated gives the single line kIllegalAddress, while an end that cannot be
// evaluated means one value at the beginning.
std::vector<std::string> MemoryBoxLines(const std::string& beginText, const std::string& endText,
                                        const std::string& format) {
  std::int32_t value = 0;
  if (!EvaluateExpression(beginText, value, 0)) return {kIllegalAddress};
  const std::uint32_t begin = static_cast<std::uint32_t>(value);
  std::uint32_t end = begin + 1;
  if (EvaluateExpression(endText, value, 0)) end = static_cast<std::uint32_t>(value);
  // The subtraction is unsigned, so an end before the beginning wraps to a huge length and is cut
  // to the limit as well: beginning 0x1000 and end 0x0FFF differ by 0xFFFFFFFF.
  if (end - begin > kMemoryBoxLimit) end = begin + kMemoryBoxLimit;
  if (end > 0xFFFF) end = 0xFFFF;
  const std::uint32_t step = FormatByteCount(format);
  std::vector<std::string> lines;
  for (std::uint32_t address = begin; address < end; address += step) {
    const std::string addressText = FormatHex16(address);
    // The value is looked up with the full address text; only the shown text loses its first
    // character.
    lines.push_back(addressText.substr(1) + "= " + FormatMemoryValue(addressText, format));
  }
  return lines;
}

// The order matters: the commands need the finished edit fields, and the first fill needs the
// controls and the members. The document must outlive the view, whose destructor still uses it.
CStackView::CStackView(CStackDoc* doc, QWidget* parent) : QWidget(parent), doc_(doc) {
  ReadMembersFromEngine();
  BuildControls();
  AddCommands();
  setWindowTitle("Stack View");
  doc_->AddView(this);
  OnInitialUpdate();
}

CStackView::~CStackView() { doc_->RemoveView(this); }

void CStackView::BuildControls() {
  page_ = MakeScrollingPage(this);
  auto* layout = new QVBoxLayout(page_);

  auto* stackGroup = new QGroupBox("Stack Field", this);
  auto* stackLayout = new QGridLayout(stackGroup);
  stackList_ = new QListWidget(stackGroup);
  stackFormatEdit_ = new QLineEdit(stackGroup);
  enter_ = new QPushButton("Enter", stackGroup);
  stackLayout->addWidget(stackList_, 0, 0, 1, 3);
  stackLayout->addWidget(new QLabel("Format", stackGroup), 1, 0);
  stackLayout->addWidget(stackFormatEdit_, 1, 1);
  stackLayout->addWidget(enter_, 1, 2);
  layout->addWidget(stackGroup, 1);

  auto* bottomGroup = new QGroupBox("Stack Bottom", this);
  auto* bottomLayout = new QHBoxLayout(bottomGroup);
  automatic_ = new QRadioButton("Automatic", bottomGroup);
  manual_ = new QRadioButton("Manual", bottomGroup);
  bottomEdit_ = new QLineEdit(bottomGroup);
  bottomLayout->addWidget(automatic_);
  bottomLayout->addWidget(manual_);
  bottomLayout->addWidget(bottomEdit_);
  layout->addWidget(bottomGroup);

  auto* boxGroup = new QGroupBox("Memory Box ", this);
  auto* boxLayout = new QGridLayout(boxGroup);
  memoryBoxBeginEdit_ = new QLineEdit(boxGroup);
  memoryBoxEndEdit_ = new QLineEdit(boxGroup);
  memoryBoxFormatEdit_ = new QLineEdit(boxGroup);
  memoryBoxList_ = new QListWidget(boxGroup);
  boxLayout->addWidget(new QLabel("Beginning", boxGroup), 0, 0);
  boxLayout->addWidget(memoryBoxBeginEdit_, 0, 1);
  boxLayout->addWidget(new QLabel("End", boxGroup), 1, 0);
  boxLayout->addWidget(memoryBoxEndEdit_, 1, 1);
  boxLayout->addWidget(new QLabel("Format", boxGroup), 2, 0);
  boxLayout->addWidget(memoryBoxFormatEdit_, 2, 1);
  boxLayout->addWidget(new QLabel("(0 =>10, 1=>16)", boxGroup), 2, 2);
  boxLayout->addWidget(memoryBoxList_, 3, 0, 1, 3);
  layout->addWidget(boxGroup, 1);

  connect(enter_, &QPushButton::clicked, this, [this] { OnEnter(); });
  // Enter is the form's default button: Return in any field enters.
  for (QLineEdit* edit : {stackFormatEdit_, bottomEdit_, memoryBoxBeginEdit_, memoryBoxEndEdit_,
                          memoryBoxFormatEdit_})
    connect(edit, &QLineEdit::returnPressed, this, [this] { OnEnter(); });
  // The clicked signal comes from the user only. The setChecked calls of OnInitialUpdate do not
  // raise it, so opening the window neither writes to the engine nor marks the microcomputer
  // modified.
  connect(automatic_, &QRadioButton::clicked, this, [this] { OnAutomatic(); });
  connect(manual_, &QRadioButton::clicked, this, [this] { OnManual(); });
}

void CStackView::AddCommands() {
  // The edit commands act on the text field that has the focus.
  auto focusedEdit = [this]() -> QLineEdit* {
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    return edit && isAncestorOf(edit) ? edit : nullptr;
  };
  auto hasSelection = [focusedEdit](platform::CommandUpdate& u) {
    QLineEdit* edit = focusedEdit();
    u.Enable(edit && edit->hasSelectedText());
  };
  AddCommand(
      cmd::kEditCut,
      [focusedEdit](unsigned) {
        if (QLineEdit* edit = focusedEdit()) edit->cut();
      },
      hasSelection);
  AddCommand(
      cmd::kEditCopy,
      [focusedEdit](unsigned) {
        if (QLineEdit* edit = focusedEdit()) edit->copy();
      },
      hasSelection);
  AddCommand(
      cmd::kEditPaste,
      [focusedEdit](unsigned) {
        if (QLineEdit* edit = focusedEdit()) edit->paste();
      },
      [focusedEdit](platform::CommandUpdate& u) {
        const QMimeData* data = QApplication::clipboard()->mimeData();
        u.Enable(focusedEdit() && data && data->hasText());
      });
  // Page Setup sets the margins of program windows only.
  AddUpdate(cmd::kPageSetup, [](platform::CommandUpdate& u) { u.Enable(false); });
  AddCommand(cmd::kFilePrint, [this](unsigned) { OnPrint(); });
  AddCommand(cmd::kFilePrintPreview, [this](unsigned) { OnPrintPreview(); });
  // Without menus of their own the fields pass a right click up to the view, which shows its popup
  // menu. Only fields that exist by now are found, so BuildControls has to come first.
  for (QLineEdit* edit : findChildren<QLineEdit*>()) edit->setContextMenuPolicy(Qt::NoContextMenu);
}

std::unique_ptr<QMenu> CStackView::BuildContextMenu() {
  // The menu's commands are offered to the view and the document: editing and printing are handled
  // here, the simulation commands are forwarded by the document.
  return BuildPopupMenu(this, kIdrStackPopup, {this, doc_});
}

void CStackView::contextMenuEvent(QContextMenuEvent* event) {
  std::unique_ptr<QMenu> menu = BuildContextMenu();
  // exec returns only when the menu closes, so the menu lives as long as it is shown.
  menu->exec(event->globalPos());
}

CStackView::EngineTexts CStackView::EngineTexts::Read() {
  return {GetStackFormat(), GetMemoryBoxFormat(), GetMemoryBoxBegin(), GetMemoryBoxEnd()};
}

// Takes all texts from the engine and remembers them in seen_, the base against which
// TakeEngineChanges finds later changes.
void CStackView::ReadMembersFromEngine() {
  seen_ = EngineTexts::Read();
  stackFormat_ = seen_.stackFormat;
  memoryBoxFormat_ = seen_.memoryBoxFormat;
  memoryBoxBegin_ = seen_.memoryBoxBegin;
  memoryBoxEnd_ = seen_.memoryBoxEnd;
  bottomText_ = FormatHex16(GetStackBottom());
}

void CStackView::OnInitialUpdate() {
  // The buttons are set before the lists are filled, because FillStackList reads the Automatic
  // button and not the engine's setting.
  const bool automatic = GetStackBottomAutomatic() != 0;
  automatic_->setChecked(automatic);
  manual_->setChecked(!automatic);
  ReadMembersFromEngine();
  MembersToControls(true);
  QFont font("Courier New");
  font.setPixelSize(14);
  font.setWeight(QFont::Normal);
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  memoryBoxList_->setFont(font);
  // A window opened while the program stands still shows the stack at once, not at the next
  // step.
  stackList_->clear();
  memoryBoxList_->clear();
  FillStackList();
  FillMemoryBox();
}

void CStackView::OnUpdate(platform::View*, long, const std::uint32_t*) {
  // A microcomputer file may have brought other formats since; texts the user entered stay.
  TakeEngineChanges();
  FillStackList();
  FillMemoryBox();
  MembersToControls(false);
}

// Compares the engine with what it held last time, not with the members. A member that differs
// from the engine because of what the user entered is kept until the engine's own value changes.
void CStackView::TakeEngineChanges() {
  const EngineTexts now = EngineTexts::Read();
  if (now.stackFormat != seen_.stackFormat) stackFormat_ = now.stackFormat;
  if (now.memoryBoxFormat != seen_.memoryBoxFormat) memoryBoxFormat_ = now.memoryBoxFormat;
  if (now.memoryBoxBegin != seen_.memoryBoxBegin) memoryBoxBegin_ = now.memoryBoxBegin;
  if (now.memoryBoxEnd != seen_.memoryBoxEnd) memoryBoxEnd_ = now.memoryBoxEnd;
  seen_ = now;
}

void CStackView::MembersToControls(bool force) {
  // What the user is typing during a run is not overwritten by the next refresh.
  auto put = [force](QLineEdit* edit, const std::string& text) {
    // Typing sets the modified flag, and setText clears it. An edited field is therefore left
    // alone until Enter or a forced write, and follows the members again after that.
    if (force || !edit->isModified()) edit->setText(Q(text));
  };
  put(stackFormatEdit_, stackFormat_);
  put(memoryBoxFormatEdit_, memoryBoxFormat_);
  put(memoryBoxBeginEdit_, memoryBoxBegin_);
  put(memoryBoxEndEdit_, memoryBoxEnd_);
  put(bottomEdit_, bottomText_);
}

// Clearing the modified flags marks the typed texts as taken, so later refreshes may write to the
// fields again.
void CStackView::ControlsToMembers() {
  stackFormat_ = stackFormatEdit_->text().toStdString();
  bottomText_ = bottomEdit_->text().toStdString();
  memoryBoxFormat_ = memoryBoxFormatEdit_->text().toStdString();
  memoryBoxBegin_ = memoryBoxBeginEdit_->text().toStdString();
  memoryBoxEnd_ = memoryBoxEndEdit_->text().toStdString();
  for (QLineEdit* edit : {stackFormatEdit_, bottomEdit_, memoryBoxFormatEdit_, memoryBoxBeginEdit_,
                          memoryBoxEndEdit_})
    edit->setModified(false);
}

void CStackView::FillStackList() {
  CUCDoc* uc = Microcomputer();
  if (!uc) return;
  stackList_->clear();
  const std::uint32_t bottom = GetStackBottom();
  // In automatic mode the bottom field only displays the engine's value, so it is overwritten even
  // if the user has typed in it.
  if (automatic_->isChecked()) {
    bottomText_ = FormatHex16(bottom);
    bottomEdit_->setText(Q(bottomText_));
    bottomEdit_->setModified(false);
  }
  for (const std::string& line :
       StackListLines(GetRegSP(), uc->StackTopOffset, bottom, FirstToken(stackFormat_)))
    stackList_->addItem(Q(line));
}

void CStackView::FillMemoryBox() {
  if (!Microcomputer()) return;
  memoryBoxList_->clear();
  // The range comes from the members, not the fields, so half-typed addresses have no effect
  // before Enter.
  for (const std::string& line :
       MemoryBoxLines(memoryBoxBegin_, memoryBoxEnd_, FirstToken(memoryBoxFormat_)))
    memoryBoxList_->addItem(Q(line));
}

// These settings belong to the microcomputer's file, so its document is marked and not the stack
// document, whose file is empty.
void CStackView::MarkMicrocomputerModified() {
  if (platform::Document* uc = GetUCDoc()) uc->SetModifiedFlag(true);
}

// Changes only the engine's setting; the bottom field and the list follow at the next fill.
void CStackView::OnAutomatic() {
  SetStackBottomAutomatic(1);
  MarkMicrocomputerModified();
}

void CStackView::OnManual() {
  SetStackBottomAutomatic(0);
  MarkMicrocomputerModified();
}

// Takes the bottom first, then the formats and the range. Each list is refilled after its own
// settings are in the engine, and the fields are rewritten at the end. A wrong bottom brings a
// message and leaves the engine's bottom as it was, but the other fields are still taken.
void CStackView::OnEnter() {
  ControlsToMembers();
  if (automatic_->isChecked()) {
    bottomText_ = FormatHex16(GetStackBottom());
  } else {
    const std::string token = FirstToken(bottomText_);
    if (!token.empty()) {
      std::int32_t value = 0;
      if (EvaluateExpression(token, value, 0)) {
        // Keeps the bottom within 16 bits: -2 becomes 0xFFFE and 0x12345 becomes 0x2345.
        SetStackBottom(static_cast<std::uint32_t>(value) & 0xFFFF);
        MarkMicrocomputerModified();
      } else {
        platform::ShowMessageBox(kInvalidStackBase);
      }
    }
  }
  // Each typed text that changed becomes the engine's (its first word).
  auto take = [](const std::string& typed, std::string (*get)(), void (*set)(const std::string&)) {
    // An emptied field does not erase the engine's text, and an unchanged one does not mark the
    // microcomputer modified.
    if (typed.empty() || typed == get()) return;
    set(FirstToken(typed));
    MarkMicrocomputerModified();
  };
  take(stackFormat_, GetStackFormat, SetStackFormat);
  FillStackList();
  take(memoryBoxFormat_, GetMemoryBoxFormat, SetMemoryBoxFormat);
  take(memoryBoxBegin_, GetMemoryBoxBegin, SetMemoryBoxBegin);
  take(memoryBoxEnd_, GetMemoryBoxEnd, SetMemoryBoxEnd);
  // The engine may now hold only the first word of a typed text. Reading it back here keeps the
  // next update from taking that as an outside change and shortening what the user entered.
  seen_ = EngineTexts::Read();
  FillMemoryBox();
  MembersToControls(true);
}

// A document of another class gets an empty widget, so the result is not null in either case.
QWidget* NewStackView(platform::FileDocument* doc) {
  auto* stack = dynamic_cast<CStackDoc*>(doc);
  return stack ? new CStackView(stack) : new QWidget;
}

// Shared by printing, preview and PDF, so all three give the same page. It draws page_, the form
// inside the scrolling area, and not the view around it.
bool CStackView::PaintPage(QPainter& painter, QPrinter& printer) {
  return PrintWidgetPage(painter, printer, *page_, doc_->GetTitle());
}

bool CStackView::PrintToPdf(const std::string& path) {
  return PrintToPdfFile(
      path, [this](QPainter& painter, QPrinter& printer) { return PaintPage(painter, printer); });
}

void CStackView::OnPrint() {
  PrintWithDialog(this, doc_->GetTitle(), [this](QPainter& painter, QPrinter& printer) {
    return PaintPage(painter, printer);
  });
}

void CStackView::OnPrintPreview() {
  PrintPreview(
      this, [this](QPainter& painter, QPrinter& printer) { return PaintPage(painter, printer); });
}
