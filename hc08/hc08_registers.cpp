/*
 * Gives the simulated CPU its 6808 on-chip registers by installing a read and a write handler for
 * each modelled address. A write handler checks the value, passes its meaning on to the engine's
 * port, SCI, timer or A/D calls and as a rule stores the byte; it returns 1 when it accepts the
 * write and 0, by way of Refuse, after reporting an error. Port latches, the record of which flags
 * a program has read and the held counter byte live in the shared Hc08Derivative state, so some
 * results depend on the order in which a program reads and writes registers.
 */
#include "hc08/hc08_registers.h"

#include <array>
#include <cstdio>

#include "engine/alu.h"
#include "engine/atd.h"
#include "engine/io_notify.h"
#include "engine/latched_ports.h"
#include "engine/memory.h"
#include "engine/messages.h"
#include "engine/registers.h"
#include "engine/sci.h"
#include "engine/settings.h"
#include "engine/timer_channels.h"
#include "hc08/hc08_derivative_state.h"
#include "hc08/hc08_vectors.h"

namespace {

constexpr char kScc1Message[] = "Only SCC1=0 mode implemented";
constexpr char kScc3Message[] = "Only SCC3=0 mode implemented";
constexpr char kScc2Message[] = "6808 TCIE, ILIE, RWU, SBK not implemented";
constexpr char kScs1Message[] = "6808 SCS1 is read only";
constexpr char kScbrMessage[] = "MC68HC08 BAUD bits 7,6,3 are not implemented";
constexpr char kTscBitsMessage[] = "Simulation does not support 6808 TSC bits 5,4,3";
constexpr char kExternalClockMessage[] = "Simulation does not support 6808 external clock mode";
constexpr char kDmaMessage[] = "MC68HC08 DMA simulation is not supported";
constexpr char kTcntLowMessage[] = "TCNT is read only";
constexpr char kBufferedMessage[] = "MC68HC08 timer does not support buffered output compare";
constexpr char kAdrMessage[] = "MC68HC08 ADR is read only";
constexpr char kAdclkMessage[] = "MC68HC08 ADCLK bits 3-0 are not implemented";
constexpr char kClockTooFast[] = "MC68HC08 A/D clock too fast";
constexpr char kClockTooSlow[] = "MC68HC08 A/D clock too slow";
constexpr char kNoAtdMessage[] = "MC68HC708XL36 doesn't have an A/D, use the MC68HC08AB32";

constexpr std::uint32_t kPortE = 0x08;
constexpr std::uint32_t kDdrE = 0x0C;
constexpr std::uint32_t kScc2 = 0x14;
constexpr std::uint32_t kTsc = 0x20;
constexpr std::uint32_t kTcntHigh = 0x22;
constexpr std::uint32_t kTmodHigh = 0x24;
constexpr std::uint32_t kAdscr = 0x38;
constexpr std::uint32_t kAdclk = 0x3A;
// A direction register lies four above its port: $00 pairs with $04, and $08 with $0C.
constexpr std::uint32_t kDirectionOffset = 4;

constexpr std::uint8_t kFlag = 0x80;  // TOF, CHxF
constexpr std::uint8_t kInterruptEnable = 0x40;  // TOIE, CHxIE

// The 0 is the refusal result of a write handler, so a handler can report and leave in one return
// statement.
std::uint32_t Refuse(const char* message) {
  SetSimError(message);
  return 0;
}

// A user setting gates the refusals that test this. Handlers that call Refuse without it refuse
// whatever the setting.
bool RefusingUnimplemented() { return GetHaltOnUnimplementedIo() != 0; }

// Ports A-D at $00-$03, E-H at $08-$0B.
std::uint8_t& Latch(std::uint32_t port) {
  // Closes the gap between the two port groups, so that the index runs from 0 to 7: port $02 uses
  // latch 2, and port $0A uses latch 10 - 4 = 6.
  return Hc08Derivative().portLatch[(port < 4 ? port : port - 4) & 7u];
}

// --- Ports

std::uint32_t WritePortData(std::uint32_t address, std::uint8_t value) {
  // The latch keeps the whole byte, including bits whose pins are inputs now, so that a later
  // direction change can drive them with the value written here.
  Latch(address) = value;
  DriveLatchedPort(address, value, ReadIO(address + kDirectionOffset));
  return 1;
}

std::uint32_t WritePortDirection(std::uint32_t address, std::uint8_t value) {
  // The new direction is stored before the port is driven and the change reported, so that
  // anything reading the register from then on sees the new value.
  WriteIO(address, value);
  const std::uint32_t port = address - kDirectionOffset;
  DriveLatchedPort(port, Latch(port), value);
  ReportPortChange(static_cast<std::int32_t>(port));
  return 1;
}

// Port E: bits 1 and 2 belong to the SCI's receiver and transmitter while they are on.
std::uint8_t PortEDirection() {
  const std::uint8_t scc2 = ReadIO(kScc2);
  std::uint8_t direction = ReadIO(kDdrE);
  if (scc2 & 0x04) direction &= static_cast<std::uint8_t>(~0x02);
  if (scc2 & 0x08) direction &= static_cast<std::uint8_t>(~0x04);
  return direction;
}

// Differs from WritePortData only in the direction it drives with, which leaves out the pins the
// SCI has taken.
std::uint32_t WritePortE(std::uint32_t address, std::uint8_t value) {
  Latch(address) = value;
  DriveLatchedPort(address, value, PortEDirection());
  return 1;
}

std::uint32_t WriteDdrE(std::uint32_t address, std::uint8_t value) {
  WriteIO(address, value);
  // Drives with the masked direction, not with value, since a DDRE write must not take a pin back
  // from a running receiver or transmitter.
  DriveLatchedPort(kPortE, Latch(kPortE), PortEDirection());
  ReportPortChange(static_cast<std::int32_t>(kPortE));
  return 1;
}

// Ports F (6 bits), G and H (4 bits).
struct NarrowPort {
  std::uint8_t mask;
  const char* message;
};

// Gives nullptr outside $09-$0B. The two callers use the result unchecked, which holds because the
// register table maps them only to $09-$0B and, less the offset of 4, to $0D-$0F.
const NarrowPort* NarrowPortOf(std::uint32_t port) {
  static constexpr NarrowPort kPorts[] = {
      {0x3F, "MC68HC708XL36 PORTF bits 7,6 don't exist"},
      {0x0F, "MC68HC708XL36 PORTG bits 7,6,5,4 don't exist"},
      {0x0F, "MC68HC708XL36 PORTH bits 7,6,5,4 don't exist"},
  };
  return port >= 0x09 && port <= 0x0B ? &kPorts[port - 0x09] : nullptr;
}

std::uint32_t WriteNarrowPort(std::uint32_t address, std::uint8_t value) {
  const NarrowPort* narrow = NarrowPortOf(address);
  // The bits that exist take effect even when the write is refused: $C5 to port F latches and
  // drives $05, then reports bits 7 and 6.
  const auto latch = static_cast<std::uint8_t>(value & narrow->mask);
  Latch(address) = latch;
  DriveLatchedPort(address, latch, ReadIO(address + kDirectionOffset));
  return (value & ~narrow->mask) != 0 ? Refuse(narrow->message) : 1;
}

// The bits outside the port are dropped and the port re-applied before a refusal, so that the
// pins always agree with the direction stored.
std::uint32_t WriteNarrowDirection(std::uint32_t address, std::uint8_t value) {
  const std::uint32_t port = address - kDirectionOffset;
  const NarrowPort* narrow = NarrowPortOf(port);
  WritePortDirection(address, static_cast<std::uint8_t>(value & narrow->mask));
  return (value & ~narrow->mask) != 0 ? Refuse(narrow->message) : 1;
}

// --- SCI

std::uint32_t WriteZeroOnly(std::uint32_t address, std::uint8_t value, const char* message) {
  if (value != 0 && RefusingUnimplemented()) return Refuse(message);
  WriteIO(address, 0);
  return 1;
}
std::uint32_t WriteScc1(std::uint32_t address, std::uint8_t value) {
  return WriteZeroOnly(address, value, kScc1Message);
}
std::uint32_t WriteScc3(std::uint32_t address, std::uint8_t value) {
  return WriteZeroOnly(address, value, kScc3Message);
}

std::uint32_t WriteScc2(std::uint32_t address, std::uint8_t value) {
  // $53 covers bits 6, 4, 1 and 0, the four named in the message. The test comes first, so a
  // refused write changes neither the SCI nor the register.
  if (RefusingUnimplemented() && (value & 0x53) != 0) return Refuse(kScc2Message);
  // The first argument is the enable bit (2 for the receiver, 3 for the transmitter), the second
  // its interrupt enable (5 and 7).
  SetSciReceiverControl((value >> 2) & 1, (value >> 5) & 1, kHc08SciReceiveVector);
  SetSciTransmitterControl((value >> 3) & 1, (value >> 7) & 1, kHc08SciTransmitVector);
  WriteIO(address, value);
  return 1;
}

std::uint32_t WriteScbr(std::uint32_t address, std::uint8_t value) {
  if (RefusingUnimplemented() && (value & 0xC8) != 0) return Refuse(kScbrMessage);
  static constexpr std::uint32_t kPrescales[4] = {1, 3, 4, 13};
  WriteIO(address, value);
  // Bits 5-4 choose the prescale and bits 2-0 a power of two. For $12 that is 64 * 3 * 4 = 768
  // cycles per bit.
  SetSciBitCycles(64u * kPrescales[(value >> 4) & 3] * (1u << (value & 7)));
  return 1;
}

// --- Timer

std::uint8_t ReadTsc(std::uint32_t address) {
  const std::uint8_t value = ReadIO(address);
  // Remembers whether this read showed the overflow flag set; WriteTsc lets a program clear the
  // flag only after such a read.
  Hc08Derivative().overflowFlagSeen = (value & kFlag) != 0;
  return value;
}

std::uint32_t WriteTsc(std::uint32_t address, std::uint8_t value) {
  // An overflow flag that is up but was not seen by the last read is forced back into the value.
  // The bit 7 test further down then does not count the write as a clear, and the stored register
  // keeps the flag.
  if ((ReadIO(address) & kFlag) != 0 && !Hc08Derivative().overflowFlagSeen) value |= kFlag;
  // Both refusals come before the first timer call, so a refused write leaves prescaler, interrupt
  // enable and register as they were.
  if ((value & 0x38) != 0) return Refuse(kTscBitsMessage);
  if ((value & 0x07) == 0x07) return Refuse(kExternalClockMessage);
  SetTimerPrescaler(value & 0x07u);
  if (value & kInterruptEnable) {
    SetTimerOverflowEnabled(1);
  } else {
    SetTimerOverflowEnabled(0);
    ClearTimerOverflowRequest(0x80);
  }
  if ((value & kFlag) == 0) ClearTimerOverflowRequest(0x80);
  WriteIO(address, value);
  return 1;
}

// Reading the high byte also holds the low byte, so that a high-then-low read gives one consistent
// count. If the counter goes from $12FF to $1300 between the two reads, the program still gets $12
// and $FF. A second high read before the low one does not renew the held byte.
std::uint8_t ReadTcntHigh(std::uint32_t address) {
  Hc08DerivativeState& state = Hc08Derivative();
  if (!state.counterLatched) {
    state.counterLatch = ReadIO(address + 1);
    state.counterLatched = true;
  }
  return ReadIO(address);
}

std::uint8_t ReadTcntLow(std::uint32_t address) {
  Hc08DerivativeState& state = Hc08Derivative();
  // Without a preceding high read there is nothing held, and the live low byte is returned.
  // Otherwise the held byte is used up by this one read.
  if (!state.counterLatched) return ReadIO(address);
  state.counterLatched = false;
  return state.counterLatch;
}

std::uint32_t RefuseTcntLowWrite(std::uint32_t, std::uint8_t) { return Refuse(kTcntLowMessage); }

std::uint32_t WriteTmod(std::uint32_t address, std::uint8_t value) {
  WriteIO(address, value);
  // Rebuilt from both stored bytes after either half is written, so the engine briefly sees a mix
  // of new and old halves. A modulo of 0 stands for the full 65536 counts.
  const std::uint32_t modulo = ReadIO(kTmodHigh) * 256u + ReadIO(kTmodHigh + 1);
  SetTimerModulo(modulo == 0 ? 0x10000 : modulo);
  return 1;
}

std::uint32_t RefuseDma(std::uint32_t, std::uint8_t) { return Refuse(kDmaMessage); }

// Channel x: status at $26 + 3x, TCHx at $27 + 3x, pin port E bit 4 + x.
std::uint32_t ChannelOf(std::uint32_t address) { return (address - 0x26) / 3; }
std::uint32_t ChannelVector(std::uint32_t channel) { return Hc08TimerChannelVector(channel); }
std::uint8_t ChannelPin(std::uint32_t channel) { return static_cast<std::uint8_t>(0x10 << channel); }

std::uint8_t ReadChannelStatus(std::uint32_t address) {
  const std::uint8_t value = ReadIO(address);
  Hc08Derivative().channelFlagSeen[ChannelOf(address)] = (value & kFlag) != 0;
  return value;
}

// Sets a channel up from its status byte. Bit 4 selects output compare; otherwise a nonzero bit 3
// or 2 selects input capture, and with all three clear both functions are off.
std::uint32_t WriteChannelStatus(std::uint32_t address, std::uint8_t value) {
  const std::uint32_t channel = ChannelOf(address);
  Hc08DerivativeState& state = Hc08Derivative();
  char message[80];
  if ((ReadIO(address) & kFlag) != 0 && !state.channelFlagSeen[channel]) {
    std::snprintf(message, sizeof message, "You are clearing CH%uF without ever reading it",
                  channel);
    WriteIO(address, value);
    return Refuse(message);
  }
  ClearOcRequest(0x80, channel);
  ClearIcRequest(0x80, channel);
  state.channelFlagSeen[channel] = false;
  if ((value & 0x03) != 0) {
    std::snprintf(message, sizeof message, "MC68HC08 timer does not support CH%uMAX or TOV%u",
                  channel, channel);
    return Refuse(message);
  }
  if ((value & 0x20) != 0) return Refuse(kBufferedMessage);
  const std::uint32_t tch = address + 1;
  const bool compare = (value & 0x10) != 0;
  const bool edges = (value & 0x0C) != 0;
  if (compare) {
    // Flag and interrupt enable share the status byte with the mode bits, so flagRegister,
    // enableRegister and controlRegister are all this address. Bits 3 and 2 set the output action
    // here and choose the edges in the capture set-up below.
    SetupOutputCompare(1, channel,
                       {.counterRegister = kTcntHigh,
                        .compareRegister = tch,
                        .controlRegister = address,
                        .omMask = 0x08,
                        .olMask = 0x04,
                        .flagRegister = address,
                        .flagMask = kFlag,
                        .enableRegister = address,
                        .enableMask = kInterruptEnable,
                        .port = kPortE,
                        .pinMask = ChannelPin(channel),
                        .directionMask = ChannelPin(channel),
                        .vector = ChannelVector(channel)});
    // One function is always switched off when the other is set up, so a channel never compares
    // and captures at once.
    SetupInputCapture(0, channel);
  } else {
    SetupOutputCompare(0, channel);
    SetupInputCapture(edges ? 1 : 0, channel,
                      {.counterRegister = kTcntHigh,
                       .captureRegister = tch,
                       .edgeRegister = address,
                       .edgeBMask = 0x08,
                       .edgeAMask = 0x04,
                       .flagRegister = address,
                       .flagMask = kFlag,
                       .enableRegister = address,
                       .enableMask = kInterruptEnable,
                       .port = kPortE,
                       .pinMask = ChannelPin(channel),
                       .vector = ChannelVector(channel)});
  }
  WriteIO(address, value);
  return 1;
}

std::uint32_t WriteChannelValue(std::uint32_t address, std::uint8_t value) {
  WriteIO(address, value);
  const std::uint32_t channel = (address - 0x27) / 3;
  // Finds the high byte from either half: a write to $2B gives channel 1 and high address $2A. The
  // compare value is then rebuilt from both stored bytes, so each half takes effect at once.
  const std::uint32_t high = 0x27 + 3 * channel;
  SetOutputCompareValue(ReadIO(high) * 256u + ReadIO(high + 1), channel);
  return 1;
}

// --- A/D (MC68HC08AB32)

std::uint32_t WriteAdscr(std::uint32_t address, std::uint8_t value) {
  if (RefusingUnimplemented()) {
    if (value & 0x80) return Refuse("MC68HC08 ADSCR DMA mode not implemented");
    if (value & 0x40) return Refuse("MC68HC08 ADSCR interrupt mode not implemented");
    if (value & 0x20) return Refuse("MC68HC08 ADSCR scan mode not implemented");
    if (value & 0x18) return Refuse("MC68HC08 A/D conversion on illegal channel");
    if ((ReadIO(kAdclk) & 0x10) == 0) {
      return Refuse("MC68HC08 A/D clock not internal, see ADCLK reg");
    }
  }
  static constexpr std::uint32_t kDivisors[8] = {1, 2, 4, 8, 16, 16, 16, 16};
  // ADCLK bits 7-5 pick the divisor, and the last four codes all mean 16. With a cycle time of 125
  // and ADCLK $70, the period is 125 * 8 = 1000, within the accepted 750 to 1250.
  const std::uint32_t period = GetCycleTime() * kDivisors[ReadIO(kAdclk) >> 5];
  // A period out of range is reported but does not refuse the write: the conversion still starts
  // and the handler returns 1.
  if (period < 750) SetSimError(kClockTooFast);
  if (period > 1250) SetSimError(kClockTooSlow);
  AtdStartConversion(value);
  WriteIO(address, static_cast<std::uint8_t>(value & 0x7F));
  return 1;
}

std::uint32_t RefuseAdrWrite(std::uint32_t, std::uint8_t) { return Refuse(kAdrMessage); }

std::uint32_t WriteAdclk(std::uint32_t address, std::uint8_t value) {
  if (RefusingUnimplemented() && (value & 0x0F) != 0) return Refuse(kAdclkMessage);
  // Bits 3-0 are dropped even when the setting lets them through, so they read back as 0.
  WriteIO(address, static_cast<std::uint8_t>(value & 0xF0));
  return 1;
}

std::uint8_t ReadWithoutAtd(std::uint32_t) {
  SetSimError(kNoAtdMessage);
  return 0;
}
std::uint32_t WriteWithoutAtd(std::uint32_t, std::uint8_t) { return Refuse(kNoAtdMessage); }

std::uint32_t RefuseScs1(std::uint32_t, std::uint8_t) { return Refuse(kScs1Message); }

// An inclusive address range with one handler pair; first equals last for a single register.
struct RegisterRow {
  std::uint32_t first;
  std::uint32_t last;
  IoReadHandler read;
  IoWriteHandler write;
};

// Everything but $38-$3A, in address order.
constexpr RegisterRow kCommonRegisters[] = {
    {0x00, 0x03, &ReadIO, &WritePortData},           // PORTA-PORTD
    {0x04, 0x07, &ReadIO, &WritePortDirection},      // DDRA-DDRD
    {0x08, 0x08, &ReadIO, &WritePortE},              // PORTE
    {0x09, 0x0B, &ReadIO, &WriteNarrowPort},         // PORTF-PORTH
    {0x0C, 0x0C, &ReadIO, &WriteDdrE},               // DDRE
    {0x0D, 0x0F, &ReadIO, &WriteNarrowDirection},    // DDRF-DDRH
    {0x13, 0x13, &ReadIO, &WriteScc1},               // SCC1
    {0x14, 0x14, &ReadIO, &WriteScc2},               // SCC2
    {0x15, 0x15, &ReadIO, &WriteScc3},               // SCC3
    {0x16, 0x16, &ReadIO, &RefuseScs1},              // SCS1
    {0x18, 0x18, &ReadSciData, &WriteSciData},       // SCDR
    {0x19, 0x19, &ReadIO, &WriteScbr},               // SCBR
    {0x20, 0x20, &ReadTsc, &WriteTsc},               // TSC
    {0x21, 0x21, &ReadIO, &RefuseDma},               // DMA select
    {0x22, 0x22, &ReadTcntHigh, &RefuseTcntWrite},   // TCNT high
    {0x23, 0x23, &ReadTcntLow, &RefuseTcntLowWrite}, // TCNT low
    {0x24, 0x25, &ReadIO, &WriteTmod},               // TMOD
};

void MapCommonRegisters() {
  InitIoHandlers();
  for (const RegisterRow& row : kCommonRegisters) {
    for (std::uint32_t a = row.first; a <= row.last; ++a) {
      SetIoHandler(a, {row.read, row.write});
    }
  }
  // Each channel takes three consecutive addresses, a status byte followed by the two value bytes,
  // so channel 2 fills $2C-$2E.
  for (std::uint32_t channel = 0; channel < kHc08TimerChannels; ++channel) {
    const std::uint32_t status = 0x26 + 3 * channel;
    SetIoHandler(status, {&ReadChannelStatus, &WriteChannelStatus});
    SetIoHandler(status + 1, {&ReadIO, &WriteChannelValue});
    SetIoHandler(status + 2, {&ReadIO, &WriteChannelValue});
  }
}

}  // namespace

void Hc08MapRegistersAB32() {
  MapCommonRegisters();
  SetIoHandler(kAdscr, {&ReadIO, &WriteAdscr});
  SetIoHandler(kAdscr + 1, {&ReadIO, &RefuseAdrWrite});
  SetIoHandler(kAdclk, {&ReadIO, &WriteAdclk});
}

// The A/D addresses still get handlers here, so that a program written for the other part gets an
// error naming the cause; reads return 0.
void Hc08MapRegistersXL36() {
  MapCommonRegisters();
  for (std::uint32_t a = kAdscr; a <= kAdclk; ++a) {
    SetIoHandler(a, {&ReadWithoutAtd, &WriteWithoutAtd});
  }
}
