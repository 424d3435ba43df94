/*
 * Checks the port registers of several derivatives through the fixture: a test selects a part,
 * writes registers, and compares the stored byte, the output latch and the redraw hints. The data
 * register holds pin levels while the latch keeps the last value written, so a pin shows its latch
 * bit only where the direction bit is 1. Other tests cover refused direction bits, key wake-up
 * flags and registers with special read or write masks. Hints pile up in io.hints, so tests clear
 * it before the write they measure.
 */
#include <gtest/gtest.h>

#include "cpu12/cpu12_ports.h"
#include "cpu12/cpu12_reset.h"
#include "engine/interrupts.h"
#include "engine/pin_interrupts.h"
#include "engine/settings.h"
#include "output/document_registry.h"
#include "tests/cpu12/support/derivative_fixture.h"

namespace {

using Hints = std::vector<std::uint32_t>;

class PortsTest : public cpu12test::DerivativeTest {};

TEST_F(PortsTest, DataWriteDrivesOnlyOutputPins) {
  Select(kMc68hc812a4);
  PokeByte(0x0000, 0x50);  // levels that devices drive
  ASSERT_EQ(Write(0x0002, 0x0F), 1u);
  io.hints.clear();
  ASSERT_EQ(Write(0x0000, 0xAA), 1u);
  // Low nibble from the latch, high nibble from the devices: (0xAA & 0x0F) | (0x50 & 0xF0) = 0x5A.
  // The latch still holds all of 0xAA.
  EXPECT_EQ(ReadIO(0x0000), 0x5A);
  EXPECT_EQ(GetCpu12PortLatch(kCpu12PortA), 0xAA);
  EXPECT_EQ(io.hints, Hints{0x0000});
  ASSERT_EQ(Write(0x0000, 0xAA), 1u);  // same pins: no redraw
  EXPECT_EQ(io.hints, Hints{0x0000});
}

TEST_F(PortsTest, DirectionWriteShowsTheLatch) {
  Select(kMc68hc912b32);
  // With every pin an input this write reaches only the latch, so the pins stay 0x00 and no hint
  // is sent until the direction changes.
  ASSERT_EQ(Write(0x0001, 0x55), 1u);
  EXPECT_EQ(ReadIO(0x0001), 0x00);
  EXPECT_TRUE(io.hints.empty());
  ASSERT_EQ(Write(0x0003, 0xFF), 1u);
  EXPECT_EQ(ReadIO(0x0001), 0x55);
  EXPECT_EQ(io.hints, (Hints{0x0001, 0x0001}));  // the re-applied data write, then the DDR
  io.hints.clear();
  ASSERT_EQ(Write(0x0003, 0xFF), 1u);  // nothing changed: still one notification
  EXPECT_EQ(io.hints, Hints{0x0001});
}

TEST_F(PortsTest, AfterResetAnOutputShowsZero) {
  Select(kMc9s12dp512);
  ASSERT_EQ(Write(0x0240, 0xFF), 1u);  // PTT while DDRT = 0
  // The reset must clear the latch as well as the registers. If the earlier 0xFF survived in it,
  // turning the pins into outputs below would show 0xFF instead of 0x00.
  Cpu12Reset();
  ASSERT_EQ(Write(0x0242, 0xFF), 1u);
  EXPECT_EQ(ReadIO(0x0240), 0x00);
  PokeByte(0x0240, 0xF0);
  ASSERT_EQ(Write(0x0242, 0x00), 1u);
  EXPECT_EQ(ReadIO(0x0240), 0xF0);  // inputs keep the device levels
}

TEST_F(PortsTest, DirectionRefusals) {
  struct Case {
    std::uint32_t code, address;
    std::uint8_t value;
    const char* message;
  };
  const Case cases[] = {
      {kMc68hc812a4, 0x0009, 0x03, "MC68HC12 PORTE bits 1,0 are inputs"},
      {kMc9s12c32, 0x0009, 0x01, "MC68HC12 PORTE bits 1,0 are inputs"},
      {kMc68hc812a4, 0x0032, 0x80, "MC68HC812 PORTF bit7 doesn't exist"},
      {kMc68hc812a4, 0x0033, 0x40, "MC68HC812 PORTG bits 7,6 don't exist"},
      {kMc68hc912b32, 0x00FF, 0xFF, "MC68HC912 PORT DLC bit7 doesn't exist"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Select(c.code);
    // Seeds a value that differs from each refused one, so finding 0x04 afterwards proves that a
    // refused write leaves the whole register alone, not just the offending bit.
    WriteIO(c.address, 0x04);
    io.hints.clear();
    EXPECT_EQ(Write(c.address, c.value), 0u);
    EXPECT_EQ(GetSimError(), c.message);
    EXPECT_EQ(ReadIO(c.address), 0x04);
    EXPECT_TRUE(io.hints.empty());
  }
  Select(kMc68hc812a4);
  // The same register accepts 0xFC, since bits 1 and 0 are clear; the refusal depends on the bits
  // written, not on the address.
  EXPECT_EQ(Write(0x0009, 0xFC), 1u);
  EXPECT_EQ(ReadIO(0x0009), 0xFC);
  EXPECT_EQ(HasSimError(), 0u);
}

TEST_F(PortsTest, LatchAndDirectionMasks) {
  struct Case {
    std::uint32_t code;
    std::uint32_t data, ddr;
    std::uint32_t latch;
    // The latch and direction masks are independent. On the C32's port J the latch keeps 0xFF but
    // the direction register keeps 0xC0, so the pins end at 0xFF & 0xC0 = 0xC0.
    std::uint8_t latchAfterFF, ddrAfterFF, pinsAfter;
  };
  const Case cases[] = {
      {kMc68hc812a4, 0x0031, 0x0033, kCpu12PortG, 0x3F, 0x3F, 0x3F},
      {kMc68hc812a4, 0x0030, 0x0032, kCpu12PortF, 0x7F, 0x7F, 0x7F},
      {kMc9s12c32, 0x0268, 0x026A, kCpu12PortJ, 0xFF, 0xC0, 0xC0},
      {kMc9s12dp512, 0x0268, 0x026A, kCpu12PortJ, 0xFF, 0xC3, 0xC3},
      {kMc9s12c32, 0x0250, 0x0252, kCpu12PortM, 0x3F, 0x3F, 0x3F},
      {kMc9s12dp512, 0x0250, 0x0252, kCpu12PortM, 0xFF, 0xFF, 0xFF},
      {kMc68hc912d60, 0x0028, 0x002A, kCpu12PortG, 0xFF, 0xFF, 0xFF},
      {kMc9s12dp512, 0x0032, 0x0033, kCpu12PortK, 0xFF, 0xFF, 0xFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << " $" << std::hex << c.data);
    Select(c.code);
    ASSERT_EQ(Write(c.data, 0xFF), 1u);
    EXPECT_EQ(GetCpu12PortLatch(c.latch), c.latchAfterFF);
    // DDR written all ones when allowed; the refused bit cases are tested above.
    const std::uint8_t ddrValue = c.code == kMc68hc812a4 ? c.ddrAfterFF : 0xFF;
    // The MC68HC812A4 rejects a write with absent direction bits, so it gets just the allowed
    // ones; the other parts accept 0xFF and drop the bits they lack.
    ASSERT_EQ(Write(c.ddr, ddrValue), 1u);
    EXPECT_EQ(ReadIO(c.ddr), c.ddrAfterFF);
    EXPECT_EQ(ReadIO(c.data), c.pinsAfter);
  }
}

// The C32's port M has six pins: even a direction bit set by a device view cannot drive 7-6.
TEST_F(PortsTest, Mc9s12c32PortMTakesSixBits) {
  Select(kMc9s12c32);
  // WriteIO is used because Write would trim the direction register to 0x3F, as the table above
  // shows, and the data mask would then not be tested by itself.
  WriteIO(0x0252, 0xFF);
  ASSERT_EQ(Write(0x0250, 0xFF), 1u);
  EXPECT_EQ(ReadIO(0x0250), 0x3F);
}

TEST_F(PortsTest, KeyWakeupFlagsClearByWritingOne) {
  struct Case {
    std::uint32_t code, port, enables, flags;
    // Index into keyWakeupRequest. The same index serves different ports on different parts: 1 is
    // port $0024 on the MC68HC812A4 and $0260 on the MC9S12DP512.
    std::uint32_t group;
    std::uint8_t mask;
  };
  const Case cases[] = {
      {kMc68hc812a4, 0x0005, 0x0020, 0x0021, 0, 0x81},
      {kMc68hc812a4, 0x0024, 0x0026, 0x0027, 1, 0x81},
      {kMc68hc812a4, 0x0028, 0x002A, 0x002B, 2, 0x81},
      {kMc9s12dp512, 0x0258, 0x025E, 0x025F, 3, 0x81},
      {kMc9s12dp512, 0x0260, 0x0266, 0x0267, 1, 0x81},
      {kMc9s12dp512, 0x0268, 0x026E, 0x026F, 2, 0x81},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << " $" << std::hex << c.port);
    Select(c.code);
    ASSERT_EQ(Write(c.enables, 0xFF), 1u);
    PokeByte(c.port, 0xFF);
    for (std::uint8_t pin : {0x01, 0x02, 0x80}) {
      // The new level is stored before the change is reported, one pin at a time, so each call
      // describes a single falling edge. Pins 0, 1 and 7 together give flags 0x83.
      PokeByte(c.port, static_cast<std::uint8_t>(ReadIO(c.port) & ~pin));
      InputPinChanged(c.port, ReadIO(c.port), pin);
    }
    ASSERT_EQ(ReadIO(c.flags), 0x83);
    ASSERT_EQ(Write(c.flags, 0x00), 1u);
    EXPECT_EQ(ReadIO(c.flags), 0x83);
    // Ones clear and zeros keep: 0x83 & ~0x81 = 0x02. Requests are held per pin, so pin 1 must
    // stay pending while those of pins 0 and 7 go.
    ASSERT_EQ(Write(c.flags, c.mask), 1u);
    EXPECT_EQ(ReadIO(c.flags), 0x02);
    const auto& requests = Engine().interrupts.keyWakeupRequest[c.group];
    EXPECT_EQ(requests[0], 0u);
    EXPECT_EQ(requests[7], 0u);
    EXPECT_EQ(requests[1], 1u);
    EXPECT_EQ(IsInterruptPending(), 1u);
    ASSERT_EQ(Write(c.flags, 0xFF), 1u);
    EXPECT_EQ(IsInterruptPending(), 0u);
  }
}

TEST_F(PortsTest, SmallReadHandlers) {
  Select(kMc9s12c32);
  PokeByte(0x0240, 0x5A);
  EXPECT_EQ(Read(0x0241), 0x5A);  // PTIT shows the PTT pins
  EXPECT_EQ(Write(0x0241, 0xFF), 1u);
  EXPECT_EQ(ReadIO(0x0241), 0x00);  // writes are ignored
  EXPECT_EQ(ReadIO(0x0240), 0x5A);

  Select(kMc68hc812a4);
  PokeByte(0x0017, 0x77);
  EXPECT_EQ(Read(0x0017), 0x00);  // COPRST
  PokeByte(0x0008, 0xFF);
  EXPECT_EQ(Read(0x0008), 0xFF);

  Select(kMc68hc912d60);
  PokeByte(0x0008, 0xFF);
  // On this part the two low bits read as 0 even with the pins high (0xFF & 0xFC), whereas the
  // MC68HC812A4 above returns all eight.
  EXPECT_EQ(Read(0x0008), 0xFC);
}

TEST_F(PortsTest, Dp512PortJControlKeepsItsFourBits) {
  Select(kMc9s12dp512);
  // Four neighbouring control registers share the mask 0xC3, and none of them changes a pin here,
  // so no hint may follow. The C32 keeps all eight bits at $026C.
  for (std::uint32_t address = 0x026B; address <= 0x026E; ++address) {
    EXPECT_EQ(Write(address, 0xFF), 1u);
    EXPECT_EQ(ReadIO(address), 0xC3) << std::hex << address;
  }
  EXPECT_TRUE(io.hints.empty());
  Select(kMc9s12c32);
  EXPECT_EQ(Write(0x026C, 0xFF), 1u);
  EXPECT_EQ(ReadIO(0x026C), 0xFF);
}

TEST_F(PortsTest, WithoutAnIODocumentTheWriteStillStores) {
  Select(kMc68hc812a4);
  UnregisterIODoc(nullptr);
  ASSERT_EQ(Write(0x0002, 0xFF), 1u);
  ASSERT_EQ(Write(0x0000, 0x3C), 1u);
  EXPECT_EQ(ReadIO(0x0000), 0x3C);
  EXPECT_TRUE(io.hints.empty());
}

// The hint a port write sends is the data register's address, on every port member.
TEST_F(PortsTest, ReportPortChangeCarriesThePortAddress) {
  struct Case {
    std::uint32_t code, data, ddr;
  };
  const Case cases[] = {
      {kMc68hc812a4, 0x0004, 0x0006},  {kMc68hc812a4, 0x0005, 0x0007},
      {kMc68hc812a4, 0x0024, 0x0025},  {kMc68hc812a4, 0x0028, 0x0029},
      {kMc68hc912b32, 0x0056, 0x0057}, {kMc68hc912b32, 0x00FE, 0x00FF},
      {kMc68hc912d60, 0x0029, 0x002B}, {kMc68hc912d60, 0x00AE, 0x00AF},
      {kMc9s12c32, 0x0258, 0x025A},    {kMc9s12dp512, 0x0260, 0x0262},
      {kMc9s12dp512, 0x0240, 0x0242},  {kMc9s12dp512, 0x0008, 0x0009},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << " $" << std::hex << c.data);
    Select(c.code);
    // Direction comes first so that the data write really changes a pin. Its own hint is then
    // cleared, leaving exactly one to check. Bit 2 is used because it can be an output on each
    // port listed.
    ASSERT_EQ(Write(c.ddr, 0x04), 1u);
    io.hints.clear();
    ASSERT_EQ(Write(c.data, 0x04), 1u);
    EXPECT_EQ(io.hints, Hints{c.data});
    EXPECT_EQ(ReadIO(c.data), 0x04);
  }
}

}  // namespace
