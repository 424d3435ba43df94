// Between two events a charge of cycles only adds them; the free-running counter those cycles
// make is written when someone looks. Whoever looks, and however seldom, must see what a look
// after every charge would have shown: the counter's bytes, the counter value, the prescaler's
// residue, the overflow flag and request, and the cycle counter.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/engine_state.h"
#include "engine/memory.h"
#include "engine/settings.h"
#include "engine/time_base.h"
#include "tests/cpu12/support/derivative_fixture.h"

namespace {

constexpr std::uint32_t kTcnt = 0x0084, kTscr = 0x0086, kTmsk2 = 0x008D, kTflg2 = 0x008F;
constexpr std::uint8_t kTen = 0x80, kToi = 0x80;

struct Seen {
  std::uint32_t cycle = 0;
  std::uint32_t counter = 0;
  std::uint32_t counterBytes = 0;
  std::uint32_t residue = 0;
  std::uint32_t flags = 0;
  std::uint32_t request = 0;
  bool operator==(const Seen&) const = default;
};

Seen Look() {
  Seen seen;
  seen.cycle = GetCycleCounter();
  seen.counter = GetTimerCounter();
  seen.counterBytes = ReadIO(kTcnt) * 256u + ReadIO(kTcnt + 1);
  seen.residue = GetTimerResidue();
  seen.flags = ReadIO(kTflg2);
  seen.request = Engine().interrupts.timerOverflowRequest;
  return seen;
}

std::string Text(const Seen& s) {
  return "cycle " + std::to_string(s.cycle) + " counter " + std::to_string(s.counter) + " bytes " +
         std::to_string(s.counterBytes) + " residue " + std::to_string(s.residue) + " flags " +
         std::to_string(s.flags) + " request " + std::to_string(s.request);
}

struct WindowCase {
  const char* name;
  std::uint8_t prescaler;            // TMSK2 bits 2..0
  std::uint32_t startCounter;        // written into the image before the first charge
  std::vector<std::uint32_t> sizes;  // the charges, repeated
  std::uint32_t lookEvery;           // the seldom run looks after every lookEvery-th charge
};

class TimerWindowTest : public cpu12test::DerivativeTest,
                        public ::testing::WithParamInterface<WindowCase> {
 protected:
  static void Start(const WindowCase& c) {
    cpu12test::SelectFresh(kMc68hc812a4);
    ASSERT_EQ(Write(kTscr, kTen), 1u);
    ASSERT_EQ(Write(kTmsk2, static_cast<std::uint8_t>(kToi | c.prescaler)), 1u);
    WriteIO(kTcnt, static_cast<std::uint8_t>(c.startCounter >> 8));
    WriteIO(kTcnt + 1, static_cast<std::uint8_t>(c.startCounter));
  }

  // Charges count charges of the case's sizes; looks after those whose number is a multiple of
  // every (and after the last), and returns what it saw, by charge number.
  static std::vector<Seen> Run(const WindowCase& c, std::uint32_t count, std::uint32_t every) {
    Start(c);
    std::vector<Seen> seen(count + 1);
    for (std::uint32_t k = 1; k <= count; ++k) {
      Cpu12AddCycles(c.sizes[(k - 1) % c.sizes.size()]);
      if (k % every == 0 || k == count) seen[k] = Look();
    }
    return seen;
  }
};

TEST_P(TimerWindowTest, ASeldomLookSeesWhatALookAfterEveryChargeSees) {
  const WindowCase& c = GetParam();
  constexpr std::uint32_t kCharges = 3000;
  const std::vector<Seen> always = Run(c, kCharges, 1);
  const std::vector<Seen> seldom = Run(c, kCharges, c.lookEvery);
  for (std::uint32_t k = c.lookEvery; k <= kCharges; k += c.lookEvery) {
    ASSERT_EQ(seldom[k], always[k]) << "after charge " << k << ": " << Text(seldom[k]) << " / "
                                    << Text(always[k]);
  }
  ASSERT_EQ(seldom[kCharges], always[kCharges]);
  EXPECT_NE(always[kCharges].flags & 0x80, 0u) << "the runs should pass an overflow";
}

INSTANTIATE_TEST_SUITE_P(
    Charges, TimerWindowTest,
    ::testing::Values(WindowCase{"DivideBy1", 0, 0xF000, {3, 1, 4, 1, 5}, 7},
                      WindowCase{"DivideBy2", 1, 0xF800, {2, 3, 5, 7}, 13},
                      WindowCase{"DivideBy8", 3, 0xFE00, {1, 1, 1, 9}, 50},
                      WindowCase{"DivideBy32", 5, 0xFFF0, {5, 3, 8}, 101},
                      WindowCase{"NearTheWrap", 0, 0xFFF8, {1}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// A program that changes the prescaler or writes the counter between two looks: the cycles
// charged before the change count at the old rate, and the counter goes on from the bytes
// written.
TEST_F(TimerWindowTest, ChangesBetweenLooksTakeEffectWhereTheyHappen) {
  const WindowCase c{"Changes", 2, 0x1000, {3}, 1};
  auto run = [&](bool lookBetween) {
    Start(c);
    for (int k = 0; k < 100; ++k) {
      Cpu12AddCycles(3);
      if (lookBetween) Look();
    }
    EXPECT_EQ(Write(kTmsk2, static_cast<std::uint8_t>(kToi | 0)), 1u);
    for (int k = 0; k < 100; ++k) {
      Cpu12AddCycles(5);
      if (lookBetween) Look();
    }
    WriteIO(kTcnt, 0x20);
    WriteIO(kTcnt + 1, 0x00);
    for (int k = 0; k < 100; ++k) {
      Cpu12AddCycles(2);
      if (lookBetween) Look();
    }
    return Look();
  };
  const Seen always = run(true);
  const Seen seldom = run(false);
  EXPECT_EQ(seldom, always) << Text(seldom) << " / " << Text(always);
  EXPECT_EQ(always.counter, 0x2000u + 200u);
  EXPECT_EQ(always.cycle, 1000u);
}

}  // namespace
