// The MC68HC08AB32 and MC68HC708XL36 register handlers: a table of writes (value, option, bytes
// and latch before) -> (bytes stored, accepted, message, view hints) over the map, the timer's
// latches, marks and channels, the A/D clock check, and the set-ups and resets.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine_state.h"
#include "engine/execution.h"
#include "engine/memory.h"
#include "engine/messages.h"
#include "engine/pin_interrupts.h"
#include "engine/registers.h"
#include "engine/front_end_values.h"
#include "engine/sci.h"
#include "engine/settings.h"
#include "engine/time_base.h"
#include "engine/timer_channels.h"
#include "hc08/hc08_derivative_state.h"
#include "hc08/hc08_registers.h"
#include "hc08/hc08_setup.h"
#include "platform/document.h"
#include "tests/engine/support/register_test.h"
#include "tests/hc08/support/hc08_machine.h"

namespace {

using hc08test::Bench;
using hc08test::Hc08Machine;

// Checks how the 6808 register handlers treat reads and writes, with the MC68HC08AB32 selected
// before each test. WriteByte and Read go through the handlers, while WriteIO and ReadIO touch the
// stored bytes directly, to plant a state or to look at one without side effects. Hc08AddCycles
// moves the timer on, and GetSimError holds the message of the last complaint until it is cleared.
// The engine's state is global, so tests that change an option or the stack-bottom mode put it
// back.
class Hc08Registers : public benchtest::MachineRegisterTest<Hc08Machine> {
 protected:
  void SetUp() override { Select(Bench::kAB32); }
};

struct WriteCase {
  const char* name;
  std::uint32_t address;
  std::uint8_t value;
  // 1 makes several unsupported bits an error. With 0 the same write is accepted: SCC1 = $40 then
  // stores $00, SCC2 = $40 stores $40. Some TSC bits are refused even with 0.
  std::uint32_t haltOnUnimplementedIo;
  // Planted with WriteIO, so no handler runs: $80 at $20 stands for a TOF that nobody has read.
  std::vector<std::pair<std::uint32_t, std::uint8_t>> before;
  std::vector<std::pair<std::uint32_t, std::uint8_t>> after;
  std::uint32_t accepted;
  const char* message;
  // Order and repeats count: a DDR write expects its port twice, once for the drop and once for
  // the re-applied latch.
  std::vector<std::uint32_t> hints;
  std::uint8_t latchBefore = 0;  // of the port written or driven
};

// PORTA holding $A0 with DDRA = $0F takes only the low half of $FF: $AF. With TE and RE on, PORTE
// loses bits 1 and 2 of the write: $FF becomes $F9. A refused write may still store its valid
// part, as PORTG does with $1F, which leaves $0F.
const WriteCase kWrites[] = {
    {"PORTA drives its outputs", 0x00, 0xFF, 1, {{0x00, 0xA0}, {0x04, 0x0F}}, {{0x00, 0xAF}}, 1,
     "", {0x00}},
    {"DDRD re-applies the latch", 0x07, 0xF0, 1, {}, {{0x07, 0xF0}, {0x03, 0xF0}}, 1, "",
     {0x03, 0x03}, 0xFF},
    {"PORTE leaves bits 1 and 2 to the SCI", 0x08, 0xFF, 1, {{0x0C, 0xFF}, {0x14, 0x0C}},
     {{0x08, 0xF9}}, 1, "", {0x08}},
    {"PORTF is six bits", 0x09, 0xC0, 1, {{0x0D, 0x3F}}, {{0x09, 0x00}}, 0,
     "MC68HC708XL36 PORTF bits 7,6 don't exist", {}},
    {"PORTG is four bits", 0x0A, 0x1F, 1, {{0x0E, 0x0F}}, {{0x0A, 0x0F}}, 0,
     "MC68HC708XL36 PORTG bits 7,6,5,4 don't exist", {0x0A}},
    {"DDRH drops and re-applies before refusing", 0x0F, 0xFF, 1, {}, {{0x0F, 0x0F}, {0x0B, 0x05}},
     0, "MC68HC708XL36 PORTH bits 7,6,5,4 don't exist", {0x0B, 0x0B}, 0x05},
    {"SCC1 non-zero refused", 0x13, 0x40, 1, {}, {{0x13, 0x00}}, 0, "Only SCC1=0 mode implemented",
     {}},
    {"SCC1 stores 0 without the option", 0x13, 0x40, 0, {}, {{0x13, 0x00}}, 1, "", {}},
    {"SCC3 non-zero refused", 0x15, 0x01, 1, {}, {{0x15, 0x00}}, 0, "Only SCC3=0 mode implemented",
     {}},
    {"SCC2 TCIE refused", 0x14, 0x40, 1, {}, {{0x14, 0x00}}, 0,
     "6808 TCIE, ILIE, RWU, SBK not implemented", {}},
    {"SCC2 TCIE stored without the option", 0x14, 0x40, 0, {}, {{0x14, 0x40}}, 1, "", {}},
    {"SCS1 is read only", 0x16, 0x00, 1, {}, {}, 0, "6808 SCS1 is read only", {}},
    {"SCBR bits 7,6,3 refused", 0x19, 0x08, 1, {}, {{0x19, 0x00}}, 0,
     "MC68HC08 BAUD bits 7,6,3 are not implemented", {}},
    {"TSC bits 5,4,3 refused", 0x20, 0x10, 0, {}, {{0x20, 0x00}}, 0,
     "Simulation does not support 6808 TSC bits 5,4,3", {}},
    {"TSC external clock refused", 0x20, 0x07, 0, {}, {{0x20, 0x00}}, 0,
     "Simulation does not support 6808 external clock mode", {}},
    {"TSC keeps an unread TOF", 0x20, 0x02, 1, {{0x20, 0x80}}, {{0x20, 0x82}}, 1, "", {}},
    {"DMA select refused", 0x21, 0x01, 1, {}, {}, 0, "MC68HC08 DMA simulation is not supported",
     {}},
    {"TCNT high is read only", 0x22, 0x00, 1, {}, {}, 0, "TCNT is read only", {}},
    {"TCNT low is read only", 0x23, 0x00, 1, {}, {}, 0, "TCNT is read only", {}},
    {"TSC0 unread CH0F", 0x26, 0x10, 1, {{0x26, 0x80}}, {{0x26, 0x10}}, 0,
     "You are clearing CH0F without ever reading it", {}},
    {"TSC1 TOV refused", 0x29, 0x02, 1, {}, {{0x29, 0x00}}, 0,
     "MC68HC08 timer does not support CH1MAX or TOV1", {}},
    {"TSC2 buffered refused", 0x2C, 0x20, 1, {}, {{0x2C, 0x00}}, 0,
     "MC68HC08 timer does not support buffered output compare", {}},
    {"ADR is read only", 0x39, 0x00, 1, {}, {}, 0, "MC68HC08 ADR is read only", {}},
    {"ADCLK low bits refused", 0x3A, 0x71, 1, {}, {{0x3A, 0x00}}, 0,
     "MC68HC08 ADCLK bits 3-0 are not implemented", {}},
    {"ADCLK low bits dropped without the option", 0x3A, 0x71, 0, {}, {{0x3A, 0x70}}, 1, "", {}},
    {"ADSCR DMA refused first", 0x38, 0xFF, 1, {}, {{0x38, 0x00}}, 0,
     "MC68HC08 ADSCR DMA mode not implemented", {}},
    {"ADSCR illegal channel", 0x38, 0x08, 1, {}, {}, 0, "MC68HC08 A/D conversion on illegal channel",
     {}},
    {"ADSCR without the internal clock", 0x38, 0x01, 1, {{0x3A, 0x00}}, {}, 0,
     "MC68HC08 A/D clock not internal, see ADCLK reg", {}},
};

TEST_F(Hc08Registers, WriteTable) {
  for (const WriteCase& c : kWrites) {
    SCOPED_TRACE(c.name);
    Select(Bench::kAB32);
    SetHaltOnUnimplementedIo(c.haltOnUnimplementedIo);
    Hc08MapRegistersAB32();
    for (const auto& [address, value] : c.before) WriteIO(address, value);
    // A data direction register lies 4 above its port, so DDRH at $0F stands for PORTH at $0B.
    const std::uint32_t port = c.address >= 0x04 && c.address <= 0x07   ? c.address - 4
                               : c.address >= 0x0C && c.address <= 0x0F ? c.address - 4
                                                                         : c.address;
    // Ports $00-$03 use latches 0-3 and ports $08-$0B latches 4-7; PORTH at $0B gets latch 7.
    const std::uint32_t latch = port < 4 ? port : port - 4;
    if (port < 0x0C && latch < 8) Hc08Derivative().portLatch[latch] = c.latchBefore;
    // Cleared after the set-up, so that only the write under test leaves hints and a message.
    io.hints.clear();
    ClearSimError();
    EXPECT_EQ(WriteByte(c.address, c.value), c.accepted);
    EXPECT_EQ(std::string(GetSimError()), c.message);
    for (const auto& [address, value] : c.after) EXPECT_EQ(ReadIO(address), value) << address;
    EXPECT_EQ(io.hints, c.hints);
    // GoogleTest calls TearDown once more after the body, so it has to bear repeated calls.
    TearDown();
  }
}

TEST_F(Hc08Registers, Scc2SetsTheSciEnablesAndVectorsWithOrWithoutTheOption) {
  for (const std::uint32_t option : {1u, 0u}) {
    SCOPED_TRACE(option);
    Select(Bench::kAB32);
    SetHaltOnUnimplementedIo(option);
    // $AC holds none of the refused bits TCIE, ILIE, RWU and SBK ($53), so both options must
    // accept it.
    ASSERT_EQ(WriteByte(0x14, 0xAC), 1u);  // SCTIE, SCRIE, TE, RE
    EXPECT_EQ(Engine().interrupts.receiveVector, 0xFFE4u);
    EXPECT_EQ(Engine().interrupts.transmitVector, 0xFFE2u);
    EXPECT_EQ(ReadIO(0x14), 0xAC);
    TearDown();
  }
  // The loop ends with the option at 0.
  SetHaltOnUnimplementedIo(1);
}

TEST_F(Hc08Registers, ScbrSetsTheBitTime) {
  WriteByte(0x19, 0x00);
  EXPECT_EQ(GetSciBitCycles(), 64u);
  // Bits 5-4 = 3 select the prescaler 13 and bits 2-0 = 2 the divisor 4: 64 x 13 x 4 = 3328
  // cycles.
  WriteByte(0x19, 0x32);
  EXPECT_EQ(GetSciBitCycles(), 64u * 13 * 4);
}

TEST_F(Hc08Registers, TmodSetsTheModulo) {
  WriteByte(0x24, 0x00);
  WriteByte(0x25, 0x00);
  // A modulo of 0 means the full count of 65536.
  EXPECT_EQ(GetTimerModulo(), 0x10000u);
  WriteByte(0x25, 0xFF);
  EXPECT_EQ(GetTimerModulo(), 255u);
}

TEST_F(Hc08Registers, TcntHighLatchesTheLowByte) {
  Hc08AddCycles(0x123);
  // TCNT is $0123 here. Reading the high byte freezes the low byte $23, so the two halves belong
  // together although 5 cycles pass; the first low read releases it, and the next one sees $28.
  const std::uint8_t high = Read(0x22);
  Hc08AddCycles(5);
  EXPECT_EQ(high, 0x01);
  EXPECT_EQ(Read(0x23), 0x23);
  EXPECT_EQ(Read(0x23), 0x28);
}

TEST_F(Hc08Registers, OverflowRequestAndPrescaler) {
  WriteByte(0x24, 0x00);
  WriteByte(0x25, 0x10);
  ASSERT_EQ(WriteByte(0x20, 0x41), 1u);  // TOIE, divide by 2
  EXPECT_EQ(GetTimerPrescaler(), 1u);
  // Modulo 16 at 2 cycles a count overflows after 32 cycles.
  Hc08AddCycles(32);
  EXPECT_EQ(ReadIO(0x20) & 0x80, 0x80);
  EXPECT_EQ(Engine().interrupts.timerOverflowRequest, 1u);
  WriteByte(0x20, 0x41);  // TOF not read yet: it stays
  EXPECT_EQ(ReadIO(0x20) & 0x80, 0x80);
  // TOF clears in two steps, a read through the handler and then a write of 0 to bit 7. The ReadIO
  // calls above do not count as that read.
  Read(0x20);
  WriteByte(0x20, 0x41);
  EXPECT_EQ(ReadIO(0x20) & 0x80, 0);
  EXPECT_EQ(Engine().interrupts.timerOverflowRequest, 0u);
}

TEST_F(Hc08Registers, ChannelCapturesTheEdgesItsBitsSelect) {
  ASSERT_EQ(WriteByte(0x29, 0x04), 1u);  // channel 1, rising edges of PTE5
  Hc08AddCycles(0x345);
  // The pin's new level is stored before the change is reported; the last argument is the mask of
  // the changed pin.
  WriteIO(0x08, 0x20);
  InputPinChanged(0x08, 0x20, 0x20);
  EXPECT_EQ(ReadIO(0x29) & 0x80, 0x80);
  EXPECT_EQ(ReadIO(0x2A) * 256 + ReadIO(0x2B), 0x345);
  // Reads CH1F first, so that the next write may clear it.
  Read(0x29);
  ASSERT_EQ(WriteByte(0x29, 0x0C), 1u);  // both edges
  Hc08AddCycles(0x10);
  WriteIO(0x08, 0x00);
  // A falling edge, which the earlier rising-edge setting would have passed over: $345 + $10 =
  // $355.
  InputPinChanged(0x08, 0x00, 0x20);
  EXPECT_EQ(ReadIO(0x2A) * 256 + ReadIO(0x2B), 0x355);
}

TEST_F(Hc08Registers, ChannelTogglesItsPinOnCompare) {
  WriteByte(0x2D, 0x00);
  WriteByte(0x2E, 0x20);
  ASSERT_EQ(WriteByte(0x2C, 0x14), 1u);  // channel 2, toggle PTE6
  // One cycle past the match at $0020.
  Hc08AddCycles(0x21);
  EXPECT_EQ(ReadIO(0x08) & 0x40, 0x40);
  EXPECT_EQ(ReadIO(0x2C) & 0x80, 0x80);
}

TEST_F(Hc08Registers, AtdClockCheckAt125ns) {
  // At 125 ns a cycle the bus runs at 8 MHz. $70 divides by 8 for 1 MHz, which passes; $50 divides
  // by 4 for 2 MHz, too fast; $90 divides by 16 for 500 kHz, too slow.
  const std::pair<std::uint8_t, const char*> kClocks[] = {
      {0x70, ""}, {0x50, "MC68HC08 A/D clock too fast"}, {0x90, "MC68HC08 A/D clock too slow"}};
  for (const auto& [adclk, message] : kClocks) {
    ASSERT_EQ(WriteByte(0x3A, adclk), 1u);
    ClearSimError();
    // A bad clock only warns: the write is accepted and the channel stored.
    EXPECT_EQ(WriteByte(0x38, 0x02), 1u);
    EXPECT_EQ(std::string(GetSimError()), message);
    EXPECT_EQ(ReadIO(0x38), 0x02);
  }
}

TEST_F(Hc08Registers, Xl36HasNoAtd) {
  Select(Bench::kXL36);
  for (std::uint32_t address : {0x38u, 0x39u, 0x3Au}) {
    ClearSimError();
    EXPECT_EQ(Read(address), 0);
    EXPECT_EQ(std::string(GetSimError()),
              "MC68HC708XL36 doesn't have an A/D, use the MC68HC08AB32");
    ClearSimError();
    EXPECT_EQ(WriteByte(address, 0x01), 0u);
  }
}

TEST_F(Hc08Registers, SetUpsAndResets) {
  struct Case {
    Bench bench;
    std::uint32_t code, romStart, romEnd, eepromStart, eepromEnd;
    std::uint8_t ddraDrivesAfterReset;
  };
  for (const Case& c : {Case{Bench::kAB32, 8, 0x8000, 0xFFFF, 0x1000, 0x11FF, 0x00},
                        Case{Bench::kXL36, 708, 0x6E00, 0xFDFF, 0xFFE0, 0xFFFF, 0xA5}}) {
    SCOPED_TRACE(c.code);
    Select(c.bench);
    EXPECT_EQ(GetMicrocomputer(), c.code);
    EXPECT_EQ(GetCycleTime(), 125u);
    EXPECT_EQ(GetIoRegion().start, 0u);
    EXPECT_EQ(GetIoRegion().end, 0x4Fu);
    EXPECT_EQ(GetRamRegion().start, 0x50u);
    EXPECT_EQ(GetRamRegion().end, 0x44Fu);
    EXPECT_EQ(GetRomRegion().start, c.romStart);
    EXPECT_EQ(GetRomRegion().end, c.romEnd);
    EXPECT_EQ(GetEepromRegion().start, c.eepromStart);
    EXPECT_EQ(GetEepromRegion().end, c.eepromEnd);
    // The reset vector lies in ROM on the MC68HC08AB32, but in the EEPROM region $FFE0-$FFFF on
    // the MC68HC708XL36.
    machine_->Place(0xFFFE, {0x90, 0x00});
    SetStackBottomAutomatic(0);
    SetStackBottom(0x0300);
    // With port A still an input this fills only the latch. Setting DDRA after the reset shows
    // what became of it: cleared on the MC68HC08AB32, still $A5 on the MC68HC708XL36.
    WriteByte(0x00, 0xA5);
    ResetSimulation();
    if (c.code == 8) {
      Hc08ResetDerivative(kMc68hc08ab32);
    } else {
      Hc08ResetDerivative(kMc68hc708xl36);
    }
    EXPECT_EQ(GetRegCCR(), 0x68);
    EXPECT_EQ(GetRegSP(), 0xFFu);
    EXPECT_EQ(GetRegPC(), 0x9000u);
    // A bottom set by hand survives the reset, although SP returns to $FF.
    EXPECT_EQ(GetStackBottom(), 0x0300u);
    WriteByte(0x04, 0xFF);
    EXPECT_EQ(ReadIO(0x00), c.ddraDrivesAfterReset);
    SetStackBottomAutomatic(1);
  }
}

}  // namespace
