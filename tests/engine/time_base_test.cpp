/*
 * Checks how a charge of CPU cycles moves the free-running timer counter, its overflow flag and
 * interrupt request, the cycle counter and the device models on the HC05, HC08, HC11 and CPU12
 * families. A test picks a chip with SelectChip, puts a start value into the counter registers,
 * charges cycles and then reads the registers and the engine state back. The engine's templates
 * take a device set as a type, so the recording sets here replace the real models and compares.
 * Both the engine and the recording sets keep global state, so SelectChip has to come before any
 * other setup. Two randomised tests run the same inputs through the normal path and through a
 * count-by-count path and require equal results.
 */
#include "engine/time_base.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine_state.h"
#include "engine/memory.h"
#include "engine/registers.h"
#include "engine/settings.h"
#include "engine/time_base_impl.h"
#include "engine/timer_channels.h"

namespace {

// The device models in the order TickDevices steps them.
enum Model {
  // The values index RecordingDevices::active and must match the positions in kModels, since the
  // expected step lists are written in these numbers.
  kSciTransmitter,
  kSciReceiver,
  kAnalogSource,
  kNoise,
  kPlant,
  kAtdConversion,
  kScopeSlot0,
  kScopeSlot1,
  kBounce,
  kPattern,
  kRti,
  kModelCount
};

// One recorded step: the cycle counter at the moment the model ran, and which model it was. The
// defaulted comparison lets whole step lists be compared with EXPECT_EQ.
struct Step {
  std::uint32_t cycle;
  int model;
  bool operator==(const Step&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages; without it a
// Step would be printed as raw bytes.
void PrintTo(const Step& step, std::ostream* out) {
  *out << "{cycle " << step.cycle << ", model " << step.model << "}";
}

// Models that record when they are stepped; a test may let a step switch models on or off.
struct RecordingDevices {
  // All state is static because the engine calls the models through plain function pointers and
  // has no object to pass them.
  static inline std::array<bool, kModelCount> active{};
  static inline std::vector<Step> steps;
  static inline std::function<void(int)> onStep;
  static inline bool outputCompares = false;
  // The counter value at each scan, in scan order, taken before onCompare can change the counter.
  static inline std::vector<std::uint32_t> comparedValues;
  static inline std::function<void()> onCompare;

  // Static state outlives a test, so it has to be cleared between tests. That includes the
  // callbacks, which may hold references to locals of the test that installed them.
  static void Reset() {
    active.fill(false);
    steps.clear();
    onStep = nullptr;
    outputCompares = false;
    comparedValues.clear();
    onCompare = nullptr;
  }
  // The step is stored before the callback runs, so a model that switches itself off in its
  // callback still appears for that cycle.
  static void Record(int model) {
    steps.push_back({GetCycleCounter(), model});
    if (onStep) onStep(model);
  }

  static bool OutputComparesEnabled() { return outputCompares; }
  // Reads the engine's own counter rather than the registers. onCompare may then set that counter,
  // which is how a test imitates a compare that restarts it.
  static void ScanOutputCompares() {
    comparedValues.push_back(GetTimerCounter());
    if (onCompare) onCompare();
  }
  // The model number is a template argument because the table entries take no parameters; each
  // instantiation is a separate function whose address fits the table.
  template <int kModel>
  static bool ModelActive() {
    return active[kModel];
  }
  template <int kModel>
  static void StepModel() {
    Record(kModel);
  }
  // The models in the order of the Model enumeration; none keeps a schedule.
  static constexpr time_base::DeviceModel kModels[] = {
      {ModelActive<kSciTransmitter>, StepModel<kSciTransmitter>},
      {ModelActive<kSciReceiver>, StepModel<kSciReceiver>},
      {ModelActive<kAnalogSource>, StepModel<kAnalogSource>},
      {ModelActive<kNoise>, StepModel<kNoise>},
      {ModelActive<kPlant>, StepModel<kPlant>},
      {ModelActive<kAtdConversion>, StepModel<kAtdConversion>},
      {ModelActive<kScopeSlot0>, StepModel<kScopeSlot0>},
      {ModelActive<kScopeSlot1>, StepModel<kScopeSlot1>},
      {ModelActive<kBounce>, StepModel<kBounce>},
      {ModelActive<kPattern>, StepModel<kPattern>},
      {ModelActive<kRti>, StepModel<kRti>},
  };
};

// Output compares enabled but matching nothing: forces the count-by-count path.
struct CountByCountDevices : RecordingDevices {
  // These hide the base's functions by name, not by virtual dispatch. That works because the
  // engine template names the device set as its type parameter and resolves the calls at compile
  // time.
  static bool OutputComparesEnabled() { return true; }
  static void ScanOutputCompares() {}
};

// Puts the engine into a fresh state for one chip. The last two digits of the code give the
// family, as in 812 for a CPU12 and 705 for an HC05. Since everything is reset here, interrupt
// enables, prescalers and recorder flags must be set after this call.
void SelectChip(std::uint32_t code) {
  ResetEngineState();
  SetMicrocomputer(code);
  // HC11 codes get their register block at $1000, except 211, 411 and 611, whose block starts at 0
  // like that of the other families. So 711 reads its counter at $100E and 611 at $000E.
  if (code % 100 == 11 && code != 211 && code != 411 && code != 611) {
    SetIORange(0x1000, 0x103F);
  } else {
    SetIORange(0x0000, 0x03FF);
  }
  // A modulo of $10000 lets the counter use its full 16 bits and wrap from $FFFF to 0.
  SetTimerModulo(0x10000);
  RecordingDevices::Reset();
}

// The high byte is at the lower address: $12 at $84 and $34 at $85 give $1234.
std::uint32_t ReadCounter(std::uint32_t high) { return ReadIO(high) << 8 | ReadIO(high + 1); }

// Writes only the two registers, not the engine's own counter. That is enough before a charge,
// because a charge starts from the registers.
void WriteCounter(std::uint32_t high, std::uint32_t value) {
  WriteIO(high, static_cast<std::uint8_t>(value >> 8));
  WriteIO(high + 1, static_cast<std::uint8_t>(value));
}

// Sends the charge through the real entry point of the chip's family, with the engine's own
// devices and compares.
void AddCycles(std::uint32_t code, std::uint32_t n) {
  switch (code % 100) {
    case 5:
      Hc05AddCycles(n);
      break;
    case 8:
      Hc08AddCycles(n);
      break;
    case 11:
      Hc11AddCycles(n);
      break;
    default:
      Cpu12AddCycles(n);
      break;
  }
}

// --- Prescalers -------------------------------------------------------------------------------

struct PrescalerCase {
  const char* name;
  std::uint32_t code;
  // The selector value given to SetTimerPrescaler, not the divisor. The divisor it stands for
  // depends on the family: 1 means 2 on a CPU12 but 4 on an HC11.
  std::uint32_t prescaler;
  std::uint32_t counterHigh;
  std::vector<std::uint32_t> charges;
  std::vector<std::uint32_t> counterAfter;  // after each charge, counting from 0
  // The residue is the remainder carried in plus the whole new charge, before the counts are taken
  // out of it. With a divisor of 128, a charge of 200 gives one count and residue 200; the next 56
  // start from 200 mod 128 = 72 and reach 128, the second count.
  std::vector<std::uint32_t> residueAfter;
};

class PrescalerTest : public ::testing::TestWithParam<PrescalerCase> {};

// The charges run on without a reset between them, so a remainder lost between two charges shows
// up as a late count. The registers and the engine's counter are both checked, as they must agree
// after a charge.
TEST_P(PrescalerTest, CountsAndResidue) {
  const PrescalerCase& c = GetParam();
  SelectChip(c.code);
  SetTimerPrescaler(c.prescaler);
  for (std::size_t i = 0; i < c.charges.size(); ++i) {
    AddCycles(c.code, c.charges[i]);
    EXPECT_EQ(ReadCounter(c.counterHigh), c.counterAfter[i]) << "after charge " << i;
    EXPECT_EQ(GetTimerCounter(), c.counterAfter[i]) << "after charge " << i;
    EXPECT_EQ(GetTimerResidue(), c.residueAfter[i]) << "after charge " << i;
  }
}

// Rows named OutOfRange use a selector just past the family's last one; the counter then advances
// on every cycle and the residue stays 0. The HC05 row passes selector 0 and still divides by 4: 7
// cycles give one count with 3 left, and one more cycle gives the second.
INSTANTIATE_TEST_SUITE_P(
    Families, PrescalerTest,
    ::testing::Values(PrescalerCase{"Cpu12Divide8", 812, 3, 0x84, {3, 3, 2}, {0, 0, 1}, {3, 6, 8}},
                      PrescalerCase{"Cpu12Divide1", 812, 0, 0x84, {5, 7}, {5, 12}, {0, 0}},
                      PrescalerCase{"Cpu12Divide128", 912, 7, 0x84, {200, 56}, {1, 2}, {200, 128}},
                      PrescalerCase{"Cpu12OutOfRange", 512, 8, 0x84, {9}, {9}, {0}},
                      PrescalerCase{"S12Divide4", 612, 2, 0x44, {3, 3}, {0, 1}, {3, 6}},
                      PrescalerCase{"Dp512Divide2", 712, 1, 0x44, {3}, {1}, {3}},
                      PrescalerCase{"Hc11Divide4", 11, 1, 0x100E, {3, 1, 4}, {0, 1, 2}, {3, 4, 4}},
                      PrescalerCase{"Hc11Divide8", 811, 2, 0x100E, {7, 9}, {0, 2}, {7, 16}},
                      PrescalerCase{"Hc11Divide16", 711, 3, 0x100E, {20}, {1}, {20}},
                      PrescalerCase{"Hc11OutOfRange", 311, 4, 0x100E, {6}, {6}, {0}},
                      PrescalerCase{"Hc11LowBlock", 211, 1, 0x000E, {8}, {2}, {8}},
                      PrescalerCase{"Hc08Divide64", 8, 6, 0x22, {63, 1}, {0, 1}, {63, 64}},
                      PrescalerCase{"Hc08OutOfRange", 708, 7, 0x22, {10}, {10}, {0}},
                      PrescalerCase{"Hc05C8AlwaysDivide4", 5, 0, 0x18, {7, 1}, {1, 2}, {7, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

// 8 cycles at the fixed divisor of 4 make 2 counts, and both register pairs have to show them.
TEST(TimeBaseTest, Hc05C8CopiesTheCounterToTheAlternateCounter) {
  SelectChip(5);
  Hc05AddCycles(8);
  EXPECT_EQ(ReadCounter(0x18), 2u);
  EXPECT_EQ(ReadCounter(0x1A), 2u);
}

// --- Overflow ---------------------------------------------------------------------------------

struct OverflowCase {
  const char* name;
  std::uint32_t code;
  std::uint32_t counterHigh;
  // Cycles that move the counter by exactly one: 4 on the HC05 with its fixed divisor, 1 where the
  // prescaler is left at its reset setting.
  std::uint32_t chargeForOneCount;
  std::uint32_t flagRegister;
  std::uint8_t flagAfter;  // the flag register held $01 before the wrap
  std::uint32_t vector;
};

class OverflowTest : public ::testing::TestWithParam<OverflowCase> {};

// The wrap sets the flag whether or not the interrupt is enabled; the request, the pending mark
// and the vector change only when it is. With the interrupt disabled the vector keeps the 0 it had
// after the reset.
TEST_P(OverflowTest, WrapSetsTheFlagAndRequestsOnlyWhenEnabled) {
  const OverflowCase& c = GetParam();
  for (std::uint32_t enabled : {0u, 1u}) {
    SelectChip(c.code);
    Engine().interrupts.timerOverflowEnabled = enabled;
    WriteCounter(c.counterHigh, 0xFFFF);
    // The seeded bit tells two kinds of flag update apart. Where the flag is merged in, $01
    // becomes $81, or $21 on the HC05; where the register is written whole, the seed is lost and
    // $80 remains.
    WriteIO(c.flagRegister, 0x01);
    AddCycles(c.code, c.chargeForOneCount);
    EXPECT_EQ(ReadCounter(c.counterHigh), 0u) << "enabled " << enabled;
    EXPECT_EQ(ReadIO(c.flagRegister), c.flagAfter) << "enabled " << enabled;
    const InterruptsState& irq = Engine().interrupts;
    EXPECT_EQ(irq.timerOverflowRequest, enabled);
    EXPECT_EQ(irq.interruptPending, enabled);
    EXPECT_EQ(irq.timerOverflowVector, enabled ? c.vector : 0u);
  }
}

// Moving from $FFFE to $FFFF is the last count before the wrap, so it catches a flag that is
// raised one count early.
TEST_P(OverflowTest, NoFlagBeforeTheWrap) {
  const OverflowCase& c = GetParam();
  SelectChip(c.code);
  Engine().interrupts.timerOverflowEnabled = 1;
  WriteCounter(c.counterHigh, 0xFFFE);
  AddCycles(c.code, c.chargeForOneCount);
  EXPECT_EQ(ReadCounter(c.counterHigh), 0xFFFFu);
  EXPECT_EQ(ReadIO(c.flagRegister), 0u);
  EXPECT_EQ(Engine().interrupts.timerOverflowRequest, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Families, OverflowTest,
    ::testing::Values(OverflowCase{"Hc05C8", 5, 0x18, 4, 0x13, 0x21, 0x1FF8},
                      OverflowCase{"Hc08", 8, 0x22, 1, 0x20, 0x81, 0xFFEC},
                      OverflowCase{"Hc11", 11, 0x100E, 1, 0x1025, 0x81, 0xFFDE},
                      OverflowCase{"Hc11LowBlock", 611, 0x000E, 1, 0x0025, 0x81, 0xFFDE},
                      OverflowCase{"Hc12WritesTflg2Whole", 812, 0x84, 1, 0x8F, 0x80, 0xFFDE},
                      OverflowCase{"S12WritesTflg2Whole", 712, 0x44, 1, 0x4F, 0x80, 0xFFDE}),
    [](const auto& info) { return std::string(info.param.name); });

// With modulo 100 the counter runs from 0 to 99 and the hundredth count brings it back to 0 with
// the flag. The last charge of 250 passes two more wraps and ends at 50.
TEST(TimeBaseTest, Hc08CounterWrapsAtTheModulo) {
  SelectChip(8);
  SetTimerModulo(100);
  Hc08AddCycles(99);
  EXPECT_EQ(ReadCounter(0x22), 99u);
  EXPECT_EQ(ReadIO(0x20), 0u);
  Hc08AddCycles(1);
  EXPECT_EQ(ReadCounter(0x22), 0u);
  EXPECT_EQ(ReadIO(0x20), 0x80u);
  Hc08AddCycles(250);
  EXPECT_EQ(ReadCounter(0x22), 50u);
}

// The counter is not reduced by the modulo and does not run on to $FFFF. From 500 the first count
// gives 0 with the flag, and the next two give 1 and 2.
TEST(TimeBaseTest, Hc08CounterAboveANewModuloWrapsOnTheNextCount) {
  SelectChip(8);
  SetTimerModulo(100);
  WriteCounter(0x22, 500);
  Hc08AddCycles(3);
  EXPECT_EQ(ReadCounter(0x22), 2u);
  EXPECT_EQ(ReadIO(0x20), 0x80u);
}

// The value was written to the registers alone, so finding it in GetTimerCounter afterwards shows
// that even an empty charge loads the counter from them.
TEST(TimeBaseTest, ZeroCycleChargeChangesNothingButWritesTheCounterBack) {
  SelectChip(812);
  WriteCounter(0x84, 0x1234);
  Cpu12AddCycles(0);
  EXPECT_EQ(ReadCounter(0x84), 0x1234u);
  EXPECT_EQ(GetTimerCounter(), 0x1234u);
  EXPECT_EQ(GetCycleCounter(), 0u);
}

// Here the residue itself is the time base, kept below 1024, and register $09 shows it divided by
// 4. The charges of 1 to 13 cycles add up to 5005, which crosses 1024 four times.
TEST(TimeBaseTest, J1aShowsResidueOverFourAndOverflowsOncePer1024Cycles) {
  SelectChip(705);
  Engine().interrupts.timerOverflowEnabled = 1;
  std::uint32_t total = 0;
  int overflows = 0;
  for (std::uint32_t i = 0; total < 5000; ++i) {
    const std::uint32_t charge = 1 + i % 13;
    Hc05AddCycles(charge);
    total += charge;
    EXPECT_EQ(ReadIO(0x09), (total % 1024) / 4);
    // Clearing the flag as soon as it is seen makes each overflow count once. A charge is at most
    // 13 cycles, so it cannot hide a second overflow.
    if (ReadIO(0x08) & 0x80) {
      ++overflows;
      WriteIO(0x08, 0);
    }
  }
  EXPECT_EQ(overflows, static_cast<int>(total / 1024));
  EXPECT_EQ(Engine().interrupts.timerOverflowVector, 0x07F8u);
  EXPECT_EQ(Engine().interrupts.timerOverflowRequest, 1u);
}

// 3000 cycles contain two full periods of 1024 and leave 952, shown as 238. The flag is a single
// bit, so it cannot tell how many periods went by.
TEST(TimeBaseTest, J1aLongChargeRaisesAtMostOneOverflow) {
  SelectChip(705);
  Hc05AddCycles(3000);
  EXPECT_EQ(GetTimerResidue(), 3000u % 1024);
  EXPECT_EQ(ReadIO(0x09), (3000 % 1024) / 4);
  EXPECT_EQ(ReadIO(0x08), 0x80u);
  EXPECT_EQ(Engine().interrupts.timerOverflowRequest, 0u);  // not enabled
}

// The shortcut that counts a whole charge at once must agree with counting one by one.
TEST(TimeBaseTest, ChargeAtOnceAgreesWithCountByCount) {
  // A fixed seed repeats the same trials on each run, so a failure can be reproduced.
  std::mt19937 random(1234);
  for (int trial = 0; trial < 100; ++trial) {
    const std::uint32_t code = trial % 2 ? 8 : 812;
    const std::uint32_t modulo = 1 + random() % 0x10000;
    const std::uint32_t start = random() % 0x10000;
    // 0 to 8 goes past the last valid selector of both chips, so the undivided fallback is covered
    // too.
    const std::uint32_t prescaler = random() % 9;
    // The middle charge can exceed 65536 cycles, enough to take an undivided counter through its
    // whole range, and the last one can be 0.
    const std::uint32_t charges[] = {static_cast<std::uint32_t>(random() % 300),
                                     static_cast<std::uint32_t>(random() % 70000),
                                     static_cast<std::uint32_t>(random() % 5)};
    const std::uint32_t high = code == 8 ? 0x22 : 0x84;
    const std::uint32_t flag = code == 8 ? 0x20 : 0x8F;

    // Each run starts from SelectChip, so nothing of the first run reaches the second. The counter
    // may start above the modulo, which both paths must treat alike.
    auto run = [&](bool countByCount) {
      SelectChip(code);
      if (code == 8) SetTimerModulo(modulo);
      SetTimerPrescaler(prescaler);
      Engine().interrupts.timerOverflowEnabled = 1;
      WriteCounter(high, start);
      for (std::uint32_t n : charges) {
        if (countByCount) {
          code == 8 ? time_base::Hc08AddCyclesWith<CountByCountDevices>(n)
                    : time_base::Cpu12AddCyclesWith<CountByCountDevices>(n);
        } else {
          AddCycles(code, n);
        }
      }
      return std::array<std::uint32_t, 4>{ReadCounter(high), ReadIO(flag), GetTimerResidue(),
                                          Engine().interrupts.timerOverflowRequest};
    };
    ASSERT_EQ(run(false), run(true)) << "code " << code << " modulo " << modulo << " start "
                                     << start << " prescaler " << prescaler;
  }
}

// The compares are scanned after each count, and a counter they clear must be used for the rest of
// the same charge. Seven counts therefore show 1, 2, 3, then 1, 2, 3 again, then 1, and that last
// value reaches the registers.
TEST(TimeBaseTest, OutputComparesSeeEveryCountAndMayClearTheCounter) {
  SelectChip(812);
  RecordingDevices::outputCompares = true;
  RecordingDevices::onCompare = [] {
    if (GetTimerCounter() == 3) SetTimerCounter(0);
  };
  time_base::Cpu12AddCyclesWith<RecordingDevices>(7);
  EXPECT_EQ(RecordingDevices::comparedValues, (std::vector<std::uint32_t>{1, 2, 3, 1, 2, 3, 1}));
  EXPECT_EQ(ReadCounter(0x84), 1u);
}

// --- Cycle counter and device steps -----------------------------------------------------------

TEST(TimeBaseTest, ChargesAdvanceTheCycleCounter) {
  SelectChip(812);
  Cpu12AddCycles(5);
  Cpu12AddCycles(5);
  EXPECT_EQ(GetCycleCounter(), 10u);
}

// 40,000,000 cycles of 125 ns are 5,000,000,000 ns; less 2 to the 32nd, 4,294,967,296, this leaves
// 705,032,704.
TEST(TimeBaseTest, ElapsedTimeWrapsModulo2To32) {
  SelectChip(812);
  SetBaseCycleTime(125);
  Engine().timeBase.cycleCounter = 40'000'000;
  EXPECT_EQ(GetElapsedTime(), 705'032'704u);
}

// The cycle counter moves before the models run, so the first steps carry cycle 1, not 0. All
// models finish one cycle before any starts the next.
TEST(DeviceTickTest, ActiveModelsAreSteppedEveryCycleInTheFixedOrder) {
  SelectChip(812);
  RecordingDevices::active.fill(true);
  time_base::TickDevicesWith<RecordingDevices>(2);
  std::vector<Step> expected;
  for (std::uint32_t cycle = 1; cycle <= 2; ++cycle) {
    for (int model = 0; model < kModelCount; ++model) expected.push_back({cycle, model});
  }
  EXPECT_EQ(RecordingDevices::steps, expected);
}

// The models are switched on out of order to show that the table, not the order of activation,
// decides who is stepped first.
TEST(DeviceTickTest, IdleModelsAreSkipped) {
  SelectChip(812);
  RecordingDevices::active[kRti] = true;
  RecordingDevices::active[kNoise] = true;
  RecordingDevices::active[kScopeSlot1] = true;
  time_base::TickDevicesWith<RecordingDevices>(1);
  EXPECT_EQ(RecordingDevices::steps, (std::vector<Step>{{1, kNoise}, {1, kScopeSlot1}, {1, kRti}}));
}

// Idle models must not cost the cycle counter anything: it still has to advance by the full 1000.
TEST(DeviceTickTest, WithEveryModelIdleTheCyclesPassAtOnce) {
  SelectChip(812);
  time_base::TickDevicesWith<RecordingDevices>(1000);
  EXPECT_EQ(GetCycleCounter(), 1000u);
  EXPECT_TRUE(RecordingDevices::steps.empty());
}

TEST(DeviceTickTest, ConditionsAreReadAfreshEveryCycle) {
  SelectChip(812);
  RecordingDevices::active[kPlant] = true;
  // The plant's first step switches on a model after it (stepped in the same cycle) and one
  // before it (stepped from the next cycle), and switches itself off on its second step.
  int plantSteps = 0;
  RecordingDevices::onStep = [&](int model) {
    if (model != kPlant) return;
    if (++plantSteps == 1) {
      RecordingDevices::active[kRti] = true;
      RecordingDevices::active[kSciTransmitter] = true;
    } else {
      RecordingDevices::active[kPlant] = false;
    }
  };
  time_base::TickDevicesWith<RecordingDevices>(3);
  EXPECT_EQ(RecordingDevices::steps, (std::vector<Step>{{1, kPlant},
                                                        {1, kRti},
                                                        {2, kSciTransmitter},
                                                        {2, kPlant},
                                                        {2, kRti},
                                                        {3, kSciTransmitter},
                                                        {3, kRti}}));
}

// A charge moves the counter for all its cycles first and steps the models afterwards. In the
// third cycle of the first charge a model therefore already reads 5, and in cycle 8 it reads 10.
TEST(DeviceTickTest, ModelsSeeTheCounterRegistersOfTheLastChargeEnd) {
  SelectChip(812);
  RecordingDevices::active[kAtdConversion] = true;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> seen;  // cycle, TCNT
  RecordingDevices::onStep = [&](int) { seen.emplace_back(GetCycleCounter(), ReadCounter(0x84)); };
  time_base::Cpu12AddCyclesWith<RecordingDevices>(5);
  time_base::Cpu12AddCyclesWith<RecordingDevices>(5);
  ASSERT_EQ(seen.size(), 10u);
  EXPECT_EQ(seen[2], std::make_pair(3u, 5u));
  EXPECT_EQ(seen[7], std::make_pair(8u, 10u));
}

// --- The engine's output compares -------------------------------------------------------------

// The engine's own compares, scanned after every count (the models idle): what the counter and
// the channels do when nothing is skipped.
struct EngineComparesEveryCount : RecordingDevices {
  static bool OutputComparesEnabled() { return IsAnyOutputCompareEnabled() != 0; }
  // The leading :: is needed: without it the name would find this member itself and recurse
  // without end.
  static void ScanOutputCompares() { ::ScanOutputCompares(); }
};

struct CompareFamily {
  std::uint32_t code;
  std::uint32_t counterHigh;
  std::uint32_t overflowFlag;
  // One past the largest selector tried. The HC05 ignores the selector, so 0 is enough; for the
  // others the last value tried is out of range.
  std::uint32_t prescalers;  // prescaler values tried: 0 .. prescalers - 1
};

// The counter, its flag, the channels' flags, pins and requests after each charge agree with
// scanning after every count, with compares near the counter, at 0, above an HC08 modulo, and
// the CPU12's channel 7 restarting the counter.
TEST(TimeBaseTest, ComparesMatchAsIfScannedAfterEveryCount) {
  const CompareFamily families[] = {
      {5, 0x18, 0x13, 1}, {8, 0x22, 0x20, 8}, {11, 0x100E, 0x1025, 5}, {812, 0x84, 0x8F, 9}};
  std::mt19937 random(4321);
  for (int trial = 0; trial < 400; ++trial) {
    const CompareFamily& f = families[trial % 4];
    const std::uint32_t base = f.code == 11 ? 0x1000 : 0;
    // About half of the HC08 trials get a modulo of 1 to 300, small enough to wrap many times in
    // one run.
    const std::uint32_t modulo = f.code == 8 && random() % 2 ? 1 + random() % 300 : 0x10000;
    const std::uint32_t prescaler = random() % f.prescalers;
    // Half of the starts lie in the last 40 values before the wrap, so that even short charges
    // reach it.
    const std::uint32_t start = random() % 2 ? random() % 0x10000 : 0xFFFF - random() % 40;
    std::array<std::uint32_t, 3> compares{};
    for (std::uint32_t& value : compares) {
      const std::uint32_t pick = random() % 4;
      // The mask carries a near compare across the wrap: start $FFF0 plus $20 becomes $0010.
      value = pick == 0 ? 0 : pick == 1 ? (start + random() % 60) & 0xFFFF : random() % 0x10000;
      // The range ends at modulo + 4, so compares fall below, on and just above the modulo.
      if (modulo != 0x10000 && random() % 2) value = random() % (modulo + 5);
    }
    const bool restart = f.code == 812 && random() % 2;
    std::vector<std::uint32_t> charges(20);
    for (std::uint32_t& n : charges) n = random() % 3 ? random() % 40 : random() % 3000;

    // The random draws are finished before this point, so both calls work on identical inputs.
    auto run = [&](bool everyCount) {
      SelectChip(f.code);
      SetTimerModulo(modulo);
      SetTimerPrescaler(prescaler);
      Engine().interrupts.timerOverflowEnabled = 1;
      WriteCounter(f.counterHigh, start);
      if (restart) WriteIO(0x8D, 0x08);  // TCRE
      for (std::uint32_t channel = 0; channel < 3; ++channel) {
        // With the restart on, the third compare moves to channel 7 but keeps bit 2 as its flag,
        // enable and pin mask, because the bit comes from the loop index.
        const std::uint32_t ch = restart && channel == 2 ? 7 : channel;
        const auto bit = static_cast<std::uint8_t>(1u << channel);
        SetupOutputCompare(1, ch,
                           {.counterRegister = f.counterHigh,
                            .controlRegister = base + 0x31,
                            .omMask = bit,
                            .flagRegister = base + 0x30,
                            .flagMask = bit,
                            .enableRegister = base + 0x32,
                            .enableMask = bit,
                            .port = base + 0x33,
                            .pinMask = bit,
                            .directionMask = bit,
                            .vector = 0xFFE0});
        SetOutputCompareValue(compares[channel], ch);
      }
      // Enables interrupts for the first and third compares and leaves the second off, so a flag
      // without a request is covered as well.
      WriteIO(base + 0x32, 0x05);
      std::vector<std::array<std::uint32_t, 8>> seen;
      for (std::uint32_t n : charges) {
        if (everyCount) {
          switch (f.code) {
            case 5: time_base::Hc05AddCyclesWith<EngineComparesEveryCount>(n); break;
            case 8: time_base::Hc08AddCyclesWith<EngineComparesEveryCount>(n); break;
            case 11: time_base::Hc11AddCyclesWith<EngineComparesEveryCount>(n); break;
            default: time_base::Cpu12AddCyclesWith<EngineComparesEveryCount>(n); break;
          }
        } else {
          AddCycles(f.code, n);
        }
        const InterruptsState& irq = Engine().interrupts;
        // A row is taken after each charge, not only at the end, so a difference that later evens
        // out is still caught. The requests are packed with one bit for each channel used, 0, 1, 2
        // and 7.
        seen.push_back({ReadCounter(f.counterHigh), GetTimerCounter(), GetTimerResidue(),
                        ReadIO(f.overflowFlag), ReadIO(base + 0x30), ReadIO(base + 0x33),
                        irq.ocRequest[0] | irq.ocRequest[1] << 1 | irq.ocRequest[2] << 2 |
                            irq.ocRequest[7] << 7,
                        irq.timerOverflowRequest});
      }
      return seen;
    };
    ASSERT_EQ(run(false), run(true))
        << "code " << f.code << " modulo " << modulo << " prescaler " << prescaler << " start "
        << start << " compares " << compares[0] << " " << compares[1] << " " << compares[2]
        << (restart ? " restart" : "");
  }
}

}  // namespace
