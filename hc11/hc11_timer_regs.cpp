/*
 * Turns writes to the 6811's timer registers into set-up calls on the engine's timer channels and
 * stores the bits it keeps with WriteIO. Helpers that reach other registers take the block's base,
 * $1000 or $0000, and the public handlers bind that base with the part's error text; the rest use
 * the address they are given. A write returns 1 when accepted and 0 after a report through
 * SetSimError, though part of a refused value may still be stored and in force. The two TCNT reads
 * share Hc11().counterLatch. TMSK2 and PACTL writes both end in SetUpRti, as the interrupt's mask
 * lies in one and its rate in the other.
 */
#include "hc11/hc11_timer_regs.h"

#include "engine/memory.h"
#include "engine/messages.h"
#include "engine/settings.h"
#include "engine/timer_channels.h"
#include "hc11/hc11_ports.h"
#include "hc11/hc11_state.h"
#include "hc11/hc11_vectors.h"

namespace {

constexpr std::uint32_t kBlockHigh = 0x1000;
constexpr std::uint32_t kBlockPage0 = 0x0000;

// Offsets in the register block.
constexpr std::uint32_t kPortA = 0x00;
constexpr std::uint32_t kTcnt = 0x0E;
constexpr std::uint32_t kTctl1 = 0x20;
constexpr std::uint32_t kTctl2 = 0x21;
constexpr std::uint32_t kTmsk1 = 0x22;
constexpr std::uint32_t kTflg1 = 0x23;
constexpr std::uint32_t kTmsk2 = 0x24;
constexpr std::uint32_t kTflg2 = 0x25;
constexpr std::uint32_t kPactl = 0x26;

// One more than the largest byte, so that any latched value from 0 to 255 differs from an empty
// latch.
constexpr std::uint32_t kCounterLatchEmpty = 256;

// One row per channel, found at index channel - 1. flagMask serves as the channel's bit in both
// TFLG1 and TMSK1, where the layout is the same.
struct OutputCompare {
  std::uint32_t compare;  // high byte's offset
  std::uint8_t omMask, olMask, flagMask, pinMask;
  std::uint32_t vector;
};

// Channels 1 to 5. OC1 moves port A only through OC1M and OC1D (the engine's action on its
// match): TCTL1 has no OC1 bits, so its OM and OL masks are 0.
constexpr OutputCompare kOutputCompares[] = {
    {0x16, 0x00, 0x00, 0x80, 0x80, kHc11OutputCompareVectors[0]},
    {0x18, 0x80, 0x40, 0x40, 0x40, kHc11OutputCompareVectors[1]},
    {0x1A, 0x20, 0x10, 0x20, 0x20, kHc11OutputCompareVectors[2]},
    {0x1C, 0x08, 0x04, 0x10, 0x10, kHc11OutputCompareVectors[3]},
    {0x1E, 0x02, 0x01, 0x08, 0x08, kHc11OutputCompareVectors[4]},
};

// flagMask does three jobs: it is the channel's bit in TFLG1 and in TMSK1, and its pin's bit in
// port A.
struct InputCapture {
  std::uint8_t edgeB, edgeA;
  std::uint32_t capture;
  std::uint8_t flagMask;
  std::uint32_t vector;
};

// Channels 1 to 3.
constexpr InputCapture kInputCaptures[] = {
    {0x20, 0x10, 0x10, 0x04, kHc11InputCaptureVectors[0]},
    {0x08, 0x04, 0x12, 0x02, kHc11InputCaptureVectors[1]},
    {0x02, 0x01, 0x14, 0x01, kHc11InputCaptureVectors[2]},
};

// Sets up all three capture channels on every write, whichever bits changed. A channel is on when
// either of its two edge bits is 1: 0x24 turns on channel 1 (0x20) and channel 2 (0x04) and turns
// off channel 3.
std::uint32_t WriteTctl2(std::uint32_t block, std::uint8_t value, const char* bits76Text) {
  WriteIO(block + kTctl2, static_cast<std::uint8_t>(value & 0x3F));
  for (std::uint32_t channel = 1; channel <= 3; ++channel) {
    const InputCapture& ic = kInputCaptures[channel - 1];
    const bool enabled = (value & (ic.edgeA | ic.edgeB)) != 0;
    SetupInputCapture(enabled ? 1 : 0, channel,
                      {.counterRegister = block + kTcnt,
                       .captureRegister = block + ic.capture,
                       .edgeRegister = block + kTctl2,
                       .edgeBMask = ic.edgeB,
                       .edgeAMask = ic.edgeA,
                       .flagRegister = block + kTflg1,
                       .flagMask = ic.flagMask,
                       .enableRegister = block + kTmsk1,
                       .enableMask = ic.flagMask,
                       .port = block + kPortA,
                       .pinMask = ic.flagMask,
                       .vector = ic.vector});
  }
  // The check comes last, so the lower six bits are in force even when the write is refused: 0xC1
  // stores 0x01, enables channel 3 and returns 0.
  if (value & 0xC0) {
    SetSimError(bits76Text);
    return 0;
  }
  return 1;
}

// Takes PACTL as a value, so that a caller can pass the byte it is just writing. 0x40 is the
// interrupt's bit in both TMSK2 and TFLG2.
void SetUpRti(std::uint32_t block, std::uint8_t pactl) {
  SetupRti(1, Hc11RtiPeriod(pactl), block + kTmsk2, 0x40, block + kTflg2, 0x40, kHc11RtiVector);
}

// Stores only the overflow and RTI masks and the two prescaler bits (0xC3), and carries on after
// an error. For 0x85, bit 2 is refused and the low half is dropped, so the prescaler becomes 0,
// the overflow interrupt is enabled, 0x80 is stored and 0 is returned.
std::uint32_t WriteTmsk2(std::uint32_t block, std::uint8_t value) {
  std::uint32_t result = 1;
  if (value & 0x0C) {
    SetSimError("6811 only supports timer prescale 0,1,2,3\n");
    value &= 0xF0;
    result = 0;
  }
  SetTimerPrescaler(value & 7u);
  if (value & 0x30) {
    SetSimError("Simulation currently does not support PAOVI or PAII");
    result = 0;
  }
  value &= 0xC3;
  if (value & 0x80) {
    SetTimerOverflowEnabled(1);
  } else {
    SetTimerOverflowEnabled(0);
    // Turning the overflow interrupt off also withdraws its waiting request, as Hc11WriteTmsk1
    // does for the compare and capture channels.
    ClearTimerOverflowRequest(0x80);
  }
  // The RTI set-up withdraws a pending request while TMSK2's RTII is clear: it must see the
  // new mask, so that masking the RTI withdraws a request that is waiting.
  WriteIO(block + kTmsk2, value);
  SetUpRti(block, ReadIO(block + kPactl));
  return result;
}

using PortAWriter = std::uint32_t (*)(std::uint32_t, std::uint8_t);

// Stores the whole byte, refused bits included, and then reports each unsupported group
// separately, so one write can give two messages.
std::uint32_t WritePactl(std::uint32_t block, std::uint8_t value, PortAWriter writePortA,
                         std::uint8_t missingBits, const char* missingText) {
  WriteIO(block + kPactl, value);
  // A PACTL write can change the direction of port A pins, so the latched output byte is written
  // again. This must follow the WriteIO above, or the port would be driven under the old
  // directions.
  writePortA(block + kPortA, Hc11().portLatch.portA);
  SetUpRti(block, value);
  std::uint32_t result = 1;
  if (value & 0x70) {
    SetSimError("Simulation currently does not support Pulse Accumulator");
    result = 0;
  }
  if (value & missingBits) {
    SetSimError(missingText);
    result = 0;
  }
  return result;
}

// Stores the upper five bits even when it refuses the write: 0x87 leaves 0x80 in the register and
// returns 0.
std::uint32_t WriteBitsRefused(std::uint32_t address, std::uint8_t value, const char* text) {
  WriteIO(address, static_cast<std::uint8_t>(value & 0xF8));
  if (value & 0x07) {
    SetSimError(text);
    return 0;
  }
  return 1;
}

}  // namespace

// Only the two lowest bits count, so the period runs from 8192 (rate 0) to 65536 (rate 3).
std::uint32_t Hc11RtiPeriod(std::uint8_t pactl) { return 8192u << (pactl & 0x03); }

// Keeps the low byte of the same moment for the next low read. With the counter at 0x12FF this
// returns 0x12 and latches 0xFF; if the counter moves on to 0x1300 before the low byte is read,
// the program still gets 0x12FF and not 0x1200.
std::uint8_t Hc11ReadTcntHigh(std::uint32_t address) {
  Hc11().counterLatch = ReadIO(address + 1);
  return ReadIO(address);
}

// The latch serves one read and is then emptied. A low read with no high read before it returns
// the register's present value.
std::uint8_t Hc11ReadTcntLow(std::uint32_t address) {
  Hc11State& state = Hc11();
  if (state.counterLatch < kCounterLatchEmpty) {
    const auto latched = static_cast<std::uint8_t>(state.counterLatch);
    state.counterLatch = kCounterLatchEmpty;
    return latched;
  }
  return ReadIO(address);
}

std::uint32_t Hc11WriteInputCapture(std::uint32_t, std::uint8_t) {
  SetSimError("MC68HC11 Input Capture registers are input only");
  return 0;
}

// The low byte's write is what arms the channel, so a program must write the high byte first; it
// is read back from the register here. The channel must be 1 to 5, as it indexes the table
// unchecked.
std::uint32_t Hc11WriteCompareLow(std::uint32_t block, std::uint32_t channel, std::uint32_t address,
                                  std::uint8_t value) {
  const OutputCompare& oc = kOutputCompares[channel - 1];
  WriteIO(address, value);
  const bool hasDirection = channel == 1;
  // OC1's pin (PA7) has its direction in PACTL; the other pins are outputs.
  SetupOutputCompare(1, channel,
                     {.counterRegister = block + kTcnt,
                      .compareRegister = block + oc.compare,
                      .controlRegister = block + kTctl1,
                      .omMask = oc.omMask,
                      .olMask = oc.olMask,
                      .flagRegister = block + kTflg1,
                      .flagMask = oc.flagMask,
                      .enableRegister = block + kTmsk1,
                      .enableMask = oc.flagMask,
                      .port = block + kPortA,
                      .pinMask = oc.pinMask,
                      .hasDirection = hasDirection ? 1u : 0u,
                      .directionRegister = hasDirection ? block + kPactl : 0,
                      .directionMask = hasDirection ? std::uint8_t{0x80} : oc.pinMask,
                      .vector = oc.vector});
  // Joins the stored high byte and the new low byte: 0x12 and 0x34 give 0x1234.
  SetOutputCompareValue(ReadIO(block + oc.compare) * 256u + value, channel);
  return 1;
}

std::uint32_t Hc11WriteTctl2(std::uint32_t, std::uint8_t value) {
  return WriteTctl2(kBlockHigh, value, "MC68HC11 TCTL2 bits 7,6 don't exist");
}
std::uint32_t Hc11WriteTctl2Page0(std::uint32_t, std::uint8_t value) {
  return WriteTctl2(kBlockPage0, value, "MC68HC711D3 TCTL2 bits 7,6 don't exist");
}

// A cleared mask bit withdraws its channel's request; setting one raises none.
std::uint32_t Hc11WriteTmsk1(std::uint32_t address, std::uint8_t value) {
  // 0x100 >> channel gives 0x80 for compare 1 down to 0x08 for compare 5; below, 0x08 >> channel
  // gives 0x04 down to 0x01 for the captures. These are the flagMask values of the two tables.
  for (std::uint32_t channel = 1; channel <= 5; ++channel) {
    if ((value & (0x100u >> channel)) == 0) ClearOcRequest(0xFF, channel);
  }
  for (std::uint32_t channel = 1; channel <= 3; ++channel) {
    if ((value & (0x08u >> channel)) == 0) ClearIcRequest(0xFF, channel);
  }
  WriteIO(address, value);
  return 1;
}

// Flags are cleared by writing 1.
std::uint32_t Hc11WriteTflg1(std::uint32_t address, std::uint8_t value) {
  for (std::uint32_t channel = 1; channel <= 5; ++channel) {
    if (value & (0x100u >> channel)) ClearOcRequest(value, channel);
  }
  for (std::uint32_t channel = 1; channel <= 3; ++channel) {
    if (value & (0x08u >> channel)) ClearIcRequest(value, channel);
  }
  // Bits written as 0 keep their flags: with 0xC0 in the register, writing 0x80 leaves 0x40.
  WriteIO(address, static_cast<std::uint8_t>(ReadIO(address) & ~value));
  return 1;
}

std::uint32_t Hc11WriteTmsk2(std::uint32_t, std::uint8_t value) {
  return WriteTmsk2(kBlockHigh, value);
}
std::uint32_t Hc11WriteTmsk2Page0(std::uint32_t, std::uint8_t value) {
  return WriteTmsk2(kBlockPage0, value);
}

std::uint32_t Hc11WriteTflg2(std::uint32_t address, std::uint8_t value) {
  ClearTimerOverflowRequest(value);
  ClearRtiRequest(value);
  // The last mask keeps just the overflow (0x80) and RTI (0x40) flags, so the other bits are
  // stored as 0.
  WriteIO(address, static_cast<std::uint8_t>(ReadIO(address) & ~value & 0xC0));
  return 1;
}

std::uint32_t Hc11WriteCforc(std::uint32_t, std::uint8_t) {
  SetSimError("MC68HC11 CFORC simulation is not supported");
  return 0;
}

std::uint32_t Hc11WriteOc1m(std::uint32_t address, std::uint8_t value) {
  return WriteBitsRefused(address, value, "MC68HC11 OC1M bits 2,1,0 don't exist");
}
std::uint32_t Hc11WriteOc1d(std::uint32_t address, std::uint8_t value) {
  return WriteBitsRefused(address, value, "MC68HC11 OC1D bits 2,1,0 don't exist");
}

std::uint32_t Hc11WritePactl(std::uint32_t, std::uint8_t value) {
  return WritePactl(kBlockHigh, value, Hc11WritePortA, 0x0C, "PACTL bits 3,2 don't exist");
}
// Bit 3 is a real direction bit on these parts: 0x08 is accepted here, while Hc11WritePactl
// reports it and returns 0.
std::uint32_t Hc11WritePactlDdra3(std::uint32_t, std::uint8_t value) {
  return WritePactl(kBlockHigh, value, Hc11WritePortADdra3, 0x04, "PACTL bit 2 doesn't exist");
}
std::uint32_t Hc11WritePactlPage0(std::uint32_t, std::uint8_t value) {
  return WritePactl(kBlockPage0, value, Hc11WritePortAPage0, 0x0C, "PACTL bits 3,2 don't exist");
}

// Zero is the one value accepted, so a program that clears the counter runs on without a message.
// Any other value leaves the register as it was.
std::uint32_t Hc11WritePacnt(std::uint32_t address, std::uint8_t value) {
  if (value != 0) {
    SetSimError("Simulation currently does not support Pulse Accumulator");
    return 0;
  }
  WriteIO(address, 0);
  return 1;
}
