/*
 * Ties each modelled register address to a read and a write handler through one table, which
 * Hc05MapRegistersC8 installs. Simple registers read straight from the I/O bytes, and writes to
 * read-only ones are refused with a message. Timer flags clear in two steps: a TSR read records in
 * the shared Hc05DerivativeState which flags it saw, then a read of ICRL, OCRL or TRL clears its
 * recorded flag. The same state holds the latches that keep the two halves of a counter read
 * consistent.
 */
#include "hc05/hc05_c8_registers.h"

#include "engine/alu.h"
#include "engine/memory.h"
#include "engine/messages.h"
#include "engine/sci.h"
#include "engine/settings.h"
#include "engine/timer_channels.h"
#include "hc05/hc05_derivative_state.h"
#include "hc05/hc05_ports.h"

namespace {

constexpr char kPortDMessage[] = "MC68HC05C8 PORTD is read only";
constexpr char kBaudMessage[] = "MC68HC05 BAUD bits 7,6,3 are not implemented";
constexpr char kSccr2Message[] = "6805 TCIE, ILIE, RWU, SBK not implemented";
constexpr char kScsrMessage[] = "6805 SCSR is read only";
constexpr char kTsrMessage[] = "TSR timer status is read only";
constexpr char kIcrhMessage[] = "ICRH input capture register is read only";
constexpr char kIcrlMessage[] = "ICRL input capture register is read only";
constexpr char kTrhMessage[] = "TRH timer is read only";
constexpr char kTrlMessage[] = "TRL timer is read only";
constexpr char kAtrhMessage[] = "ATRH timer is read only";
constexpr char kAtrlMessage[] = "ATRL timer is read only";

constexpr std::uint32_t kTcr = 0x12;
constexpr std::uint32_t kTsr = 0x13;
constexpr std::uint32_t kIcrh = 0x14;
constexpr std::uint32_t kOcrh = 0x16;
constexpr std::uint32_t kOcrl = 0x17;
constexpr std::uint32_t kTrh = 0x18;
constexpr std::uint32_t kTrl = 0x19;
constexpr std::uint32_t kAtrl = 0x1B;
constexpr std::uint32_t kTimerPins = 0x1F;

// TCR
constexpr std::uint8_t kIcie = 0x80;
constexpr std::uint8_t kOcie = 0x40;
constexpr std::uint8_t kToie = 0x20;
constexpr std::uint8_t kIedg = 0x02;
constexpr std::uint8_t kOlvl = 0x01;
// Bits 7, 6, 5, 1 and 0, the five masks above combined: 0xFF written to TCR is stored as 0xE3.
constexpr std::uint8_t kTcrStoredBits = 0xE3;
// TSR
constexpr std::uint8_t kIcf = 0x80;
constexpr std::uint8_t kOcf = 0x40;
constexpr std::uint8_t kTof = 0x20;

constexpr std::uint32_t kCaptureChannel = 0;
constexpr std::uint32_t kCompareChannel = 1;

// Callers return this 0 before reaching WriteIO, so a refused write leaves the register byte
// unchanged; the write handlers here return 1 on success.
std::uint32_t Refuse(const char* message) {
  SetSimError(message);
  return 0;
}

bool RefusingUnimplemented() { return GetHaltOnUnimplementedIo() != 0; }

// The program's own writes to TSR are refused, so flags fall only through here: 0xC0 with kIcf
// cleared leaves 0x40.
void ClearTsrBits(std::uint8_t bits) {
  WriteIO(kTsr, static_cast<std::uint8_t>(ReadIO(kTsr) & ~bits));
}

// --- SCI

std::uint32_t WriteBaud(std::uint32_t address, std::uint8_t value) {
  // With the halt setting off, these bits are stored but do not affect the rate.
  if (RefusingUnimplemented() && (value & 0xC8) != 0) return Refuse(kBaudMessage);
  static constexpr std::uint32_t kPrescales[4] = {1, 3, 4, 13};
  WriteIO(address, value);
  // Bits 5-4 pick the prescaler and bits 2-0 a power of two: 0x33 gives 16 * 13 * 8 = 1664 cycles
  // per bit.
  SetSciBitCycles(16u * kPrescales[(value >> 4) & 3] * (1u << (value & 7)));
  return 1;
}

std::uint32_t WriteSccr2(std::uint32_t address, std::uint8_t value) {
  if (RefusingUnimplemented() && (value & 0x53) != 0) return Refuse(kSccr2Message);
  // Bit 2 enables the receiver and bit 5 its interrupt; bits 3 and 7 do the same for the
  // transmitter. Both share one vector.
  SetSciReceiverControl((value >> 2) & 1, (value >> 5) & 1, kHc05C8SciVector);
  SetSciTransmitterControl((value >> 3) & 1, (value >> 7) & 1, kHc05C8SciVector);
  WriteIO(address, value);
  return 1;
}

// --- Timer

void SetupCapture(std::uint32_t enabled) {
  // edgeBMask names TCR bit 2, which WriteTcr strips before storing, so after a TCR write only
  // IEDG can vary the edge choice.
  SetupInputCapture(enabled, kCaptureChannel,
                    {.counterRegister = kTrh,
                     .captureRegister = kIcrh,
                     .edgeRegister = kTcr,
                     .edgeBMask = 0x04,
                     .edgeAMask = kIedg,
                     .flagRegister = kTsr,
                     .flagMask = kIcf,
                     .enableRegister = kTcr,
                     .enableMask = kIcie,
                     .port = kTimerPins,
                     .pinMask = 0x01,
                     .vector = kHc05C8TimerVector});
}

std::uint32_t WriteTcr(std::uint32_t address, std::uint8_t value) {
  SetTimerOverflowEnabled((value & kToie) != 0 ? 1 : 0);
  // Disabling a source also withdraws its outstanding request, so an old event cannot interrupt
  // later.
  if ((value & kIcie) == 0) ClearIcRequest(kIcf, kCaptureChannel);
  if ((value & kOcie) == 0) ClearOcRequest(kOcf, kCompareChannel);
  if ((value & kToie) == 0) ClearTimerOverflowRequest(0x80);
  SetupCapture(1);
  // Channel 0 serves capture only; WriteCompare does the reverse for channel 1.
  SetupOutputCompare(0, 0);
  WriteIO(address, static_cast<std::uint8_t>(value & kTcrStoredBits));
  return 1;
}

// A flag that rises after this read stays unmarked, so the next low-byte read leaves it set and
// the event is not lost.
std::uint8_t ReadTsr(std::uint32_t address) {
  const std::uint8_t value = ReadIO(address);
  Hc05DerivativeState& state = Hc05Derivative();
  state.captureFlagSeen = (value & kIcf) != 0;
  state.compareFlagSeen = (value & kOcf) != 0;
  state.overflowFlagSeen = (value & kTof) != 0;
  return value;
}

// ICRL and OCRL: reading the low byte after a TSR read that saw the channel's flag clears the
// flag and the channel's request.
template <bool Hc05DerivativeState::*FlagSeen, std::uint8_t Flag,
          void (*ClearRequest)(std::uint8_t, std::uint32_t), std::uint32_t Channel>
std::uint8_t ReadLowClearingFlag(std::uint32_t address) {
  const std::uint8_t value = ReadIO(address);
  Hc05DerivativeState& state = Hc05Derivative();
  if (state.*FlagSeen) {
    ClearRequest(Flag, Channel);
    ClearTsrBits(Flag);
    // Without this, a second low-byte read could clear a newer flag that no TSR read has seen.
    state.*FlagSeen = false;
  }
  return value;
}
constexpr auto& ReadIcrl = ReadLowClearingFlag<&Hc05DerivativeState::captureFlagSeen, kIcf,
                                               ClearIcRequest, kCaptureChannel>;
constexpr auto& ReadOcrl = ReadLowClearingFlag<&Hc05DerivativeState::compareFlagSeen, kOcf,
                                               ClearOcRequest, kCompareChannel>;

// Serves both OCRH and OCRL. The byte is stored first because the compare value is rebuilt from
// both registers: 0x12 and 0x34 give 0x1234.
std::uint32_t WriteCompare(std::uint32_t address, std::uint8_t value) {
  WriteIO(address, value);
  // The compare pin has no direction register: it is always an output.
  SetupOutputCompare(1, kCompareChannel,
                     {.counterRegister = kTrh,
                      .compareRegister = kOcrh,
                      .controlRegister = kTcr,
                      .omMask = 0x04,
                      .olMask = kOlvl,
                      .flagRegister = kTsr,
                      .flagMask = kOcf,
                      .enableRegister = kTcr,
                      .enableMask = kOcie,
                      .port = kTimerPins,
                      .pinMask = 0x02,
                      .directionMask = 0x02,
                      .vector = kHc05C8TimerVector});
  SetupInputCapture(0, kCompareChannel);
  SetOutputCompareValue(ReadIO(kOcrh) * 256u + ReadIO(kOcrl), kCompareChannel);
  return 1;
}

// The high byte read fills the latch with the low byte of the moment; the low byte read gives
// the latched byte once, then the live one.
std::uint8_t ReadHigh(std::uint32_t address, Hc05CounterLatch& latch) {
  // Repeated high reads keep the first latched low byte, while the high byte returned is live.
  if (!latch.full) {
    // The low register must directly follow the high one. If the counter goes from 0x12FF to
    // 0x1300 between the two reads, the program still gets 0x12FF, not 0x1200.
    latch.value = ReadIO(address + 1);
    latch.full = true;
  }
  return ReadIO(address);
}

std::uint8_t ReadLow(std::uint32_t address, Hc05CounterLatch& latch) {
  if (!latch.full) return ReadIO(address);
  latch.full = false;
  return latch.value;
}

std::uint8_t ReadTrh(std::uint32_t address) {
  return ReadHigh(address, Hc05Derivative().counterLatch);
}

std::uint8_t ReadTrl(std::uint32_t address) {
  Hc05DerivativeState& state = Hc05Derivative();
  const std::uint8_t value = ReadLow(address, state.counterLatch);
  // The overflow is acknowledged whether the byte came from the latch or live.
  if (state.overflowFlagSeen) {
    ClearTimerOverflowRequest(0x80);
    ClearTsrBits(kTof);
    state.overflowFlagSeen = false;
  }
  return value;
}

std::uint8_t ReadAtrh(std::uint32_t address) {
  return ReadHigh(address, Hc05Derivative().alternateLatch);
}

// Unlike TRL, this leaves the overflow flag alone, so the program can sample the time without
// acknowledging an overflow.
std::uint8_t ReadAtrl(std::uint32_t address) {
  return ReadLow(address, Hc05Derivative().alternateLatch);
}

// Taking the message as a template argument gives each register its own plain function that fits
// IoWriteHandler.
template <const char* Message>
std::uint32_t RefuseWrite(std::uint32_t, std::uint8_t) {
  return Refuse(Message);
}

struct RegisterRow {
  std::uint32_t address;
  IoReadHandler read;
  IoWriteHandler write;
};

// ICRH and OCRH have no read side effects; the acknowledging handlers sit on the low bytes.
const RegisterRow kRegisters[] = {
    {0x00, &ReadIO, &Hc05WritePortData},          // PORTA
    {0x01, &ReadIO, &Hc05WritePortData},          // PORTB
    {0x02, &ReadIO, &Hc05WritePortData},          // PORTC
    {0x03, &ReadIO, &RefuseWrite<kPortDMessage>}, // PORTD
    {0x04, &ReadIO, &Hc05WritePortDirection},     // DDRA
    {0x05, &ReadIO, &Hc05WritePortDirection},     // DDRB
    {0x06, &ReadIO, &Hc05WritePortDirection},     // DDRC
    {0x0D, &ReadIO, &WriteBaud},                  // BAUD
    {0x0E, &ReadIO, &WriteSccr1},                 // SCCR1
    {0x0F, &ReadIO, &WriteSccr2},                 // SCCR2
    {0x10, &ReadIO, &RefuseWrite<kScsrMessage>},  // SCSR
    {0x11, &ReadSciData, &WriteSciData},          // SCDR
    {kTcr, &ReadIO, &WriteTcr},                   // TCR
    {kTsr, &ReadTsr, &RefuseWrite<kTsrMessage>},  // TSR
    {kIcrh, &ReadIO, &RefuseWrite<kIcrhMessage>}, // ICRH
    {0x15, &ReadIcrl, &RefuseWrite<kIcrlMessage>},// ICRL
    {kOcrh, &ReadIO, &WriteCompare},              // OCRH
    {kOcrl, &ReadOcrl, &WriteCompare},            // OCRL
    {kTrh, &ReadTrh, &RefuseWrite<kTrhMessage>},  // TRH
    {kTrl, &ReadTrl, &RefuseWrite<kTrlMessage>},  // TRL
    {0x1A, &ReadAtrh, &RefuseWrite<kAtrhMessage>},// ATRH
    {kAtrl, &ReadAtrl, &RefuseWrite<kAtrlMessage>},// ATRL
};

}  // namespace

void Hc05MapRegistersC8() {
  // Must come first, so that the rows replace the defaults.
  InitIoHandlers();
  for (const RegisterRow& row : kRegisters) SetIoHandler(row.address, {row.read, row.write});
}
