// The three output windows: log "TheLog.RTF", listing "TheList.RTF", terminal "TheCRT.RTF".
// Which document holds each, the format text is written in, and the searches for the listing
// markers. The engine writes into them through its output (engine/engine_output.h): the window
// output (output/window_output.h) or murgo-headless's (tools/headless/headless_output.h).
#pragma once

#include <cstdint>
#include <string>

#include "platform/char_format.h"

namespace platform {
class Document;
class RichEditView;
class RichTextControl;
}  // namespace platform

// --- Window roles. Each document registers under its role when it opens the matching file and
// unregisters from every role when it closes; a role is emptied only by its own document or
// by null. The role's view is the document's first view when that is a text control (else
// the role holds the document but takes no text). Registration clears the document's modified flag:
// the output files are never saved.
void RegisterLogView(platform::Document* doc);
void RegisterListingView(platform::Document* doc);
void RegisterTerminalView(platform::Document* doc);
void UnregisterLogView(platform::Document* doc);
void UnregisterListingView(platform::Document* doc);
void UnregisterTerminalView(platform::Document* doc);
platform::Document* GetLogDoc();
platform::RichTextControl* GetLogControl();
platform::Document* GetListingDoc();
platform::RichTextControl* GetListingControl();
platform::Document* GetTerminalDoc();
platform::RichTextControl* GetTerminalControl();
// The roles' views when they are rich-edit views (the desktop program's windows), else null.
platform::RichEditView* GetLogView();
platform::RichEditView* GetListingView();
platform::RichEditView* GetTerminalView();
// Creates or empties an output window's file before its window opens it. Another user's file
// in a folder shared by all users is left alone, and the user is told so once while the program
// runs; other failures are left to the open that follows.
void EmptyOutputFile(const char* name);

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

// --- Listing markers: the searches for the PC, run-to-cursor and breakpoint markers over the
// whole text, and the format the markers are written in.
struct FindTextRecord {
  long cpMin = 0;
  long cpMax = -1;
  std::string text;
};
const FindTextRecord& GetPcMarkerFind();
const FindTextRecord& GetRunToCursorMarkerFind();
const FindTextRecord& GetBreakpointMarkerFind();
const platform::CharFormat& GetMarkerCharFormat();
