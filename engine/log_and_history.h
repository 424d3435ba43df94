// What the engine writes into the log ("TheLog.RTF"): its colours, the step's lines, the log of
// a run kept as a ring, and the instruction history that BackDump writes into the log. The lines
// reach the log window through the engine's output (engine/engine_output.h); the windows
// themselves, their formats and the editor colours are above the engine (output/).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/log_ring.h"
#include "engine/log_and_history_state.h"
#include "platform/color_ref.h"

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

// --- Appending to the log. Text always goes to the end of the log, wherever the user left the
// caret; callers include the line breaks. Nothing happens without a log window.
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
// A log window came or went during a run: the run's lines start again at the end of the log.
void RestartRunLog();
// How many of the newest lines a refresh shows while the run goes on.
inline constexpr std::size_t kRunLogShownLines = 100;
// The line before the lines kept, when earlier ones were not.
std::string RunLogNotKeptLine(std::uint64_t lines);
// The ring of an ended run that an output moved out of ShowEndedRunLines to write its lines
// later, once they are written: the run log takes its room back when it has none, so that neither
// the Stop that handed the lines over nor a run started after the lines are in allocates a ring
// (a run started while they still go in makes its own).
void ReturnRunLogRoom(LogRing&& ring);
// Off, a run writes every line into the log as it comes (to compare with the ring).
void SetKeepRunLogInRing(bool keep);

// --- Instruction history: the last kHistoryLines trace lines, as a ring.
void AddHistoryLine(std::string_view text);
// A trace line, kept as the values it is made of.
void AddHistoryTrace(std::uint32_t pc, const char* entryName, std::size_t entryNameLength,
                     const TraceText& mnemonic, const TraceText& operand);
// Stores a record in the next slot; it is formatted when the line is shown.
void AddHistoryRecord(const HistoryRecord& record);
// The watch's record with the values its registers hold now.
void AddHistoryRecord(const HistoryWatch& watch);
// AddHistoryRecord(watch) count times; for a record without values, nothing when the history
// holds nothing else already.
void AddHistoryRecords(const HistoryWatch& watch, std::uint64_t count);
// The text of the slot lines back from the newest (1: the newest), records formatted; empty
// for a slot never written and outside 1..kHistoryLines.
std::string HistoryLineText(std::size_t back);
// Inserts the last count lines (clamped to 1..kHistoryLines), oldest first, at the log's
// caret: trace lines (starting "0") purple, others black; empty lines are skipped. Nothing
// without a log window.
void DumpHistory(long count);
void ClearHistory();

// --- Listing markers: the characters U+00BB (PC), U+00A7 (run to cursor) and U+00AB
// (breakpoint).
inline constexpr const char* kPcMarkerText = "\u00BB";
inline constexpr const char* kRunToCursorMarkerText = "\u00A7";
inline constexpr const char* kBreakpointMarkerText = "\u00AB";
