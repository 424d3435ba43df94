#include "output/terminal_window.h"

#include "engine/sci.h"
#include "output/window_roles.h"

std::uint32_t AttachTerminalToSci(platform::Document* doc) {
  if (WireTerminalToSci() == 0) return 0;
  if (doc != nullptr) RegisterTerminalView(doc);
  return 1;
}

void DetachTerminalFromSci() {
  UnwireTerminalFromSci();
  UnregisterTerminalView(nullptr);
}
