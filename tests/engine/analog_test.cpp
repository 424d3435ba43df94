// The analog signal source: the waveform and ripple tables, the level formula, the digital
// threshold of the pin, the step timing, the ripple and the slide pot.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "engine/atd.h"
#include "engine/engine_state.h"
#include "engine/execution.h"
#include "engine/io_notify.h"
#include "engine/memory.h"
#include "engine/registers.h"
#include "engine/front_end_values.h"
#include "engine/settings.h"
#include "engine/time_base.h"
#include "output/document_registry.h"
#include "platform/document.h"

namespace {

// --- Tables -------------------------------------------------------------------------------------

struct Sample {
  std::uint32_t index;
  std::uint32_t value;
};

// Both ends are inclusive, so {395, 399, 508, 512} checks five points. It suits stretches where
// only a band is stated, and with low equal to high it demands a flat run.
struct Span {
  std::uint32_t first, last;
  std::uint32_t low, high;  // every value of the span lies in [low, high]
};

struct ShapeCase {
  const char* name;
  std::uint32_t shape;
  std::vector<Sample> samples;
  // May be empty, as for Triangle and Sine; the span loop then does nothing and only the samples
  // and the overall range are checked.
  std::vector<Span> spans;
};

class WaveTableTest : public ::testing::TestWithParam<ShapeCase> {};

// ASSERT_NE ends the test on a missing table, because the lines after it dereference the pointer.
// Samples need an exact match, spans only a value within their bounds.
TEST_P(WaveTableTest, PassesThroughItsStatedPoints) {
  const ShapeCase& c = GetParam();
  const WaveTable* table = AnalogWaveTable(c.shape);
  ASSERT_NE(table, nullptr);
  for (const Sample& s : c.samples) EXPECT_EQ((*table)[s.index], s.value) << "index " << s.index;
  for (const Span& span : c.spans) {
    for (std::uint32_t i = span.first; i <= span.last; ++i) {
      EXPECT_GE((*table)[i], span.low) << "index " << i;
      EXPECT_LE((*table)[i], span.high) << "index " << i;
    }
  }
  // The whole table has to stay within the 10-bit input range, including points that no sample or
  // span mentions.
  for (std::uint32_t i = 0; i < kWavePoints; ++i) EXPECT_LE((*table)[i], 1023u) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, WaveTableTest,
    ::testing::Values(
        ShapeCase{"Triangle",
                  kShapeTriangle,
                  {{0, 0}, {1, 5}, {100, 512}, {199, 1018}, {200, 1023}, {300, 512}, {399, 5}},
                  {}},
        ShapeCase{"Sine", kShapeSine, {{0, 512}, {100, 1023}, {200, 512}, {300, 1}, {50, 873}}, {}},
        ShapeCase{"Horn",
                  kShapeHorn,
                  {{0, 512},
                   {50, 933},
                   {100, 253},
                   {150, 329},
                   {200, 631},
                   {250, 843},
                   {300, 231},
                   {350, 183},
                   {55, 959},
                   {56, 959},
                   {107, 241},
                   {256, 862},
                   {323, 105},
                   {324, 105}},
                  {{395, 399, 508, 512}}},
        ShapeCase{"Ekg",
                  kShapeEkg,
                  {{0, 512},
                   {15, 551},
                   {87, 473},
                   {95, 760},
                   {100, 321},
                   {109, 511},
                   {183, 716},
                   {192, 716}},
                  {{31, 72, 512, 512}, {183, 192, 716, 716}, {295, 399, 512, 512}}},
        ShapeCase{"Pressure",
                  kShapePressure,
                  {{0, 0},
                   {50, 448},
                   {100, 1020},
                   {150, 700},
                   {200, 705},
                   {250, 643},
                   {300, 372},
                   {350, 172}},
                  {{1, 5, 4, 4},
                   {96, 105, 1020, 1020},
                   {170, 173, 592, 592},
                   {214, 225, 748, 748},
                   {398, 399, 0, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Recomputes both shapes in floating point and rounds halves away from zero: triangle point 100 is
// 511.5 and becomes 512. The sine swings 511 around 512, so its lowest point, at 300, is 1 and not
// 0.
TEST(WaveTables, TriangleIsSymmetricAndSineFollowsItsFormula) {
  const WaveTable& triangle = *AnalogWaveTable(kShapeTriangle);
  const WaveTable& sine = *AnalogWaveTable(kShapeSine);
  for (std::uint32_t i = 0; i <= 200; ++i) {
    EXPECT_EQ(triangle[i], std::lround(i * 1023.0 / 200)) << i;
    // Point 0 has no mirror image, since 400 - 0 would lie one past the last point; the peak at
    // 200 is its own mirror.
    if (i >= 1) { EXPECT_EQ(triangle[400 - i], triangle[i]) << i; }
  }
  for (std::uint32_t i = 0; i < kWavePoints; ++i) {
    EXPECT_EQ(sine[i], std::lround(512 + 511 * std::sin(2 * std::numbers::pi * i / 400))) << i;
  }
}

// A null result is the answer both for the slide pot, whose level comes from the pot value, and
// for a shape code without a wave, so callers must test the pointer before they index it.
TEST(WaveTables, SlidePotAndUnknownShapesHaveNoTable) {
  EXPECT_EQ(AnalogWaveTable(kShapeSlidePot), nullptr);
  EXPECT_EQ(AnalogWaveTable(6), nullptr);
}

// One ripple period has 40 entries. The first quarter is compared by value, and the second half
// must be the negated mirror of the first: entry 39 is -80 because entry 1 is 80.
TEST(WaveTables, RippleIsASineOfAmplitude511) {
  const RippleTable& ripple = AnalogRippleTable();
  const std::vector<int> firstQuarter = {0, 80, 158, 232, 300, 361, 413, 455, 486, 505, 511};
  for (std::size_t i = 0; i < firstQuarter.size(); ++i) EXPECT_EQ(ripple[i], firstQuarter[i]) << i;
  EXPECT_EQ(ripple[20], 0);
  EXPECT_EQ(ripple[30], -511);
  // Starts at 1 because entry 0 would pair with index 40, which is outside the period.
  for (std::size_t i = 1; i < 20; ++i) EXPECT_EQ(ripple[40 - i], -ripple[i]) << i;
}

// --- Level formula
// ----------------------------------------------------------------------------------

TEST(AnalogLevel, MillivoltsToInputValue) {
  // The table value moves the voltage from minMv at 0 to maxMv at 1023, 5000 mV is full scale, and
  // the offset is added in level units. 2000 mV gives 409.2, so 409; 1000 mV gives 204.6, so 205.
  // A minimum above the maximum inverts the wave. Sums outside 0 to 1023 are clamped: 3 - 10 gives
  // 0, 1023 + 10 stays 1023, and 1000000 mV ends at full scale without wrapping.
  struct Case {
    std::uint32_t minMv, maxMv, table;
    std::int32_t offset;
    std::uint32_t level;
  };
  const Case cases[] = {
      {0, 5000, 0, 0, 0},         {0, 5000, 1023, 0, 1023},    {0, 5000, 512, 0, 512},
      {2000, 2000, 0, 0, 409},    {2000, 2000, 1023, 0, 409},  {4000, 1000, 0, 0, 818},
      {4000, 1000, 1023, 0, 205}, {0, 5000, 1023, 10, 1023},   {0, 5000, 3, -10, 0},
      {0, 5000, 500, -7, 493},    {0, 1000000, 1023, 0, 1023}, {1000000, 0, 1023, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AnalogLevel(c.minMv, c.maxMv, c.table, c.offset), c.level)
        << c.minMv << ".." << c.maxMv << " at " << c.table << " + " << c.offset;
  }
}

// --- The source on an MC68HC812A4 PORTAD pin
// ------------------------------------------------------

constexpr std::uint32_t kPortad = 0x006F;

// Stands in for a window on the I/O document and keeps the hints in order of arrival, so a test
// can count notifications as well as identify them.
struct HintRecorder : platform::View {
  std::vector<std::uint32_t> hints;
  void OnUpdate(platform::View*, long, const std::uint32_t* object) override {
    // An update without a hint object is stored as all ones, so it still shows up in the list and
    // differs from the analog source hint.
    hints.push_back(object ? *object : 0xFFFFFFFFu);
  }
};

class AnalogSourceTest : public ::testing::Test {
 protected:
  // Engine state is global and shared between tests, so it is reset before anything else is set.
  // The 125 ns cycle time is the basis of the cycle counts used in the tests below.
  void SetUp() override {
    ResetEngineState();
    SetIORange(0x0000, 0x01FF);
    SetMicrocomputer(kMc68hc812a4);
    SetBaseCycleTime(125);
    ResetAtd();
    ioDoc.AddView(&io);
    RegisterIODoc(&ioDoc);
  }
  // The registry was given the address of a fixture member, so the document is unregistered before
  // the fixture goes away.
  void TearDown() override {
    UnregisterIODoc(nullptr);
    ioDoc.RemoveView(&io);
  }
  // period 1000 us at 125 ns: 20 cycles per step; ripple period 500 us: 100 cycles per step.
  static void Start(std::uint32_t shape, std::uint32_t maxMv, std::uint32_t minMv,
                    std::uint32_t noiseMv = 0, std::uint32_t periodUs = 1000) {
    // The maximum voltage comes before the minimum here, the reverse of AnalogLevel. Mask 0x04
    // puts the source on channel 2, the channel that the tests feed through SetAtdInput.
    AnalogSourceSetup(1, shape, maxMv, minMv, periodUs, noiseMv, 500, kPortad, 0x04);
  }
  static std::uint32_t Level() { return GetAnalogSourceLevel(); }
  // Reads bit 2 of the port, the digital view of the same input whose analog value Level()
  // returns.
  static std::uint32_t Pin() { return (ReadIO(kPortad) & 0x04) ? 1 : 0; }

  platform::Document ioDoc;
  HintRecorder io;
};

// 1000 us at 125 ns are 8000 cycles, and spread over 400 points that gives 20 cycles per step.
TEST_F(AnalogSourceTest, StepsThroughTheTableOncePerStepTime) {
  // Moves the counter off zero first, so the test shows that the first step is timed from the
  // set-up and not from cycle 0.
  TickDevices(3);
  Start(kShapeTriangle, 5000, 0);
  const AnalogSource& s = Engine().atd.source;
  EXPECT_EQ(s.stepCycles, 20u);
  EXPECT_EQ(s.channel, 2u);
  EXPECT_EQ(GetAtdResultRegister(0), 0x0070u);
  // Overwrites the input after the set-up; the value survives 19 cycles and is replaced by the
  // wave's first point on the 20th.
  SetAtdInput(2, 777);
  TickDevices(19);
  EXPECT_EQ(Level(), 777u) << "no step before its time";
  TickDevices(1);
  EXPECT_EQ(Level(), 0u) << "table value 0";
  // The first step used point 0, so 200 more end on point 200, the peak. waveIndex already names
  // the next point, hence 201.
  for (std::uint32_t i = 1; i <= 200; ++i) TickDevices(20);
  EXPECT_EQ(Level(), 1023u) << "table value at 200";
  EXPECT_EQ(s.waveIndex, 201u);
  // A single call covers 200 due steps: points 201 to 399, then point 0 again, which leaves the
  // index at 1.
  TickDevices(20 * 200);
  EXPECT_EQ(s.waveIndex, 1u) << "wraps from 400 to 0";
  EXPECT_EQ(Level(), 0u);
}

TEST_F(AnalogSourceTest, ConstantAndInvertedWaves) {
  Start(kShapeTriangle, 2000, 2000);
  TickDevices(20);
  EXPECT_EQ(Level(), 409u);
  // A maximum below the minimum turns the wave over: point 0 gives 4000 mV, and the peak 200 steps
  // later gives 1000 mV. The new set-up also starts the wave at point 0 again.
  Start(kShapeTriangle, 1000, 4000);
  TickDevices(20);
  EXPECT_EQ(Level(), 818u);
  TickDevices(200 * 20);
  EXPECT_EQ(Level(), 205u);
}

TEST_F(AnalogSourceTest, DigitalLevelIsHighFrom328) {
  // Sets the other seven pins high and the source's pin low, so a write that disturbs a neighbour
  // shows up in the last check of the loop.
  WriteIO(kPortad, 0xFB);
  Start(kShapeSlidePot, 5000, 0);  // level = pot value
  struct Case {
    std::uint32_t pot;
    std::uint32_t pin;
  };
  // The values cross the threshold in both directions, so the pin has to be cleared as well as
  // set. No cycles are run in between: in this shape a new pot value takes effect at once.
  for (const Case c : {Case{327, 0}, Case{328, 1}, Case{1023, 1}, Case{0, 0}, Case{329, 1}}) {
    SetSlidePotValue(c.pot);
    EXPECT_EQ(Level(), c.pot);
    EXPECT_EQ(Pin(), c.pin) << c.pot;
    EXPECT_EQ(ReadIO(kPortad) | 0x04, 0xFF) << "the other pins stay";
  }
}

TEST_F(AnalogSourceTest, ViewsHearOfChangedLevelsOnly) {
  Start(kShapeSlidePot, 5000, 0);
  // Drops whatever the set-up itself announced, so that only the following changes are counted.
  io.hints.clear();
  SetSlidePotValue(600);
  SetSlidePotValue(600);
  TickDevices(20);  // the next step: the same level
  SetSlidePotValue(601);
  // Four events leave two hints: the move to 600 and the move to 601. The repeated 600 and the
  // timed step bring no new level.
  EXPECT_EQ(io.hints,
            (std::vector<std::uint32_t>{static_cast<std::uint32_t>(kIOHintAnalogSource),
                                        static_cast<std::uint32_t>(kIOHintAnalogSource)}));
}

// The pot value is stored whatever the shape, but here the triangle goes on driving the level and
// ignores the 900. That value is lost at the next set-up, which puts the pot back to 512.
TEST_F(AnalogSourceTest, SlidePotStepsAtOnceOnlyInItsShape) {
  Start(kShapeTriangle, 5000, 0);
  SetSlidePotValue(900);
  EXPECT_EQ(GetSlidePotValue(), 900u);
  EXPECT_EQ(Level(), 0u) << "no step for another shape";
  TickDevices(20);
  EXPECT_EQ(Level(), 0u) << "the triangle's first point";
  Start(kShapeSlidePot, 5000, 0);
  EXPECT_EQ(GetSlidePotValue(), 512u) << "a set-up centres the pot";
}

// Equal limits hold the wave at 409, so all movement comes from the ripple. 100 mV is the full
// swing: 511 * 100 / 5000 is 10.22, cut to 10 either way, which bounds the level to 399 and 419.
TEST_F(AnalogSourceTest, RippleReplacesItselfAndTheWaveSetsTheLevelAfresh) {
  Start(kShapeTriangle, 2000, 2000, /*noiseMv=*/100);  // 409 with up to 10 either way
  const AnalogSource& s = Engine().atd.source;
  EXPECT_EQ(s.noiseStepCycles, 100u);
  EXPECT_EQ(IsAnalogNoiseActive(), 1u);
  TickDevices(20);  // the first wave step
  std::uint32_t low = 1023;
  std::uint32_t high = 0;
  // 4000 cycles are one whole ripple period of 40 steps of 100 cycles. Ticking one cycle at a time
  // makes sure neither extreme is skipped.
  for (int i = 0; i < 4000; ++i) {
    TickDevices(1);
    low = std::min(low, Level());
    high = std::max(high, Level());
  }
  EXPECT_EQ(low, 399u);
  EXPECT_EQ(high, 419u);
  // At a ripple step the previous offset is taken out before the new one goes in.
  const std::int32_t before = s.noiseOffset;
  const std::uint32_t level = Level();
  // Runs exactly to the cycle of the next ripple step, so one new offset has been applied since
  // the level was noted.
  TickDevices(s.nextNoiseCycle - GetCycleCounter());
  const RippleTable& ripple = AnalogRippleTable();
  // noiseIndex has already moved past the entry just used. Adding 39 modulo 40 steps back by one
  // without going below zero: index 0 leads to entry 39. The division cuts toward zero, so -80 *
  // 100 / 5000 becomes -1.
  const std::int32_t expected = ripple[(s.noiseIndex + 39) % 40] * 100 / 5000;
  EXPECT_EQ(s.noiseOffset, expected);
  EXPECT_EQ(static_cast<std::int32_t>(Level()),
            static_cast<std::int32_t>(level) - before + expected);
}

// 49 us are 392 cycles, and divided by 400 points that is 0 in whole numbers. A step time of 0 has
// to mean no stepping, so the input keeps the value it had before the set-up.
TEST_F(AnalogSourceTest, APeriodShorterThan400CyclesNeverSteps) {
  SetAtdInput(2, 321);
  Start(kShapeSine, 5000, 0, 0, /*periodUs=*/49);
  EXPECT_EQ(Engine().atd.source.stepCycles, 0u);
  TickDevices(100000);
  EXPECT_EQ(Level(), 321u);
}

TEST_F(AnalogSourceTest, InactiveSetUpStopsTheSource) {
  Start(kShapeSine, 5000, 0, 100);
  // Even an inactive set-up takes over the channel from its mask: 0x01 selects channel 0. The
  // check therefore watches channel 0, which must keep its 55 through 5000 cycles.
  AnalogSourceSetup(0, 1, 5000, 0, 1000, 0, 1000, 0, 1);
  EXPECT_EQ(IsAnalogSourceActive(), 0u);
  EXPECT_EQ(IsAnalogNoiseActive(), 0u);
  EXPECT_EQ(Engine().atd.source.channel, 0u);
  SetAtdInput(0, 55);
  TickDevices(5000);
  EXPECT_EQ(GetAtdInput(0), 55u);
}

// 0x30 has bits 4 and 5 set and names no single channel, so channel 2 from the first set-up
// remains.
TEST_F(AnalogSourceTest, AMaskOfSeveralBitsKeepsTheChannel) {
  Start(kShapeTriangle, 5000, 0);
  AnalogSourceSetup(1, kShapeTriangle, 5000, 0, 1000, 0, 500, kPortad, 0x30);
  EXPECT_EQ(Engine().atd.source.channel, 2u);
}

// Twice the cycle time halves the counts: 1000 us become 4000 cycles over 400 points, and 500 us
// become 2000 cycles over 40.
TEST_F(AnalogSourceTest, TimingFollowsTheCycleTime) {
  Start(kShapeTriangle, 5000, 0, 100);
  SetCycleTime(250);
  UpdateAnalogSourceTiming();
  EXPECT_EQ(Engine().atd.source.stepCycles, 10u);
  EXPECT_EQ(Engine().atd.source.noiseStepCycles, 50u);
}

TEST_F(AnalogSourceTest, SimulationResetRestartsTheWaveAndTheRipple) {
  Start(kShapeSine, 5000, 0, 100);
  // 12345 cycles are 617 wave steps and 123 ripple steps, which leaves both indices away from 0,
  // so the reset has something to undo.
  TickDevices(12345);
  ResetSimulation();
  const AnalogSource& s = Engine().atd.source;
  EXPECT_EQ(s.waveIndex, 0u);
  EXPECT_EQ(s.noiseIndex, 0u);
  EXPECT_EQ(s.noiseOffset, 0);
  // The due times are absolute cycle counts. They equal one step time each because the reset also
  // takes the cycle counter back to 0; the step times themselves survive it.
  EXPECT_EQ(s.nextStepCycle, 20u);
  EXPECT_EQ(s.nextNoiseCycle, 100u);
  TickDevices(20);
  EXPECT_EQ(Level(), 512u);
}

}  // namespace
