/*
 * Makes the window side on first use, hands it to the machine state, and adds a window output when
 * none is installed and the machine shows windows.
 */
#include "output/window_side.h"

#include <memory>

#include "engine/engine_state.h"
#include "output/window_output.h"

WindowSideState::WindowSideState() : listingIndex(Engine().markers.lane) {
  // Passes itself, since WindowSide() would find nothing installed yet and start making another.
  FillListingMarkers(*this);
  for (const EditorColorEntry& entry : kEditorColorTable) {
    editorColors[static_cast<std::size_t>(entry.textClass)] =
        DefaultEditorTextFormat(entry.textClass);
  }
}

namespace {

// Only this library installs a front-end state, so the one there is a WindowSideState.
WindowSideState& MadeWindowSide() {
  if (FrontEndState* installed = GetFrontEndState())
    return static_cast<WindowSideState&>(*installed);
  auto made = std::make_unique<WindowSideState>();
  // Taken before the move, which leaves made empty.
  WindowSideState& side = *made;
  InstallFrontEndState(std::move(made));
  return side;
}

}  // namespace

WindowSideState& WindowSide() {
  WindowSideState& side = MadeWindowSide();
  if (!side.withoutWindowOutput && GetFrontEndOutput() == nullptr) InstallWindowOutput(side);
  return side;
}

// Uses MadeWindowSide, because WindowSide() could install the window output before the flag is
// set.
void KeepWindowSideWithoutOutput() { MadeWindowSide().withoutWindowOutput = true; }
