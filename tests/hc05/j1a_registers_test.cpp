// The MC68HC705J1A's register handlers: a table of writes (value, the port's direction and
// latch before) -> (bytes stored, accepted, message, view hints), and the timer's overflow and
// real-time interrupt in time.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/engine_state.h"
#include "engine/memory.h"
#include "engine/messages.h"
#include "engine/front_end_values.h"
#include "engine/settings.h"
#include "engine/time_base.h"
#include "engine/timer_channels.h"
#include "hc05/hc05_derivative_state.h"
#include "hc05/hc05_j1a_registers.h"
#include "platform/document.h"
#include "tests/engine/support/register_test.h"
#include "tests/hc05/support/hc05_machine.h"

namespace {

using hc05test::Bench;
using hc05test::Hc05Machine;

// Every test starts with the machine selected as the J1A, so WriteByte to $0000-$001F goes through
// that part's register handlers.
class J1aRegisters : public benchtest::MachineRegisterTest<Hc05Machine> {
 protected:
  void SetUp() override { Select(Bench::kJ1a); }
};

// The before bytes are stored with WriteIO, which bypasses the handlers: that is how a row can
// preset TCR although a WriteByte to it is refused.
struct WriteCase {
  const char* name;
  std::uint32_t address;
  std::uint8_t value;
  std::vector<std::pair<std::uint32_t, std::uint8_t>> before;  // register bytes (WriteIO)
  std::uint8_t latch;                                          // of the port written or driven
  std::vector<std::pair<std::uint32_t, std::uint8_t>> after;   // register bytes then
  // What WriteByte returns: 1 for an accepted write, 0 for a refused one. A refusal can still
  // store a byte, as the ISCR row with $01 does.
  std::uint32_t accepted;
  const char* message;
  // The announced addresses in order, repeats included: a DDRA write that also changes a pin
  // expects $00 twice, one that changes none expects it once.
  std::vector<std::uint32_t> hints;
  std::uint32_t haltOnUnimplementedIo = 0;
};

// PORTA at $A0 with DDRA $0F and $FF written keeps the input bits and takes the output bits: ($A0
// & $F0) | ($FF & $0F) = $AF. In TSCR, bits 3 and 2 reset the flags in bits 7 and 6 and are not
// stored themselves, so $0C over $F3 leaves $00, while $33 over $C0 leaves $F3.
const WriteCase kWrites[] = {
    {"PORTA drives only its outputs", 0x00, 0xFF, {{0x00, 0xA0}, {0x04, 0x0F}}, 0,
     {{0x00, 0xAF}}, 1, "", {0x00}},
    {"PORTA with no output changes nothing", 0x00, 0xF0, {{0x00, 0x05}}, 0, {{0x00, 0x05}}, 1, "",
     {}},
    {"PORTA write that changes no pin is not announced", 0x00, 0x0F, {{0x00, 0x0F}, {0x04, 0x0F}},
     0, {{0x00, 0x0F}}, 1, "", {}},
    {"DDRA drives the latch at once", 0x04, 0xF0, {{0x00, 0x00}}, 0xF0,
     {{0x04, 0xF0}, {0x00, 0xF0}}, 1, "", {0x00, 0x00}},
    {"DDRA announces the port even without a change", 0x04, 0x00, {{0x00, 0x12}}, 0x34,
     {{0x04, 0x00}, {0x00, 0x12}}, 1, "", {0x00}},
    {"PORTB is six bits", 0x01, 0xC1, {{0x05, 0x3F}}, 0, {{0x01, 0x01}}, 0,
     "MC68HC705J1A PORTB is only 6 bits", {0x01}},
    {"DDRB is six bits", 0x05, 0xFF, {}, 0x3F, {{0x05, 0x3F}, {0x01, 0x3F}}, 0,
     "MC68HC705J1A DDRB is only 6 bits", {0x01, 0x01}},
    {"DDRB within six bits", 0x05, 0x01, {}, 0x00, {{0x05, 0x01}}, 1, "", {0x01}},
    {"TSCR keeps its flags", 0x08, 0x33, {{0x08, 0xC0}}, 0, {{0x08, 0xF3}}, 1, "", {}},
    {"TSCR resets TOF and RTIF", 0x08, 0x0C, {{0x08, 0xF3}}, 0, {{0x08, 0x00}}, 1, "", {}},
    {"TCR is read only", 0x09, 0x55, {{0x09, 0x10}}, 0, {{0x09, 0x10}}, 0,
     "MC68HC705J1A can't write to TCR", {}},
    {"ISCR bit 7", 0x0A, 0x80, {}, 0, {{0x0A, 0x80}}, 1, "", {}},
    {"ISCR bits 6,5,3,2,0 are refused after the store", 0x0A, 0x01, {}, 0, {{0x0A, 0x01}}, 0,
     "MC68HC705J1A can't write to ISCR bits 6,5,3,2,0", {}},
    {"PDRA", 0x10, 0xFF, {}, 0, {{0x10, 0xFF}}, 1, "", {}},
    {"PDRB is six bits", 0x11, 0xFF, {}, 0, {{0x11, 0x3F}}, 0, "MC68HC705J1A PDRB is only 6 bits",
     {}},
    {"an unmodelled register with the option on", 0x02, 0x01, {}, 0, {{0x02, 0x00}}, 0,
     "Write to unimplemented I/O port 0x0002.\n", {}, 1},
    {"an unmodelled register with the option off", 0x02, 0x01, {}, 0, {{0x02, 0x01}}, 1, "", {}},
};

TEST_F(J1aRegisters, WriteTable) {
  for (const WriteCase& c : kWrites) {
    SCOPED_TRACE(c.name);
    // The part is selected again for each row, so that a row doesn't depend on the registers or
    // latches the row before it left.
    SetUp();
    SetHaltOnUnimplementedIo(c.haltOnUnimplementedIo);
    // The option is set before the registers are mapped, so the mapping runs with this row's
    // choice in force.
    Hc05MapRegistersJ1A();
    for (const auto& [address, value] : c.before) WriteIO(address, value);
    // A direction register stands for its port: $05 - 4 = 1 sets port B's latch. Addresses from
    // kHc05PortCount up set no latch.
    const std::uint32_t port = c.address >= 4 && c.address <= 5 ? c.address - 4 : c.address;
    if (port < kHc05PortCount) Hc05Derivative().portLatch[port] = c.latch;
    // Hints and error text are cleared after the presets, so what is checked below comes from the
    // one write under test.
    io.hints.clear();
    ClearSimError();
    EXPECT_EQ(WriteByte(c.address, c.value), c.accepted);
    EXPECT_EQ(std::string(GetSimError()), c.message);
    for (const auto& [address, value] : c.after) EXPECT_EQ(ReadIO(address), value) << address;
    EXPECT_EQ(io.hints, c.hints);
    TearDown();
  }
}

// With DDRA still 0 the $F0 goes to the latch alone and the register byte stays $00; turning the
// upper four pins into outputs then brings it out.
TEST_F(J1aRegisters, PortWriteKeepsTheLatchForALaterDirection) {
  ASSERT_EQ(WriteByte(0x00, 0xF0), 1u);
  EXPECT_EQ(ReadIO(0x00), 0x00);
  ASSERT_EQ(WriteByte(0x04, 0xF0), 1u);
  EXPECT_EQ(ReadIO(0x00), 0xF0);
}

// The low two bits of TSCR select 8192 << rate, so rate 2 gives 32768. RTIE (bit 4) stays clear
// here: the next event is scheduled even with the interrupt disabled.
TEST_F(J1aRegisters, RealTimePeriods) {
  const std::uint32_t kPeriods[] = {8192, 16384, 32768, 65536};
  for (std::uint8_t rate = 0; rate < 4; ++rate) {
    WriteByte(0x08, rate);
    EXPECT_EQ(GetRtiPeriodCycles(), kPeriods[rate]);
    EXPECT_EQ(GetRtiNextEventCycle(), GetCycleCounter() + kPeriods[rate]);
  }
}

TEST_F(J1aRegisters, ClearingAFlagKeepsARunningPeriod) {
  WriteByte(0x08, 0x10);
  const std::uint32_t next = GetRtiNextEventCycle();
  Hc05AddCycles(1000);
  WriteByte(0x08, 0x1C);  // clear TOF and RTIF, same rate
  EXPECT_EQ(GetRtiNextEventCycle(), next);
  WriteByte(0x08, 0x11);  // a new rate restarts
  EXPECT_EQ(GetRtiNextEventCycle(), GetCycleCounter() + 16384);
}

// Writing $00 leaves out the RTIF reset bit ($04), so it is the loss of RTIE that withdraws the
// request.
TEST_F(J1aRegisters, ClearingRtieDropsAPendingRequest) {
  WriteByte(0x08, 0x10);
  Hc05AddCycles(8192);
  EXPECT_EQ(ReadIO(0x08) & 0x40, 0x40);
  EXPECT_EQ(Engine().interrupts.rtiRequest, 1u);
  WriteByte(0x08, 0x00);
  EXPECT_EQ(Engine().interrupts.rtiRequest, 0u);
}

// TCR counts once every four cycles: 1020 / 4 = 255, and it wraps at 1024. At 1030 cycles the
// remainder is 6, and 6 / 4 gives 1. TOF is set although TOIE is off.
TEST_F(J1aRegisters, TimerCounterAndOverflowFlag) {
  Hc05AddCycles(1020);
  EXPECT_EQ(ReadIO(0x09), 255);
  EXPECT_EQ(ReadIO(0x08), 0x00);
  Hc05AddCycles(10);
  EXPECT_EQ(ReadIO(0x08), 0x80);
  EXPECT_EQ(ReadIO(0x09), 1);  // 6 cycles past the overflow
}

// $28 keeps TOIE ($20) and resets TOF ($08), so here the request falls with its flag and not with
// its enable.
TEST_F(J1aRegisters, OverflowRequestFollowsToieAndTofReset) {
  WriteByte(0x08, 0x20);
  Hc05AddCycles(1024);
  EXPECT_EQ(Engine().interrupts.timerOverflowRequest, 1u);
  WriteByte(0x08, 0x28);
  EXPECT_EQ(Engine().interrupts.timerOverflowRequest, 0u);
  EXPECT_EQ(ReadIO(0x08) & 0x80, 0);
}

// A program idles in a loop until the interrupt of the given TSCR enable takes it to $0340.
void ExpectInterruptThroughTheTimerVector(Hc05Machine& machine, std::uint8_t tscr) {
  // $20 $FE is a BRA to itself, so only an interrupt can move the PC away from $0300.
  machine.Place(0x0300, {0x20, 0xFE});
  machine.Place(0x0340, {0x9D});
  // Both timer interrupts share the vector at $07F8, which holds the handler's address $0340, high
  // byte first.
  machine.Place(0x07F8, {0x03, 0x40});
  machine.SetRegisters("PC=$0300 SP=$FF CCR=$E0");
  WriteByte(0x08, tscr);
  int steps = 0;
  // $0341 is reached once the NOP at $0340 has run. The step limit ends the test when no interrupt
  // comes.
  while (machine.Registers().PC != 0x0341 && steps < 40000) {
    machine.Step();
    ++steps;
  }
  EXPECT_LT(steps, 40000);
  // Five bytes are stacked (PC low and high, X, A, CCR): $FF - 5 = $FA.
  EXPECT_EQ(machine.Registers().SP, 0xFAu);
}

TEST_F(J1aRegisters, RealTimeInterruptIsTakenThroughItsVector) {
  ExpectInterruptThroughTheTimerVector(*machine_, 0x10);
}

TEST_F(J1aRegisters, OverflowInterruptIsTakenThroughItsVector) {
  ExpectInterruptThroughTheTimerVector(*machine_, 0x20);
}

}  // namespace
