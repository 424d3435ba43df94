/*
 * Checks the engine's register accessors and a few plain engine values by setting one through its
 * setter and reading it back. The tests share a single global engine state, which the fixture
 * resets first, so each test builds its own starting point. The cases pin down which setters cut a
 * value to size, how the paired registers split into bytes, and when the interrupt flag is worked
 * out. The cycle time tests also follow the effect on a timer period that is already set up.
 */
#include "engine/registers.h"

#include <gtest/gtest.h>

#include "engine/engine_state.h"
#include "engine/memory.h"
#include "engine/settings.h"
#include "engine/timer_channels.h"

namespace {

class RegistersTest : public ::testing::Test {
 protected:
  // The registers live outside the fixture object, so a new fixture alone would not clear what the
  // test before it wrote.
  void SetUp() override { ResetEngineState(); }
};

TEST_F(RegistersTest, EverythingStartsAtZeroButStackBottomAutomatic) {
  EXPECT_EQ(GetRegA(), 0);
  EXPECT_EQ(GetRegB(), 0);
  EXPECT_EQ(GetRegH(), 0);
  EXPECT_EQ(GetRegX(), 0u);
  EXPECT_EQ(GetRegY(), 0u);
  EXPECT_EQ(GetRegPC(), 0u);
  EXPECT_EQ(GetRegSP(), 0u);
  EXPECT_EQ(GetRegCCR(), 0);
  EXPECT_EQ(GetRegIR(), 0u);
  EXPECT_EQ(GetRegEAR(), 0u);
  EXPECT_EQ(GetInterruptsEnabled(), 0u);
  EXPECT_EQ(GetCycleTime(), 0u);
  EXPECT_EQ(GetBaseCycleTime(), 0u);
  EXPECT_EQ(GetStackBottom(), 0u);
  EXPECT_EQ(GetStackBottomAutomatic(), 1u);
  EXPECT_EQ(GetTimerModulo(), 0u);
  EXPECT_EQ(GetFileFilterIndex(), 0u);
  EXPECT_EQ(GetLocationCounter(), 0u);
}

// PC, SP, X and Y take 32-bit arguments but keep the low 16 bits. 0x10000 reads back as 0, and 0u
// - 1, which is 0xFFFFFFFF, reads back as 0xFFFF, so stepping past either end wraps.
TEST_F(RegistersTest, SixteenBitRegistersWrap) {
  const struct {
    const char* name;
    void (*set)(std::uint32_t);
    std::uint32_t (*get)();
  } registers[] = {
      {"PC", SetRegPC, GetRegPC},
      {"SP", SetRegSP, GetRegSP},
      {"X", SetRegX, GetRegX},
      {"Y", SetRegY, GetRegY},
  };
  const struct {
    std::uint32_t value;
    std::uint32_t kept;
  } values[] = {
      {0xFFFFu + 1, 0x0000},
      {0u - 1, 0xFFFF},
      {0x12345, 0x2345},
      {0xBFFF, 0xBFFF},
  };
  for (const auto& reg : registers) {
    for (const auto& v : values) {
      reg.set(v.value);
      EXPECT_EQ(reg.get(), v.kept) << reg.name << " " << std::hex << v.value;
    }
  }
}

// Unlike PC or X these two are not masked: the 17-bit value 0x12345 has to come back whole from
// EAR.
TEST_F(RegistersTest, IrAndEarKeepTheWholeValue) {
  SetRegEAR(0x12345);
  EXPECT_EQ(GetRegEAR(), 0x12345u);
  SetRegIR(0x1834);
  EXPECT_EQ(GetRegIR(), 0x1834u);
}

// The value is cut to 16 bits before it is split: 0x12345 becomes 0x2345, so A gets 0x23 and B
// gets 0x45.
TEST_F(RegistersTest, DIsAColonB) {
  const struct {
    std::uint32_t value;
    std::uint8_t a;
    std::uint8_t b;
    std::uint32_t d;
  } cases[] = {
      {0x1234, 0x12, 0x34, 0x1234},
      {0x12345, 0x23, 0x45, 0x2345},
      {0xFFFF, 0xFF, 0xFF, 0xFFFF},
      {0x00FF, 0x00, 0xFF, 0x00FF},
  };
  for (const auto& c : cases) {
    SetRegD(c.value);
    EXPECT_EQ(GetRegA(), c.a);
    EXPECT_EQ(GetRegB(), c.b);
    EXPECT_EQ(GetRegD(), c.d);
  }
  // The other direction: D has to reflect separate writes to A and B.
  SetRegA(0xAB);
  SetRegB(0xCD);
  EXPECT_EQ(GetRegD(), 0xABCDu);
}

TEST_F(RegistersTest, HxIsHColonLowByteOfX) {
  SetRegHX(0x1234);
  EXPECT_EQ(GetRegH(), 0x12);
  EXPECT_EQ(GetRegX(), 0x0034u);
  // X holds all 16 bits here, but HX takes just its low byte: H = 0x56 and X = 0x1234 give 0x5634.
  // Writing HX, as above, clears the high byte of X.
  SetRegX(0x1234);
  SetRegH(0x56);
  EXPECT_EQ(GetRegHX(), 0x5634u);
  SetRegHX(0x1ABCD);
  EXPECT_EQ(GetRegH(), 0xAB);
  EXPECT_EQ(GetRegX(), 0x00CDu);
}

TEST_F(RegistersTest, InterruptsEnabledFollowsTheIBitOfTheSelectedFamily) {
  const struct {
    std::uint32_t code;
    std::uint8_t ccr;
    std::uint32_t enabled;
  } cases[] = {
      // 6811 and CPU12: S X H I N Z V C.
      {812, 0x10, 0},
      {812, 0x08, 1},
      {712, 0xEF, 1},
      {711, 0x10, 0},
      {11, 0x50, 0},
      {11, 0x00, 1},
      // 6805 and 6808: I is bit 3.
      {8, 0x10, 1},
      {8, 0x08, 0},
      {708, 0x68, 0},
      {705, 0xE8, 0},
      {5, 0xE0, 1},
      // No derivative selected yet: bit 3.
      {0, 0x08, 0},
      {0, 0x10, 1},
  };
  for (const auto& c : cases) {
    SetMicrocomputer(c.code);
    SetRegCCR(c.ccr);
    EXPECT_EQ(GetRegCCR(), c.ccr);
    EXPECT_EQ(GetInterruptsEnabled(), c.enabled)
        << "code " << c.code << " CCR 0x" << std::hex << int{c.ccr};
  }
}

// The same CCR value 0x08 means enabled for code 812 and disabled for code 8. Changing the
// derivative does not re-evaluate it; the flag turns from 1 to 0 at the next CCR write.
TEST_F(RegistersTest, InterruptsEnabledKeepsTheFamilyOfTheLastCcrWrite) {
  SetMicrocomputer(812);
  SetRegCCR(0x08);
  EXPECT_EQ(GetInterruptsEnabled(), 1u);
  SetMicrocomputer(8);  // no CCR write yet
  EXPECT_EQ(GetInterruptsEnabled(), 1u);
  SetRegCCR(0x08);
  EXPECT_EQ(GetInterruptsEnabled(), 0u);
}

TEST_F(RegistersTest, RegisterFileRoundTripsThroughTheSetters) {
  SetMicrocomputer(812);
  RegisterFile file;
  file.A = 1;
  file.B = 2;
  file.H = 3;
  file.X = 0x14567;
  file.Y = 0x5678;
  file.PC = 0xC000;
  file.SP = 0x10BFF;
  file.CCR = 0xC0;
  file.IR = 0x18;
  file.EAR = 0x12345;
  // Loading the whole file has to apply the same rules as the single setters: X and SP lose their
  // 17th bit, EAR keeps it, and CCR 0xC0, with bit 4 clear, leaves interrupts enabled for code
  // 812.
  SetRegisterFile(file);
  const RegisterFile back = GetRegisterFile();
  EXPECT_EQ(back.A, 1);
  EXPECT_EQ(back.B, 2);
  EXPECT_EQ(back.H, 3);
  EXPECT_EQ(back.X, 0x4567u);
  EXPECT_EQ(back.Y, 0x5678u);
  EXPECT_EQ(back.PC, 0xC000u);
  EXPECT_EQ(back.SP, 0x0BFFu);
  EXPECT_EQ(back.CCR, 0xC0);
  EXPECT_EQ(back.IR, 0x18u);
  EXPECT_EQ(back.EAR, 0x12345u);
  EXPECT_EQ(GetInterruptsEnabled(), 1u);
}

TEST_F(RegistersTest, BaseCycleTimeSetsBothPeriodsAndRefusesZero) {
  SetBaseCycleTime(500);
  EXPECT_EQ(GetBaseCycleTime(), 500u);
  EXPECT_EQ(GetCycleTime(), 500u);
  // Zero is ignored, and neither period changes.
  SetBaseCycleTime(0);
  EXPECT_EQ(GetBaseCycleTime(), 500u);
  EXPECT_EQ(GetCycleTime(), 500u);
}

TEST_F(RegistersTest, CycleTimeChangesOnlyTheCurrentPeriodAndRefusesZero) {
  SetBaseCycleTime(125);
  SetCycleTime(50);
  EXPECT_EQ(GetCycleTime(), 50u);
  EXPECT_EQ(GetBaseCycleTime(), 125u);
  SetCycleTime(0);
  EXPECT_EQ(GetCycleTime(), 50u);
}

TEST_F(RegistersTest, ANewCycleTimeKeepsTheRtiLengthInTime) {
  SetIORange(0x0000, 0x03FF);
  SetBaseCycleTime(125);
  SetupRti(1, 8192, 0x0014, 0x80, 0x0015, 0x80, 0xFFF0);
  // The period is kept in time, not in cycles: 8192 cycles x 125 = 1024000, and 1024000 / 50 =
  // 20480 cycles. The refused zero below must not rescale it again.
  SetCycleTime(50);
  EXPECT_EQ(GetRtiPeriodCycles(), 20480u);
  SetCycleTime(0);
  EXPECT_EQ(GetRtiPeriodCycles(), 20480u);
}

TEST_F(RegistersTest, SingleValuesAreStoredAsGiven) {
  const struct {
    const char* name;
    void (*set)(std::uint32_t);
    std::uint32_t (*get)();
  } values[] = {
      {"StackBottom", SetStackBottom, GetStackBottom},
      {"StackBottomAutomatic", SetStackBottomAutomatic, GetStackBottomAutomatic},
      {"TimerModulo", SetTimerModulo, GetTimerModulo},
      {"FileFilterIndex", SetFileFilterIndex, GetFileFilterIndex},
      {"LocationCounter", SetLocationCounter, GetLocationCounter},
  };
  for (const auto& v : values) {
    // 0x10000 is one past the 16-bit range, so a setter that masked like SetRegPC would give back
    // 0.
    v.set(0x10000);
    EXPECT_EQ(v.get(), 0x10000u) << v.name;
  }
}

}  // namespace
