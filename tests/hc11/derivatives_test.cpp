// The eight 6811 set-ups: memory regions, code and E period, the addresses their register map
// installs (the default pair elsewhere, in both option states), and the reset state.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/atd.h"
#include "engine/derivative_record.h"
#include "engine/registers.h"
#include "engine/sci.h"
#include "engine/settings.h"
#include "hc11/hc11_reset.h"
#include "hc11/hc11_state.h"
#include "tests/hc11/support/register_fixture.h"

namespace {

using hc11test::RegisterTest;

// Which region resolves an address, by the write log's words and a refused write's text.
std::string RegionOf(std::uint32_t address) {
  // The first match wins, so the order settles overlaps: on set-up 511 both the EEPROM and the
  // external RAM hold $B700, and asking for the EEPROM first gives "eeprom".
  const MemoryRegion io = GetIoRegion();
  if (io.Contains(address)) return "io";
  if (GetRomRegion().Contains(address)) return "rom";
  if (GetRamRegion().Contains(address)) return "ram";
  if (GetEepromRegion().Contains(address)) return "eeprom";
  if (GetExtRamRegion().Contains(address)) return "ext";
  return "none";
}

// An address and the word RegionOf must give for it. Most useful in pairs at a boundary, such as
// $103F "io" and $1040 "none".
struct Probe {
  std::uint32_t address;
  const char* region;
};

// One derivative: the code that selects it, the document name its record must carry, its probes,
// and how many of the 64 addresses starting at block have handlers of their own.
struct SetupCase {
  std::uint32_t code;
  const char* name;
  std::vector<Probe> probes;
  std::uint32_t installed;  // addresses of the register map
  std::uint32_t block;
};

// For 711, 49 of the 64 register addresses have handlers and the other 15 keep the default pair.
// Where block is $0000 the registers take the bottom of memory and RAM answers from $0040 up.
const SetupCase kSetups[] = {
    {711, "MC68HC711E9",
     {{0x0000, "ram"}, {0x01FF, "ram"}, {0x0200, "none"}, {0x1000, "io"}, {0x103F, "io"},
      {0x1040, "none"}, {0xB600, "eeprom"}, {0xB7FF, "eeprom"}, {0xD000, "rom"}, {0xCFFF, "none"}},
     49, 0x1000},
    {511, "MC68HC711E9 Axiom",
     {{0x0200, "ext"}, {0xB700, "eeprom"}, {0xCFFF, "ext"}, {0x1000, "io"}, {0xD000, "rom"}},
     44, 0x1000},
    {811, "MC68HC811E2",
     {{0x00FF, "ram"}, {0x0100, "none"}, {0xF7FF, "none"}, {0xF800, "rom"}, {0xB600, "eeprom"}},
     49, 0x1000},
    {11, "MC68HC11A1/EVB",
     {{0x6000, "ext"}, {0x7FFF, "ext"}, {0x00FF, "ram"}, {0xC000, "rom"}, {0xB600, "eeprom"}},
     49, 0x1000},
    {611, "MC68HC711D3",
     {{0x0000, "io"}, {0x003F, "io"}, {0x0040, "ram"}, {0x00FF, "ram"}, {0x0100, "none"},
      {0xB600, "none"}, {0xF000, "rom"}},
     43, 0x0000},
    {411, "MC68HC711D3/Pelm-372",
     {{0x0000, "io"}, {0x0040, "ram"}, {0x0100, "ext"}, {0x7FFF, "ext"}, {0x8000, "rom"}},
     38, 0x0000},
    {311, "MC68HC711E0/Pelm-372",
     {{0x01FF, "ram"}, {0x1000, "io"}, {0xB600, "rom"}, {0x8000, "rom"}, {0x2000, "none"}},
     44, 0x1000},
    {211, "MC68HC11E0CFN2",
     {{0x0000, "io"}, {0x0040, "ram"}, {0x01FF, "ram"}, {0x0200, "ext"}, {0xB600, "rom"},
      {0x8000, "rom"}},
     44, 0x0000},
};

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class Hc11DerivativeTest : public RegisterTest {};

TEST_F(Hc11DerivativeTest, RegionsCodeAndPeriod) {
  for (const SetupCase& c : kSetups) {
    SCOPED_TRACE(c.name);
    Select(c.code);
    EXPECT_EQ(GetMicrocomputer(), c.code);
    EXPECT_EQ(GetCpuFamily(), 11u);
    EXPECT_EQ(GetBaseCycleTime(), 500u);
    EXPECT_STREQ(FindDerivativeOfFamily(c.code, kFamily6811)->documentName, c.name);
    for (const Probe& p : c.probes) EXPECT_EQ(RegionOf(p.address), p.region) << std::hex << p.address;
  }
}

TEST_F(Hc11DerivativeTest, RegisterMapsInstallTheirAddressesAndTheDefaultPairElsewhere) {
  // The default pair depends on the halt option, so each set-up is selected again in both states;
  // the installed count must not change with it.
  for (const std::uint32_t halt : {0u, 1u}) {
    for (const SetupCase& c : kSetups) {
      SCOPED_TRACE(std::string(c.name) + (halt ? " halting" : ""));
      Select(c.code, halt);
      const IoHandlerPair plain = halt ? IoHandlerPair{ReadUnimplementedIo, WriteUnimplementedIo}
                                       : IoHandlerPair{ReadIO, WriteIO};
      std::uint32_t installed = 0;
      for (std::uint32_t offset = 0; offset < 0x40; ++offset) {
        const IoHandlerPair pair = GetIoHandler(c.block + offset);
        // An address counts as default only when both handlers are the plain ones, so a register
        // with just a special read or a special write is counted as installed.
        const bool isDefault = pair.Read == plain.Read && pair.Write == plain.Write;
        if (!isDefault) ++installed;
      }
      EXPECT_EQ(installed, c.installed);
      // SPI, COPRST, PPROG, HPRIO, INIT, TEST1 and CONFIG keep the default pair.
      for (const std::uint32_t offset : {0x01u, 0x06u, 0x28u, 0x29u, 0x2Au, 0x35u, 0x3Au, 0x3Fu}) {
        const IoHandlerPair pair = GetIoHandler(c.block + offset);
        EXPECT_TRUE(pair.Read == plain.Read && pair.Write == plain.Write) << offset;
      }
    }
  }
}

TEST_F(Hc11DerivativeTest, ResetState) {
  // With the automatic stack bottom, reset puts it at $FF; without it, the $1234 set below has to
  // survive.
  for (const std::uint32_t automatic : {1u, 0u}) {
    Select(711);
    SetStackBottomAutomatic(automatic);
    SetStackBottom(0x1234);
    // The reset vector is stored high byte first: $D0 and $10 make PC $D010.
    StoreRom(0xFFFE, 0xD0);
    StoreRom(0xFFFF, 0x10);
    // From here on, registers, prescaler, bit time, resolution and latches get values that differ
    // from their reset values, so a field that reset forgets shows up.
    SetRegisterFile({});
    SetRegA(1);
    SetRegX(2);
    SetRegSP(3);
    SetTimerPrescaler(3);
    SetSciBitCycles(208);
    SetAtdResolution(10);
    Hc11().portLatch = {1, 2, 3};
    Hc11().stafSeen = true;
    Hc11().counterLatch = 7;
    // The second pass resets a chip that is already reset and must end in the same state.
    for (int time = 0; time < 2; ++time) {
      Hc11Reset();
      // $50 is X ($40) and I ($10): both interrupt masks are set.
      EXPECT_EQ(GetRegCCR(), 0x50);
      EXPECT_EQ(GetRegA(), 0);
      EXPECT_EQ(GetRegB(), 0);
      EXPECT_EQ(GetRegX(), 0u);
      EXPECT_EQ(GetRegY(), 0u);
      EXPECT_EQ(GetRegSP(), 0u);
      EXPECT_EQ(GetRegPC(), 0xD010u);
      EXPECT_EQ(GetStackBottom(), automatic ? 0xFFu : 0x1234u);
      EXPECT_EQ(Hc11().portLatch.portA, 0);
      EXPECT_EQ(Hc11().portLatch.portC, 0);
      EXPECT_EQ(Hc11().portLatch.portD, 0);
      EXPECT_EQ(GetTimerPrescaler(), 0u);
      EXPECT_EQ(GetSciBitCycles(), 64u);
      EXPECT_EQ(Engine().atd.resultBits, 8u);
      // The strobe mark and the counter latch survive.
      EXPECT_TRUE(Hc11().stafSeen);
      EXPECT_EQ(Hc11().counterLatch, 7u);
    }
  }
}

TEST_F(Hc11DerivativeTest, SelectingLeavesPcAtTheErasedVector) {
  for (const SetupCase& c : kSetups) {
    Select(c.code);
    // Select leaves the vector bytes erased, $FF and $FF, so PC reads $FFFF until a test stores a
    // vector and resets.
    EXPECT_EQ(GetRegPC(), 0xFFFFu) << c.code;
    EXPECT_EQ(GetRegCCR(), 0x50);
  }
}

// A DDRC write after a reset re-applies 0, not the PORTC value written before the reset.
TEST_F(Hc11DerivativeTest, ResetForgetsTheRememberedPortValues) {
  Select(711);
  WriteByte(0x1003, 0x5A);
  Hc11Reset();
  // Making all of port C outputs drives the remembered value onto the pins; had reset kept it, the
  // read below would give $5A.
  WriteByte(0x1007, 0xFF);
  EXPECT_EQ(ReadIO(0x1003), 0x00);
}

// The strobe mark and the counter latch are the chip's, not the derivative's.
TEST_F(Hc11DerivativeTest, StrobeMarkAndCounterLatchSurviveADerivativeChange) {
  Select(711);
  Hc11().stafSeen = true;
  Hc11().counterLatch = 0x12;
  // Changes the derivative on top of the 711 state, after both fields were set, so they hold their
  // values only if the set-up leaves them alone.
  Hc11SetupDerivative(611);
  EXPECT_TRUE(Hc11().stafSeen);
  EXPECT_EQ(Hc11().counterLatch, 0x12u);
}

// The Axiom's EEPROM covers the external RAM at $B600-$B7FF: a write there is refused.
TEST_F(Hc11DerivativeTest, AxiomEepromOverExternalRam) {
  Select(511);
  EXPECT_EQ(WriteByte(0xB700, 0x12), 0u);
  EXPECT_EQ(GetSimError(), "2Write to EEPROM address 0xB700.\n");
  ClearSimError();
  // $B800 is the first address after the EEPROM, so the external RAM takes the write.
  EXPECT_EQ(WriteByte(0xB800, 0x12), 1u);
}

}  // namespace
