// The cycle at which each timed event of the MC68HC812A4 shows: the counter overflow, output
// compares, the real-time interrupt and the SCI, with writes to the timer registers and a reset
// between events. Every scenario runs once charging one cycle at a time, and again in charges of
// other sizes (cut where the scenario acts): the machine must look the same at the end of every
// charge, whatever the charges were.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/atd.h"
#include "engine/bounce_pattern.h"
#include "engine/engine_state.h"
#include "engine/execution.h"
#include "engine/interrupts.h"
#include "engine/memory.h"
#include "engine/sci.h"
#include "engine/settings.h"
#include "engine/time_base.h"
#include "tests/cpu12/support/derivative_fixture.h"

namespace {

// What a program, a window or a device model can see of the machine after a charge (not the
// prescaler's residue: it is kept unreduced, so its high bits depend on the charges).
struct Snapshot {
  std::uint32_t cycle = 0;
  std::uint32_t timerCounter = 0;
  std::array<std::uint8_t, kIoImageSize> registers{};
  std::array<std::uint32_t, 8> ocRequest{};
  std::uint32_t overflowRequest = 0;
  std::uint32_t rtiRequest = 0;
  std::uint32_t sciRxRequest = 0;
  std::uint32_t sciTxRequest = 0;
  std::uint32_t pending = 0;
  std::array<std::uint32_t, kAtdChannels> atdInputs{};
  std::array<std::uint32_t, kKeypadKeyCount> keys{};
  bool operator==(const Snapshot&) const = default;
};

Snapshot Take() {
  Snapshot s;
  s.cycle = GetCycleCounter();
  s.timerCounter = GetTimerCounter();
  s.registers = Engine().memory.ioRegisters;
  const InterruptsState& irq = Engine().interrupts;
  for (std::size_t i = 0; i < 8; ++i) s.ocRequest[i] = irq.ocRequest[i];
  s.overflowRequest = irq.timerOverflowRequest;
  s.rtiRequest = irq.rtiRequest;
  s.sciRxRequest = irq.sciRxRequest;
  s.sciTxRequest = irq.sciTxRequest;
  s.pending = irq.interruptPending;
  s.atdInputs = Engine().atd.inputs;
  s.keys = Engine().bouncePattern.keypad.keyState;
  return s;
}

std::string Differences(const Snapshot& a, const Snapshot& b) {
  std::string text;
  auto field = [&](const char* name, std::uint32_t x, std::uint32_t y) {
    if (x != y) text += std::string(name) + " " + std::to_string(x) + "/" + std::to_string(y) + " ";
  };
  field("cycle", a.cycle, b.cycle);
  field("counter", a.timerCounter, b.timerCounter);
  for (std::size_t i = 0; i < a.registers.size(); ++i) {
    if (a.registers[i] != b.registers[i]) {
      field(("$" + std::to_string(i)).c_str(), a.registers[i], b.registers[i]);
    }
  }
  for (std::size_t i = 0; i < 8; ++i) field("ocRequest", a.ocRequest[i], b.ocRequest[i]);
  field("overflowRequest", a.overflowRequest, b.overflowRequest);
  field("rtiRequest", a.rtiRequest, b.rtiRequest);
  field("sciRxRequest", a.sciRxRequest, b.sciRxRequest);
  field("sciTxRequest", a.sciTxRequest, b.sciTxRequest);
  field("pending", a.pending, b.pending);
  for (std::size_t i = 0; i < a.atdInputs.size(); ++i) field("AN", a.atdInputs[i], b.atdInputs[i]);
  for (std::size_t i = 0; i < a.keys.size(); ++i) field("key", a.keys[i], b.keys[i]);
  return text;
}

// A scenario: its set-up, what it does after given numbers of charged cycles, and its length.
struct Scenario {
  std::function<void()> setUp;
  std::vector<std::pair<std::uint32_t, std::function<void()>>> actions;  // in order
  std::uint32_t length = 0;
};

// Runs the scenario in charges of the sizes given (repeated), cut at the actions; the snapshot
// after each charge, indexed by the cycles charged so far (other entries stay default).
std::vector<Snapshot> RunInCharges(const Scenario& scenario, const std::vector<std::uint32_t>& sizes) {
  cpu12test::SelectFresh(kMc68hc812a4);
  scenario.setUp();
  std::vector<Snapshot> after(scenario.length + 1);
  std::vector<bool> taken(scenario.length + 1, false);
  std::size_t nextAction = 0;
  std::size_t nextSize = 0;
  std::uint32_t charged = 0;
  while (charged < scenario.length) {
    while (nextAction < scenario.actions.size() && scenario.actions[nextAction].first == charged) {
      scenario.actions[nextAction++].second();
    }
    std::uint32_t n = sizes[nextSize++ % sizes.size()];
    if (charged + n > scenario.length) n = scenario.length - charged;
    if (nextAction < scenario.actions.size() && charged + n > scenario.actions[nextAction].first) {
      n = scenario.actions[nextAction].first - charged;
    }
    Cpu12AddCycles(n);
    charged += n;
    after[charged] = Take();
  }
  return after;
}

// The reference run charges one cycle at a time; every other run must agree with it at the end
// of each of its charges.
void ExpectSameAtEveryChargeEnd(const Scenario& scenario, const std::vector<Snapshot>& reference) {
  const std::vector<std::vector<std::uint32_t>> patterns = {
      {2, 3, 5, 7, 11, 13}, {4}, {9, 1, 1, 30}, {64}, {1000}, {100000}};
  for (const auto& sizes : patterns) {
    cpu12test::SelectFresh(kMc68hc812a4);
    const std::vector<Snapshot> run = RunInCharges(scenario, sizes);
    std::vector<Snapshot> fresh(run.size());
    for (std::size_t charged = 1; charged < run.size(); ++charged) {
      if (run[charged] == fresh[charged]) continue;  // no charge ended here
      ASSERT_EQ(run[charged], reference[charged])
          << "charges of " << sizes.front() << "..., after " << charged
          << " cycles: " << Differences(run[charged], reference[charged]);
    }
  }
}

// The first number of charged cycles after which test holds.
std::uint32_t FirstWhere(const std::vector<Snapshot>& run,
                         const std::function<bool(const Snapshot&)>& test,
                         std::uint32_t from = 1) {
  for (std::uint32_t i = from; i < run.size(); ++i) {
    if (test(run[i])) return i;
  }
  return 0;
}

class EventTimingTest : public cpu12test::DerivativeTest {
 protected:
  static void WriteWord(std::uint32_t address, std::uint32_t value) {
    ASSERT_EQ(Write(address, static_cast<std::uint8_t>(value >> 8)), 1u);
    ASSERT_EQ(Write(address + 1, static_cast<std::uint8_t>(value)), 1u);
  }
  // The counter as a memory window puts it, straight into the register image.
  static void PutCounter(std::uint32_t value) {
    WriteIO(0x0084, static_cast<std::uint8_t>(value >> 8));
    WriteIO(0x0085, static_cast<std::uint8_t>(value));
  }
};

constexpr std::uint32_t kTmsk1 = 0x008C, kTmsk2 = 0x008D, kTflg1 = 0x008E, kTflg2 = 0x008F;
constexpr std::uint32_t kTios = 0x0080, kTctl2 = 0x0089, kTc0 = 0x0090, kPortT = 0x00AE;
constexpr std::uint32_t kDdrT = 0x00AF, kTscr = 0x0086, kRtictl = 0x0014, kRtiflg = 0x0015;
constexpr std::uint8_t kToi = 0x80, kTcre = 0x08;

std::uint32_t Word(const Snapshot& s, std::uint32_t address) {
  return s.registers[address] * 256u + s.registers[address + 1];
}

TEST_F(EventTimingTest, OverflowAtTheExactCycleWithEachPrescaler) {
  Scenario scenario;
  scenario.length = 2000;
  scenario.setUp = [] {
    ASSERT_EQ(Write(kTscr, 0x80), 1u);
    ASSERT_EQ(Write(kTmsk2, kToi), 1u);  // divide by 1
    PutCounter(0xFFF0);
  };
  scenario.actions = {
      {100, [] { ASSERT_EQ(Write(kTflg2, 0x80), 1u); }},
      {101, [] { PutCounter(0xFFC0); }},
      {102, [] { ASSERT_EQ(Write(kTmsk2, kToi | 3), 1u); }},  // divide by 8
      {900, [] { ASSERT_EQ(Write(kTflg2, 0x80), 1u); }},
      {901, [] { PutCounter(0xFFFE); }},
      // Down to divide by 2, no request (a larger division would take up residue bits that
      // depend on the charges).
      {1000, [] { ASSERT_EQ(Write(kTmsk2, 1), 1u); }},
  };
  const std::vector<Snapshot> reference = RunInCharges(scenario, {1});
  auto overflowed = [](const Snapshot& s) { return (s.registers[kTflg2] & 0x80) != 0; };
  EXPECT_EQ(FirstWhere(reference, overflowed), 16u);
  EXPECT_TRUE(reference[16].overflowRequest);
  EXPECT_EQ(Word(reference[16], 0x0084), 0u);
  EXPECT_EQ(Word(reference[99], 0x0084), 83u);
  // $FFC0 at 101, $FFC1 after the charge at 102, then one count per 8 cycles: 63 counts.
  EXPECT_EQ(FirstWhere(reference, overflowed, 101), 606u);
  EXPECT_EQ(Word(reference[605], 0x0084), 0xFFFFu);
  // $FFFE at 901: the first count at 902 (the residue went on), the wrap at 910.
  EXPECT_EQ(FirstWhere(reference, overflowed, 901), 910u);
  EXPECT_EQ(reference[2000].overflowRequest, 0u);
  EXPECT_EQ(Word(reference[1000], 0x0084), (1000 - 910) / 8u);
  EXPECT_EQ(Word(reference[2000], 0x0084), (1000 - 910) / 8u + 1000 / 2);
  ExpectSameAtEveryChargeEnd(scenario, reference);
}

TEST_F(EventTimingTest, ComparesMatchAtTheExactCycleAndChannel7RestartsTheCounter) {
  Scenario scenario;
  scenario.length = 3000;
  scenario.setUp = [] {
    ASSERT_EQ(Write(kTscr, 0x80), 1u);
    ASSERT_EQ(Write(kDdrT, 0x04), 1u);
    ASSERT_EQ(Write(kTctl2, 0x10), 1u);  // channel 2 toggles its pin
    ASSERT_EQ(Write(kTmsk1, 0x04), 1u);
    WriteWord(kTc0 + 4, 0x0010);
    WriteWord(kTc0 + 14, 0x0030);
    ASSERT_EQ(Write(kTios, 0x84), 1u);
    ASSERT_EQ(Write(kTmsk2, kToi | kTcre), 1u);
  };
  scenario.actions = {
      {200, [] { ASSERT_EQ(Write(kTmsk2, kToi | kTcre | 2), 1u); }},  // divide by 4
      {500, [] { WriteWord(kTc0 + 4, 0x0005); }},
      {800,
       [] {
         ASSERT_EQ(Write(kTflg1, 0xFF), 1u);
         PutCounter(0x0002);
       }},
      {1200, [] { ASSERT_EQ(Write(kTios, 0x04), 1u); }},  // channel 7 off: the counter runs on
      {1300, [] { PutCounter(0xFFF0); }},
      {1500, [] { ResetSimulation(); }},
      {1501,
       [] {
         ASSERT_EQ(Write(kTscr, 0x80), 1u);
         ASSERT_EQ(Write(kTmsk2, kToi | 1), 1u);
         ASSERT_EQ(Write(kTmsk1, 0x01), 1u);
         WriteWord(kTc0, 0x0007);
         ASSERT_EQ(Write(kTios, 0x01), 1u);
       }},
  };
  const std::vector<Snapshot> reference = RunInCharges(scenario, {1});
  auto pin = [](const Snapshot& s) { return (s.registers[kPortT] & 0x04) != 0; };
  auto notPin = [&](const Snapshot& s) { return !pin(s); };
  EXPECT_EQ(FirstWhere(reference, pin), 16u);
  EXPECT_TRUE(reference[16].ocRequest[2]);
  EXPECT_EQ(reference[16].registers[kTflg1], 0x04);
  // The counter restarts at 0 when it reaches $30: the pin toggles every 48 cycles.
  EXPECT_EQ(Word(reference[48], 0x0084), 0u);
  EXPECT_EQ(reference[48].registers[kTflg1], 0x84);
  EXPECT_EQ(FirstWhere(reference, notPin, 17), 64u);
  EXPECT_EQ(FirstWhere(reference, pin, 65), 112u);
  // Divided by 4 from 200, the counter at 8.
  EXPECT_EQ(Word(reference[200], 0x0084), 8u);
  EXPECT_FALSE(pin(reference[200]));
  EXPECT_EQ(FirstWhere(reference, pin, 200), 232u);
  EXPECT_EQ(FirstWhere(reference, notPin, 233), 232u + 48 * 4);
  // Compare 2 at 5 from 500, the counter put at 2 at 800.
  const std::uint32_t afterPut = FirstWhere(reference, [](const Snapshot& s) {
    return (s.registers[kTflg1] & 0x04) != 0;
  }, 801);
  EXPECT_EQ(afterPut, 812u);
  // No overflow while channel 7 restarts the counter; one after it stops doing so.
  EXPECT_EQ(FirstWhere(reference, [](const Snapshot& s) { return s.overflowRequest != 0; }),
            1364u);
  // After the reset: divided by 2, compare 0 at 7.
  EXPECT_EQ(reference[1501].cycle, 1u);
  EXPECT_EQ(FirstWhere(reference, [](const Snapshot& s) { return s.ocRequest[0] != 0; }, 1501),
            1514u);
  ExpectSameAtEveryChargeEnd(scenario, reference);
}

TEST_F(EventTimingTest, RealTimeInterruptPeriodAndItsChanges) {
  Scenario scenario;
  scenario.length = 30000;
  scenario.setUp = [] { ASSERT_EQ(Write(kRtictl, 0x81), 1u); };
  scenario.actions = {
      {5000, [] { ASSERT_EQ(Write(kRtiflg, 0x80), 1u); }},
      {9000, [] { ASSERT_EQ(Write(kRtictl, 0x82), 1u); }},  // 8192 cycles, from now
      {9001, [] { ASSERT_EQ(Write(kRtiflg, 0x80), 1u); }},
      {17200, [] { ASSERT_EQ(Write(kRtiflg, 0x80), 1u); }},
      {20000, [] { ASSERT_EQ(Write(kRtictl, 0x00), 1u); }},
      {20001, [] { ASSERT_EQ(Write(kRtiflg, 0x80), 1u); }},
      {25000, [] { ASSERT_EQ(Write(kRtictl, 0x01), 1u); }},  // flag only
  };
  const std::vector<Snapshot> reference = RunInCharges(scenario, {1});
  auto flag = [](const Snapshot& s) { return (s.registers[kRtiflg] & 0x80) != 0; };
  EXPECT_EQ(FirstWhere(reference, flag), 4096u);
  EXPECT_TRUE(reference[4096].rtiRequest);
  EXPECT_EQ(FirstWhere(reference, flag, 5001), 8192u);
  EXPECT_EQ(FirstWhere(reference, flag, 9002), 9000u + 8192);
  // Off from 20000 to 25000, then 4096 cycles without RTIE.
  EXPECT_EQ(FirstWhere(reference, flag, 17201), 25000u + 4096);
  EXPECT_EQ(reference[29096].rtiRequest, 0u);
  ExpectSameAtEveryChargeEnd(scenario, reference);
}

TEST_F(EventTimingTest, SciFramesAndFlagsAtTheExactCycle) {
  constexpr std::uint32_t kSr1 = 0x00C4, kDr = 0x00C7, kPortS = 0x00D6;
  Scenario scenario;
  scenario.length = 4000;
  scenario.setUp = [] {
    SetTerminalTxD(1, kPortS, 0x02);
    SetTerminalRxD(1, kPortS, 0x01);
    SetTerminalBaud(125000);
    SetSciBitCycles(64);
    ResetSimulation();
    ASSERT_EQ(Write(0x00C3, 0x0C), 1u);
  };
  scenario.actions = {
      {10, [] { ASSERT_EQ(Write(kDr, 'a'), 1u); }},
      {11, [] { ASSERT_EQ(Write(kDr, 'b'), 1u); }},
      {300, [] { ASSERT_EQ(TerminalKey('k'), 1u); }},
      {1500, [] { ASSERT_EQ(Read(kSr1) & kSciRdrf, kSciRdrf); }},
      {1501, [] { ASSERT_EQ(Read(kDr), 'k'); }},
  };
  const std::vector<Snapshot> reference = RunInCharges(scenario, {1});
  auto tdre = [](const Snapshot& s) { return (s.registers[kSr1] & kSciTdre) != 0; };
  auto tc = [](const Snapshot& s) { return (s.registers[kSr1] & kSciTc) != 0; };
  auto rdrf = [](const Snapshot& s) { return (s.registers[kSr1] & kSciRdrf) != 0; };
  auto txdLow = [](const Snapshot& s) { return (s.registers[kPortS] & 0x02) == 0; };
  // 'b' waits until the frame of 'a' ends, ten bits of 64 cycles after the write at 10.
  EXPECT_EQ(FirstWhere(reference, tdre, 12), 10u + 640);
  EXPECT_EQ(FirstWhere(reference, tc, 12), 10u + 1280);
  EXPECT_TRUE(txdLow(reference[11])) << "the start bit of 'a'";
  EXPECT_FALSE(txdLow(reference[10]));
  EXPECT_EQ(FirstWhere(reference, rdrf), 300u + 640);
  EXPECT_EQ(FirstWhere(reference, [&](const Snapshot& s) { return !rdrf(s); }, 941), 1502u);
  ExpectSameAtEveryChargeEnd(scenario, reference);
}

TEST_F(EventTimingTest, DeviceModelsChangeAtTheirCycles) {
  constexpr std::uint32_t kPortAd = 0x006F, kPortA = 0x0000;
  Scenario scenario;
  scenario.length = 6000;
  scenario.setUp = [] {
    // A sine of 20 cycles a step on AN2 with a ripple every 100, bounces of 800 cycles, a
    // pattern of 80 cycles a bit on PA0 (an input).
    AnalogSourceSetup(1, kShapeSine, 5000, 0, 1000, 300, 500, kPortAd, 0x04);
    SetBounceTime(100);
    PatternSetup(1, kPortA, 0x01, 0x0002, 0x01, 0, 0, 0, 0, 0, '0');
  };
  scenario.actions = {
      {50, [] { StartKeyBounce(3); }},
      {120, [] { PatternStart(10, 0, "1011001110"); }},
      {300, [] { AtdStartConversion(0x10); }},
      {2000, [] { ResetSimulation(); }},
      {2001, [] { AtdStartConversion(0x12); }},
      {2500, [] { StartKeyBounce(9); }},
  };
  const std::vector<Snapshot> reference = RunInCharges(scenario, {1});
  auto paHigh = [](const Snapshot& s) { return (s.registers[kPortA] & 0x01) != 0; };
  EXPECT_EQ(FirstWhere(reference, paHigh, 120), 280u);
  EXPECT_EQ(FirstWhere(reference, [&](const Snapshot& s) { return !paHigh(s); }, 281), 440u);
  EXPECT_EQ(FirstWhere(reference, [](const Snapshot& s) { return s.keys[3] != 0; }), 130u);
  EXPECT_EQ(FirstWhere(reference, [](const Snapshot& s) { return s.keys[9] != 0; }), 2580u);
  // Conversions every 8 cycles from 308; the third takes the sine's channel 2.
  EXPECT_EQ(FirstWhere(reference, [](const Snapshot& s) { return s.registers[0x66] != 0; }),
            308u);
  const std::uint32_t result2 = GetAtdResultRegister(2);
  EXPECT_EQ(FirstWhere(reference, [&](const Snapshot& s) { return s.registers[result2] != 0; }),
            324u);
  ExpectSameAtEveryChargeEnd(scenario, reference);
}

}  // namespace
