/*
 * Runs a simulated DC motor as a sampled difference equation and checks it against values worked
 * out by hand. Each sample turns the actuator byte into a power p and computes s(n) = a p(n) + b
 * p(n-1) + c p(n-2) + d s(n-1) + e s(n-2), held inside the speed range. The speed then goes out as
 * an A/D input and as one tachometer pin. Samples fall due as TickDevices advances the cycle
 * count, so the plant is set up and the actuator written before ticking. A successful PlantSetup
 * clears the history.
 */
#include "engine/plant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/atd.h"
#include "engine/engine_state.h"
#include "engine/execution.h"
#include "engine/io_notify.h"
#include "engine/memory.h"
#include "engine/model_addresses.h"
#include "engine/registers.h"
#include "engine/front_end_values.h"
#include "engine/scope_slots.h"
#include "engine/settings.h"
#include "engine/time_base.h"
#include "output/document_registry.h"
#include "platform/document.h"

namespace {

struct HintRecorder : platform::View {
  std::vector<std::int32_t> hints;
  void OnUpdate(platform::View*, long, const std::uint32_t* object) override {
    // An update without an object is stored as 0x7FFFFFFF, so that it still counts as an entry.
    hints.push_back(object ? static_cast<std::int32_t>(*object) : 0x7FFFFFFF);
  }
};

constexpr std::uint32_t kActuator = 0x0001;
constexpr std::uint32_t kTachometer = 0x0010;
constexpr std::uint8_t kTachPin = 0x04;  // A/D channel 2
constexpr std::uint32_t kChannel = 2;
constexpr std::uint32_t kSampleCycles = 8000;  // 1000 us at 125 ns

// With these defaults p is the actuator byte times 10 / 255 and s(n) = 0.1 p(n) + 0.9 s(n-1), so a
// test changes only the values it is about.
struct Parameters {
  std::uint32_t samplePeriod = 1000;
  double minP = 0.0, minS = 0.0, maxP = 10.0, maxS = 100.0;
  std::uint32_t dacBits = 8;
  double a = 0.1, b = 0.0, c = 0.0, d = 0.9, e = 0.0;
};

class PlantTest : public ::testing::Test {
 protected:
  // Some tests call this again halfway to start over on a fresh machine.
  void SetUp() override {
    ResetEngineState();
    SetIORange(0x0000, 0x03FF);
    // The reset leaves no cycle time, and without one a sample period cannot be converted to bus
    // cycles.
    SetBaseCycleTime(125);
    ioDoc_.AddView(&io);
    RegisterIODoc(&ioDoc_);
  }
  // The document is a member of the fixture, so it has to leave the registry before the fixture is
  // destroyed.
  void TearDown() override { UnregisterIODoc(nullptr); }

  // Returns 1 when the plant accepts the values and 0 when it refuses them.
  static std::uint32_t Setup(const Parameters& p, std::uint32_t active = 1) {
    return PlantSetup(active, p.samplePeriod, p.minP, p.minS, p.maxP, p.maxS, p.dacBits, p.a, p.b,
                      p.c, p.d, p.e, kActuator, kTachometer, kTachPin);
  }
  // Runs one sample period and returns s(n).
  static double Sample() {
    // The count is read from the plant at each call, so it follows a changed period. One call
    // gives one sample as long as the ticks since the set-up are whole periods.
    TickDevices(Engine().plant.sampleCycles);
    return GetPlantOutput();
  }

  HintRecorder io;

 private:
  platform::Document ioDoc_;
};

// --- The difference equation ------------------------------------------------------------------

TEST_F(PlantTest, FirstOrderLagSettlesAtItsGain) {
  ASSERT_EQ(Setup({}), 1u);
  WriteIO(kActuator, 0xFF);  // p = maxP = 10
  // From s = 0: 0.1 x 10 = 1, then 0.9 x 1 + 1 = 1.9, then 0.9 x 1.9 + 1 = 2.71.
  EXPECT_DOUBLE_EQ(Sample(), 1.0);
  EXPECT_DOUBLE_EQ(Sample(), 1.9);
  EXPECT_DOUBLE_EQ(Sample(), 2.71);
  // The distance to 10 shrinks by 0.9 per sample and is far below the tolerance after 400 more.
  for (int i = 0; i < 400; ++i) Sample();
  EXPECT_NEAR(GetPlantOutput(), 10.0, 1e-9);  // gain a / (1 - d) = 1
  EXPECT_EQ(GetAtdInput(kChannel), 102u);     // 10 x 1023 / 100 + 0.5, truncated
  EXPECT_EQ(ReadIO(kTachometer) & kTachPin, 0);
}

TEST_F(PlantTest, EveryTermOfTheEquation) {
  Parameters p;
  p.minP = 0.0, p.maxP = 255.0;  // p = the actuator byte
  p.minS = 0.0, p.maxS = 1000.0;
  p.a = 1.0, p.b = 0.5, p.c = 0.25, p.d = 0.5, p.e = 0.25;
  ASSERT_EQ(Setup(p), 1u);
  struct Step {
    std::uint8_t actuator;
    double s;
    std::uint32_t atd;
  };
  // Second row: 0.5 x 10 + 20 + 0.5 x 10 = 30. Third: 0.5 x 30 + 0.25 x 10 + 0.5 x 20 + 0.25 x 10
  // = 30. Fourth: 0.5 x 30 + 0.25 x 30 + 0.25 x 20 = 27.5, and 27.5 x 1.023 + 0.5 truncates to 28.
  const Step steps[] = {
      {10, 10.0, 10},  // a p(n)
      {20, 30.0, 31},  // d s(n-1) + a p(n) + b p(n-1)
      {0, 30.0, 31},   // + e s(n-2) + c p(n-2)
      {0, 27.5, 28},
  };
  for (const Step& step : steps) {
    WriteIO(kActuator, step.actuator);
    EXPECT_DOUBLE_EQ(Sample(), step.s) << int{step.actuator};
    EXPECT_EQ(GetAtdInput(kChannel), step.atd);
  }
}

TEST_F(PlantTest, OnlyTheDacBitsOfTheActuatorCount) {
  struct Case {
    // The low bits are used and the rest ignored: 0x18 with 4 bits is code 8 of 15, so p = 1 + 3 x
    // 8 / 15 = 2.6. With 9 bits the whole byte counts, 0x33 being 51 of 255.
    std::uint32_t bits;
    std::uint8_t actuator;
    double power;
  };
  // min p 1, max p 4: the range 3 spread over the D/A codes.
  const Case cases[] = {
      {1, 0xFF, 4.0},       {1, 0xFE, 1.0},       {4, 0xFF, 4.0},
      {4, 0x18, 1.0 + 1.6}, {7, 0x7F, 4.0},       {8, 0x80, 1.0 + 3.0 * 128 / 255},
      {0, 0xFF, 4.0},       {9, 0x33, 1.0 + 0.6}, {3, 0x0D, 1.0 + 3.0 * 5 / 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bits << " bits, $" << std::hex << int{c.actuator});
    Parameters p;
    p.minP = 1.0, p.maxP = 4.0, p.dacBits = c.bits;
    ASSERT_EQ(Setup(p), 1u);
    // The setting is reported as given, even 0 and 9.
    EXPECT_EQ(GetPlantDacBits(), c.bits);
    WriteIO(kActuator, c.actuator);
    EXPECT_NEAR(GetPlantInput(), c.power, 1e-12);
    Sample();
    EXPECT_NEAR(Engine().plant.p0, c.power, 1e-12);
  }
}

TEST_F(PlantTest, SpeedIsHeldInsideItsRange) {
  struct Case {
    // With p = 10 and no feedback the raw speed is 10 a, here 500, -50 or infinity, before it is
    // limited to 0..100.
    double a;
    double s;
    std::uint32_t atd;
    bool pin;
  };
  const Case cases[] = {
      {50.0, 100.0, 1023, true},  // far above max s
      {-5.0, 0.0, 0, false},      // below min s
      {std::numeric_limits<double>::infinity(), 100.0, 1023, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a);
    Parameters p;
    p.a = c.a, p.d = 0.0;
    ASSERT_EQ(Setup(p), 1u);
    WriteIO(kActuator, 0xFF);
    // The pin starts at the wrong level, so the check below passes only if the sample wrote it.
    // The other bits of the port must survive that write.
    WriteIO(kTachometer, c.pin ? 0x00 : 0xFF);
    EXPECT_DOUBLE_EQ(Sample(), c.s);
    EXPECT_EQ(GetAtdInput(kChannel), c.atd);
    EXPECT_EQ((ReadIO(kTachometer) & kTachPin) != 0, c.pin);
    EXPECT_EQ(ReadIO(kTachometer) & ~kTachPin, c.pin ? 0x00 : 0xFF & ~kTachPin);
  }
}

TEST_F(PlantTest, ASpeedThatIsNotANumberCountsAsTheMinimum) {
  Parameters p;
  p.minS = 5.0, p.a = std::numeric_limits<double>::infinity(),
  p.b = -std::numeric_limits<double>::infinity();
  ASSERT_EQ(Setup(p), 1u);
  WriteIO(kActuator, 0xFF);
  // This sample is already not a number, because minus infinity times the zero p(n-1) is NaN in
  // IEEE arithmetic.
  Sample();
  EXPECT_DOUBLE_EQ(Sample(), 5.0);  // inf - inf
  EXPECT_EQ(GetAtdInput(kChannel), 0u);
}

TEST_F(PlantTest, TachometerPinIsHighFrom328) {
  Parameters p;
  p.minP = 300.0, p.maxP = 555.0;  // p = 300 + the actuator byte
  p.minS = 0.0, p.maxS = 1023.0;   // A/D value = s
  p.a = 1.0, p.d = 0.0;
  ASSERT_EQ(Setup(p), 1u);
  WriteIO(kTachometer, 0xFF);
  // Speeds 327, 328 and 327 cross the threshold once in each direction, starting from a pin that
  // is high.
  for (std::uint8_t actuator : {27, 28, 27}) {
    WriteIO(kActuator, actuator);
    Sample();
    EXPECT_EQ(GetAtdInput(kChannel), 300u + actuator);
    EXPECT_EQ((ReadIO(kTachometer) & kTachPin) != 0, actuator == 28) << int{actuator};
  }
}

TEST_F(PlantTest, IOViewsHearOfChangedValuesOnly) {
  ASSERT_EQ(Setup({}), 1u);
  Sample();  // 0 stays 0
  EXPECT_TRUE(io.hints.empty());
  WriteIO(kActuator, 0xFF);
  Sample();
  // The speed goes from 0 to 1 and the A/D value from 0 to 10; the sample sends a single hint.
  EXPECT_EQ(io.hints, std::vector<std::int32_t>{kIOHintPlant});
}

// --- Reading for display ----------------------------------------------------------------------

// The actuator changes between samples; a scope on the motor power and the tachometer reads
// both every cycle. The speed must come out the same as without the scope.
std::vector<double> RunWithActuatorSteps(bool withScope) {
  platform::Document scope;
  if (withScope) {
    RegisterScopeDoc(&scope, [](platform::Document*) {
      // The results are dropped, since only a side effect of the reading could make the two runs
      // differ.
      GetPlantInput();
      GetPlantOutput();
    });
    SetScopeSamplePeriod(&scope, 0);  // every cycle
  }
  std::vector<double> speeds;
  for (std::uint8_t actuator : {0xFF, 0x00, 0x80, 0x10, 0xFF, 0x00}) {
    // Half a period and two quarters make one whole period, so each pass ends on a sample. That
    // sample sees the second value, 0xAA after 0xFF, and a read that stored the first one would
    // spoil the history.
    TickDevices(kSampleCycles / 2);
    WriteIO(kActuator, actuator);
    TickDevices(kSampleCycles / 4);
    WriteIO(kActuator, static_cast<std::uint8_t>(actuator ^ 0x55));
    TickDevices(kSampleCycles / 4);
    speeds.push_back(GetPlantOutput());
  }
  // The scope document is local, so it must be unregistered before the function returns.
  UnregisterScopeDoc(nullptr);
  return speeds;
}

TEST_F(PlantTest, AScopeOnTheMotorPowerChangesNothing) {
  Parameters p;
  p.a = 0.3, p.b = 0.2, p.c = 0.1, p.d = 0.5, p.e = 0.1;
  ASSERT_EQ(Setup(p), 1u);
  const std::vector<double> alone = RunWithActuatorSteps(false);
  // The second run has to start from the same cycle count and an empty history, or the comparison
  // would mean nothing.
  SetUp();
  ASSERT_EQ(Setup(p), 1u);
  const std::vector<double> watched = RunWithActuatorSteps(true);
  EXPECT_EQ(alone, watched);
  // Rules out that the two runs agree merely because the motor never moved.
  EXPECT_NE(alone.back(), 0.0);
}

TEST_F(PlantTest, ReadingThePowerWritesNothing) {
  ASSERT_EQ(Setup({}), 1u);
  WriteIO(kActuator, 0xFF);
  Sample();
  WriteIO(kActuator, 0x00);
  EXPECT_DOUBLE_EQ(GetPlantInput(), 0.0);
  // The displayed power follows the actuator at once, while p0 keeps the power of the last sample
  // until the next one.
  EXPECT_DOUBLE_EQ(Engine().plant.p0, 10.0);
}

TEST_F(PlantTest, AnInactivePlantShowsItsLowestPowerAndStaysStill) {
  Parameters p;
  p.minP = 1.5;
  ASSERT_EQ(Setup(p, 0), 1u);
  WriteIO(kActuator, 0xFF);
  // The 77 is a marker that a sample would overwrite.
  SetAtdInput(kChannel, 77);
  EXPECT_DOUBLE_EQ(GetPlantInput(), 1.5);
  TickDevices(3 * kSampleCycles);
  EXPECT_DOUBLE_EQ(Engine().plant.p0, 0.0);
  EXPECT_DOUBLE_EQ(GetPlantOutput(), 0.0);
  EXPECT_EQ(GetAtdInput(kChannel), 77u);
  EXPECT_EQ(ReadIO(kTachometer), 0x00);
  EXPECT_EQ(IsPlantActive(), 0u);
}

// --- Set-up -----------------------------------------------------------------------------------

TEST_F(PlantTest, AnEmptySpeedRangeIsRefusedAndChangesNothing) {
  constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  struct Case {
    double minS, maxS;
  };
  // Equal limits, reversed limits, a NaN on either side and an infinite maximum are all refused.
  const Case cases[] = {{5.0, 5.0}, {5.0, 1.0}, {kNan, 5.0}, {0.0, kNan}, {0.0, kInf}};
  EXPECT_STREQ(kPlantSpeedRangeMessage,
               "The maximum speed of the DC motor must be greater than its minimum speed.");
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.minS << " .. " << c.maxS);
    SetUp();
    ASSERT_EQ(Setup({}), 1u);
    WriteIO(kActuator, 0xFF);
    Sample();
    // This must be a copy, because a reference would show the state after the refused set-up and
    // compare it with itself.
    const PlantState before = Engine().plant;
    Parameters p;
    // The period differs from the running 1000 as well, so a set-up that stored some values before
    // refusing would be noticed.
    p.minS = c.minS, p.maxS = c.maxS, p.samplePeriod = 5;
    EXPECT_EQ(Setup(p, 1), 0u);
    const PlantState& after = Engine().plant;
    EXPECT_EQ(after.samplePeriodMicroseconds, before.samplePeriodMicroseconds);
    EXPECT_EQ(after.nextSampleCycle, before.nextSampleCycle);
    EXPECT_DOUBLE_EQ(after.s0, before.s0);
    EXPECT_DOUBLE_EQ(after.adcScale, before.adcScale);
    EXPECT_EQ(after.active, 1u);
  }
}

TEST_F(PlantTest, SetUpClearsTheHistoryAndPicksTheChannel) {
  ASSERT_EQ(Setup({}), 1u);
  WriteIO(kActuator, 0xFF);
  Sample();
  Sample();
  ASSERT_EQ(Setup({}), 1u);
  const PlantState& plant = Engine().plant;
  EXPECT_DOUBLE_EQ(plant.p0 + plant.p1 + plant.p2 + plant.s0 + plant.s1 + plant.s2, 0.0);
  EXPECT_EQ(plant.channel, kChannel);
  struct Case {
    std::uint8_t mask;
    std::uint32_t channel;
  };
  // The order matters: 0x06 and 0x00 name no single channel and keep the 7 chosen by 0x80 before
  // them.
  const Case cases[] = {{0x01, 0}, {0x80, 7}, {0x06, 7}, {0x00, 7}, {0x20, 5}};
  for (const Case& c : cases) {
    PlantSetup(1, 1000, 0, 0, 10, 100, 8, 0.1, 0, 0, 0.9, 0, kActuator, kTachometer, c.mask);
    EXPECT_EQ(plant.channel, c.channel) << int{c.mask};  // a mask of several bits keeps it
  }
}

TEST_F(PlantTest, SetUpChoosesTheConverterResultRegisters) {
  SetMicrocomputer(kMc9s12c32);
  // The result registers are chosen even though the plant is set up as inactive.
  ASSERT_EQ(Setup({}, 0), 1u);
  EXPECT_EQ(GetAtdResultRegister(0), 0x0090u);
  EXPECT_EQ(GetAtdResultRegister(7), 0x009Eu);
}

// --- Timing -----------------------------------------------------------------------------------

TEST_F(PlantTest, SamplePeriodInBusCycles) {
  struct Case {
    std::uint32_t cycleTime, microseconds, cycles;
  };
  // Cycles are microseconds x 1000 / cycle time, with a minimum of 1: 1 us at 3000 ns would
  // otherwise give 0.
  const Case cases[] = {
      {125, 1000, 8000}, {250, 1000, 4000},         {125, 0, 1},
      {3000, 1, 1},      {125, 10000000, 80000000},  // 10 s: no 32-bit wrap of the product
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.microseconds << " us at " << c.cycleTime << " ns");
    SetUp();
    SetBaseCycleTime(c.cycleTime);
    // Seven cycles pass first to show that the next sample counts from the current cycle, 8007 in
    // the first case, and not from zero.
    TickDevices(7);
    Parameters p;
    p.samplePeriod = c.microseconds;
    ASSERT_EQ(Setup(p), 1u);
    EXPECT_EQ(Engine().plant.sampleCycles, c.cycles);
    EXPECT_EQ(Engine().plant.nextSampleCycle, 7 + c.cycles);
  }
}

TEST_F(PlantTest, SamplesComeOnTheirCycle) {
  ASSERT_EQ(Setup({}), 1u);
  WriteIO(kActuator, 0xFF);
  TickDevices(kSampleCycles - 1);
  EXPECT_DOUBLE_EQ(GetPlantOutput(), 0.0);
  TickDevices(1);
  EXPECT_DOUBLE_EQ(GetPlantOutput(), 1.0);
  EXPECT_EQ(Engine().plant.nextSampleCycle, 2 * kSampleCycles);
}

TEST_F(PlantTest, ACycleTimeChangeKeepsTheSamplePeriodInTime) {
  ASSERT_EQ(Setup({}), 1u);
  TickDevices(100);
  SetCycleTime(250);
  // The plant stores its period in cycles, so it must be recomputed after the cycle time changes.
  // A full new period starts at the present cycle: 100 + 4000 = 4100.
  UpdatePlantTiming();
  EXPECT_EQ(Engine().plant.sampleCycles, 4000u);
  EXPECT_EQ(Engine().plant.nextSampleCycle, 4100u);
}

TEST_F(PlantTest, WithoutACycleTimeTheOldCountIsKept) {
  // This second reset removes the cycle time that SetUp had set.
  ResetEngineState();
  ASSERT_EQ(Setup({}), 1u);
  EXPECT_EQ(Engine().plant.sampleCycles, 1u);
  EXPECT_EQ(Engine().plant.nextSampleCycle, 1u);
}

// --- Reset and derivative change --------------------------------------------------------------

TEST_F(PlantTest, ResetClearsTheHistoryAndKeepsTheSetUp) {
  ASSERT_EQ(Setup({}), 1u);
  WriteIO(kActuator, 0xFF);
  Sample();
  Sample();
  SetCycleTime(250);
  UpdatePlantTiming();
  ResetSimulation();
  const PlantState& plant = Engine().plant;
  EXPECT_DOUBLE_EQ(plant.p0 + plant.p1 + plant.p2 + plant.s0 + plant.s1 + plant.s2, 0.0);
  EXPECT_EQ(plant.active, 1u);
  // One full period from cycle 0, and the period is the one for 250 ns.
  EXPECT_EQ(plant.nextSampleCycle, plant.sampleCycles);
}

TEST_F(PlantTest, ADerivativeChangeStopsThePlantOnTheOldChipsPorts) {
  ASSERT_EQ(Setup({}), 1u);
  UpdateModelRegisterAddresses();
  EXPECT_EQ(IsPlantActive(), 0u);
  EXPECT_EQ(Engine().plant.actuatorPort, 0u);
  EXPECT_EQ(Engine().plant.tachometerPort, 0u);
  // Both ports are now 0, which is a real register address, so its byte must come through three
  // periods unchanged.
  WriteIO(0x0000, 0x5A);
  TickDevices(3 * kSampleCycles);
  EXPECT_EQ(ReadIO(0x0000), 0x5A);
  ASSERT_EQ(Setup({}), 1u);  // the I/O-device document sets it up for the new chip
  EXPECT_EQ(IsPlantActive(), 1u);
}

}  // namespace
