// The MC68HC05C8A's register handlers: a table of writes (value, option, bytes before) ->
// (bytes stored, accepted, message, view hints), and the timer's latches, flag clearing, input
// capture and output compare in sequence.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine_state.h"
#include "engine/memory.h"
#include "engine/messages.h"
#include "engine/pin_interrupts.h"
#include "engine/front_end_values.h"
#include "engine/sci.h"
#include "engine/settings.h"
#include "engine/time_base.h"
#include "hc05/hc05_c8_registers.h"
#include "hc05/hc05_derivative_state.h"
#include "platform/document.h"
#include "tests/engine/support/register_test.h"
#include "tests/hc05/support/hc05_machine.h"

namespace {

using hc05test::Bench;
using hc05test::Hc05Machine;

class C8aRegisters : public benchtest::MachineRegisterTest<Hc05Machine> {
 protected:
  // Besides the framework's own call, WriteTable calls this for every row.
  void SetUp() override { Select(Bench::kC8a); }
};

struct WriteCase {
  const char* name;
  std::uint32_t address;
  std::uint8_t value;
  // With 1 a write to certain unimplemented bits is refused with a message; with 0 the same byte
  // is stored silently, as the paired BAUD and SCCR2 rows show.
  std::uint32_t haltOnUnimplementedIo;
  std::vector<std::pair<std::uint32_t, std::uint8_t>> before;
  std::vector<std::pair<std::uint32_t, std::uint8_t>> after;
  std::uint32_t accepted;
  const char* message;
  // The port addresses expected in the view hints, in order. Writing DDRB at $05 reports port $01,
  // not the direction register itself.
  std::vector<std::uint32_t> hints;
};

// In the first row DDRC is $81, so writing $FF to PORTC changes only the two output bits and $81
// is stored. TCR keeps the bits in $E3 and drops the rest of $FF. Refused writes must leave the
// old byte in place, which is why the PORTD and TSR rows preset a value different from the one
// written.
const WriteCase kWrites[] = {
    {"PORTC drives its outputs", 0x02, 0xFF, 1, {{0x06, 0x81}}, {{0x02, 0x81}}, 1, "", {0x02}},
    {"DDRB announces its port", 0x05, 0x00, 1, {}, {{0x05, 0x00}}, 1, "", {0x01}},
    {"PORTD is read only", 0x03, 0x55, 1, {{0x03, 0x0F}}, {{0x03, 0x0F}}, 0,
     "MC68HC05C8 PORTD is read only", {}},
    {"BAUD bits 7,6,3 refused with the option", 0x0D, 0x08, 1, {}, {{0x0D, 0x00}}, 0,
     "MC68HC05 BAUD bits 7,6,3 are not implemented", {}},
    {"BAUD bits 7,6,3 stored without the option", 0x0D, 0x08, 0, {}, {{0x0D, 0x08}}, 1, "", {}},
    {"SCCR1 non-zero refused", 0x0E, 0x10, 1, {}, {{0x0E, 0x00}}, 0,
     "Only SCCR1=0 mode implemented", {}},
    {"SCCR2 TCIE refused with the option", 0x0F, 0x40, 1, {}, {{0x0F, 0x00}}, 0,
     "6805 TCIE, ILIE, RWU, SBK not implemented", {}},
    {"SCCR2 TCIE stored without the option", 0x0F, 0x40, 0, {}, {{0x0F, 0x40}}, 1, "", {}},
    {"SCCR2 enables", 0x0F, 0x0C, 1, {}, {{0x0F, 0x0C}}, 1, "", {}},
    {"SCSR is read only", 0x10, 0x00, 1, {}, {}, 0, "6805 SCSR is read only", {}},
    {"TCR reads back $E3", 0x12, 0xFF, 1, {}, {{0x12, 0xE3}}, 1, "", {}},
    {"TSR is read only", 0x13, 0x00, 1, {{0x13, 0x20}}, {{0x13, 0x20}}, 0,
     "TSR timer status is read only", {}},
    {"ICRH", 0x14, 0x00, 1, {}, {}, 0, "ICRH input capture register is read only", {}},
    {"ICRL", 0x15, 0x00, 1, {}, {}, 0, "ICRL input capture register is read only", {}},
    {"OCRH", 0x16, 0x12, 1, {}, {{0x16, 0x12}}, 1, "", {}},
    {"TRH", 0x18, 0x00, 1, {}, {}, 0, "TRH timer is read only", {}},
    {"TRL", 0x19, 0x00, 1, {}, {}, 0, "TRL timer is read only", {}},
    {"ATRH", 0x1A, 0x00, 1, {}, {}, 0, "ATRH timer is read only", {}},
    {"ATRL", 0x1B, 0x00, 1, {}, {}, 0, "ATRL timer is read only", {}},
};

TEST_F(C8aRegisters, WriteTable) {
  for (const WriteCase& c : kWrites) {
    SCOPED_TRACE(c.name);
    // Each row gets its own SetUp and TearDown inside the framework's pair, so SetUp must tolerate
    // an already selected machine and TearDown a second call.
    SetUp();
    SetHaltOnUnimplementedIo(c.haltOnUnimplementedIo);
    Hc05MapRegistersC8();
    // WriteIO stores the byte directly, without the write handler, so even read-only registers can
    // be preset.
    for (const auto& [address, value] : c.before) WriteIO(address, value);
    // Hints and errors from the preparation are dropped so that only the write under test is
    // judged.
    io.hints.clear();
    ClearSimError();
    EXPECT_EQ(WriteByte(c.address, c.value), c.accepted);
    EXPECT_EQ(std::string(GetSimError()), c.message);
    for (const auto& [address, value] : c.after) EXPECT_EQ(ReadIO(address), value) << address;
    EXPECT_EQ(io.hints, c.hints);
    TearDown();
  }
}

TEST_F(C8aRegisters, PortsKeepTheirLatchForALaterDirection) {
  for (const std::uint32_t port : {0x00u, 0x01u, 0x02u}) {
    SCOPED_TRACE(port);
    ASSERT_EQ(WriteByte(port, 0xA5), 1u);  // every pin an input: the pins keep their level
    EXPECT_EQ(ReadIO(port), 0x00);
    io.hints.clear();
    // Port + 4 is the matching direction register. Making bits 7..4 outputs brings the latched $A5
    // through the mask $F0, so the port reads $A0 without a second port write.
    ASSERT_EQ(WriteByte(port + 4, 0xF0), 1u);
    EXPECT_EQ(ReadIO(port + 4), 0xF0);
    EXPECT_EQ(ReadIO(port), 0xA0);
    // Once for the pins that changed, once more whatever changed.
    EXPECT_EQ(io.hints, (std::vector<std::uint32_t>{port, port}));
  }
}

TEST_F(C8aRegisters, BaudSetsTheBitTime) {
  // The bit time is 16 cycles times a prescaler from bits 5..4 and a power of two from bits 2..0.
  // $30 selects 13 and 1, giving 208; $12 selects 3 and 4, giving 192.
  WriteByte(0x0D, 0x30);
  EXPECT_EQ(GetSciBitCycles(), 208u);
  WriteByte(0x0D, 0x00);
  EXPECT_EQ(GetSciBitCycles(), 16u);
  WriteByte(0x0D, 0x12);
  EXPECT_EQ(GetSciBitCycles(), 16u * 3 * 4);
}

TEST_F(C8aRegisters, HighByteReadLatchesTheLowByte) {
  // The counter advances once every four cycles, hence the factor of 4 in these tests.
  Hc05AddCycles(4 * 0x1F0);
  const std::uint8_t high = Read(0x18);
  // ReadIO looks at the stored byte without running the read handler, so the latch taken by
  // reading $18 stays in force.
  const std::uint8_t low = ReadIO(0x19);
  Hc05AddCycles(4 * 5);
  EXPECT_EQ(high, 0x01);
  EXPECT_EQ(Read(0x19), low);
  // The first read of $19 returned the latched byte and released it; this one sees the counter
  // five counts later. The cast lets the low byte wrap.
  EXPECT_EQ(Read(0x19), static_cast<std::uint8_t>(low + 5));
  // The alternate counter latches on its own.
  Read(0x1A);
  Hc05AddCycles(4);
  EXPECT_EQ(Read(0x1B), static_cast<std::uint8_t>(low + 5));
}

TEST_F(C8aRegisters, OverflowFlagClearsOnlyAfterATsrRead) {
  WriteByte(0x12, 0x20);
  // $10000 counts are a full lap, so the counter overflows once wherever it started.
  Hc05AddCycles(4 * 0x10000);
  ASSERT_EQ(ReadIO(0x13) & 0x20, 0x20);
  EXPECT_EQ(Engine().interrupts.timerOverflowRequest, 1u);
  // Reading the counter alone must not clear the flag; TSR has to be read while the flag is set,
  // and then the low byte. Clearing also withdraws the pending interrupt request.
  Read(0x19);
  EXPECT_EQ(ReadIO(0x13) & 0x20, 0x20);
  Read(0x13);
  Read(0x19);
  EXPECT_EQ(ReadIO(0x13) & 0x20, 0);
  EXPECT_EQ(Engine().interrupts.timerOverflowRequest, 0u);
}

TEST_F(C8aRegisters, CompareMatchDrivesThePinAndClearsAfterTsrThenOcrl) {
  WriteByte(0x12, 0x01);  // OLVL
  WriteByte(0x16, 0x00);
  WriteByte(0x17, 0x10);
  Hc05AddCycles(4 * 0x11);
  EXPECT_EQ(ReadIO(0x13) & 0x40, 0x40);
  EXPECT_EQ(ReadIO(0x1F) & 0x02, 0x02);
  // Touching OCRL before TSR has been read leaves the compare flag set.
  WriteByte(0x17, 0x10);
  EXPECT_EQ(ReadIO(0x13) & 0x40, 0x40);
  Read(0x13);
  Read(0x17);
  EXPECT_EQ(ReadIO(0x13) & 0x40, 0);
}

TEST_F(C8aRegisters, FallingEdgeCapturesAndInterruptsThroughTheTimerVector) {
  machine_->Place(0x0100, {0x20, 0xFE});
  machine_->Place(0x0180, {0x9D});
  machine_->Place(0x1FF8, {0x01, 0x80});
  machine_->SetRegisters("PC=$0100 SP=$FF CCR=$E0");
  WriteByte(0x12, 0x80);  // ICIE, IEDG 0
  Hc05AddCycles(4 * 0x234);
  // The pin byte is updated before the change is announced, as the real input path would leave it.
  WriteIO(0x1F, 0x01);
  InputPinChanged(0x1F, 0x01, 0x01);
  EXPECT_EQ(ReadIO(0x13) & 0x80, 0);  // a rising edge does not capture
  WriteIO(0x1F, 0x00);
  InputPinChanged(0x1F, 0x00, 0x01);
  EXPECT_EQ(ReadIO(0x13) & 0x80, 0x80);
  // No cycles pass between the edge and this check, so the captured value must equal the running
  // counter.
  EXPECT_EQ(ReadIO(0x14) * 256 + ReadIO(0x15), ReadIO(0x18) * 256 + ReadIO(0x19));
  machine_->Step();
  // One step enters the handler and runs its NOP, so PC ends at $0181 instead of $0180.
  EXPECT_EQ(machine_->Registers().PC, 0x0181u);
}

}  // namespace
