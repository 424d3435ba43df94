#include "tools/headless/headless_typing.h"

#include <algorithm>

#include "engine/sci.h"
#include "engine/time_base.h"

TerminalTyping::TerminalTyping(std::string text)
    : text_(std::move(text)), busyAt_(GetCycleCounter()) {
  // Only a run that types watches the receiver's status reads.
  if (Pending()) WatchSciStatusReads(true);
}

TerminalTyping::~TerminalTyping() {
  if (!text_.empty()) WatchSciStatusReads(false);
}

void TerminalTyping::Offer() {
  if (!Pending()) return;
  const std::uint32_t now = GetCycleCounter();
  if (IsSciTransmitterActive() || !IsSciReceiverEnabled() || IsSciReceiverBusy() || SciIsRDRF()) {
    busyAt_ = now;
    quiet_ = false;
    return;
  }
  if (!quiet_) {
    // One character time without output, and nothing typed or unread in it; a look at the
    // receiver before that does not count.
    const std::uint32_t quietFor = std::min(now - busyAt_, now - SciTransmitterIdleSince());
    if (quietFor < SciCharacterCycles()) return;
    quiet_ = true;
    readsAtQuiet_ = SciStatusReadCount();
    return;
  }
  if (SciStatusReadCount() == readsAtQuiet_ && !IsSciReceiveInterruptEnabled()) return;
  if (!TerminalKey(static_cast<std::uint8_t>(text_[next_]))) return;
  ++next_;
  busyAt_ = now;
  quiet_ = false;
}
