/*
 * Fills and empties the log, listing and terminal roles and formats text at the insertion point of
 * whichever control holds one. Registering puts a document and its text control into the
 * WindowSide() state, which the getters and format functions read on every call. For the log and
 * the listing, a change of role also sets the engine's flag for that window, so the flag follows
 * the role's control. The listing's marker searches and marker format are kept in the same state
 * and filled afresh for each listing that registers.
 */
#include "output/window_roles.h"

#include <string>

#include "engine/engine_output.h"
#include "engine/markers.h"
#include "engine/log_and_history.h"
#include "output/ten_point_format.h"
#include "output/window_side.h"
#include "platform/atomic_file.h"
#include "platform/document.h"
#include "platform/file_document.h"
#include "platform/message_box.h"
#include "platform/rich_text.h"

namespace {

// A document with no view, or whose first view is of another kind, gives null here, as the cast of
// a null or unrelated pointer does.
platform::RichTextControl* ControlOf(platform::Document* doc) {
  return doc != nullptr ? dynamic_cast<platform::RichTextControl*>(doc->GetFirstView()) : nullptr;
}

// The latest document to register takes the role. The one it replaces can no longer empty it,
// because Unregister compares documents, so a late close of the old window leaves the new one in
// place.
void Register(OutputWindowRole& role, platform::Document* doc) {
  role.doc = doc;
  role.view = ControlOf(doc);
  role.broughtForward = false;
  if (doc != nullptr) doc->SetModifiedFlag(false);
}

void Unregister(OutputWindowRole& role, platform::Document* doc) {
  if (doc == nullptr || doc == role.doc) role = OutputWindowRole{};
}

std::uint32_t SetFormat(const OutputWindowRole& role, platform::ColorRef color, std::uint32_t bold,
                        const char* face) {
  // The view decides, not the document: a role whose document has no text control also returns 0.
  if (role.view == nullptr) return 0;
  platform::CharFormat format = TenPointFormat(
      platform::kMaskSize | platform::kMaskColor | platform::kMaskFace | platform::kMaskBold, color,
      face);
  // The mask names bold in both cases, so a bold of 0 turns bold off instead of keeping what the
  // insertion point had.
  format.dwEffects = bold ? platform::kEffectBold : 0;
  role.view->SetSelectionCharFormat(format);
  return 1;
}

// The log came or went: the engine's step asks the flag, and a run's lines start again.
void LogChanged() {
  // Tests the view, so a log document without a text control counts as closed.
  SetLogWindowOpen(WindowSide().logWindow.view != nullptr);
  if (IsRunLogActive()) RestartRunLog();
}

// The lane is closed when a listing comes as well as when one goes, so that a lane opened for the
// earlier listing is not carried into the next.
void ListingChanged() {
  SetListingWindowOpen(WindowSide().listingWindow.view != nullptr);
  CloseListingLane();
}

}  // namespace

// --- Window roles

void RegisterLogView(platform::Document* doc) {
  Register(WindowSide().logWindow, doc);
  LogChanged();
}

void RegisterListingView(platform::Document* doc) {
  Register(WindowSide().listingWindow, doc);
  // Comes before ListingChanged, so the searches are fresh by the time the engine is told that the
  // listing is open.
  FillListingMarkers(WindowSide());
  ListingChanged();
}

void RegisterTerminalView(platform::Document* doc) {
  Register(WindowSide().terminalWindow, doc);
  // Needs the role filled first: the format goes to the role's view, and with a vacant role the
  // call would do nothing.
  TerminalSetBlue(0);
}

void UnregisterLogView(platform::Document* doc) {
  Unregister(WindowSide().logWindow, doc);
  LogChanged();
}
void UnregisterListingView(platform::Document* doc) {
  Unregister(WindowSide().listingWindow, doc);
  ListingChanged();
}
void UnregisterTerminalView(platform::Document* doc) {
  Unregister(WindowSide().terminalWindow, doc);
}

// Even a look-up goes through WindowSide(), which makes the window side when there is none yet.
platform::Document* GetLogDoc() { return WindowSide().logWindow.doc; }
platform::RichTextControl* GetLogControl() { return WindowSide().logWindow.view; }
platform::Document* GetListingDoc() { return WindowSide().listingWindow.doc; }
platform::RichTextControl* GetListingControl() { return WindowSide().listingWindow.view; }
platform::Document* GetTerminalDoc() { return WindowSide().terminalWindow.doc; }
platform::RichTextControl* GetTerminalControl() { return WindowSide().terminalWindow.view; }

void EmptyOutputFile(const char* name) {
  std::string error;
  if (platform::WriteFileAtomically(name, "", &error)) {
    // A window that shows the file already keeps it as its own, so its Save does not ask.
    platform::RememberInWindowShowing(name);
    return;
  }
  // An empty refusal means the write failed for some other reason, which is passed over silently
  // here.
  if (platform::SharedFolderRefusal(name).empty()) return;
  // The set is keyed by the message text, and insert reports true only for a text not yet in it.
  // The same refusal is therefore shown once, while one with a different text still gets its own
  // box.
  if (WindowSide().outputFilesLeftAlone.insert(error).second)
    platform::ShowMessageBox(error, platform::kMbOk | platform::kMbIconExclamation);
}

// --- Formats

std::uint32_t LogSetFormat(platform::ColorRef color, std::uint32_t bold) {
  return SetFormat(WindowSide().logWindow, color, bold, kLogFace);
}
std::uint32_t ListingSetFormat(platform::ColorRef color, std::uint32_t bold) {
  return SetFormat(WindowSide().listingWindow, color, bold, kLogFace);
}
std::uint32_t TerminalSetFormat(platform::ColorRef color, std::uint32_t bold) {
  return SetFormat(WindowSide().terminalWindow, color, bold, kTerminalFace);
}

std::uint32_t LogSetBlack(std::uint32_t bold) { return LogSetFormat(kColorBlack, bold); }
std::uint32_t LogSetBlue(std::uint32_t bold) { return LogSetFormat(kColorBlue, bold); }
std::uint32_t LogSetRed(std::uint32_t bold) { return LogSetFormat(kColorRed, bold); }
std::uint32_t LogSetPurple(std::uint32_t bold) { return LogSetFormat(kColorPurple, bold); }
std::uint32_t LogSetGreen(std::uint32_t bold) { return LogSetFormat(kColorGreen, bold); }
std::uint32_t LogSetTeal(std::uint32_t bold) { return LogSetFormat(kColorTeal, bold); }
std::uint32_t ListingSetBlack(std::uint32_t bold) { return ListingSetFormat(kColorBlack, bold); }
std::uint32_t ListingSetBlue(std::uint32_t bold) { return ListingSetFormat(kColorBlue, bold); }
std::uint32_t ListingSetRed(std::uint32_t bold) { return ListingSetFormat(kColorRed, bold); }
std::uint32_t ListingSetPurple(std::uint32_t bold) { return ListingSetFormat(kColorPurple, bold); }
std::uint32_t TerminalSetBlack(std::uint32_t bold) { return TerminalSetFormat(kColorBlack, bold); }
std::uint32_t TerminalSetBlue(std::uint32_t bold) { return TerminalSetFormat(kColorBlue, bold); }
std::uint32_t TerminalSetRed(std::uint32_t bold) { return TerminalSetFormat(kColorRed, bold); }

// --- Listing markers

void FillListingMarkers(WindowSideState& side) {
  // A cpMax of -1 stands for the end of the text, so the range 0 to -1 covers a listing of any
  // length.
  side.pcMarker = FindTextRecord{0, -1, kPcMarkerText};
  side.runToCursorMarker = FindTextRecord{0, -1, kRunToCursorMarkerText};
  side.breakpointMarker = FindTextRecord{0, -1, kBreakpointMarkerText};
  // Besides size, colour and face, the mask names offset, bold, italic, underline, strikeout and
  // protection, so a marker takes none of these from the text around it.
  side.markerFormat =
      TenPointFormat(platform::kMaskSize | platform::kMaskColor | platform::kMaskFace |
                         platform::kMaskOffset | platform::kMaskBold | platform::kMaskItalic |
                         platform::kMaskUnderline | platform::kMaskStrikeout |
                         platform::kMaskProtected,
                     kColorRed, kLogFace);
}

// These return references into the window side, so a caller that keeps one sees the record change
// when the next listing registers.
const FindTextRecord& GetPcMarkerFind() { return WindowSide().pcMarker; }
const FindTextRecord& GetRunToCursorMarkerFind() { return WindowSide().runToCursorMarker; }
const FindTextRecord& GetBreakpointMarkerFind() { return WindowSide().breakpointMarker; }
const platform::CharFormat& GetMarkerCharFormat() { return WindowSide().markerFormat; }
