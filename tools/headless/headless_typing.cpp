#include "tools/headless/headless_typing.h"

#include <algorithm>

#include "engine/sci.h"
#include "engine/time_base.h"

TerminalTyping::TerminalTyping(std::string text)
    : text_(std::move(text)), busyAt_(GetCycleCounter()), receiverBusyAt_(busyAt_) {
  // Only a run that types watches the receiver's status reads.
  if (Pending()) WatchSciStatusReads(true);
}

TerminalTyping::~TerminalTyping() {
  if (!text_.empty()) WatchSciStatusReads(false);
}

void TerminalTyping::Offer() {
  if (!Pending()) return;
  const std::uint32_t now = GetCycleCounter();
  if (!IsSciReceiverEnabled() || IsSciReceiverBusy() || SciIsRDRF()) {
    busyAt_ = receiverBusyAt_ = now;
    quiet_ = overdue_ = false;
    return;
  }
  // Whether the program has looked at its receiver since the status reads counted were made.
  const auto looked = [](std::uint32_t reads) {
    return SciStatusReadCount() != reads || IsSciReceiveInterruptEnabled();
  };
  bool type = false;
  if (!overdue_) {
    const std::uint64_t bound =
        static_cast<std::uint64_t>(kMostCharacterTimes) * SciCharacterCycles();
    if (now - receiverBusyAt_ >= bound) {
      overdue_ = true;
      readsAtOverdue_ = SciStatusReadCount();
    }
  } else {
    type = looked(readsAtOverdue_);
  }
  if (IsSciTransmitterActive()) {
    busyAt_ = now;
    quiet_ = false;
  } else if (!quiet_) {
    // One character time without output, and nothing typed or unread in it; a look at the
    // receiver before that does not count.
    const std::uint32_t quietFor = std::min(now - busyAt_, now - SciTransmitterIdleSince());
    if (quietFor >= SciCharacterCycles()) {
      quiet_ = true;
      readsAtQuiet_ = SciStatusReadCount();
    }
  } else {
    type = type || looked(readsAtQuiet_);
  }
  if (!type || !TerminalKey(static_cast<std::uint8_t>(text_[next_]))) return;
  ++next_;
  busyAt_ = receiverBusyAt_ = now;
  quiet_ = overdue_ = false;
}
