#include "output/window_output.h"

#include <memory>

#include "engine/execution.h"
#include "output/document_registry.h"
#include "platform/document.h"

namespace {

void Refresh(platform::Document* doc) {
  if (doc != nullptr) doc->UpdateAllViews(nullptr, 0, nullptr);
}

}  // namespace

WindowOutput& Windows() {
  // Only this file installs a front-end output, so the one there is a WindowOutput.
  if (EngineOutput* installed = GetFrontEndOutput()) return static_cast<WindowOutput&>(*installed);
  auto made = std::make_unique<WindowOutput>();
  WindowOutput& windows = *made;
  InstallFrontEndOutput(std::move(made));
  return windows;
}

void WindowOutput::PortChanged(std::int32_t hint) { IODocPortChanged(hint); }

void WindowOutput::RefreshView(RefreshedView view) {
  Refresh(view == RefreshedView::kMicrocomputer ? ucDoc : stackDoc);
}

void WindowOutput::SimulationReset() {
  auto* world = dynamic_cast<IOWorld*>(ioDoc);
  if (world != nullptr) world->ResetWorld();
}
