/*
 * Applies the MC68HC705J1A's own rules to writes of its on-chip registers. Hc05MapRegistersJ1A
 * installs the handlers from kRegisters, all of them reading through ReadIO. A handler returns 1
 * to accept a write, or raises a simulator error and returns 0. Except for TCR, the write has
 * already taken effect when it is refused. The TSCR handler also drives the engine's timer
 * overflow and real-time interrupt.
 */
#include "hc05/hc05_j1a_registers.h"

#include "engine/alu.h"
#include "engine/memory.h"
#include "engine/messages.h"
#include "engine/timer_channels.h"
#include "hc05/hc05_ports.h"

namespace {

constexpr char kPortBMessage[] = "MC68HC705J1A PORTB is only 6 bits";
constexpr char kDdrBMessage[] = "MC68HC705J1A DDRB is only 6 bits";
constexpr char kTcrMessage[] = "MC68HC705J1A can't write to TCR";
constexpr char kIscrMessage[] = "MC68HC705J1A can't write to ISCR bits 6,5,3,2,0";
constexpr char kPdrBMessage[] = "MC68HC705J1A PDRB is only 6 bits";

constexpr std::uint8_t kPortBBits = 0x3F;
constexpr std::uint8_t kIscrRefusedBits = 0x6D;  // bits 6, 5, 3, 2, 0

// TSCR ($08)
constexpr std::uint32_t kTscr = 0x0008;
constexpr std::uint8_t kTof = 0x80;
constexpr std::uint8_t kRtif = 0x40;
constexpr std::uint8_t kToie = 0x20;
constexpr std::uint8_t kRtie = 0x10;
constexpr std::uint8_t kTofReset = 0x08;
constexpr std::uint8_t kRtifReset = 0x04;
constexpr std::uint8_t kRateBits = 0x03;
// Bits a write can store directly (0x33). The flags come from the old byte, and the two reset bits
// are acted on but not stored.
constexpr std::uint8_t kWrittenBits = kToie | kRtie | kRateBits;

// Real-time periods in cycles by RT1:RT0.
constexpr std::uint32_t kRtiPeriods[4] = {8192, 16384, 32768, 65536};

// Returns 0 so that a handler can report and refuse in one expression.
std::uint32_t Refuse(const char* message) {
  SetSimError(message);
  return 0;
}

struct RegisterRow {
  std::uint32_t address;
  IoWriteHandler write;
};

const RegisterRow kRegisters[] = {
    {0x0000, &Hc05WritePortData},      // PORTA
    {0x0001, &Hc05J1aWritePortB},      // PORTB
    {0x0004, &Hc05WritePortDirection}, // DDRA
    {0x0005, &Hc05J1aWriteDdrB},       // DDRB
    {0x0008, &Hc05J1aWriteTscr},       // TSCR
    {0x0009, &Hc05J1aWriteTcr},        // TCR
    {0x000A, &Hc05J1aWriteIscr},       // ISCR
    {0x0010, &PlainIoWrite},           // PDRA
    {0x0011, &Hc05J1aWritePdrB},       // PDRB
};

}  // namespace

// The full value is latched before the width check: 0x45 reaches the latch, then bit 6 makes the
// write refused.
std::uint32_t Hc05J1aWritePortB(std::uint32_t address, std::uint8_t value) {
  Hc05WritePortData(address, value);
  return (value & ~kPortBBits) != 0 ? Refuse(kPortBMessage) : 1;
}

// Only the low six bits are stored, so 0xFF leaves 0x3F in DDRB and is refused.
std::uint32_t Hc05J1aWriteDdrB(std::uint32_t address, std::uint8_t value) {
  Hc05ApplyPortDirection(address, value, kPortBBits);
  return (value & ~kPortBBits) != 0 ? Refuse(kDdrBMessage) : 1;
}

// Writing 1 to TOF or RTIF has no effect; a flag is cleared through its reset bit. With old 0x80
// and value 0x28, next starts as 0xA0, then bit 3 removes TOF and 0x20 is stored.
std::uint32_t Hc05J1aWriteTscr(std::uint32_t address, std::uint8_t value) {
  const std::uint8_t old = ReadIO(address);
  auto next = static_cast<std::uint8_t>((old & (kTof | kRtif)) | (value & kWrittenBits));
  if (value & kToie) {
    SetTimerOverflowEnabled(1);
  } else {
    SetTimerOverflowEnabled(0);
    // Disabling the interrupt withdraws a pending request, but TOF itself stays in the byte unless
    // its reset bit is written too.
    ClearTimerOverflowRequest(kTof);
  }
  if (value & kTofReset) {
    ClearTimerOverflowRequest(kTof);
    next &= static_cast<std::uint8_t>(~kTof);
  }
  if (value & kRtifReset) {
    ClearRtiRequest(kRtif);
    next &= static_cast<std::uint8_t>(~kRtif);
  }
  // The enable is judged on the value written, so the byte goes in first. A write that keeps
  // the rate of a running real-time interrupt (clearing a flag, say) keeps its period.
  WriteIO(address, next);
  const bool rateKept = (old & kRateBits) == (value & kRateBits);
  if (IsRtiEnabled() && rateKept) {
    // The running set-up is left alone here; clearing RTIE just withdraws the pending request.
    if ((value & kRtie) == 0) ClearRtiRequest(kRtif);
  } else {
    // Reached on the first write or on a rate change. Rate bits 10 select 32768 cycles.
    SetupRti(1, kRtiPeriods[value & kRateBits], kTscr, kRtie, kTscr, kRtif, kHc05J1aTimerVector);
  }
  return 1;
}

// Nothing is stored, so the counter keeps its value.
std::uint32_t Hc05J1aWriteTcr(std::uint32_t, std::uint8_t) { return Refuse(kTcrMessage); }

// The whole byte is stored even when refused; 0x82 touches none of the refused bits and is
// accepted.
std::uint32_t Hc05J1aWriteIscr(std::uint32_t address, std::uint8_t value) {
  WriteIO(address, value);
  return (value & kIscrRefusedBits) != 0 ? Refuse(kIscrMessage) : 1;
}

std::uint32_t Hc05J1aWritePdrB(std::uint32_t address, std::uint8_t value) {
  WriteIO(address, static_cast<std::uint8_t>(value & kPortBBits));
  return (value & ~kPortBBits) != 0 ? Refuse(kPdrBMessage) : 1;
}

// InitIoHandlers must come first, or it would replace the handlers set here with the defaults.
void Hc05MapRegistersJ1A() {
  InitIoHandlers();
  for (const RegisterRow& row : kRegisters) SetIoHandler(row.address, {&ReadIO, row.write});
}
