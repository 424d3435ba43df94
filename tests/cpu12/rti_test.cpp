/*
 * Checks the real-time interrupt on both CPU12 families, from the rate registers to the interrupt
 * request. A rate write selects a period in cycles, Cpu12AddCycles lets that time pass, and the
 * flag then sets; a request joins it only if the enable bit is set. The remaining tests cover
 * acknowledging the flag, unmodelled control bits, and periods that follow the bus clock.
 */
#include <gtest/gtest.h>

#include "cpu12/cpu12_rti.h"
#include "engine/interrupts.h"
#include "engine/registers.h"
#include "engine/settings.h"
#include "engine/time_base.h"
#include "engine/timer_channels.h"
#include "tests/cpu12/support/derivative_fixture.h"

namespace {

class RtiRegistersTest : public cpu12test::DerivativeTest {
 protected:
  // Read apart from the flag register, because the flag can be set while no interrupt is
  // requested.
  static std::uint32_t Request() { return Engine().interrupts.rtiRequest; }
};

TEST(RtiPeriods, FromTheRegisterValues) {
  struct Case {
    std::uint8_t value;
    std::uint32_t hc12, s12;
  };
  // HC12 uses bits 2-0 as rate r: 0 is off, otherwise 4096 << (r - 1), so 7 gives 262144. S12 uses
  // bits 6-4 as code c and bits 3-0 as modulus m: (m + 1) * (512 << (c - 1)), off when c is 0.
  // Thus 0x1F gives 16 * 512 = 8192.
  const Case cases[] = {
      {0x00, 0, 0},    {0x01, 4096, 0},      {0x07, 262144, 0}, {0x81, 4096, 0},
      {0x10, 0, 512},  {0x1F, 262144, 8192}, {0x70, 0, 32768},  {0x7F, 262144, 524288},
      {0x20, 0, 1024}, {0x0F, 262144, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RtiPeriodHc12(c.value), c.hc12) << int{c.value};
    EXPECT_EQ(RtiPeriodS12(c.value), c.s12) << int{c.value};
  }
}

TEST_F(RtiRegistersTest, Hc12InterruptEvery4096CyclesWithRtie) {
  Select(kMc68hc812a4);
  ASSERT_EQ(Write(0x0014, 0x81), 1u);
  // Stopping one cycle short pins down the exact boundary: the flag must appear on cycle 4096, not
  // before.
  Cpu12AddCycles(4095);
  EXPECT_EQ(ReadIO(0x0015), 0x00);
  Cpu12AddCycles(1);
  EXPECT_EQ(ReadIO(0x0015), 0x80);
  EXPECT_EQ(Request(), 1u);
  EXPECT_EQ(Engine().interrupts.rtiVector, 0xFFF0u);
  ASSERT_EQ(Write(0x0015, 0x80), 1u);
  EXPECT_EQ(ReadIO(0x0015), 0x00);
  EXPECT_EQ(Request(), 0u);
  EXPECT_EQ(IsInterruptPending(), 0u);
  Cpu12AddCycles(4096);
  EXPECT_EQ(Request(), 1u);
}

TEST_F(RtiRegistersTest, Hc12FlagWithoutRequestWhenRtieIsClear) {
  Select(kMc68hc912b32);
  ASSERT_EQ(Write(0x0014, 0x01), 1u);
  Cpu12AddCycles(4096);
  EXPECT_EQ(ReadIO(0x0015), 0x80);
  EXPECT_EQ(Request(), 0u);
  ASSERT_EQ(Write(0x0015, 0x7F), 1u);  // only RTIF exists
  EXPECT_EQ(ReadIO(0x0015), 0x80);
}

TEST_F(RtiRegistersTest, Hc12UnmodelledBitsReportButTheRtiRuns) {
  struct Case {
    std::uint8_t value;
    const char* message;
  };
  const Case cases[] = {
      {0xC1, "MC68HC12 RSWAI not implemented"},
      {0xE1, "MC68HC12 RSWAI not implemented"},
      {0xA1, "MC68HC12 RSBCK not implemented"},
      {0x89, "MC68HC12 RTBYP not implemented"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int{c.value});
    Select(kMc68hc912d60);
    EXPECT_EQ(Write(0x0014, c.value), 0u);
    EXPECT_EQ(GetSimError(), c.message);
    EXPECT_EQ(ReadIO(0x0014), c.value);
    EXPECT_EQ(IsRtiEnabled(), 1u);
    EXPECT_EQ(GetRtiPeriodCycles(), 4096u);
  }
}

TEST_F(RtiRegistersTest, S12PeriodsAndTheClockFlags) {
  Select(kMc9s12dp512);
  EXPECT_EQ(ReadIO(0x0037), 0x1C);  // after the reset
  ASSERT_EQ(Write(0x0038, 0x80), 1u);
  ASSERT_EQ(Write(0x003B, 0x90), 1u);  // bit 7 is not kept: code 1, modulus 0
  EXPECT_EQ(ReadIO(0x003B), 0x10);
  EXPECT_EQ(GetRtiPeriodCycles(), 512u);
  Cpu12AddCycles(512);
  EXPECT_EQ(ReadIO(0x0037), 0x9C);
  EXPECT_EQ(Request(), 1u);
  ASSERT_EQ(Write(0x0037, 0x80), 1u);
  EXPECT_EQ(ReadIO(0x0037), 0x0C);  // LOCK and TRACK stay set, LOCKIF is gone
  EXPECT_EQ(Request(), 0u);
  ASSERT_EQ(Write(0x003B, 0x7F), 1u);
  EXPECT_EQ(GetRtiPeriodCycles(), 524288u);
}

TEST_F(RtiRegistersTest, CrgflgWriteRules) {
  struct Case {
    std::uint8_t before, written, after;
  };
  // The result is (before & ~written & 0xC0) | 0x0C: bits 7 and 6 clear by writing one, bits 3 and
  // 2 always read as set, and the rest drop out. For 0xFF with 0x80 written that is 0x4C.
  const Case cases[] = {
      {0xFF, 0x00, 0xCC}, {0xFF, 0x80, 0x4C}, {0xFF, 0x40, 0x8C},
      {0x00, 0x00, 0x0C}, {0xC0, 0xC0, 0x0C},
  };
  Select(kMc9s12c32);
  for (const Case& c : cases) {
    WriteIO(0x0037, c.before);
    ASSERT_EQ(Write(0x0037, c.written), 1u);
    EXPECT_EQ(ReadIO(0x0037), c.after) << int{c.before} << " " << int{c.written};
  }
}

TEST_F(RtiRegistersTest, CrgintRefusesUnmodelledInterrupts) {
  struct Case {
    std::uint8_t value;
    std::uint32_t accepted;
    std::uint8_t stored;
    const char* message;
  };
  // The stored value is the written one & 0x92, even when the write is reported as refused. 0x6D
  // has none of those bits, so it is accepted and stores 0x00.
  const Case cases[] = {
      {0x80, 1, 0x80, ""},
      {0xFF, 0, 0x92, "9S12 LOCKIE not implemented"},
      {0x82, 0, 0x82, "9S12 SCMIE not implemented"},
      {0x6D, 1, 0x00, ""},
  };
  for (const Case& c : cases) {
    Select(kMc9s12c32);
    EXPECT_EQ(Write(0x0038, c.value), c.accepted) << int{c.value};
    EXPECT_EQ(ReadIO(0x0038), c.stored) << int{c.value};
    EXPECT_EQ(GetSimError(), c.message);
  }
}

TEST_F(RtiRegistersTest, ZeroRateWithdrawsAPendingRequestOnBothFamilies) {
  struct Case {
    std::uint32_t code, enable, rtictl;
    std::uint8_t enableValue, rate;
  };
  const Case cases[] = {{kMc68hc812a4, 0x0014, 0x0014, 0x80, 0x81},
                        {kMc9s12dp512, 0x0038, 0x003B, 0x80, 0x10}};
  for (const Case& c : cases) {
    Select(c.code);
    ASSERT_EQ(Write(c.enable, c.enableValue), 1u);
    // On the HC12 this overwrites the enable register just written, so its rate value 0x81 must
    // carry the enable bit again.
    ASSERT_EQ(Write(c.rtictl, c.rate), 1u);
    Cpu12AddCycles(GetRtiPeriodCycles());
    ASSERT_EQ(Request(), 1u) << c.code;
    // On the S12 the enable bit lives in another register and stays set, so the zero rate alone
    // has to withdraw the request there.
    ASSERT_EQ(Write(c.rtictl, 0x00), 1u);
    EXPECT_EQ(Request(), 0u) << c.code;
    EXPECT_EQ(IsRtiEnabled(), 0u);
    EXPECT_EQ(IsInterruptPending(), 0u);
  }
}

// A bus clock change keeps the RTI's length in time: the period in cycles follows it, whether
// the RTI was set up before or after the change.
TEST_F(RtiRegistersTest, S12PeriodFollowsTheBusClock) {
  Select(kMc9s12dp512);
  ASSERT_EQ(Write(0x003B, 0x10), 1u);  // 512 cycles of 125 ns = 64 us
  SetCycleTime(42);                    // whole cycles: 1523.8 is truncated
  EXPECT_EQ(GetRtiPeriodCycles(), 1523u);
  ASSERT_EQ(Write(0x003B, 0x11), 1u);  // 1024 base cycles
  EXPECT_EQ(GetRtiPeriodCycles(), 3047u);
  SetCycleTime(125);
  // Must be worked out again from the 1024 base cycles. Rescaling the truncated 3047 would give
  // 3047 * 42 / 125 = 1023.
  EXPECT_EQ(GetRtiPeriodCycles(), 1024u);
}

}  // namespace
