// What the window side keeps per machine, apart from the engine's output: the single-instance
// documents (output/document_registry.h), the log, listing and terminal windows
// (output/window_roles.h), the listing's marker searches and index, and the editor colours. The
// machine state owns it (engine/engine_output.h), so that a fresh machine starts without it.
//
// The desktop's windows show the engine's output through the window output
// (output/window_output.h), made with the window side. murgo-headless keeps the window side,
// whose documents and windows the application's code looks up, and reports through an output of
// its own: it makes the window side without the window output.
#pragma once

#include <array>
#include <set>
#include <string>

#include "engine/engine_output.h"
#include "output/editor_colors.h"
#include "output/listing_index.h"
#include "output/window_roles.h"
#include "platform/char_format.h"

namespace platform {
class Document;
class RichTextControl;
}  // namespace platform

// One output window: the document that shows the file and its first view, a text control (a
// rich-edit view in the desktop program). Not owned; both null when vacant.
struct OutputWindowRole {
  platform::RichTextControl* view = nullptr;
  platform::Document* doc = nullptr;
  // The terminal's: its windows came forward for the text that arrived since it opened or the
  // simulation was reset.
  bool broughtForward = false;
};

struct WindowSideState final : FrontEndState {
  WindowSideState();

  // Single-instance documents; not owned, null when none is open.
  platform::Document* ucDoc = nullptr;
  platform::Document* ioDoc = nullptr;
  platform::Document* stackDoc = nullptr;

  OutputWindowRole logWindow;
  OutputWindowRole listingWindow;
  OutputWindowRole terminalWindow;

  FindTextRecord pcMarker;
  FindTextRecord runToCursorMarker;
  FindTextRecord breakpointMarker;
  platform::CharFormat markerFormat;
  ListingIndex listingIndex;

  std::array<platform::CharFormat, kEditorTextClasses> editorColors;

  // The output files left alone as another user's in a shared folder, each told once.
  std::set<std::string> outputFilesLeftAlone;

  // The machine shows no window: the window output is never made for it.
  bool withoutWindowOutput = false;
};

// The machine state's window side, made when there is none yet. Unless the machine shows no
// window, the window output is made and installed with it whenever none is installed.
WindowSideState& WindowSide();
// The machine shows no window (murgo-headless): its window side is made, or kept, without the
// window output. Call it before anything registers a document or a window.
void KeepWindowSideWithoutOutput();
// The searches for the listing markers and their format as a new listing starts with them.
void FillListingMarkers(WindowSideState& side);
