/*
 * Carries writes and reads of the timer registers over to the engine's timer model. The public
 * handlers pick one of two address layouts, kHc12 or kS12, and the shared helpers do the work with
 * it. A write handler returns 1 when the value is accepted, and 0 after SetSimError when it is
 * refused. Whether a channel compares or captures depends on TIOS and the edge bits together, so a
 * write to either sets up the affected channels again. The counter reads share one latch in the
 * derivative state.
 */
#include "cpu12/cpu12_timer_regs.h"

#include "cpu12/cpu12_derivative_state.h"
#include "cpu12/cpu12_vectors.h"
#include "engine/memory.h"
#include "engine/messages.h"
#include "engine/settings.h"
#include "engine/timer_channels.h"

namespace {

// Where the timer of a CPU12 derivative lives.
struct TimerLayout {
  std::uint32_t tios;
  std::uint32_t counter;  // TCNT high byte; the low byte follows
  std::uint32_t control;  // TSCR (HC12) / TSCR1 (9S12): TEN in bit 7
  std::uint32_t tctl1;    // TCTL2 follows, then TCTL3, TCTL4
  std::uint32_t interruptEnable;
  std::uint32_t tflg1;
  // Channel n's register pair starts at tc0 + 2n: channel 3 is at $0096 on the HC12 parts and
  // $0056 on the 9S12 parts.
  std::uint32_t tc0;
  std::uint32_t port;
  std::uint32_t direction;
};

// The values are matched to the fields by position, so reordering TimerLayout means reordering
// both tables.
constexpr TimerLayout kHc12 = {0x0080, 0x0084, 0x0086, 0x0088, 0x008C,
                               0x008E, 0x0090, 0x00AE, 0x00AF};
constexpr TimerLayout kS12 = {0x0040, 0x0044, 0x0046, 0x0048, 0x004C,
                              0x004E, 0x0050, 0x0240, 0x0242};

constexpr std::uint8_t kTen = 0x80;

// Channels run from 0 to 7; a higher one would shift out of the byte and give an empty mask.
std::uint8_t Bit(std::uint32_t channel) { return static_cast<std::uint8_t>(1u << channel); }
// OM/OL and EDGB/EDGA pairs: channel n mod 4 uses bits 2(n mod 4)+1 and 2(n mod 4).
std::uint8_t HighOfPair(std::uint32_t channel) {
  // Channel 6 is third in its register (6 mod 4 = 2), so its high bit is 2 << 4 = $20 and its low
  // bit $10.
  return static_cast<std::uint8_t>(2u << (2 * (channel % 4)));
}
std::uint8_t LowOfPair(std::uint32_t channel) {
  return static_cast<std::uint8_t>(1u << (2 * (channel % 4)));
}
// Channels 4-7 sit in the first register of a pair (TCTL1, TCTL3), 0-3 in the second.
std::uint32_t PairRegister(std::uint32_t first, std::uint32_t channel) {
  // With first = $0088, channel 5 gives $0088 and channel 2 gives $0089.
  return channel >= 4 ? first : first + 1;
}
std::uint32_t Vector(std::uint32_t channel) { return Cpu12TimerChannelVector(channel); }

void SetupCompareChannel(const TimerLayout& t, std::uint32_t channel, bool enabled) {
  // A disabled channel is passed with its full description too; only the first argument differs.
  SetupOutputCompare(enabled ? 1 : 0, channel,
                     {.counterRegister = t.counter,
                      .compareRegister = t.tc0 + 2 * channel,
                      .controlRegister = PairRegister(t.tctl1, channel),
                      .omMask = HighOfPair(channel),
                      .olMask = LowOfPair(channel),
                      .flagRegister = t.tflg1,
                      .flagMask = Bit(channel),
                      .enableRegister = t.interruptEnable,
                      .enableMask = Bit(channel),
                      .port = t.port,
                      .pinMask = Bit(channel),
                      .hasDirection = 1,
                      .directionRegister = t.direction,
                      .directionMask = Bit(channel),
                      .vector = Vector(channel)});
}

// A channel captures when its TIOS bit is 0 and its edge bits are not both 0.
void SetupCaptureChannel(const TimerLayout& t, std::uint32_t channel, std::uint8_t tios,
                         std::uint8_t edges) {
  // Both edge bits of the channel, $30 for channel 6; either one is enough to enable capture.
  const std::uint8_t pair = HighOfPair(channel) | LowOfPair(channel);
  if ((edges & pair) != 0 && (tios & Bit(channel)) == 0) {
    SetupInputCapture(1, channel,
                      {.counterRegister = t.counter,
                       .captureRegister = t.tc0 + 2 * channel,
                       .edgeRegister = PairRegister(t.tctl1 + 2, channel),
                       .edgeBMask = HighOfPair(channel),
                       .edgeAMask = LowOfPair(channel),
                       .flagRegister = t.tflg1,
                       .flagMask = Bit(channel),
                       .enableRegister = t.interruptEnable,
                       .enableMask = Bit(channel),
                       .port = t.port,
                       .pinMask = Bit(channel),
                       .vector = Vector(channel)});
  } else {
    SetupInputCapture(0, channel);
  }
}

// The compare side is set for all eight channels before the capture side. The new value is handed
// on directly, and the edge bits come from the stored TCTL3 and TCTL4. Writing $01 makes channel 0
// a compare, while channels 1 to 7 capture only if their edge bits are set.
std::uint32_t TimerIos(const TimerLayout& t, std::uint8_t value) {
  for (std::uint32_t channel = 0; channel < 8; ++channel) {
    SetupCompareChannel(t, channel, (value & Bit(channel)) != 0);
  }
  WriteIO(t.tios, value);
  const std::uint8_t tctl3 = ReadIO(t.tctl1 + 2);
  for (std::uint32_t channel = 7; channel >= 4; --channel) {
    SetupCaptureChannel(t, channel, value, tctl3);
  }
  const std::uint8_t tctl4 = ReadIO(t.tctl1 + 3);
  // Decrementing inside the condition gives the body channels 3 to 0 and stops before the unsigned
  // counter could wrap there.
  for (std::uint32_t channel = 4; channel-- > 0;) SetupCaptureChannel(t, channel, value, tctl4);
  return 1;
}

// The counterpart of TimerIos: here the edges are the new value and TIOS comes from storage. Only
// the four channels of the written register are touched, 7 to 4 or 3 to 0.
std::uint32_t EdgeControl(const TimerLayout& t, std::uint32_t firstChannel, std::uint32_t address,
                          std::uint8_t value) {
  const std::uint8_t tios = ReadIO(t.tios);
  for (std::uint32_t channel = firstChannel + 4; channel-- > firstChannel;) {
    SetupCaptureChannel(t, channel, tios, value);
  }
  WriteIO(address, value);
  return 1;
}

std::uint32_t InterruptEnables(const TimerLayout& t, std::uint32_t address, std::uint8_t value) {
  const std::uint8_t tios = ReadIO(t.tios);
  for (std::uint32_t channel = 0; channel < 8; ++channel) {
    // Only channels whose enable bit is 0 in the new value lose their request; an enabled one
    // keeps it.
    if ((value & Bit(channel)) != 0) continue;
    // TIOS tells which kind of request the channel can hold. With TIOS = $01 and value $FC,
    // channel 0 clears a compare request and channel 1 a capture request.
    if ((tios & Bit(channel)) != 0) {
      ClearOcRequest(Bit(channel), channel);
    } else {
      ClearIcRequest(Bit(channel), channel);
    }
  }
  WriteIO(address, value);
  return 1;
}

// Prescaler PR2-PR0 and the overflow enable TOI; TCRE is stored for the channel 7 compare.
void PrescalerAndOverflow(std::uint32_t address, std::uint8_t value) {
  SetTimerPrescaler(value & 0x07);
  if (value & 0x80) {
    SetTimerOverflowEnabled(1);
  } else {
    SetTimerOverflowEnabled(0);
    // Turning the overflow interrupt off also withdraws a request already pending.
    ClearTimerOverflowRequest(0x80);
  }
  // Bits 6 to 4 are dropped, so $FF is stored as $8F.
  WriteIO(address, value & 0x8F);
}

std::uint8_t CounterHigh(const TimerLayout& t) {
  if ((ReadIO(t.control) & kTen) == 0) return 0;
  // The low byte is saved along with the high one so the pair stays consistent. If TCNT is $12FF
  // here and moves on to $1300, the next low read still returns $FF, giving $12FF.
  Cpu12Derivative().counterLatch = ReadIO(t.counter + 1);
  return ReadIO(t.counter);
}

std::uint8_t CounterLow(const TimerLayout& t) {
  if ((ReadIO(t.control) & kTen) == 0) return 0;
  // A reference, so that emptying the latch below changes the derivative state and not a copy.
  std::uint32_t& latch = Cpu12Derivative().counterLatch;
  // A value below the empty marker is a latched byte. It is used once; further low reads go to the
  // running counter until the high byte is read again.
  if (latch < kCpu12CounterLatchEmpty) {
    const auto value = static_cast<std::uint8_t>(latch);
    latch = kCpu12CounterLatchEmpty;
    return value;
  }
  return ReadIO(t.counter + 1);
}

}  // namespace

// The address is ignored because the layout already fixes where TIOS is.
std::uint32_t WriteTimerIos(std::uint32_t, std::uint8_t value) { return TimerIos(kHc12, value); }
std::uint32_t WriteTimerIosS12(std::uint32_t, std::uint8_t value) { return TimerIos(kS12, value); }

std::uint32_t WriteCforc(std::uint32_t, std::uint8_t value) {
  if (value == 0) return 1;
  SetSimError("CFORC is not implemented");
  return 0;
}

std::uint32_t WriteTscr1(std::uint32_t address, std::uint8_t value) {
  // The upper four bits are stored before the check, so a refused value such as $90 is in the
  // register even though the result is 0. $80 is accepted.
  WriteIO(address, value & 0xF0);
  if ((value & 0x70) == 0) return 1;
  SetSimError("TSWAI, TSFRZ and TFFCA are not implemented");
  return 0;
}

std::uint32_t WriteTctl3(std::uint32_t address, std::uint8_t value) {
  return EdgeControl(kHc12, 4, address, value);
}
std::uint32_t WriteTctl4(std::uint32_t address, std::uint8_t value) {
  return EdgeControl(kHc12, 0, address, value);
}
std::uint32_t WriteTctl3S12(std::uint32_t address, std::uint8_t value) {
  return EdgeControl(kS12, 4, address, value);
}
std::uint32_t WriteTctl4S12(std::uint32_t address, std::uint8_t value) {
  return EdgeControl(kS12, 0, address, value);
}

std::uint32_t WriteTmsk1(std::uint32_t address, std::uint8_t value) {
  return InterruptEnables(kHc12, address, value);
}
std::uint32_t WriteTie(std::uint32_t address, std::uint8_t value) {
  return InterruptEnables(kS12, address, value);
}

std::uint32_t WriteTmsk2(std::uint32_t address, std::uint8_t value) {
  std::uint32_t accepted = 1;
  // Value $86 asks for prescaler 6: the error is set and the low nibble cleared, and the remaining
  // $80 is still applied, giving prescaler 0 with the overflow interrupt on. The result is 0 all
  // the same.
  if ((value & 0x07) >= 6) {
    SetSimError("6812 does not support timer prescale 6 or 7\n");
    value &= 0xF0;
    accepted = 0;
  }
  PrescalerAndOverflow(address, value);
  return accepted;
}

std::uint32_t WriteTscr2(std::uint32_t address, std::uint8_t value) {
  PrescalerAndOverflow(address, value);
  return 1;
}

// Both the compare and the capture request are cleared for each 1 bit, without consulting TIOS.
// Zero bits leave their flags alone: with $0F stored, writing $05 leaves $0A.
std::uint32_t WriteTflg1(std::uint32_t address, std::uint8_t value) {
  for (std::uint32_t channel = 8; channel-- > 0;) {
    if ((value & Bit(channel)) == 0) continue;
    ClearOcRequest(value, channel);
    ClearIcRequest(value, channel);
  }
  WriteIO(address, static_cast<std::uint8_t>(ReadIO(address) & ~value));
  return 1;
}

std::uint32_t WriteTflg2(std::uint32_t address, std::uint8_t value) {
  // The written value itself is the mask, so a 0 bit withdraws nothing.
  ClearTimerOverflowRequest(value);
  WriteIO(address, static_cast<std::uint8_t>(ReadIO(address) & ~value));
  return 1;
}

std::uint32_t WriteCompareLow(std::uint32_t address, std::uint8_t value, std::uint32_t channel) {
  WriteIO(address, value);
  // The high byte is taken from storage at the address just below, so it has to be there before
  // the low byte is written. With $12 stored, writing $34 sets the compare value to $1234.
  SetOutputCompareValue(ReadIO(address - 1) * 256u + value, channel);
  return 1;
}

std::uint32_t WritePactl(std::uint32_t address, std::uint8_t value) {
  // Bit 7 is dropped, so writing $80 stores 0 and is accepted. Other bits are stored in either
  // case, and refused only when the halt setting is on.
  const auto stored = static_cast<std::uint8_t>(value & 0x7F);
  WriteIO(address, stored);
  if (stored == 0 || !GetHaltOnUnimplementedIo()) return 1;
  SetSimError("MC9S12 PACTL bits 6-0 not implemented");
  return 0;
}

// The four readers differ only in layout; high and low reads of one family work as a pair through
// the latch.
std::uint8_t ReadTcntHigh(std::uint32_t) { return CounterHigh(kHc12); }
std::uint8_t ReadTcntLow(std::uint32_t) { return CounterLow(kHc12); }
std::uint8_t ReadTcntHighS12(std::uint32_t) { return CounterHigh(kS12); }
std::uint8_t ReadTcntLowS12(std::uint32_t) { return CounterLow(kS12); }
