#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "cpu12/cpu12_pll.h"
#include "cpu12/cpu12_reset.h"
#include "engine/atd.h"
#include "engine/bounce_pattern.h"
#include "engine/execution.h"
#include "engine/memory.h"
#include "engine/messages.h"
#include "engine/plant.h"
#include "engine/registers.h"
#include "engine/scope_slots.h"
#include "engine/settings.h"
#include "engine/time_base.h"
#include "engine/timer_channels.h"
#include "tests/cpu12/support/derivative_fixture.h"

namespace {

class PllTest : public cpu12test::DerivativeTest {
 protected:
  // SYNR and REFDV as a program sets them, then PLLCTL.
  static std::uint32_t WritePll(std::uint8_t synr, std::uint8_t refdv, std::uint8_t pllctl) {
    EXPECT_EQ(Write(kPllSynrRegister, synr), 1u);
    EXPECT_EQ(Write(kPllRefdvRegister, refdv), 1u);
    return Write(kPllControlRegister, pllctl);
  }
};

TEST(PllPeriods, RoundToTheNearestNanosecond) {
  struct Case {
    double oscillator;
    std::uint8_t synr, refdv;
    std::uint32_t period;
  };
  const Case cases[] = {
      {kOscillatorMC9S12C32, 0, 0, 125},   {kOscillatorMC9S12C32, 2, 0, 42},
      {kOscillatorMC9S12C32, 0, 15, 2000}, {kOscillatorMC9S12C32, 0, 16, 2125},
      {kOscillatorMC9S12C32, 4, 0, 25},    {kOscillatorMC9S12C32, 0, 255, 32000},
      {kOscillatorMC9S12DP512, 2, 1, 42},  {kOscillatorMC9S12DP512, 3, 1, 31},
      {kOscillatorMC9S12DP512, 0, 0, 63},  {kOscillatorMC9S12DP512, 255, 0, 0},
      {kOscillatorMC9S12DP512, 1, 0, 31},  // 31.25
      {kOscillatorMC9S12DP512, 3, 7, 125},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PllCyclePeriod(c.oscillator, c.synr, c.refdv), c.period)
        << c.oscillator << " " << int{c.synr} << " " << int{c.refdv};
  }
}

TEST_F(PllTest, PllctlWritesSetTheBusPeriodOrAreRefused) {
  struct Case {
    const char* name;
    std::uint32_t code;
    std::uint8_t synr, refdv, pllctl;
    std::uint32_t accepted;
    std::uint32_t cycleTime;
    const char* message;
  };
  const Case cases[] = {
      {"C32 doubles its bus", kMc9s12c32, 0, 0, 0x40, 1, 125, ""},
      {"C32 at 24 MHz", kMc9s12c32, 2, 0, 0x40, 1, 42, ""},
      {"C32 at 500 kHz", kMc9s12c32, 0, 15, 0x40, 1, 2000, ""},
      {"C32 below 500 kHz", kMc9s12c32, 0, 16, 0x40, 0, 250,
       "Minimum MC9S12 PLL frequency is 500kHz"},
      {"C32 above 25 MHz", kMc9s12c32, 4, 0, 0x40, 0, 250, "Maximum MC9S12 PLL frequency is 25MHz"},
      {"DP512 at 24 MHz", kMc9s12dp512, 2, 1, 0x40, 1, 42, ""},
      {"DP512 above 25 MHz", kMc9s12dp512, 3, 1, 0x40, 0, 125,
       "Maximum MC9S12 PLL frequency is 25MHz"},
      {"DP512 half rounds up", kMc9s12dp512, 0, 0, 0x40, 1, 63, ""},
      {"DP512 slowest", kMc9s12dp512, 31, 255, 0x40, 1, 500, ""},
      {"PLL off leaves the period", kMc9s12c32, 0, 0, 0x00, 1, 250, ""},
      {"other bits with the PLL off", kMc9s12dp512, 3, 1, 0xBF, 1, 125, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Select(c.code);
    const std::uint8_t before = ReadIO(kPllControlRegister);
    EXPECT_EQ(WritePll(c.synr, c.refdv, c.pllctl), c.accepted);
    EXPECT_EQ(GetCycleTime(), c.cycleTime);
    EXPECT_EQ(GetSimError(), c.message);
    const std::uint8_t stored = c.accepted ? (c.pllctl & 0xF7) : before;
    EXPECT_EQ(ReadIO(kPllControlRegister), stored);
    EXPECT_EQ(GetBaseCycleTime(), c.code == kMc9s12c32 ? 250u : 125u);
  }
}

TEST_F(PllTest, Bit3IsNeverStored) {
  Select(kMc9s12c32);
  EXPECT_EQ(WritePll(0, 0, 0x08), 1u);
  EXPECT_EQ(ReadIO(kPllControlRegister), 0x00);
  EXPECT_EQ(GetCycleTime(), 250u);
  EXPECT_EQ(WritePll(0, 1, 0x48), 1u);
  EXPECT_EQ(ReadIO(kPllControlRegister), 0x40);
  EXPECT_EQ(GetCycleTime(), 250u);  // 125 x 2 / 1
}

TEST_F(PllTest, TurningThePllOffKeepsItsPeriodAndTheResetRestoresTheSetUps) {
  Select(kMc9s12dp512);
  ASSERT_EQ(WritePll(2, 1, 0x40), 1u);
  ASSERT_EQ(Write(kPllControlRegister, 0x00), 1u);
  EXPECT_EQ(GetCycleTime(), 42u);
  // SYNR and REFDV alone change nothing.
  ASSERT_EQ(Write(kPllSynrRegister, 0), 1u);
  EXPECT_EQ(GetCycleTime(), 42u);
  ResetSimulation();
  EXPECT_EQ(GetCycleTime(), 125u);
}

TEST_F(PllTest, Hc12PartsHaveNoPll) {
  Select(kMc68hc912d60);
  Write(kPllControlRegister, 0x40);
  EXPECT_EQ(GetCycleTime(), 125u);
}

// What the models' schedules are in cycles.
struct Timing {
  std::uint32_t rtiPeriod, plantSample, plantNext, scopeNext, analogStep, noiseStep;
  std::array<std::uint32_t, 8> bounce;
  bool operator==(const Timing&) const = default;
};

Timing CurrentTiming() {
  return {GetRtiPeriodCycles(),
          Engine().plant.sampleCycles,
          Engine().plant.nextSampleCycle,
          GetScopeNextSampleCycle(0),
          Engine().atd.source.stepCycles,
          Engine().atd.source.noiseStepCycles,
          Engine().bouncePattern.keypad.bounceIntervals};
}

class PllRetimingTest : public PllTest {
 protected:
  void SetUpModels() {
    Select(kMc9s12c32);  // 250 ns
    ASSERT_EQ(Write(0x0038, 0x80), 1u);
    ASSERT_EQ(Write(0x003B, 0x10), 1u);  // RTI every 512 cycles
    ASSERT_EQ(PlantSetup(1, 1000, 0, 0, 5, 5, 8, 0.1, 0, 0, 0.9, 0, 0x0000, 0x0001, 1), 1u);
    AnalogSourceSetup(1, 2, 5000, 0, 4000, 100, 4000, 0x0001, 2);
    ASSERT_EQ(RegisterScopeDoc(&scope_, nullptr), 1u);
    SetScopeSamplePeriod(&scope_, 10);
    SetBounceTime(10000);
    Cpu12AddCycles(100);
  }
  platform::Document scope_;
};

TEST_F(PllRetimingTest, EveryModelTimedInMicrosecondsFollowsTheNewClock) {
  SetUpModels();
  const Timing before = CurrentTiming();
  EXPECT_EQ(before.rtiPeriod, 512u);
  EXPECT_EQ(before.plantSample, 4000u);
  EXPECT_EQ(before.bounce[0], 4000u);

  const std::uint32_t now = GetCycleCounter();
  ASSERT_EQ(WritePll(0, 0, 0x40), 1u);  // 250 -> 125 ns
  const Timing after = CurrentTiming();
  EXPECT_EQ(after.rtiPeriod, 1024u);
  EXPECT_EQ(after.plantSample, 8000u);
  EXPECT_EQ(after.plantNext, now + 8000);
  EXPECT_EQ(after.scopeNext, now + 80);
  EXPECT_EQ(after.analogStep, 2 * before.analogStep);
  EXPECT_EQ(after.noiseStep, 2 * before.noiseStep);
  EXPECT_EQ(after.bounce[0], 8000u);
  EXPECT_EQ(GetBounceTime(), 10000u);
  UnregisterScopeDoc(nullptr);
}

TEST_F(PllRetimingTest, ARefusedWriteLeavesEveryModelAsItWas) {
  SetUpModels();
  const Timing before = CurrentTiming();
  const std::uint8_t pllctl = ReadIO(kPllControlRegister);
  EXPECT_EQ(WritePll(9, 0, 0x40), 0u);
  EXPECT_EQ(GetSimError(), "Maximum MC9S12 PLL frequency is 25MHz");
  EXPECT_EQ(CurrentTiming(), before);
  EXPECT_EQ(GetCycleTime(), 250u);
  EXPECT_EQ(ReadIO(kPllControlRegister), pllctl);
  UnregisterScopeDoc(nullptr);
}

// --- A program that raises its bus clock ------------------------------------------------------

// Made with the GNU assembler of binutils-m68hc1x:
//   m68hc11-as -m68hc12 -o pll_rti.o pll_rti.s
//   m68hc11-ld -m m68hc12elf -Ttext 0 -o pll_rti.elf pll_rti.o
//   m68hc11-objcopy -O binary pll_rti.elf pll_rti.bin      (bytes $C000-$C034 below)
// from this source, for the MC9S12C32 (8 MHz oscillator, 4 MHz bus at reset):
//   SYNR = 0x34, REFDV = 0x35, CRGFLG = 0x37, CRGINT = 0x38, CLKSEL = 0x39, PLLCTL = 0x3A,
//   RTICTL = 0x3B, COUNT = 0x3800
//           .org 0xC000
//   start:  lds   #0x4000
//           clr   COUNT
//           movb  #0x00, SYNR
//           movb  #0x00, REFDV
//           movb  #0x40, PLLCTL        ; PLL on: 8 MHz bus
//   wait:   brclr CRGFLG, #0x08, wait  ; until locked
//           bset  CLKSEL, #0x80        ; PLLSEL
//           movb  #0x10, RTICTL        ; RTI every 2^10 oscillator cycles: 128 us
//           movb  #0x80, CRGINT        ; RTIE
//           cli
//   loop:   bra   loop
//   isr:    inc   COUNT
//           movb  #0x80, CRGFLG        ; clear RTIF
//           rti
//           .org 0xFFF0
//           .word isr
//           .org 0xFFFE
//           .word start
constexpr std::uint8_t kProgram[] = {
    0xCF, 0x40, 0x00, 0x79, 0x38, 0x00, 0x18, 0x0B, 0x00, 0x00, 0x34, 0x18, 0x0B, 0x00,
    0x00, 0x35, 0x18, 0x0B, 0x40, 0x00, 0x3A, 0x1F, 0x00, 0x37, 0x08, 0xFB, 0x1C, 0x00,
    0x39, 0x80, 0x18, 0x0B, 0x10, 0x00, 0x3B, 0x18, 0x0B, 0x80, 0x00, 0x38, 0x10, 0xEF,
    0x20, 0xFE, 0x72, 0x38, 0x00, 0x18, 0x0B, 0x80, 0x00, 0x37, 0x0B};
constexpr std::uint32_t kProgramStart = 0xC000;
constexpr std::uint32_t kIsr = 0xC02C;
constexpr std::uint32_t kPllctlImmediate = 0xC012;  // the 0x40 of "movb #0x40, PLLCTL"
constexpr std::uint32_t kCount = 0x3800;
constexpr std::uint32_t kRtiNanoseconds = 128000;

// Runs the program until its handler has counted `interrupts` RTIs; returns the cycle counter at
// each count.
std::vector<std::uint32_t> RunRtiProgram(std::uint8_t pllctl, std::uint32_t interrupts) {
  cpu12test::SelectFresh(kMc9s12c32);
  for (std::uint32_t i = 0; i < sizeof kProgram; ++i) StoreRom(kProgramStart + i, kProgram[i]);
  StoreRom(kPllctlImmediate, pllctl);
  StoreRom(0xFFF0, kIsr >> 8);
  StoreRom(0xFFF1, kIsr & 0xFF);
  StoreRom(0xFFFE, kProgramStart >> 8);
  StoreRom(0xFFFF, kProgramStart & 0xFF);
  ResetSimulation();
  Cpu12Reset();
  EXPECT_EQ(GetRegPC(), kProgramStart);

  std::vector<std::uint32_t> counted;
  std::uint8_t count = 0;
  while (counted.size() < interrupts && GetCycleCounter() < 1000000) {
    ExecuteInstruction();
    if (HasSimError()) {
      ADD_FAILURE() << GetSimError() << " at PC " << std::hex << GetRegPC();
      break;
    }
    std::uint8_t now = 0;
    PeekByte(kCount, now);
    if (now != count) {
      count = now;
      counted.push_back(GetCycleCounter());
    }
  }
  return counted;
}

TEST(PllProgram, TheRealTimeInterruptKeepsItsRateWhenTheBusSpeedsUp) {
  constexpr std::uint32_t kInterrupts = 20;
  struct Case {
    const char* name;
    std::uint8_t pllctl;
    std::uint32_t cycleTime;
  };
  const Case cases[] = {{"PLL on", 0x40, 125}, {"PLL left off", 0x00, 250}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::uint32_t> counted = RunRtiProgram(c.pllctl, kInterrupts);
    ASSERT_EQ(counted.size(), kInterrupts);
    EXPECT_EQ(GetCycleTime(), c.cycleTime);
    EXPECT_EQ(ReadIO(kPllControlRegister), c.pllctl);
    // Every interval is 128 us of simulated time, give or take the few cycles an interrupt
    // waits for the loop's branch to end; over the whole run no time is gained or lost.
    const std::uint32_t rtiCycles = kRtiNanoseconds / c.cycleTime;
    for (std::uint32_t i = 1; i < counted.size(); ++i) {
      const std::uint32_t interval = counted[i] - counted[i - 1];
      EXPECT_NEAR(interval, rtiCycles, 3) << "interval " << i;
    }
    const std::uint32_t total = counted.back() - counted.front();
    EXPECT_NEAR(total, (kInterrupts - 1) * rtiCycles, 3);
  }
}

}  // namespace
