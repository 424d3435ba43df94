/*
 * Drives an oscilloscope document against a simulated microcontroller: tests wire channels to bits
 * of port A, poke that byte, take a sample, and read the stored trace values back. Samples come
 * either from a direct call or from ticking the engine's device clock, which shares the sample
 * period and the next sample time with the document. Further tables check the helpers for channel
 * values, zoom limits, sweep periods and fixed pins, some of them without opening a document.
 * Tests on the fixture start from a reset engine with one scope already open, which the engine's
 * accessors address as index 0.
 */
#include "iodevices/scope_doc.h"

#include <gtest/gtest.h>

#include <functional>

#include "cpu12/cpu12_setup.h"
#include "engine/engine_state.h"
#include "engine/memory.h"
#include "engine/front_end_values.h"
#include "engine/scope_slots.h"
#include "engine/settings.h"
#include "engine/time_base.h"
#include "output/document_registry.h"
#include "platform/message_box.h"

namespace {

constexpr std::uint32_t kPortA = 0x0000;  // MC68HC812A4 port A
// Eight cycles per microsecond, so one default 10 microsecond sample period lasts 80 cycles.
constexpr std::uint32_t kCyclesPer10Us = 80;

class ScopeDocTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetEngineState();
    Cpu12SetupDerivative(kMc68hc812a4);
    RegisterUCDoc(&computer_);
    ASSERT_TRUE(doc_.OnNewDocument());
  }
  // An open scope occupies one of the two places the refusal test relies on, so the fixture gives
  // its own back.
  void TearDown() override { doc_.OnCloseDocument(); }

  // Replaces one entry in a copy of the channel table, so earlier connections survive repeated
  // calls. The computer is unregistered around ApplyChannels because with it registered the
  // address and mask of pin kinds are worked out from the name and the part, as the attach cases
  // show, and the port A address given here would not hold. It must be registered again before
  // returning.
  void Connect(std::uint32_t channel, std::uint32_t kind, std::uint8_t mask) {
    ScopeChannels channels = doc_.Channels();
    channels[channel] = {"", kPortA, mask, kScopeColors[channel], kind};
    RegisterUCDoc(nullptr);  // stored as given, no pin rules
    doc_.ApplyChannels(channels);
    RegisterUCDoc(&computer_);
  }
  std::vector<double> Trace(std::uint32_t channel) const {
    std::vector<double> values;
    for (std::uint32_t i = 0; i < doc_.Traces().Count(channel); ++i)
      values.push_back(doc_.Traces().Value(channel, i));
    return values;
  }
  // Running stays on, since a stopped scope would append no samples.
  void SetMode(bool analog) { doc_.ApplyModeAndRunning(analog, true); }

  platform::Document computer_;
  CScopeDoc doc_;
};

// One port byte and the value each connected channel should record from it.
struct PinSample {
  const char* name;
  bool analog;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> channels;  // channel, kind (mask 1 << ch)
  std::uint8_t port;
  std::vector<std::pair<std::uint32_t, double>> expected;
};

// In logic mode lanes follow the order of connection slots, not the channel number: the first
// connected channel rests at 9.5 and the second at 6.5, and a high level adds 2. So channels 2 and
// 5 with port 0x24 give 11.5 and 8.5. In analog mode the serial kinds are inverted, a high bit
// giving the negative voltage. Channel 3 reads 0.15 inside the 0 and 5 volts that channel 0 gives
// in the 500-sample test.
const PinSample kPinSamples[] = {
    {"LogicTwoAndFiveLow", false, {{2, 1}, {5, 1}}, 0x00, {{2, 9.5}, {5, 6.5}}},
    {"LogicTwoAndFiveHigh", false, {{2, 1}, {5, 1}}, 0x24, {{2, 11.5}, {5, 8.5}}},
    {"LogicSerialLines", false, {{0, 2}, {1, 3}}, 0x01, {{0, 11.5}, {1, 6.5}}},
    {"AnalogChannelThreeHigh", true, {{3, 1}}, 0x08, {{3, 4.85}}},
    {"AnalogChannelThreeLow", true, {{3, 1}}, 0x00, {{3, 0.15}}},
    {"AnalogRxDHigh", true, {{0, 2}}, 0x01, {{0, -12.0}}},
    {"AnalogRxDLow", true, {{0, 2}}, 0x00, {{0, 12.0}}},
    {"AnalogTxDHigh", true, {{1, 3}}, 0x02, {{1, -11.7}}},
    {"AnalogTxDLow", true, {{1, 3}}, 0x00, {{1, 11.7}}},
};

class ScopeSampleTest : public ScopeDocTest, public ::testing::WithParamInterface<PinSample> {};

TEST_P(ScopeSampleTest, OneSampleOfTheConnectedChannels) {
  const PinSample& c = GetParam();
  for (const auto& [channel, kind] : c.channels)
    Connect(channel, kind, static_cast<std::uint8_t>(1u << channel));
  SetMode(c.analog);
  PokeByte(kPortA, c.port);
  // Called directly rather than by ticking, so exactly one sample is expected per connected
  // channel.
  doc_.SampleChannels();
  for (const auto& [channel, value] : c.expected) {
    ASSERT_EQ(doc_.Traces().Count(channel), 1u) << channel;
    EXPECT_DOUBLE_EQ(doc_.Traces().Value(channel, 0), value) << channel;
  }
  // Kind 0 marks an unconnected channel, whose trace must stay empty.
  for (std::uint32_t channel = 0; channel < kScopeChannelCount; ++channel)
    if (doc_.Channels()[channel].kind == 0) {
      EXPECT_EQ(doc_.Traces().Count(channel), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ScopeSampleTest, ::testing::ValuesIn(kPinSamples),
                         [](const auto& info) { return std::string(info.param.name); });

struct ValueCase {
  const char* name;
  std::uint32_t kind;
  bool analog;
  std::uint32_t level;
  double plantInput, plantOutput;
  double expected;
};

// Analog input scales 1023 to 5.0. In logic mode the switch falls between levels 327 and 328,
// about 1.598 and 1.603 volts on that scale. Kinds 5 and 6 follow the plant input and kind 7 the
// plant output, but in logic mode all three stay on the lane's low line whatever those values are.
const ValueCase kValueCases[] = {
    {"AnalogInputFullScale", 4, true, 1023, 0, 0, 5.0},
    {"AnalogInputZero", 4, true, 0, 0, 0, 0.0},
    {"LogicAnalogInputLow", 4, false, 327, 0, 0, 0.5},
    {"LogicAnalogInputHigh", 4, false, 328, 0, 0, 2.5},
    {"AnalogDac", 5, true, 0, 1.25, 3.0, 1.25},
    {"AnalogMotorPower", 6, true, 0, 1.25, 3.0, 1.25},
    {"AnalogTachometer", 7, true, 0, 1.25, 3.0, 3.0},
    {"LogicDacOnItsLane", 5, false, 1023, 1.25, 3.0, 0.5},
    {"LogicMotorOnItsLane", 6, false, 1023, 1.25, 3.0, 0.5},
    {"LogicTachometerOnItsLane", 7, false, 1023, 1.25, 3.0, 0.5},
};

class ScopeValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ScopeValueTest, ValueOfAKind) {
  const ValueCase& c = GetParam();
  // The 0.5 is the lane's low line, so a logic result is 0.5 for low and 2.5 for high.
  EXPECT_DOUBLE_EQ(
      ScopeChannelValue(c.kind, 0, false, c.analog, 0.5, c.level, c.plantInput, c.plantOutput),
      c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScopeValueTest, ::testing::ValuesIn(kValueCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScopeDocTest, TheEngineSamplesEveryPeriodAndFreezeAppendsNothing) {
  Connect(0, 1, 0x01);
  ASSERT_EQ(GetScopeSamplePeriod(0), 10u);
  TickDevices(kCyclesPer10Us * 3);
  EXPECT_EQ(doc_.Traces().Count(0), 3u);

  doc_.ApplyModeAndRunning(true, false);
  TickDevices(kCyclesPer10Us * 5);
  EXPECT_EQ(doc_.Traces().Count(0), 3u);

  // Run again: the next sample comes at the engine's next sample time, not at once.
  doc_.ApplyModeAndRunning(true, true);
  const std::uint32_t next = GetScopeNextSampleCycle(0);
  // The next sample time is an absolute cycle count, so subtracting the current count and one more
  // stops a single cycle short of it. The final tick of one cycle must then produce the sample.
  TickDevices(next - GetCycleCounter() - 1);
  EXPECT_EQ(doc_.Traces().Count(0), 3u);
  TickDevices(1);
  EXPECT_EQ(doc_.Traces().Count(0), 4u);
}

TEST_F(ScopeDocTest, TheChartKeepsTheLast500Samples) {
  Connect(0, 1, 0x01);
  // The bit alternates with the sample number, so a window that is off by one sample would swap
  // the two values checked below.
  for (int i = 0; i < 700; ++i) {
    PokeByte(kPortA, i % 2);
    doc_.SampleChannels();
  }
  ASSERT_EQ(doc_.Traces().Count(0), 500u);
  EXPECT_DOUBLE_EQ(doc_.Traces().Value(0, 0), 0.0);    // sample 200, low
  EXPECT_DOUBLE_EQ(doc_.Traces().Value(0, 499), 5.0);  // sample 699, high
}

// The controls handed in, the controls handed back after correction, and the axis and time scale
// that follow from them.
struct SettingsCase {
  const char* name;
  ScopeControls controls;
  ScopeControls shown;
  double top, bottom;
  std::uint32_t period;
  double step, span;
  const char* unit;
};

// The axis is the offset plus and minus half the range: range 0.3 is raised to 1.0, and with
// offset 2.0 that gives 2.5 and 1.5. The span is 500 steps, so 0.005 msec per step spans 2.5 msec.
// The 2 microsecond row counts in usec instead, and position 9 falls back to position 3.
const SettingsCase kSettingsCases[] = {
    {"RangeBelowOne", {true, true, true, 0.3, 2.0, 3}, {true, true, true, 1.0, 2.0, 3},
     2.5, 1.5, 10, 0.01, 5.0, "msec"},
    {"FiveMicroseconds", {true, true, true, 24.0, 0.0, 2}, {true, true, true, 24.0, 0.0, 2},
     12.0, -12.0, 5, 0.005, 2.5, "msec"},
    {"TwoMicroseconds", {false, false, false, 10.0, 4.0, 1}, {false, false, false, 10.0, 4.0, 1},
     9.0, -1.0, 2, 2.0, 1000.0, "usec"},
    {"PositionOutsideTheSeven", {true, true, true, 24.0, 0.0, 9}, {true, true, true, 24.0, 0.0, 3},
     12.0, -12.0, 10, 0.01, 5.0, "msec"},
};

class ScopeSettingsTest : public ScopeDocTest, public ::testing::WithParamInterface<SettingsCase> {
};

TEST_P(ScopeSettingsTest, ApplyingTheControls) {
  const SettingsCase& c = GetParam();
  doc_.SetModifiedFlag(false);
  // Plants a period that no row expects, so the check on the engine's period passes only if
  // ApplySettings forwards the new one. The modified flag is cleared above for the same reason.
  SetScopeSamplePeriod(&doc_, 77);
  EXPECT_EQ(doc_.ApplySettings(c.controls), c.shown);
  const ScopeSettings& s = doc_.Settings();
  const ScopeVerticalAxis axis = ScopeVerticalAxisOf(s.range, s.offset);
  EXPECT_DOUBLE_EQ(axis.top, c.top);
  EXPECT_DOUBLE_EQ(axis.bottom, c.bottom);
  EXPECT_EQ(s.samplePeriod, c.period);
  EXPECT_EQ(GetScopeSamplePeriod(0), c.period);
  EXPECT_DOUBLE_EQ(s.step, c.step);
  EXPECT_DOUBLE_EQ(s.span, c.span);
  EXPECT_STREQ(ScopeHorizontalScaleOf(s.samplePeriod).unit, c.unit);
  EXPECT_EQ(s.analogMode, c.controls.analog ? 1u : 0u);
  // The stored flag is the inverse of the pan control.
  EXPECT_EQ(s.panWrap, c.controls.pan ? 0u : 1u);
  EXPECT_EQ(s.running, c.controls.run ? 1u : 0u);
  EXPECT_TRUE(doc_.IsModified());
}

INSTANTIATE_TEST_SUITE_P(Cases, ScopeSettingsTest, ::testing::ValuesIn(kSettingsCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The range is held between 1 and 25, and the offset is the midpoint, held between -10 and 10 and
// cut to a whole number. For -3.2 to 40 the range 43.2 becomes 25 and the midpoint 18.4 becomes
// 10, so the axis runs from -2.5 to 22.5. Cutting toward zero matters below zero: rounding down
// would turn -1.5 into -2.
TEST(ScopeZoomTest, AZoomIsHeldAndCut) {
  const ScopeZoom zoom = ScopeZoomOf(-3.2, 40.0);
  EXPECT_EQ(zoom.range, 25.0);
  EXPECT_EQ(zoom.offset, 10.0);
  const ScopeVerticalAxis axis = ScopeVerticalAxisOf(zoom.range, zoom.offset);
  EXPECT_EQ(axis.bottom, -2.5);
  EXPECT_EQ(axis.top, 22.5);
  EXPECT_EQ(ScopeZoomOf(1.0, 1.5).range, 1.0);
  EXPECT_EQ(ScopeZoomOf(-30.0, -20.0).offset, -10.0);
  EXPECT_EQ(ScopeZoomOf(-1.0, 2.9).offset, 0.0);  // 0.95 cut toward zero
  EXPECT_EQ(ScopeZoomOf(-4.0, 1.0).offset, -1.0);  // -1.5 cut toward zero
}

TEST(ScopePeriodTest, TheSelectorRule) {
  const std::uint32_t periods[] = {1, 2, 5, 10, 20, 50, 100};
  for (std::uint32_t position = 0; position < 7; ++position) {
    EXPECT_EQ(ScopePeriodOfPosition(static_cast<std::int32_t>(position)), periods[position]);
    EXPECT_EQ(ScopePeriodPosition(periods[position]), position);
  }
  // The two directions fall back differently: an unlisted period selects position 2, which is 5
  // microseconds, while a position outside 0 to 6 gives 10 microseconds.
  EXPECT_EQ(ScopePeriodPosition(7), 2u);
  EXPECT_EQ(ScopePeriodPosition(0), 2u);
  EXPECT_EQ(ScopePeriodOfPosition(-1), 10u);
  EXPECT_EQ(ScopePeriodOfPosition(7), 10u);
}

// An unlisted period survives the file round trip far enough to reach the selector fallback, and
// applying the resulting controls then replaces it with 5.
TEST_F(ScopeDocTest, ASavedSevenMicrosecondsSelectsFive) {
  ScopeSettings saved;
  saved.samplePeriod = 7;
  const auto file = DecodeScopeFile(EncodeScopeFile(DefaultScopeChannels(), saved));
  ASSERT_TRUE(file);
  ScopeControls controls = ScopeControlsOf(file->settings);
  EXPECT_EQ(controls.periodPosition, 2);
  doc_.ApplySettings(controls);
  EXPECT_EQ(doc_.Settings().samplePeriod, 5u);
}

TEST_F(ScopeDocTest, AThirdScopeIsRefused) {
  // The fixture's scope already holds one place, so the second fills the last and the third must
  // fail with a message. Closing the second frees its place, and the same refused document can
  // then be opened.
  CScopeDoc second, third;
  ASSERT_TRUE(second.OnNewDocument());
  platform::CapturedMessageBoxes boxes;
  EXPECT_FALSE(third.OnNewDocument());
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "Only two oscilloscopes can be open at a time!");
  second.OnCloseDocument();
  EXPECT_TRUE(third.OnNewDocument());
  third.OnCloseDocument();
}

TEST_F(ScopeDocTest, ANewScopeSavesTheDefaultFile) {
  EXPECT_EQ(doc_.Serialize(), EncodeScopeFile(DefaultScopeChannels(), ScopeSettings()));
  EXPECT_EQ(doc_.Serialize().size(), 144u);
}

struct AttachCase {
  const char* name;
  std::uint32_t code;  // the CPU12 part set up
  ScopeChannel typed;
  ScopeChannel stored;
  std::vector<std::string> messages;
};

// Kinds 2 to 4 take address and mask from the part, while kind 1 parses the typed name: "pt3 x" is
// accepted in lower case with trailing text, and its mask 0x08 is bit 3. A bad pin clears name,
// address and mask but keeps the kind, and reports the name. Kind 7 keeps what was typed.
const AttachCase kAttachCases[] = {
    {"TxDOnTheC32", kMc9s12c32, {"PT3", 0, 0, 0, 3}, {"PT3", 0x248, 0x02, 0, 3}, {}},
    {"RxDOnThe812", kMc68hc812a4, {"RxD", 0, 0, 0, 2}, {"RxD", 0xD6, 0x01, 0, 2}, {}},
    {"AnalogOnTheDp512", kMc9s12dp512, {"A/D", 0, 0, 0, 4}, {"A/D", 0x90, 0xFF, 0, 4}, {}},
    {"PortPin", kMc68hc812a4, {"pt3 x", 0, 0, 0, 1}, {"pt3 x", 0xAE, 0x08, 0, 1}, {}},
    {"BadPin", kMc68hc812a4, {"PQ9", 0, 0, 0, 1}, {"", 0, 0, 0, 1},
     {"PQ9 is not a valid I/O port"}},
    {"MotorLeftAlone", kMc68hc812a4, {"Tach", 5, 6, 0, 7}, {"Tach", 5, 6, 0, 7}, {}},
};

class ScopeAttachTest : public ScopeDocTest, public ::testing::WithParamInterface<AttachCase> {};

TEST_P(ScopeAttachTest, TheSheetsOk) {
  const AttachCase& c = GetParam();
  // Replaces the part chosen by SetUp, and must come before ApplyChannels because the fixed
  // addresses depend on it.
  Cpu12SetupDerivative(c.code);
  ScopeChannels channels = DefaultScopeChannels();
  channels[4] = c.typed;
  platform::CapturedMessageBoxes boxes;
  doc_.ApplyChannels(channels);
  const ScopeChannel& stored = doc_.Channels()[4];
  EXPECT_EQ(stored.name, c.stored.name);
  EXPECT_EQ(stored.address, c.stored.address);
  EXPECT_EQ(stored.mask, c.stored.mask);
  EXPECT_EQ(stored.kind, c.stored.kind);
  std::vector<std::string> shown;
  for (const auto& box : boxes.shown) shown.push_back(box.text);
  EXPECT_EQ(shown, c.messages);
  EXPECT_TRUE(doc_.IsModified());
}

INSTANTIATE_TEST_SUITE_P(Cases, ScopeAttachTest, ::testing::ValuesIn(kAttachCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct FixedPinCase {
  std::uint32_t code;
  ScopeFixedPin rxd, txd, analog;
};

// The 8 and 5 families expect an analog pin of address 0 and mask 0. The lookup still has to
// return a pin there, not an empty result.
const FixedPinCase kFixedPinCases[] = {
    {612, {0x248, 1}, {0x248, 2}, {0x90, 0xFF}},   {712, {0x248, 1}, {0x248, 2}, {0x90, 0xFF}},
    {812, {0xD6, 1}, {0xD6, 2}, {0x70, 0xFF}},     {912, {0xD6, 1}, {0xD6, 2}, {0x70, 0xFF}},
    {512, {0xD6, 1}, {0xD6, 2}, {0x70, 0xFF}},     {211, {0x08, 1}, {0x08, 2}, {0x31, 0xFF}},
    {411, {0x08, 1}, {0x08, 2}, {0x31, 0xFF}},     {611, {0x08, 1}, {0x08, 2}, {0x31, 0xFF}},
    {11, {0x1008, 1}, {0x1008, 2}, {0x1031, 0xFF}}, {311, {0x1008, 1}, {0x1008, 2}, {0x1031, 0xFF}},
    {511, {0x1008, 1}, {0x1008, 2}, {0x1031, 0xFF}}, {711, {0x1008, 1}, {0x1008, 2}, {0x1031, 0xFF}},
    {811, {0x1008, 1}, {0x1008, 2}, {0x1031, 0xFF}}, {8, {0x08, 2}, {0x08, 4}, {0, 0}},
    {708, {0x08, 2}, {0x08, 4}, {0, 0}},            {5, {0x03, 1}, {0x03, 2}, {0, 0}},
    {705, {0x03, 1}, {0x03, 2}, {0, 0}},
};

TEST(ScopeFixedPinTest, EveryDerivative) {
  for (const FixedPinCase& c : kFixedPinCases) {
    // The family is the last two digits of the part code, so 812 belongs to 12 and 705 to 5.
    const std::uint32_t family = c.code % 100;
    const ScopeFixedPin expected[] = {c.rxd, c.txd, c.analog};
    for (std::uint32_t kind = 2; kind <= 4; ++kind) {
      const auto pin = ScopeFixedPinFor(kind, c.code, family);
      ASSERT_TRUE(pin) << c.code;
      EXPECT_EQ(pin->address, expected[kind - 2].address) << c.code << " kind " << kind;
      EXPECT_EQ(pin->mask, expected[kind - 2].mask) << c.code << " kind " << kind;
    }
    // Port pins, unconnected channels and the plant kinds have no fixed pin, so the lookup must
    // come back empty for them.
    for (std::uint32_t kind : {0u, 1u, 5u, 6u, 7u})
      EXPECT_FALSE(ScopeFixedPinFor(kind, c.code, family)) << c.code;
  }
}

}  // namespace
