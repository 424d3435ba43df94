/*
 * Checks that plot documents share four slots and oscilloscope documents two, and that an occupied
 * scope slot calls its sample function at the right cycles. The timing tests register a document,
 * give it a period, advance the cycle counter and compare the cycles that RecordSample logged in
 * g_samples. The engine state and that log are both global, so the fixture resets them before a
 * test. Registration has to come before the period, because a period is stored only for a document
 * that holds a slot.
 */
#include "engine/scope_slots.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/engine_state.h"
#include "engine/execution.h"
#include "engine/memory.h"
#include "engine/registers.h"
#include "engine/time_base.h"
#include "platform/document.h"

namespace {

struct Sample {
  platform::Document* doc;
  std::uint32_t cycle;
};
std::vector<Sample> g_samples;

// Reads the counter during the callback, so a logged cycle is the one at which the engine took the
// sample, not the end of the whole tick.
void RecordSample(platform::Document* doc) { g_samples.push_back({doc, GetCycleCounter()}); }

std::vector<std::uint32_t> SampleCycles(const platform::Document* doc) {
  std::vector<std::uint32_t> cycles;
  for (const Sample& sample : g_samples) {
    if (sample.doc == doc) cycles.push_back(sample.cycle);
  }
  return cycles;
}

class ScopeSlotsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetEngineState();
    SetIORange(0x0000, 0x03FF);
    // At 125 ns per cycle a microsecond is 8 cycles, so a period of 10 gives the 80 cycles that
    // many tests expect.
    SetBaseCycleTime(125);
    g_samples.clear();
  }
  platform::Document docs[6];
};

// --- Plot slots -------------------------------------------------------------------------------

TEST_F(ScopeSlotsTest, FourPlotsFitAndAFifthIsRefused) {
  EXPECT_EQ(IsPlotRegistryEmpty(), 1u);
  EXPECT_EQ(GetFirstPlotDoc(), nullptr);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(HasFreePlotSlot(), 1u) << i;
    EXPECT_EQ(RegisterPlotDoc(&docs[i]), 1u) << i;
  }
  EXPECT_EQ(HasFreePlotSlot(), 0u);
  EXPECT_EQ(RegisterPlotDoc(&docs[4]), 0u);
  EXPECT_EQ(IsPlotRegistryEmpty(), 0u);
  EXPECT_EQ(GetFirstPlotDoc(), &docs[0]);

  // Closing the second frees slot 1, which the next plot takes.
  UnregisterPlotDoc(&docs[1]);
  EXPECT_EQ(HasFreePlotSlot(), 1u);
  EXPECT_EQ(RegisterPlotDoc(&docs[4]), 1u);
  EXPECT_EQ(Engine().scopeSlots.plotDocs[1], &docs[4]);

  // The first occupied slot in slot order, not the first registered.
  UnregisterPlotDoc(&docs[0]);
  // Slot 0 is now empty and slot 1 holds docs[4], which therefore comes before docs[2] and docs[3]
  // although it was registered after them.
  EXPECT_EQ(GetFirstPlotDoc(), &docs[4]);

  // Null stands for every document here: the three slots still occupied are all freed by the one
  // call.
  UnregisterPlotDoc(nullptr);
  EXPECT_EQ(IsPlotRegistryEmpty(), 1u);
  EXPECT_EQ(GetFirstPlotDoc(), nullptr);
}

TEST_F(ScopeSlotsTest, PlotSlotsRefuseNullAndKeepOneSlotPerDocument) {
  EXPECT_EQ(RegisterPlotDoc(nullptr), 0u);
  EXPECT_EQ(IsPlotRegistryEmpty(), 1u);
  EXPECT_EQ(RegisterPlotDoc(&docs[0]), 1u);
  EXPECT_EQ(RegisterPlotDoc(&docs[0]), 1u);
  // Three more documents fit only if the repeated registration of docs[0] reported success without
  // taking a second slot.
  for (int i = 1; i < 4; ++i) EXPECT_EQ(RegisterPlotDoc(&docs[i]), 1u) << i;
  UnregisterPlotDoc(&docs[5]);  // not registered: nothing changes
  EXPECT_EQ(HasFreePlotSlot(), 0u);
}

// --- Oscilloscope slots -----------------------------------------------------------------------

TEST_F(ScopeSlotsTest, TwoScopesFitAndAThirdIsRefused) {
  EXPECT_EQ(IsScopeRegistryEmpty(), 1u);
  EXPECT_EQ(RegisterScopeDoc(&docs[0], RecordSample), 1u);
  EXPECT_EQ(HasFreeScopeSlot(), 1u);
  EXPECT_EQ(RegisterScopeDoc(&docs[1], RecordSample), 1u);
  EXPECT_EQ(HasFreeScopeSlot(), 0u);
  EXPECT_EQ(IsScopeRegistryEmpty(), 0u);
  EXPECT_EQ(RegisterScopeDoc(&docs[2], RecordSample), 0u);
  // A document that already has a slot is accepted even when both are taken, whereas docs[2] was
  // refused just before.
  EXPECT_EQ(RegisterScopeDoc(&docs[0], RecordSample), 1u);  // already in slot 0
  EXPECT_EQ(RegisterScopeDoc(nullptr, RecordSample), 0u);

  UnregisterScopeDoc(&docs[0]);
  EXPECT_EQ(IsScopeSlotOccupied(0), 0u);
  EXPECT_EQ(RegisterScopeDoc(&docs[2], RecordSample), 1u);
  EXPECT_EQ(Engine().scopeSlots.scopes[0].doc, &docs[2]);
  UnregisterScopeDoc(nullptr);
  EXPECT_EQ(IsScopeRegistryEmpty(), 1u);
}

TEST_F(ScopeSlotsTest, RegisteringLeavesTheScheduleAndClosingKeepsTheNextSample) {
  // Values planted in the free slot show that registration writes neither the period nor the next
  // sample cycle.
  Engine().scopeSlots.scopes[0].samplePeriod = 7;
  Engine().scopeSlots.scopes[0].nextSampleCycle = 1234;
  ASSERT_EQ(RegisterScopeDoc(&docs[0], RecordSample), 1u);
  EXPECT_EQ(GetScopeSamplePeriod(0), 7u);
  EXPECT_EQ(GetScopeNextSampleCycle(0), 1234u);

  SetScopeSamplePeriod(&docs[0], 10);
  // 10 x 1000 / 125 = 80 cycles, counted from the current cycle 0.
  EXPECT_EQ(GetScopeNextSampleCycle(0), 80u);
  UnregisterScopeDoc(&docs[0]);
  EXPECT_EQ(GetScopeSamplePeriod(0), 0u);
  EXPECT_EQ(GetScopeNextSampleCycle(0), 80u);
}

TEST_F(ScopeSlotsTest, APeriodForADocumentInNoSlotChangesNothing) {
  ASSERT_EQ(RegisterScopeDoc(&docs[0], RecordSample), 1u);
  SetScopeSamplePeriod(&docs[1], 10);
  // Slot 1 is free, so this also checks that a null document is not taken as a match for an empty
  // slot.
  SetScopeSamplePeriod(nullptr, 10);
  EXPECT_EQ(GetScopeSamplePeriod(0), 0u);
  EXPECT_EQ(GetScopeSamplePeriod(1), 0u);
}

// Samples every max(1, period x 1000 / cycle time) cycles of simulated time.
TEST_F(ScopeSlotsTest, SamplesAtThePeriodInSimulatedTime) {
  struct Case {
    std::uint32_t cycleTime, period, interval;
  };
  const Case cases[] = {
      {125, 10, 80}, {250, 10, 40}, {125, 0, 1},  {500, 1, 2},
      {125, 3, 24},  {1000, 0, 1},  {3000, 1, 1},  // shorter than a cycle: every cycle
      {333, 1, 3},  // the remainder is lost: the interval never exceeds the period
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cycleTime << " ns, " << c.period << " us");
    // Starts each case at cycle 0 with an empty log; otherwise the counter and samples of the
    // previous case would shift the expected cycles.
    SetUp();
    SetBaseCycleTime(c.cycleTime);
    ASSERT_EQ(RegisterScopeDoc(&docs[0], RecordSample), 1u);
    SetScopeSamplePeriod(&docs[0], c.period);
    TickDevices(3 * c.interval);
    const std::vector<std::uint32_t> expected = {c.interval, 2 * c.interval, 3 * c.interval};
    EXPECT_EQ(SampleCycles(&docs[0]), expected);
  }
}

TEST_F(ScopeSlotsTest, EachSlotKeepsItsOwnPeriodAndSlot0SamplesFirst) {
  ASSERT_EQ(RegisterScopeDoc(&docs[0], RecordSample), 1u);
  ASSERT_EQ(RegisterScopeDoc(&docs[1], RecordSample), 1u);
  SetScopeSamplePeriod(&docs[1], 5);   // 40 cycles
  SetScopeSamplePeriod(&docs[0], 10);  // 80 cycles
  // Advances through the CPU's own cycle accounting instead of TickDevices; sampling has to follow
  // from either route.
  Cpu12AddCycles(160);
  EXPECT_EQ(SampleCycles(&docs[0]), (std::vector<std::uint32_t>{80, 160}));
  EXPECT_EQ(SampleCycles(&docs[1]), (std::vector<std::uint32_t>{40, 80, 120, 160}));
  // On the cycles both are due, slot 0 is sampled before slot 1.
  ASSERT_EQ(g_samples.size(), 6u);
  // The log runs 40 (slot 1), 80 (slot 0), 80 (slot 1), and so on, so entries 1 and 2 are the
  // first shared cycle.
  EXPECT_EQ(g_samples[1].doc, &docs[0]);
  EXPECT_EQ(g_samples[2].doc, &docs[1]);
}

TEST_F(ScopeSlotsTest, AFreeSlotIsNeverSampled) {
  ASSERT_EQ(RegisterScopeDoc(&docs[0], RecordSample), 1u);
  SetScopeSamplePeriod(&docs[0], 1);
  UnregisterScopeDoc(&docs[0]);
  // A period of 1 is 8 cycles, so an occupied slot would have been sampled 12 times by cycle 100.
  TickDevices(100);
  EXPECT_TRUE(g_samples.empty());
}

TEST_F(ScopeSlotsTest, AChangeOfTheCycleTimeRetimesBothSlots) {
  ASSERT_EQ(RegisterScopeDoc(&docs[0], RecordSample), 1u);
  ASSERT_EQ(RegisterScopeDoc(&docs[1], RecordSample), 1u);
  SetScopeSamplePeriod(&docs[0], 10);
  SetScopeSamplePeriod(&docs[1], 20);
  TickDevices(100);  // slot 0 sampled at 80, next at 160; slot 1 due at 160
  SetCycleTime(250);
  UpdateScopeTiming();
  // Both slots restart from the current cycle 100 with intervals for 250 ns: 10000 / 250 = 40
  // gives 140, and 20000 / 250 = 80 gives 180. The old due cycle 160 is dropped.
  EXPECT_EQ(GetScopeNextSampleCycle(0), 140u);
  EXPECT_EQ(GetScopeNextSampleCycle(1), 180u);
  TickDevices(80);
  EXPECT_EQ(SampleCycles(&docs[0]), (std::vector<std::uint32_t>{80, 140, 180}));
  EXPECT_EQ(SampleCycles(&docs[1]), (std::vector<std::uint32_t>{180}));
}

TEST_F(ScopeSlotsTest, WithoutACycleTimeNothingIsScheduled) {
  // Undoes the cycle time set by the fixture, leaving no divisor for the interval. The period is
  // still stored, but the next sample cycle stays 0.
  ResetEngineState();
  ASSERT_EQ(RegisterScopeDoc(&docs[0], RecordSample), 1u);
  SetScopeSamplePeriod(&docs[0], 10);
  EXPECT_EQ(GetScopeSamplePeriod(0), 10u);
  EXPECT_EQ(GetScopeNextSampleCycle(0), 0u);
  UpdateScopeTiming();
  EXPECT_EQ(GetScopeNextSampleCycle(0), 0u);
}

TEST_F(ScopeSlotsTest, ResetSimulationSchedulesFromCycleZeroAtTheBaseClock) {
  ASSERT_EQ(RegisterScopeDoc(&docs[0], RecordSample), 1u);
  SetScopeSamplePeriod(&docs[0], 10);
  TickDevices(50);
  SetCycleTime(250);
  // Returns the counter to 0 and the cycle time from 250 to the base 125 before rescheduling,
  // hence 80 and not 40. The registration and its period survive.
  ResetSimulation();
  EXPECT_EQ(GetCycleCounter(), 0u);
  EXPECT_EQ(GetCycleTime(), 125u);
  EXPECT_EQ(GetScopeNextSampleCycle(0), 80u);
  TickDevices(80);
  EXPECT_EQ(SampleCycles(&docs[0]), (std::vector<std::uint32_t>{80}));
}

TEST_F(ScopeSlotsTest, ASlotWithoutSampleFunctionOnlyKeepsTime) {
  ASSERT_EQ(RegisterScopeDoc(&docs[0], nullptr), 1u);
  SetScopeSamplePeriod(&docs[0], 10);
  TickDevices(80);
  // The due cycle moves on from 80 to 160 although there is no function to call.
  EXPECT_EQ(GetScopeNextSampleCycle(0), 160u);
}

TEST_F(ScopeSlotsTest, OutOfRangeSlotsReadAsEmpty) {
  // Valid scope slots are 0 and 1; the getters must answer 0 for a larger index instead of reading
  // past the array.
  EXPECT_EQ(IsScopeSlotOccupied(2), 0u);
  EXPECT_EQ(GetScopeSamplePeriod(7), 0u);
  EXPECT_EQ(GetScopeNextSampleCycle(99), 0u);
}

}  // namespace
