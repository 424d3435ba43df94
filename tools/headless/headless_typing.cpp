#include "tools/headless/headless_typing.h"

#include <cstdint>

#include "engine/sci.h"

void TerminalTyping::Offer() {
  if (!Pending() || !IsSciReceiverEnabled() || IsSciReceiverBusy() || SciIsRDRF()) return;
  if (TerminalKey(static_cast<std::uint8_t>(text_[next_]))) ++next_;
}
