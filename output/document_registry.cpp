/*
 * Keeps one pointer each for the open microcomputer, I/O and stack documents in the shared
 * window-side state, and passes port changes on to the I/O document's views.
 */
#include "output/document_registry.h"

#include "output/window_side.h"
#include "platform/document.h"

namespace {

// If document B has replaced A in the slot, A's later close leaves B registered. A null doc clears
// the slot whoever holds it.
void Unregister(platform::Document*& slot, platform::Document* doc) {
  if (doc == nullptr || doc == slot) slot = nullptr;
}

}  // namespace

platform::View* GetFirstView(const platform::Document* doc) {
  return doc != nullptr ? doc->GetFirstView() : nullptr;
}

void RegisterUCDoc(platform::Document* doc) { WindowSide().ucDoc = doc; }
void UnregisterUCDoc(platform::Document* doc) { Unregister(WindowSide().ucDoc, doc); }
platform::Document* GetUCDoc() { return WindowSide().ucDoc; }
void RegisterIODoc(platform::Document* doc) { WindowSide().ioDoc = doc; }
void UnregisterIODoc(platform::Document* doc) { Unregister(WindowSide().ioDoc, doc); }
platform::Document* GetIODoc() { return WindowSide().ioDoc; }
void RegisterStackDoc(platform::Document* doc) { WindowSide().stackDoc = doc; }
void UnregisterStackDoc(platform::Document* doc) { Unregister(WindowSide().stackDoc, doc); }
platform::Document* GetStackDoc() { return WindowSide().stackDoc; }

void IODocPortChanged(std::int32_t hint) {
  platform::Document* doc = WindowSide().ioDoc;
  if (doc == nullptr) return;
  // The views get the address of this local, so it is valid only during the call. A hint of -1
  // arrives as 0xFFFFFFFF.
  const std::uint32_t hintObject = static_cast<std::uint32_t>(hint);
  doc->UpdateAllViews(nullptr, 0, &hintObject);
}
