// The three output windows (log "TheLog.RTF", listing "TheList.RTF", terminal "TheCRT.RTF"),
// the instruction history that BackDump writes into the log, the listing markers, and the ten
// character formats in which the assembler colours source text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/log_ring.h"
#include "engine/output_windows_state.h"
#include "platform/char_format.h"

namespace platform {
class Document;
class IniProfile;
class RichEditView;
}  // namespace platform

// Log colours (0x00BBGGRR).
inline constexpr platform::ColorRef kColorBlack = 0x000000;
inline constexpr platform::ColorRef kColorBlue = 0xFF0000;
inline constexpr platform::ColorRef kColorRed = 0x0000FF;
inline constexpr platform::ColorRef kColorPurple = 0x800080;
inline constexpr platform::ColorRef kColorGreen = 0x008000;
inline constexpr platform::ColorRef kColorTeal = 0x808000;
inline constexpr platform::ColorRef kColorNavy = 0x800000;
inline constexpr platform::ColorRef kColorMaroon = 0x000080;
inline constexpr platform::ColorRef kColorGrey = 0x808080;

// The board link's option "View communication between PC and 9S12"; on (1) at start.
std::uint32_t GetShowLinkTraffic();
void SetShowLinkTraffic(std::uint32_t on);

// --- Window roles. Each document registers under its role when it opens the matching file and
// unregisters from every role when it closes; a role is emptied only by its own document or
// by null. The role's view is the document's first view when that is a rich-edit view (else
// the role holds the document but takes no text). Registration clears the document's modified flag:
// the output files are never saved.
void RegisterLogView(platform::Document* doc);
void RegisterListingView(platform::Document* doc);
void RegisterTerminalView(platform::Document* doc);
void UnregisterLogView(platform::Document* doc);
void UnregisterListingView(platform::Document* doc);
void UnregisterTerminalView(platform::Document* doc);
platform::Document* GetLogDoc();
platform::RichEditView* GetLogView();
platform::Document* GetListingDoc();
platform::RichEditView* GetListingView();
platform::Document* GetTerminalDoc();
platform::RichEditView* GetTerminalView();

// --- Format of the insertion point: 10 pt, the colour, bold or not, in "Courier New" (log,
// listing) or "Times New Roman" (terminal). Each returns 0 and does nothing when the role is
// vacant, else 1.
std::uint32_t LogSetFormat(platform::ColorRef color, std::uint32_t bold);
std::uint32_t ListingSetFormat(platform::ColorRef color, std::uint32_t bold);
std::uint32_t TerminalSetFormat(platform::ColorRef color, std::uint32_t bold);

std::uint32_t LogSetBlack(std::uint32_t bold);   // general text, cycle names
std::uint32_t LogSetBlue(std::uint32_t bold);    // reads, link information
std::uint32_t LogSetRed(std::uint32_t bold);     // writes, errors
std::uint32_t LogSetPurple(std::uint32_t bold);  // instruction trace lines
std::uint32_t LogSetGreen(std::uint32_t bold);   // break and scan point reports
std::uint32_t LogSetTeal(std::uint32_t bold);    // simulator errors
std::uint32_t ListingSetBlack(std::uint32_t bold);
std::uint32_t ListingSetBlue(std::uint32_t bold);
std::uint32_t ListingSetRed(std::uint32_t bold);
std::uint32_t ListingSetPurple(std::uint32_t bold);
std::uint32_t TerminalSetBlack(std::uint32_t bold);  // characters received at the right rate
std::uint32_t TerminalSetBlue(std::uint32_t bold);   // initial format, echo of typed numbers
std::uint32_t TerminalSetRed(std::uint32_t bold);    // garbled characters, bad input

// --- Appending to the log. Text always goes to the end of the log, wherever the user left the
// caret; callers include the line breaks.
std::uint32_t LogCaretToEnd();         // 0 without a log window
void LogText(std::string_view text);   // black, bold
void LogInfo(std::string_view text);   // blue, only while GetShowLinkTraffic() is on
void LogError(std::string_view text);  // red, bold

// Text at the end of the log in a colour, bold or not (as the functions above, in any colour).
void LogColoredText(std::string_view text, LogColor color, std::uint32_t bold);

// --- The lines the step writes into the log, at the log's insertion point and only while a log
// window exists: a logged bus cycle (the cycle's name in black, then the access line made from
// its format in blue for a read, red for a write) and a trace line (purple).
void LogAccessLine(bool write, const char* format, std::uint32_t address, std::uint8_t value);
void LogTraceLine(std::uint32_t pc, const char* entryName, std::size_t entryNameLength,
                  const TraceText& mnemonic, const TraceText& operand);

// --- The log of a simulation run. From BeginRunLog to EndRunLog every line for the log is kept
// as a record in a ring of the last kLogRingLines (a run of millions of steps would otherwise
// grow the log without bound and lay it out line by line). ShowRunLogTail, at a screen refresh,
// shows the newest lines at the end of the log; EndRunLog writes the lines kept, after one line
// that says how many earlier lines were not kept, as they would have been written one by one.
// While a window shows the log, a long run's lines go in a few at a time from the event loop
// (RichEditView::WriteLater): the log's next text, or anyone reading it, waits for them.
void BeginRunLog();
void EndRunLog();
bool IsRunLogActive();
void ShowRunLogTail();
// How many of the newest lines a refresh shows while the run goes on.
inline constexpr std::size_t kRunLogShownLines = 100;
// The line before the lines kept, when earlier ones were not.
std::string RunLogNotKeptLine(std::uint64_t lines);
// Off, a run writes every line into the log as it comes (to compare with the ring).
void SetKeepRunLogInRing(bool keep);

// --- Instruction history: the last kHistoryLines trace lines, as a ring.
void AddHistoryLine(std::string_view text);
// A trace line, kept as the values it is made of.
void AddHistoryTrace(std::uint32_t pc, const char* entryName, std::size_t entryNameLength,
                     const TraceText& mnemonic, const TraceText& operand);
// Stores a record in the next slot; it is formatted when the line is shown.
void AddHistoryRecord(const HistoryRecord& record);
// The text of the slot lines back from the newest (1: the newest), records formatted; empty
// for a slot never written and outside 1..kHistoryLines.
std::string HistoryLineText(std::size_t back);
// Inserts the last count lines (clamped to 1..kHistoryLines), oldest first, at the log's
// caret: trace lines (starting "0") purple, others black; empty lines are skipped. Nothing
// without a log window.
void DumpHistory(long count);
void ClearHistory();

// --- Listing markers: the searches for the PC, run-to-cursor and breakpoint markers (the
// characters U+00BB, U+00A7 and U+00AB) and the format the markers are written in.
inline constexpr const char* kPcMarkerText = "\u00BB";
inline constexpr const char* kRunToCursorMarkerText = "\u00A7";
inline constexpr const char* kBreakpointMarkerText = "\u00AB";
const FindTextRecord& GetPcMarkerFind();
const FindTextRecord& GetRunToCursorMarkerFind();
const FindTextRecord& GetBreakpointMarkerFind();
const platform::CharFormat& GetMarkerCharFormat();

// --- Editor colours: one character format per token class of the source colouring.
enum class EditorTextClass {
  Normal,
  Comment,
  Label,
  Number,
  IllegalNumber,
  PseudoOp,
  Opcode,
  IllegalOpcode,
  String,
  IllegalString,
};

// Profile section and keys of the editor colours; the colour key holds crTextColor and the
// effects key dwEffects, both as integers.
inline constexpr const char* kEditorColorsSection = "Editor colors and effects";
struct EditorColorEntry {
  EditorTextClass textClass;
  const char* colorKey;
  const char* effectsKey;
  platform::ColorRef defaultColor;
  bool defaultBold;
};
// One entry per class, in the order of EditorTextClass.
extern const EditorColorEntry kEditorColorTable[kEditorTextClasses];

// The record of a class as the defaults set it.
platform::CharFormat DefaultEditorTextFormat(EditorTextClass textClass);
void SetDefaultEditorColors();
// The settings reader reads each key with the current value as its default; the writer writes
// both keys of every class.
void ReadEditorColors(const platform::IniProfile& profile);
void WriteEditorColors(platform::IniProfile& profile);
platform::CharFormat GetEditorTextFormat(EditorTextClass textClass);
void SetEditorTextFormat(EditorTextClass textClass, platform::CharFormat format);

platform::CharFormat GetNormalTextFormat();
platform::CharFormat GetCommentTextFormat();
platform::CharFormat GetLabelTextFormat();
platform::CharFormat GetNumberTextFormat();
platform::CharFormat GetIllegalNumberTextFormat();
platform::CharFormat GetPseudoOpTextFormat();
platform::CharFormat GetOpcodeTextFormat();
platform::CharFormat GetIllegalOpcodeTextFormat();
platform::CharFormat GetStringTextFormat();
platform::CharFormat GetIllegalStringTextFormat();
void SetNormalTextFormat(platform::CharFormat format);
void SetCommentTextFormat(platform::CharFormat format);
void SetLabelTextFormat(platform::CharFormat format);
void SetNumberTextFormat(platform::CharFormat format);
void SetIllegalNumberTextFormat(platform::CharFormat format);
void SetPseudoOpTextFormat(platform::CharFormat format);
void SetOpcodeTextFormat(platform::CharFormat format);
void SetIllegalOpcodeTextFormat(platform::CharFormat format);
void SetStringTextFormat(platform::CharFormat format);
void SetIllegalStringTextFormat(platform::CharFormat format);
