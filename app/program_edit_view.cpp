/*
 * Turns keys, clicks, menu commands and dialogs in a program window into changes of its document's
 * text, choosing the behaviour at each event by whether the document is now the terminal, the
 * listing, the log or a source. The widget and the document's editor each hold a cursor: an edit
 * made through the editor first copies the widget's cursor in, changes the text there and copies
 * the cursor back. Typing in the log and in the terminal's number modes also fills a line buffer,
 * which limits what Backspace may erase. Op-code look-ups leave their result in members that the
 * status panes, the menu texts and the help command read later. Edits of a source raise a flag
 * that the next navigation key or click uses to recolour it.
 */
#include "app/program_edit_view.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPageSetupDialog>
#include <QPrinter>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/find_replace.h"
#include "app/main_frame.h"
#include "app/page_setup_dlg.h"
#include "app/paste_special_dlg.h"
#include "app/popup_menus.h"
#include "app/print_support.h"
#include "app/sim_command_forwarding.h"
#include "app/style_font_dlg.h"
#include "app/terminal_keys.h"
#include "assembler/source_line.h"
#include "engine/execution.h"
#include "engine/log_and_history.h"
#include "engine/registers.h"
#include "engine/front_end_values.h"
#include "engine/sci.h"
#include "engine/settings.h"
#include "engine/tables.h"
#include "output/window_roles.h"
#include "platform/atomic_file.h"
#include "platform/command_ids.h"
#include "platform/help_topics.h"
#include "platform/letter_case.h"
#include "platform/message_box.h"
#include "platform/program_text.h"
#include "platform/read_file.h"
#include "platform/wait_cursor.h"

namespace {

// FindLineOpcode sees no more of a line than this: an op code that starts later is not found, and
// one that crosses the limit is cut.
constexpr std::size_t kMaxCaretLine = 110;
// Bounds strnlen on a keyword's description, so the text is taken up to its zero byte or to 100
// characters, whichever comes first.
constexpr std::size_t kMaxDescription = 100;
// Look-ups pass only the first nine characters of a word to FindKeyword; the menu still shows the
// whole word.
constexpr std::size_t kKeywordLength = 9;
constexpr unsigned kEnter = '\r';
constexpr unsigned kBackspace = 8;

// The cast keeps bytes from 0x80 up from turning negative where char is signed. The caller must
// have checked that i lies inside the line.
bool Delimiter(std::string_view line, std::size_t i) {
  return IsDelimiter(static_cast<unsigned char>(line[i]));
}

// "Text Files (*.txt)|*.txt|..." as a Qt file-dialog filter list.
QStringList QtFilters(const std::string& windowsFilter) {
  // The Windows string alternates label and pattern. Only labels are kept, because they already
  // carry the pattern in parentheses, as Qt wants it. In the example above the first bar is at 18
  // and the pattern's bar at 24, so the next label starts at 25.
  QStringList names;
  std::size_t at = 0;
  while (at < windowsFilter.size()) {
    const std::size_t bar = windowsFilter.find('|', at);
    // An empty label is the double bar that closes such a string.
    if (bar == std::string::npos || bar == at) break;
    names << QString::fromStdString(windowsFilter.substr(at, bar - at));
    const std::size_t next = windowsFilter.find('|', bar + 1);
    // A last pattern without a closing bar still counts: its label was added before this test.
    if (next == std::string::npos) break;
    at = next + 1;
  }
  return names;
}

std::string NowText() {
  return QLocale::system()
      .toString(QDateTime::currentDateTime(), QLocale::ShortFormat)
      .toStdString();
}

}  // namespace

// --- Typed numbers, op codes, comments, margins ------------------------------------------------

std::optional<std::uint8_t> ParseTerminalNumber(std::string_view line, std::uint32_t mode) {
  // Every mode but hex reads decimal. A line without digits yields 0, not a failure, since value
  // starts there.
  const std::uint32_t radix = mode == kTerminalHex ? 16 : 10;
  std::uint32_t value = 0;
  for (char c : line) {
    std::uint32_t digit = 0;
    if (c >= '0' && c <= '9') {
      digit = static_cast<std::uint32_t>(c - '0');
    } else if (radix == 16 && c >= 'a' && c <= 'f') {
      digit = static_cast<std::uint32_t>(c - 'a' + 10);
    } else if (radix == 16 && c >= 'A' && c <= 'F') {
      digit = static_cast<std::uint32_t>(c - 'A' + 10);
    } else if (radix == 16 && c == '$') {
      // A dollar sign is skipped wherever it stands, so "$1F" gives 1 * 16 + 15 = 31.
      continue;
    } else {
      return std::nullopt;
    }
    // Kept from wrapping: a long line of digits is too big, not a small number.
    value = std::min<std::uint32_t>(value * radix + digit, 0x10000);
  }
  // A value that reached the cap stays there, because another digit can only raise it again, so
  // "65536" and far longer numbers end here just as "256" does. The cap also keeps value * 16 + 15
  // within 32 bits.
  if (value >= 256) return std::nullopt;
  return static_cast<std::uint8_t>(value);
}

// Gives the op code in lower case, "=" for an assignment, or an empty string when the line holds
// only a label, a comment or nothing. With a blank as delimiter, "loop LDA #5" from column 0 skips
// "loop" as the label and returns "lda".
std::string FindLineOpcode(std::string_view line, std::size_t startColumn) {
  line = line.substr(0, std::min(line.size(), kMaxCaretLine));
  // A line shorter than the start column leaves i at its end, which commentOrEnd reports as no op
  // code.
  const std::size_t first = std::min(startColumn, line.size());
  std::size_t i = first;
  auto skipDelimiters = [&] {
    while (i < line.size() && Delimiter(line, i)) ++i;
  };
  auto commentOrEnd = [&] {
    return i >= line.size() || IsCommentChar(static_cast<unsigned char>(line[i]));
  };
  skipDelimiters();
  if (commentOrEnd()) return {};
  // No delimiter was skipped, so the word touches the start column and is a label; an indented
  // word goes straight on as the op code. The label also stops at '=', which lets "x=5" be
  // recognised without blanks.
  if (i == first) {
    // A label starts the line.
    while (i < line.size() && !Delimiter(line, i) && line[i] != '=') ++i;
    skipDelimiters();
    if (commentOrEnd()) return {};
  }
  if (line[i] == '=') return "=";
  const std::size_t start = i;
  while (i < line.size() && !Delimiter(line, i)) ++i;
  return platform::LowerCase(std::string(line.substr(start, i - start)));
}

namespace {

// Line numbers counted from 0, with both ends included.
struct LineRange {
  long first;
  long last;
};

// Also hands back the selection's start, from which the callers place the caret after their edits.
LineRange SelectedLines(platform::RichTextControl& control, long& start) {
  long end = 0;
  control.GetSel(start, end);
  // A negative end stands for the end of the text.
  if (end < 0) end = control.GetTextLength();
  if (end > start) {
    const std::string text = control.GetText();
    if (static_cast<std::size_t>(end) <= text.size() &&
        text[static_cast<std::size_t>(end) - 1] == '\n')
      --end;
  }
  return {control.LineFromChar(start), control.LineFromChar(end)};
}

}  // namespace

void CommentSelectedLines(platform::RichTextControl& control) {
  long start = 0;
  const LineRange lines = SelectedLines(control, start);
  // Each insertion shifts the offsets of the lines below but not their numbers, so the loop runs
  // over numbers and asks for each offset afresh.
  for (long line = lines.first; line <= lines.last; ++line) {
    const long at = control.LineIndex(line);
    if (at < 0) break;
    control.SetSel(at, at);
    control.ReplaceSel(kCommentPrefix, true);
  }
  // The selection is given up for a plain caret. The 4 is written out here and in
  // UncommentSelectedLines, independent of the length of kCommentPrefix, so a new prefix means
  // looking at both.
  control.SetSel(start + 4, start + 4);
}

void UncommentSelectedLines(platform::RichTextControl& control) {
  long start = 0;
  const LineRange lines = SelectedLines(control, start);
  const std::string prefix = kCommentPrefix;
  for (long line = lines.first; line <= lines.last; ++line) {
    // Lines that do not begin with the prefix are passed over, so a mixed selection loses only the
    // prefixes it has. A line shorter than the prefix compares unequal and is passed over too.
    if (control.GetLine(line).compare(0, prefix.size(), prefix) != 0) continue;
    const long at = control.LineIndex(line);
    control.SetSel(at, at + static_cast<long>(prefix.size()));
    control.ReplaceSel("", true);
  }
  // Four characters before the old start, but never before the text.
  const long caret = std::max(0L, start - 4);
  control.SetSel(caret, caret);
}

// Rounds halves away from zero, working on the magnitude because integer division cuts towards
// zero: 14 gives 10, 15 gives 20 and -15 gives -20.
int RoundToTen(int value) {
  const int magnitude = (std::abs(value) + 5) / 10 * 10;
  return value < 0 ? -magnitude : magnitude;
}

// An inch has 1440 twips: 720 gives 500, and 100 gives 69.4, which becomes 70.
int TwipsToThousandths(int twips) {
  // One rounding only: the exact value to the nearest ten.
  const double thousandths = twips * 1000.0 / 1440.0;
  return static_cast<int>(std::lround(thousandths / 10.0) * 10);
}

// The input is rounded to tens first and the quotient is cut, not rounded: 70 gives 100.8 and so
// 100. The product is formed in long long because an int would overflow from about 1.49 million
// thousandths on.
int ThousandthsToTwips(int thousandths) {
  return static_cast<int>(static_cast<long long>(RoundToTen(thousandths)) * 1440 / 1000);
}

// --- The view ---------------------------------------------------------------------------------

CMurgoView::CMurgoView(CProgramDoc* doc, QWidget* parent) : CProgramWindow(doc, parent), doc_(doc) {
  // The application object may be absent; the view then keeps its default margins and has no
  // panes. Margins are copied, so this view's values part from the application's until OnPageSetup
  // writes them back.
  if (CMurgoApp* app = TheApp()) {
    margins_ = app->PageMargins;
    app->ProgramViews.push_back(this);
    if (CMainFrame* frame = app->MainFrame())
      SetStatusPanes(frame->Pane(cmd::kIndicatorLine), frame->Pane(cmd::kIndicatorOpcodeHelp));
  }
  setLineWrapMode(QTextEdit::NoWrap);
  AddCommands();
  connect(this, &QTextEdit::cursorPositionChanged, this, [this] { UpdatePanes(); });
}

CMurgoView::~CMurgoView() {
  // Takes back the constructor's registration; otherwise the application's list would keep a
  // pointer to a deleted view.
  if (CMurgoApp* app = TheApp()) std::erase(app->ProgramViews, static_cast<QWidget*>(this));
}

// Worked out at every call and never stored, because a document can take an output role when it is
// saved under such a name and gives it up when it closes, while this view exists.
CMurgoView::Role CMurgoView::WindowRole() const {
  const platform::Document* doc = doc_;
  if (doc == GetTerminalDoc()) return Role::Terminal;
  if (doc == GetListingDoc()) return Role::Listing;
  if (doc == GetLogDoc()) return Role::Log;
  return Role::Source;
}

void CMurgoView::SetStatusPanes(QLabel* linePane, QLabel* opcodePane) {
  // Written at the next caret move or op-code look-up of this window.
  linePane_ = linePane;
  opcodePane_ = opcodePane;
}

// The argument -1 asks for the caret's line. Lines count from 0 inside the editor, so the pane
// shows one more.
std::string CMurgoView::LinePaneText() const {
  return "Line " + std::to_string(doc_->Editor().LineFromChar(-1) + 1);
}

// A window that is not visible passes the focus test as well, so its look-ups still write the
// panes. Either pane may be null.
void CMurgoView::UpdatePanes() {
  // Only the window with the caret writes the panes.
  if (isVisible() && !hasFocus()) return;
  if (linePane_) linePane_->setText(QString::fromStdString(LinePaneText()));
  // A blank keeps the pane's height when there is no description.
  if (opcodePane_)
    opcodePane_->setText(
        QString::fromStdString(opcodeDescription_.empty() ? " " : opcodeDescription_));
}

void CMurgoView::AddCommands() {
  using platform::CommandUpdate;
  // Run to Cursor and Break at Cursor work on the listing's caret line only.
  AddSimCommandForwarding(*this, {.instructionView = true, .cursorCommandsAllowed = [this] {
                                    return WindowRole() == Role::Listing;
                                  }});
  AddUpdate(cmd::kIndicatorLine, [this](CommandUpdate& u) {
    u.Enable();
    u.SetText(LinePaneText());
  });
  AddUpdate(cmd::kIndicatorOpcodeHelp, [this](CommandUpdate& u) {
    u.Enable();
    u.SetText(opcodeDescription_);
  });
  // Builds one toggle command per effect bit. The inner lambdas copy the bit, since they are
  // called long after this function has returned.
  auto effect = [this](unsigned id, std::uint32_t bit) {
    AddCommand(
        id, [this, bit](unsigned) { ToggleEffect(bit); },
        [this, bit](CommandUpdate& u) {
          u.Enable();
          const platform::CharFormat f = doc_->Editor().GetSelectionCharFormat();
          // The mask bit tells whether the whole selection agrees on the effect, so a partly bold
          // selection shows no check mark. ToggleEffect decides by the same test.
          u.SetCheck((f.dwMask & bit) && (f.dwEffects & bit));
        });
  };
  AddCommand(cmd::kStyleFont, [this](unsigned) { OnStyleFont(); });
  effect(cmd::kStyleBold, platform::kEffectBold);
  effect(cmd::kStyleItalic, platform::kEffectItalic);
  effect(cmd::kStyleUnderline, platform::kEffectUnderline);
  effect(cmd::kStyleStrikeOut, platform::kEffectStrikeout);
  AddCommand(cmd::kInsertDate, [this](unsigned) { OnInsertDate(); });
  AddCommand(cmd::kImport, [this](unsigned) { OnImport(); });
  AddCommand(
      cmd::kSaveSelection, [this](unsigned) { OnSaveSelection(); },
      [this](CommandUpdate& u) { u.Enable(textCursor().hasSelection()); });
  AddCommand(
      cmd::kSaveText, [this](unsigned) { OnSaveText(); },
      [this](CommandUpdate& u) { u.Enable(!textFileName_.empty()); });
  // Exports the whole text by selecting it and running the selection export, then puts the user's
  // cursor or selection back. The chosen name is remembered on the way, which enables the plain
  // save command.
  AddCommand(cmd::kSaveTextAs, [this](unsigned) {
    const QTextCursor keep = textCursor();
    selectAll();
    OnSaveSelection();
    setTextCursor(keep);
  });
  AddCommand(cmd::kEditFind, [this](unsigned) { OnFind(false); });
  AddCommand(cmd::kEditReplace, [this](unsigned) { OnFind(true); });
  AddCommand(cmd::kEditRepeat, [this](unsigned) { OnFindNext(); });
  AddCommand(
      cmd::kEditPasteSpecial, [this](unsigned) { OnPasteSpecial(); },
      [this](CommandUpdate& u) { u.Enable(canPaste()); });
  // No embedded objects here: the object items stay in the menu, disabled.
  for (unsigned id :
       {cmd::kOleInsertNew, cmd::kOleEditLinks, cmd::kOleEditProperties, cmd::kOleVerbFirst})
    AddUpdate(id, DisableAlways);
  AddCommand(cmd::kFilePrint, [this](unsigned) { OnPrint(); });
  AddCommand(cmd::kFilePrintPreview, [this](unsigned) { OnPrintPreview(); });
  AddCommand(cmd::kPageSetup, [this](unsigned) { OnPageSetup(); });
  AddCommand(
      kCmdOpcodeHelp, [this](unsigned) { OnOpcodeHelp(); },
      [this](CommandUpdate& u) {
        // The look-up runs while the menu item is being updated, so its text and the later help
        // command both follow the caret's present line.
        const bool found = FindCaretOpcode();
        // Three states follow: no op code disables the item, a known one is named in it, and an
        // unknown one keeps it enabled and leads to the help index.
        if (caretOpcode_.empty()) {
          u.Enable(false);
          u.SetText("Op code help");
        } else {
          u.Enable();
          u.SetText(found ? caretOpcode_ + " help" : "Opcode help");
        }
      });
  AddCommand(
      kCmdOperandHelp, [](unsigned) { platform::ShowHelpTopic(kTopicOperandHelp); },
      [](CommandUpdate& u) { u.Enable(SelectedFamily().keywordHelp); });
  AddCommand(
      cmd::kCommentLines, [this](unsigned) { OnCommentLines(); },
      [this](CommandUpdate& u) { u.Enable(WindowRole() == Role::Source); });
  AddCommand(
      cmd::kUncommentLines, [this](unsigned) { OnUncommentLines(); },
      [this](CommandUpdate& u) {
        // Only the caret's line decides whether the item is enabled, though the command itself
        // goes through every selected line.
        const std::string line = doc_->Editor().GetLine(doc_->Editor().LineFromChar(-1));
        u.Enable(WindowRole() == Role::Source && line.rfind(kCommentPrefix, 0) == 0);
      });
}

// --- Keys and clicks --------------------------------------------------------------------------

void CMurgoView::InsertAtCaret(const std::string& text) {
  // Replaces the editor's selection, not the widget's, so callers first copy the widget's cursor
  // in or set a range in the editor. An empty text deletes that range.
  platform::RichEditView& editor = doc_->Editor();
  editor.ReplaceSel(text, true);
  setTextCursor(editor.TextCursor());
}

void CMurgoView::BufferChar(unsigned character) {
  if (character == kBackspace) {
    if (lineBuffer_.empty()) return;
    lineBuffer_.pop_back();
    return;
  }
  // Characters past the limit are dropped from the buffer, although the callers have already put
  // them on the screen.
  if (lineBuffer_.size() < kLineBufferLimit) lineBuffer_ += static_cast<char>(character);
}

// A byte that TerminalKey does not take is lost. The flag prints the notice once for a run of lost
// bytes, and the next byte that is taken arms it again.
void CMurgoView::SendToReceiver(std::uint8_t byte) {
  if (TerminalKey(byte)) {
    droppingKeys_ = false;
    return;
  }
  if (droppingKeys_) return;
  droppingKeys_ = true;
  platform::RichEditView& editor = doc_->Editor();
  editor.SetTextCursor(textCursor());
  long start = 0, end = 0;
  editor.GetSel(start, end);
  // Tells whether the caret is at the start of a line; if not, the notice is given a line break
  // first so that it stands on its own line.
  const bool lineStart = start == editor.LineIndex(editor.LineFromChar(start));
  TerminalSetRed(1);
  InsertAtCaret(std::string(lineStart ? "" : "\n") + kTypedKeysDropped);
}

// In mode 0 each character goes out at once as a byte. In the other modes the typed line is
// collected and Enter sends it as one number: "65" in decimal goes out as the single byte 65.
void CMurgoView::TerminalChar(unsigned character) {
  const std::uint32_t mode = GetTerminalMode();
  if (mode == 0) {
    // The simulated program's echo shows what was typed.
    SendToReceiver(static_cast<std::uint8_t>(character));
    return;
  }
  platform::RichEditView& editor = doc_->Editor();
  editor.SetTextCursor(textCursor());
  if (character == kBackspace) {
    // An empty buffer means nothing typed is left on this line, so Backspace must not eat into the
    // text before it.
    if (lineBuffer_.empty()) return;
    lineBuffer_.pop_back();
    long start = 0, end = 0;
    editor.GetSel(start, end);
    if (start > 0) {
      editor.SetSel(start - 1, start);
      editor.ReplaceSel("", true);
      setTextCursor(editor.TextCursor());
    }
    return;
  }
  TerminalSetBlue(0);
  // Enter shows as a line break but never enters the buffer, which therefore holds just the
  // characters to be parsed.
  InsertAtCaret(character == kEnter ? "\n" : std::string(1, static_cast<char>(character)));
  if (character != kEnter) {
    BufferChar(character);
    return;
  }
  const std::optional<std::uint8_t> value = ParseTerminalNumber(lineBuffer_, mode);
  if (value) {
    SendToReceiver(*value);
  } else {
    TerminalSetRed(1);
    InsertAtCaret(kBadFormat);
  }
  // Cleared after a bad number too, or its characters would be read as the front of the next one.
  lineBuffer_.clear();
}

void CMurgoView::OnChar(unsigned character) {
  switch (WindowRole()) {
    case Role::Terminal:
      TerminalChar(character);
      return;
    case Role::Listing:
      return;
    case Role::Log:
      doc_->Editor().SetTextCursor(textCursor());
      if (character == kBackspace) {
        // Backspace removes only what was typed in the log since the last Enter; messages already
        // there stay.
        if (!lineBuffer_.empty()) {
          lineBuffer_.pop_back();
          long start = 0, end = 0;
          doc_->Editor().GetSel(start, end);
          if (start > 0) {
            // Selecting one character and inserting nothing deletes it, and InsertAtCaret then
            // brings the widget's cursor along.
            doc_->Editor().SetSel(start - 1, start);
            InsertAtCaret("");
          }
        }
      } else {
        InsertAtCaret(character == kEnter ? "\n" : std::string(1, static_cast<char>(character)));
        if (character == kEnter) {
          lineBuffer_.clear();
        } else {
          BufferChar(character);
        }
      }
      doc_->ClearOutputModified();
      return;
    case Role::Source:
      doc_->Editor().SetTextCursor(textCursor());
      if (character == kBackspace) {
        // textCursor() returns a copy, but deleting through it changes the shared text. With a
        // selection the whole selection goes, not one character.
        textCursor().deletePreviousChar();
      } else {
        InsertAtCaret(character == kEnter ? "\n" : std::string(1, static_cast<char>(character)));
      }
      edited_ = true;
      return;
  }
}

// Lowering the flag keeps later navigation keys and clicks from colouring an unchanged source
// again.
void CMurgoView::Recolor() {
  doc_->Recolor();
  edited_ = false;
}

void CMurgoView::OnKeyUp(int qtKey) {
  const bool separator = qtKey == Qt::Key_Space || qtKey == Qt::Key_Return ||
                         qtKey == Qt::Key_Enter || qtKey == Qt::Key_Tab;
  const bool navigation = qtKey == Qt::Key_Left || qtKey == Qt::Key_Right || qtKey == Qt::Key_Up ||
                          qtKey == Qt::Key_Down || qtKey == Qt::Key_Home || qtKey == Qt::Key_End ||
                          qtKey == Qt::Key_PageUp || qtKey == Qt::Key_PageDown ||
                          qtKey == Qt::Key_Insert || qtKey == Qt::Key_Delete;
  // Comes before the colouring test because the look-up also serves the listing and works with
  // automatic colouring off.
  if (separator) FindCaretOpcode();
  if (!GetAutoColorMode() || WindowRole() != Role::Source) return;
  // Moving about recolours only after an edit, while a separator key ends a word and recolours
  // whether or not the flag is up. The look-up is repeated here because a navigation key has not
  // had one yet.
  if (edited_ && navigation) {
    Recolor();
    FindCaretOpcode();
  } else if (separator) {
    Recolor();
  }
}

void CMurgoView::OnLeftButtonDown() {
  FindCaretOpcode();
  if (GetAutoColorMode() && WindowRole() == Role::Source && edited_) Recolor();
}

bool CMurgoView::event(QEvent* event) {
  // The terminal's keys go to the program, so its text control must not keep the shortcut keys
  // (Ctrl+C, Ctrl+V ...) from their commands; in character mode the control keys that are no
  // shortcut (Ctrl+J, Ctrl+W, Escape ...) come to the terminal before any other use.
  if (event->type() == QEvent::ShortcutOverride && WindowRole() == Role::Terminal) {
    // Qt sends ShortcutOverride as a key event, so the cast holds.
    const auto* key = static_cast<QKeyEvent*>(event);
    if (IsShortcutKey(key->key(), key->modifiers())) {
      // Ignoring the event leaves the key to the shortcuts, and returning true keeps it from the
      // text control, which would claim it for itself. This test comes first, so a key that is
      // both a shortcut and a control byte stays a shortcut.
      event->ignore();
      return true;
    }
    if (GetTerminalMode() == 0 && TerminalControlByte(key->key(), key->modifiers())) {
      // Accepting makes Qt deliver the key as an ordinary key press, which keyPressEvent then
      // turns into the control byte.
      event->accept();
      return true;
    }
  }
  return CProgramWindow::event(event);
}

void CMurgoView::keyPressEvent(QKeyEvent* event) {
  const Role role = WindowRole();
  const QString text = event->text();
  // Return and Backspace count as characters too: their texts are '\r' and '\b', the values of
  // kEnter and kBackspace. Keys without text, such as the arrows, do not.
  const bool isChar =
      text.size() == 1 && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
  if (role == Role::Terminal) {
    if (GetTerminalMode() == 0) {
      // Asked before isChar is used, because a combination with Ctrl held is never a character by
      // that test and would be lost.
      if (const std::optional<std::uint8_t> control =
              TerminalControlByte(event->key(), event->modifiers())) {
        OnChar(*control);
        return;
      }
    }
    // Only characters count in the terminal; other keys do nothing at all.
    if (isChar) OnChar(text.at(0).unicode() == '\n' ? kEnter : text.at(0).unicode());
    return;
  }
  // Only characters are stopped, so the caret keys still reach the text control and the listing
  // can be walked through.
  if (role == Role::Listing && isChar) return;
  if (role == Role::Log && isChar) {
    OnChar(text.at(0).unicode());
    return;
  }
  CProgramWindow::keyPressEvent(event);
  // Source typing goes through the text control and not through OnChar, so the edit flag has to be
  // raised here as well.
  if (role == Role::Source && isChar) edited_ = true;
}

void CMurgoView::keyReleaseEvent(QKeyEvent* event) {
  CProgramWindow::keyReleaseEvent(event);
  // A held key reports a release at every repeat; acting on the real one alone avoids a look-up
  // and a recolouring each time.
  if (!event->isAutoRepeat()) OnKeyUp(event->key());
}

void CMurgoView::mousePressEvent(QMouseEvent* event) {
  // The base class goes first so that the click has been handled as a caret move before the op
  // code is looked up.
  CProgramWindow::mousePressEvent(event);
  if (event->button() == Qt::LeftButton) OnLeftButtonDown();
}

std::unique_ptr<QMenu> CMurgoView::BuildContextMenu() {
  return BuildPopupMenu(this, kIdrEditorPopup, {this, doc_});
}

void CMurgoView::contextMenuEvent(QContextMenuEvent* event) {
  // The click moved no caret: the commands act where the caret is, as they do from the keys.
  std::unique_ptr<QMenu> menu = BuildContextMenu();
  // exec returns when the menu closes, so the menu lives just long enough and is deleted on
  // leaving.
  menu->exec(
      PopupPosition(this, event->globalPos(), event->reason() == QContextMenuEvent::Keyboard));
}

// --- Find, replace, paste special -------------------------------------------------------------

void CMurgoView::OnFind(bool replace) {
  // Closing the earlier dialog first keeps Find and Replace from being open side by side. The new
  // one works on lastFind_ through its address, and OnFindNext searches with the same record.
  if (findDialog_) findDialog_->close();
  findDialog_ = new CFindReplaceDlg(this, replace, &lastFind_, this);
  findDialog_->show();
}

void CMurgoView::OnFindNext() {
  // With nothing searched for yet, repeating opens the Find dialog instead.
  if (lastFind_.what.empty()) {
    OnFind(false);
    return;
  }
  if (!FindNextMatch(*this, lastFind_)) QApplication::beep();
}

void CMurgoView::OnPasteSpecial() {
  const QMimeData* data = QApplication::clipboard()->mimeData();
  CPasteSpecialDlg dialog(data, this);
  if (dialog.exec() != QDialog::Accepted) return;
  if (dialog.Chosen() == CPasteSpecialDlg::kPlain) {
    // The plain choice inserts the characters without their formatting; an empty clipboard, seen
    // as a null pointer, inserts nothing.
    insertPlainText(data ? data->text() : QString());
  } else {
    paste();
  }
  doc_->ClearOutputModified();
}

// --- Op code help -----------------------------------------------------------------------------

bool CMurgoView::FindCaretOpcode() {
  // Cleared ahead of the early return, so in the log, the terminal or a family without keyword
  // help the help item finds no op code. That return leaves the description and the panes as they
  // were.
  caretOpcode_.clear();
  const Role role = WindowRole();
  if (role == Role::Log || role == Role::Terminal || !SelectedFamily().keywordHelp) return false;
  const platform::RichEditView& editor = doc_->Editor();
  const std::string line = editor.GetLine(editor.LineFromChar(-1));
  // In the listing the source text begins at a later column, and a word there is a label only if
  // it touches that column.
  const std::size_t start = role == Role::Listing ? GetListingLabelColumn() : 0;
  caretOpcode_ = FindLineOpcode(line, start);
  opcodeDescription_.clear();
  bool found = false;
  if (!caretOpcode_.empty()) {
    KeywordRecord record;
    // A word that is not found stays in caretOpcode_ while the result is false; the menu needs
    // both to tell an unknown op code from none.
    if (FindKeyword(caretOpcode_.substr(0, kKeywordLength), record)) {
      opcodeDescription_.assign(record.description, strnlen(record.description, kMaxDescription));
      found = true;
    }
  }
  // Runs after a failed look-up too, so the description of an earlier line does not linger.
  UpdatePanes();
  return found;
}

void CMurgoView::OnOpcodeHelp() {
  KeywordRecord record;
  // Uses the word from the last look-up, not the caret's line at this moment, and fetches the
  // record again because only its description was kept.
  if (!caretOpcode_.empty() && FindKeyword(caretOpcode_.substr(0, kKeywordLength), record)) {
    platform::ShowHelpTopic(record.tokenId);
  } else {
    platform::ShowHelpTopic(kTopicOpcodeIndex);
  }
}

// --- Comments, date, effects ------------------------------------------------------------------

void CMurgoView::EditSelectedLines(void (*edit)(platform::RichTextControl& control)) {
  // Carries the widget's selection into the editor, lets the given function change the lines
  // there, and takes the resulting caret back.
  doc_->Editor().SetTextCursor(textCursor());
  edit(doc_->Editor());
  setTextCursor(doc_->Editor().TextCursor());
  edited_ = true;
}

void CMurgoView::OnCommentLines() { EditSelectedLines(CommentSelectedLines); }

void CMurgoView::OnUncommentLines() { EditSelectedLines(UncommentSelectedLines); }

void CMurgoView::OnInsertDate() {
  doc_->Editor().SetTextCursor(textCursor());
  InsertAtCaret(NowText());
  doc_->ClearOutputModified();
}

void CMurgoView::OnStyleFont() {
  platform::RichEditView& editor = doc_->Editor();
  editor.SetTextCursor(textCursor());
  if (!ChooseSelectionFont(editor, this)) return;
  setTextCursor(editor.TextCursor());
}

void CMurgoView::ToggleEffect(unsigned effect) {
  platform::RichEditView& editor = doc_->Editor();
  editor.SetTextCursor(textCursor());
  const platform::CharFormat current = editor.GetSelectionCharFormat();
  // A mixed selection counts as not having the effect, so the first toggle sets it throughout and
  // a second one removes it.
  const bool wholeSelectionHasIt = (current.dwMask & effect) && (current.dwEffects & effect);
  platform::CharFormat change;
  // Only this bit is in the mask, which leaves font, colour and the other effects of the selection
  // alone.
  change.dwMask = effect;
  change.dwEffects = wholeSelectionHasIt ? 0 : effect;
  editor.SetSelectionCharFormat(change);
}

// --- Import and export ------------------------------------------------------------------------

bool CMurgoView::ImportFile(const std::string& path) {
  std::string bytes;
  std::string error;
  // A file over the limit or one that cannot be read is reported, and the text stays unchanged.
  if (!platform::ReadFileWithin(path, platform::kProgramFileLimit, bytes, error)) {
    platform::ShowMessageBox(std::string(kReadTextFileError) + "\n" + error);
    return false;
  }
  platform::WaitCursor wait;
  doc_->Editor().SetTextCursor(textCursor());
  std::string read;
  // A zero byte drops only the rest of its own piece: with one at offset 10 of the first piece,
  // bytes 0 to 9 are kept and reading goes on with the second piece. Joining the pieces before
  // decoding keeps a character that spans two of them whole.
  for (std::size_t at = 0; at < bytes.size(); at += kTransferPiece) {
    const std::string_view piece = std::string_view(bytes).substr(at, kTransferPiece);
    // A piece ends at the first zero byte, as the control reads it.
    read += piece.substr(0, piece.find('\0'));
  }
  // Decoded as a whole, in the one encoding of the file as Open reads it.
  InsertAtCaret(platform::FromProgramFile(read).toStdString());
  return true;
}

bool CMurgoView::WriteRange(const std::string& path, long start, long end) {
  // Asked before anything is gathered or written; a refusal ends the export.
  if (!doc_->DiskFiles().MayReplace(path)) return false;
  platform::WaitCursor wait;
  const QString all = doc_->Editor().TextDocument()->toPlainText();
  std::string bytes;
  // The pieces are joined in memory and written by one call. An empty range still writes an empty
  // file, which is how SaveTextTo treats an empty text.
  for (long at = start; at < end; at += static_cast<long>(kTransferPiece)) {
    const long count = std::min<long>(static_cast<long>(kTransferPiece), end - at);
    bytes += platform::ToProgramText(all.mid(at, count));
  }
  std::string error;
  if (!platform::WriteFileAtomically(path, bytes, &error)) {
    platform::ShowMessageBox(std::string(kWriteTextFileError) + "\n" + error);
    return false;
  }
  // Recorded only once the write has succeeded, as in the document's own saves.
  doc_->DiskFiles().Remember(path, bytes);
  return true;
}

bool CMurgoView::SaveSelectionTo(const std::string& path) {
  long start = 0, end = 0;
  doc_->Editor().SetTextCursor(textCursor());
  doc_->Editor().GetSel(start, end);
  if (end < 0) end = doc_->Editor().GetTextLength();
  // Unlike SaveTextTo, an empty selection writes no file.
  if (start == end) {
    platform::ShowMessageBox(kNothingToExport);
    return false;
  }
  // Remembered before the write, so the name stays set for the next plain save even if this write
  // fails.
  textFileName_ = path;
  return WriteRange(path, start, end);
}

bool CMurgoView::SaveTextTo(const std::string& path) {
  return WriteRange(path, 0, doc_->Editor().GetTextLength());
}

void CMurgoView::OnImport() {
  const QStringList filters = QtFilters(kTextFileFilter);
  // The stored filter index counts from 1 and the Qt list from 0. The clamp turns a stored 0, or
  // one beyond the list, into a usable entry.
  const int index = std::clamp<int>(static_cast<int>(GetFileFilterIndex()) - 1, 0,
                                    static_cast<int>(filters.size()) - 1);
  QString chosenFilter = filters.value(index);
  const QString path =
      QFileDialog::getOpenFileName(this, "Import a text file into existing document", QString(),
                                   filters.join(";;"), &chosenFilter);
  if (!path.isEmpty()) {
    // Stored counting from 1 again; a filter that is not in the list gives -1 + 1 = 0, which the
    // clamp accepts next time.
    SetFileFilterIndex(static_cast<std::uint32_t>(filters.indexOf(chosenFilter) + 1));
    ImportFile(path.toStdString());
  }
  // Reached after a cancelled dialog or a failed read as well as after an import.
  ClearProgramReady();
  HaltSimulation();
}

void CMurgoView::OnSaveSelection() {
  long start = 0, end = 0;
  doc_->Editor().SetTextCursor(textCursor());
  doc_->Editor().GetSel(start, end);
  // Checked before the dialog, so no file name is asked for when there is nothing to write.
  if (start == end) {
    platform::ShowMessageBox(kNothingToExport);
    return;
  }
  const QStringList filters = QtFilters(kTextFileFilter);
  const int index = std::clamp<int>(static_cast<int>(GetFileFilterIndex()) - 1, 0,
                                    static_cast<int>(filters.size()) - 1);
  QString chosenFilter = filters.value(index);
  const QString path =
      QFileDialog::getSaveFileName(this, "Save the current selection as an ASCII text file",
                                   "untitled.txt", filters.join(";;"), &chosenFilter);
  if (path.isEmpty()) return;
  SetFileFilterIndex(static_cast<std::uint32_t>(filters.indexOf(chosenFilter) + 1));
  const QTextCursor keep = textCursor();
  SaveSelectionTo(path.toStdString());
  setTextCursor(keep);
}

void CMurgoView::OnSaveText() {
  // The menu item is disabled without a name; a call that comes another way is sent on to ask for
  // one.
  if (textFileName_.empty()) {
    OnCommand(cmd::kSaveTextAs);
    return;
  }
  const QTextCursor keep = textCursor();
  // Writes the whole text, even when the name was given while exporting a selection.
  SaveTextTo(textFileName_);
  setTextCursor(keep);
}

// --- Page setup -------------------------------------------------------------------------------

void CMurgoView::OnPageSetup() {
  QPrinter& printer = SharedPrinter();
  if (printer.isValid()) {
    // The system dialog works in thousandths of an inch, rounded to tens.
    const QMarginsF inches(RoundToTen(TwipsToThousandths(margins_.left)) / 1000.0,
                           RoundToTen(TwipsToThousandths(margins_.top)) / 1000.0,
                           RoundToTen(TwipsToThousandths(margins_.right)) / 1000.0,
                           RoundToTen(TwipsToThousandths(margins_.bottom)) / 1000.0);
    // The printer carries the margins into the dialog and back out. Half an inch is 720 twips, 500
    // thousandths and 0.5 here.
    printer.setPageMargins(inches, QPageLayout::Inch);
    QPageSetupDialog dialog(&printer, this);
    // Cancelling leaves both this view's margins and the application's as they were.
    if (dialog.exec() != QDialog::Accepted) return;
    const QMarginsF chosen = printer.pageLayout().margins(QPageLayout::Inch);
    // The way back: 0.5 inch becomes 500 thousandths and then 720 twips.
    auto twips = [](double inch) {
      return ThousandthsToTwips(RoundToTen(static_cast<int>(std::lround(inch * 1000))));
    };
    margins_ = {twips(chosen.left()), twips(chosen.top()), twips(chosen.right()),
                twips(chosen.bottom())};
  } else {
    // Without a usable printer the program's own dialog sets the margins.
    CPageSetupDlg dialog(this);
    dialog.top = margins_.top;
    dialog.right = margins_.right;
    dialog.left = margins_.left;
    dialog.bottom = margins_.bottom;
    if (dialog.DoModal() != platform::kIdOk) return;
    margins_ = {dialog.left, dialog.top, dialog.right, dialog.bottom};
  }
  // Views created from now on start with these margins.
  if (CMurgoApp* app = TheApp()) {
    app->PageMargins = margins_;
    app->NotifyPrinterChanged(false);
  }
}

// A document of another type gets an empty widget, so the result is never null. The widget has no
// parent yet, and the caller has to give it one or delete it.
QWidget* NewProgramEditView(platform::FileDocument* doc) {
  auto* program = dynamic_cast<CProgramDoc*>(doc);
  return program ? new CMurgoView(program) : new QWidget;
}
