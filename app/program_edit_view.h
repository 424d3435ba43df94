// The view of every program document: the source editor, and the log, listing and terminal
// windows. Besides editing it shows the caret's line and the description of the instruction
// under the caret in the status bar, recolours the source while the user types, comments and
// uncomments lines, imports and exports plain text, prints with a header and footer, and turns
// keys typed in the terminal window into bytes for the simulated serial port.
#pragma once

#include <QMarginsF>
#include <QPointer>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/find_replace.h"
#include "app/murgo_app.h"
#include "app/program_doc.h"
#include "engine/family_record.h"
#include "engine/sci_state.h"
#include "platform/command_ids.h"

class QLabel;
class QMenu;
class QPainter;
class QPrinter;

namespace platform {
class RichTextControl;
}

inline constexpr const char* kBadFormat = "**Bad format**\n";
// The line the terminal shows when typed characters find the receiver's key ring full.
inline constexpr const char* kTypedKeysDropped =
    "**Typed characters dropped: the receiver is full**\n";
inline constexpr const char* kCommentPrefix = ";-- ";
inline constexpr const char* kReadTextFileError = "Error while reading an ASCII text file";
inline constexpr const char* kWriteTextFileError = "Error while writing an ASCII text file";
inline constexpr const char* kNothingToExport =
    "When using the export command, you must select some text to be exported. To export the "
    "entire file, useSaveAsText... or first SelectAll, then Export...";
inline constexpr const char* kTextFileFilter =
    "Text Files (*.txt)|*.txt|Source Files(*.s;*.asm;*.c;*.h)|*.s;*.asm;*.c;*.h|Output Files "
    "(*.o;*.s19;*.lst;*.map)|*.o;*.s19;*.lst;*.map|All Files (*.*)|*.*||";
inline constexpr unsigned kCmdOpcodeHelp = cmd::kOpcodeHelp;
inline constexpr unsigned kCmdOperandHelp = cmd::kOperandHelp;
// The editor's op-code index: the CPU12 op-code table, whose mnemonics link to their keywords.
inline constexpr unsigned kTopicOpcodeIndex = kTopicOpcodes6812;
inline constexpr unsigned kTopicOperandHelp = 37;
// Most characters the terminal and log windows keep of a typed line.
inline constexpr std::size_t kLineBufferLimit = 199;
// Pieces in which plain text moves between files and the control.
inline constexpr std::size_t kTransferPiece = 4096;

// The byte that a line typed into the terminal in hexadecimal or decimal mode (kTerminalHex,
// kTerminalDecimal) sends; none when
// the line is no number below 256. An empty line sends 0; '$' is skipped in hexadecimal.
std::optional<std::uint8_t> ParseTerminalNumber(std::string_view line, std::uint32_t mode);

// The operation field of a source or listing line, lower-cased, from the given column; empty
// when the line has none (only a label, a comment, or nothing).
std::string FindLineOpcode(std::string_view line, std::size_t startColumn);

// Prefixes / strips ";-- " on every line of the selection; a selection that ends just after a
// line break leaves the next line alone.
void CommentSelectedLines(platform::RichTextControl& control);
void UncommentSelectedLines(platform::RichTextControl& control);

// Page margins: twips to the page-setup dialog's thousandths of an inch and back, each rounded
// to the nearest multiple of 10 thousandths (halves away from zero).
int RoundToTen(int value);
int TwipsToThousandths(int twips);
int ThousandthsToTwips(int thousandths);

class CMurgoView : public CProgramWindow {
  Q_OBJECT
 public:
  enum class Role { Source, Log, Listing, Terminal };

  explicit CMurgoView(CProgramDoc* doc, QWidget* parent = nullptr);
  ~CMurgoView() override;

  Role WindowRole() const;
  CProgramDoc* Document() const { return doc_; }

  // The status bar panes that this view writes while it has the caret (null: none).
  void SetStatusPanes(QLabel* linePane, QLabel* opcodePane);
  std::string LinePaneText() const;  // "Line %d"
  const std::string& OpcodeDescription() const { return opcodeDescription_; }
  const std::string& CaretOpcode() const { return caretOpcode_; }

  // Window messages, callable without events.
  void OnChar(unsigned character);
  void OnKeyUp(int qtKey);
  void OnLeftButtonDown();

  bool FindCaretOpcode();
  void OnOpcodeHelp();
  void OnCommentLines();
  void OnUncommentLines();
  // Inserts a text file at the caret; false (after the message) when it cannot be read.
  bool ImportFile(const std::string& path);
  // Writes the selection / the whole text as plain text; false after a message.
  bool SaveSelectionTo(const std::string& path);
  bool SaveTextTo(const std::string& path);
  void OnInsertDate();
  void ToggleEffect(unsigned effect);
  // Style/Font: the font dialog on the selection's format; its choice goes to the selection.
  void OnStyleFont();

  // The pop-up menu (resource 104) with every item's state.
  std::unique_ptr<QMenu> BuildContextMenu();
  // Edit/Find (replace false) and Edit/Replace: the window's find dialog; Find Next repeats the
  // last search, or opens Find when there was none.
  void OnFind(bool replace);
  void OnFindNext();
  CFindReplaceDlg* FindDialog() const { return findDialog_; }
  void OnPasteSpecial();

  // Prints every page into a PDF file, each with its header and footer; false when the file
  // cannot be written.
  bool PrintToPdf(const std::string& path);
  // Every page onto a printer whose first page is begun.
  bool PaintPages(QPainter& painter, QPrinter& printer);
  QMarginsF MarginsInInches() const;
  std::string HeaderText() const;
  static std::string FooterText(int page);

  bool Edited() const { return edited_; }
  const std::string& TextFileName() const { return textFileName_; }
  const std::string& LineBuffer() const { return lineBuffer_; }
  PageMarginsTwips Margins() const { return margins_; }
  void SetMargins(const PageMarginsTwips& margins) { margins_ = margins; }

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void AddCommands();
  void UpdatePanes();
  void Recolor();
  // Inserts text at the caret through the document's rich-text view.
  void InsertAtCaret(const std::string& text);
  // Comments or uncomments the selected lines through the document's rich-text view.
  void EditSelectedLines(void (*edit)(platform::RichTextControl& control));
  void TerminalChar(unsigned character);
  // A byte for the serial receiver; the first one of a run that the full key ring drops is
  // reported in the terminal.
  void SendToReceiver(std::uint8_t byte);
  void BufferChar(unsigned character);
  void OnImport();
  void OnSaveSelection();
  void OnSaveText();
  void OnPrint();
  void OnPrintPreview();
  void OnPageSetup();
  bool WriteRange(const std::string& path, long start, long end);

  CProgramDoc* doc_;
  std::string textFileName_;
  bool edited_ = true;
  std::string caretOpcode_;
  std::string opcodeDescription_;
  std::string lineBuffer_;
  bool droppingKeys_ = false;
  PageMarginsTwips margins_;
  FindRequest lastFind_;
  QPointer<CFindReplaceDlg> findDialog_;
  QPointer<QLabel> linePane_;
  QPointer<QLabel> opcodePane_;
};

// The document template's factory of program windows.
QWidget* NewProgramEditView(platform::FileDocument* doc);
