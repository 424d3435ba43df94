/*
 * Checks two sources of simulated input that change over device cycles: keypad keys whose contacts
 * bounce, and a pattern generator that drives port pins from a string of '0' and '1'. The tests
 * act through the engine's free functions, move time on with TickDevices and compare the exact
 * cycle of each change. Engine state is shared, so SetUp resets it, and tests that loop over cases
 * call SetUp again before each one. At the 125 ns set there, one microsecond is 8 cycles, which is
 * how the expected cycle numbers follow from the times passed in.
 */
#include "engine/bounce_pattern.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "engine/engine_state.h"
#include "engine/execution.h"
#include "engine/io_notify.h"
#include "engine/memory.h"
#include "engine/registers.h"
#include "engine/front_end_values.h"
#include "engine/time_base.h"
#include "engine/timer_channels.h"
#include "output/document_registry.h"
#include "platform/document.h"

namespace {

// Keeps the hints in the order they were delivered, so a test can check both which updates came
// and how many. An update without an object is stored as 0x7FFFFFFF, so it still counts but cannot
// pass for kPort.
struct HintRecorder : platform::View {
  std::vector<std::int32_t> hints;
  void OnUpdate(platform::View*, long, const std::uint32_t* object) override {
    hints.push_back(object ? static_cast<std::int32_t>(*object) : 0x7FFFFFFF);
  }
};

constexpr std::uint32_t kPort = 0x0010;
constexpr std::uint32_t kDirection = 0x0011;
constexpr std::uint8_t kPin1 = 0x01;
constexpr std::uint8_t kPin2 = 0x04;

class BouncePatternTest : public ::testing::Test {
 protected:
  // The I/O range must include kPort and kDirection, or the pattern tests would have no registers
  // to work on. The hint lists are not emptied here, so tests that call SetUp again for each case
  // do not compare hints.
  void SetUp() override {
    ResetEngineState();
    SetIORange(0x0000, 0x03FF);
    SetBaseCycleTime(125);
    ioDoc_.AddView(&io);
    ucDoc_.AddView(&uc);
    RegisterIODoc(&ioDoc_);
    RegisterUCDoc(&ucDoc_);
  }
  // The registered documents are members of the fixture. GoogleTest calls TearDown before it
  // destroys the fixture, so they still exist at this point.
  void TearDown() override {
    UnregisterIODoc(nullptr);
    UnregisterUCDoc(nullptr);
  }

  // Presses (or releases) a key as the I/O view's click does.
  static void Click(std::uint32_t key) {
    // The key takes its new level at once, before any bouncing. A full bounce then toggles it
    // eight times, an even number, so it ends at the level set here.
    SetKeypadKeyState(key, GetKeypadKeyState(key) == 0 ? 1 : 0);
    StartKeyBounce(key);
  }

  // Cycles after `from` at which the key changed, over `cycles` cycles.
  static std::vector<std::uint32_t> Toggles(std::uint32_t key, std::uint32_t cycles) {
    // Ticking one cycle at a time makes each entry exact to the cycle. The level at the call is
    // the starting point, so the change made by Click itself is not in the list.
    const std::uint32_t from = GetCycleCounter();
    std::vector<std::uint32_t> at;
    std::uint32_t state = GetKeypadKeyState(key);
    for (std::uint32_t i = 0; i < cycles; ++i) {
      TickDevices(1);
      if (GetKeypadKeyState(key) != state) {
        state = GetKeypadKeyState(key);
        at.push_back(GetCycleCounter() - from);
      }
    }
    return at;
  }

  struct Drive {
    std::uint32_t cycle;
    std::uint8_t port;
  };
  // The port byte at every change over `cycles` cycles, cycles counted from now.
  static std::vector<Drive> Drives(std::uint32_t cycles) {
    // A character that drives the level the pin already has leaves no entry, so there can be fewer
    // drives than characters.
    const std::uint32_t from = GetCycleCounter();
    std::vector<Drive> drives;
    std::uint8_t port = ReadIO(kPort);
    for (std::uint32_t i = 0; i < cycles; ++i) {
      TickDevices(1);
      if (ReadIO(kPort) != port) {
        port = ReadIO(kPort);
        drives.push_back({GetCycleCounter() - from, port});
      }
    }
    return drives;
  }

  // Output 2 is off but still gets a pin of its own on the same port, so if it were driven by
  // mistake, kPin2 would show in the port byte.
  static void OutputOneOnly(char idle = '0') {
    PatternSetup(1, kPort, kPin1, kDirection, kPin1, 0, kPort, kPin2, kDirection, kPin2, idle);
  }

  HintRecorder io;
  HintRecorder uc;

 private:
  // Declared after the recorders and therefore destroyed before them, so the views added to these
  // documents outlive them.
  platform::Document ioDoc_;
  platform::Document ucDoc_;
};

// --- Bounce schedule --------------------------------------------------------------------------

TEST_F(BouncePatternTest, BounceIntervalsAreATwentiethTenthAndFifth) {
  struct Case {
    std::uint32_t microseconds, cycleTime;
    std::uint32_t stored;  // GetBounceTime afterwards; 0 = bounce off
    std::uint32_t t20, t10, t5;
  };
  // 10000 us at 125 ns is 80000 cycles, which gives 4000, 8000 and 16000; at 250 ns it is 40000
  // cycles and each share halves. The limit is a twentieth of two cycles: 5 us is 40 cycles and 40
  // / 20 = 2, while 4 us is 32 cycles and 32 / 20 = 1.6. The 50 s case is 5 x 10^10 ns, more than
  // 32 bits hold.
  const Case cases[] = {
      {10000, 125, 10000, 4000, 8000, 16000},
      {10000, 250, 10000, 2000, 4000, 8000},
      {5, 125, 5, 2, 4, 8},  // a twentieth of exactly two cycles still bounces
      {4, 125, 0, 0, 0, 0},  // under two cycles: off
      {0, 125, 0, 0, 0, 0},
      // Long bounce times do not wrap in 32 bits.
      {50000000, 125, 50000000, 20000000, 40000000, 80000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.microseconds << " us at " << c.cycleTime << " ns");
    SetUp();
    SetBaseCycleTime(c.cycleTime);
    SetBounceTime(c.microseconds);
    EXPECT_EQ(GetBounceTime(), c.stored);
    if (c.stored == 0) continue;
    const auto& intervals = Engine().bouncePattern.keypad.bounceIntervals;
    // Three tenths, three fifths and two twentieths add up to 0.3 + 0.6 + 0.1 = 1, so the eighth
    // toggle falls exactly at the end of the bounce time.
    const std::array<std::uint32_t, 8> expected = {c.t10, c.t5,  c.t20, c.t10,
                                                   c.t5,  c.t20, c.t10, c.t5};
    EXPECT_EQ(intervals, expected);
  }
}

TEST_F(BouncePatternTest, APressedKeyTogglesEightTimesAndEndsPressed) {
  SetBounceTime(10000);
  TickDevices(100);
  Click(5);
  ASSERT_EQ(GetKeypadKeyState(5), 1u);
  EXPECT_EQ(IsKeyBouncing(5), 1u);
  // Running sums of the intervals 8000, 16000, 4000, 8000, 16000, 4000, 8000 and 16000.
  const std::vector<std::uint32_t> expected = {8000,  24000, 28000, 36000,
                                               52000, 56000, 64000, 80000};
  EXPECT_EQ(Toggles(5, 90000), expected);
  EXPECT_EQ(GetKeypadKeyState(5), 1u);
  EXPECT_EQ(IsKeyBouncing(5), 0u);
  // Each toggle redraws the keypad.
  EXPECT_EQ(io.hints, std::vector<std::int32_t>(8, kIOHintBouncingKey));
  // No other key moved.
  for (std::uint32_t key = 0; key < kKeypadKeyCount; ++key) {
    if (key != 5) { EXPECT_EQ(GetKeypadKeyState(key), 0u) << key; }
  }
}

TEST_F(BouncePatternTest, AReleasedKeyEndsReleased) {
  // The key starts pressed, so Click releases it and the bounce has to end at 0.
  SetKeypadKeyState(0, 1);
  SetBounceTime(100);  // 800 cycles at 125 ns
  Click(0);
  EXPECT_EQ(Toggles(0, 1000).size(), 8u);
  EXPECT_EQ(GetKeypadKeyState(0), 0u);
}

TEST_F(BouncePatternTest, WithoutBounceTheKeyStaysSteady) {
  // 0 switches bounce off directly, and 4 us does so because its twentieth is under two cycles.
  // Click still changes the key in both cases; only the toggling is missing.
  for (std::uint32_t microseconds : {0u, 4u}) {
    SetUp();
    SetBounceTime(microseconds);
    Click(3);
    EXPECT_EQ(IsKeyBouncing(3), 0u);
    EXPECT_EQ(IsAnyKeyBouncing(), 0u);
    EXPECT_TRUE(Toggles(3, 2000).empty());
    EXPECT_EQ(GetKeypadKeyState(3), 1u);
  }
}

TEST_F(BouncePatternTest, ANewBounceTimeRestartsEveryKeysClock) {
  SetBounceTime(10000);
  Click(1);
  TickDevices(100);
  SetBounceTime(10000);  // as a change of the cycle time does
  // The pending toggle comes 10 cycles on; the bounce goes on from there.
  const std::vector<std::uint32_t> toggles = Toggles(1, 90000);
  ASSERT_EQ(toggles.size(), 8u);
  EXPECT_EQ(toggles[0], 10u);
  // 16000 is the second interval of the table. The key keeps its place in the sequence: the early
  // toggle counts as the first of the eight, and seven more follow at their normal distances.
  EXPECT_EQ(toggles[1], 10u + 16000);
  EXPECT_EQ(GetKeypadKeyState(1), 1u);
}

TEST_F(BouncePatternTest, ACycleTimeChangeKeepsTheBounceInTime) {
  SetBounceTime(10000);
  SetCycleTime(250);
  // The intervals are held in cycles, so a new cycle time takes effect on them only when they are
  // worked out again; passing the current time back does that. 10000 us at 250 ns is 40000 cycles,
  // and a tenth of that is the 4000 expected first.
  SetBounceTime(GetBounceTime());
  Click(2);
  const std::vector<std::uint32_t> toggles = Toggles(2, 50000);
  ASSERT_EQ(toggles.size(), 8u);
  EXPECT_EQ(toggles.front(), 4000u);
  EXPECT_EQ(toggles.back(), 40000u);  // 10 ms at 250 ns
}

TEST_F(BouncePatternTest, SwitchingBounceOffStopsKeysWhereTheyAre) {
  SetBounceTime(10000);
  Click(4);
  // Exactly the first interval, so the key has toggled once, from 1 to 0. Switching bounce off
  // leaves it there and does not bring back the level Click set.
  TickDevices(8000);
  ASSERT_EQ(GetKeypadKeyState(4), 0u);  // first toggle
  SetBounceTime(0);
  EXPECT_EQ(IsAnyKeyBouncing(), 0u);
  EXPECT_TRUE(Toggles(4, 90000).empty());
  EXPECT_EQ(GetKeypadKeyState(4), 0u);
}

TEST_F(BouncePatternTest, TwoKeysBounceIndependently) {
  SetBounceTime(100);  // 40, 80, 160 cycles
  Click(0);
  TickDevices(50);
  Click(15);
  // Key 0 started at cycle 0 and ends at 800; key 15 started at 50 and ends at 850, which is 50 +
  // 800, the last cycle ticked here. Each adds eight hints.
  TickDevices(800);
  EXPECT_EQ(IsKeyBouncing(0), 0u);
  EXPECT_EQ(IsKeyBouncing(15), 0u);
  EXPECT_EQ(GetKeypadKeyState(0), 1u);
  EXPECT_EQ(GetKeypadKeyState(15), 1u);
  EXPECT_EQ(io.hints.size(), 16u);
}

TEST_F(BouncePatternTest, ResetStopsBouncingButKeepsTheKeys) {
  SetBounceTime(10000);
  Click(6);
  // After the first toggle the key is at 0 although it was clicked to 1. The reset keeps that
  // momentary level and the bounce time, and drops only the toggles still to come.
  TickDevices(8000);
  ResetSimulation();
  EXPECT_EQ(IsAnyKeyBouncing(), 0u);
  EXPECT_EQ(IsKeyBouncing(6), 0u);
  EXPECT_EQ(GetKeypadKeyState(6), 0u);
  EXPECT_EQ(GetBounceTime(), 10000u);
}

TEST_F(BouncePatternTest, KeysOutsideTheKeypadAreIgnored) {
  SetBounceTime(10000);
  // Key 15 is used as a valid key above, so 16 is the first number out of range. The scheduling
  // and stepping functions are also called directly, since each has to turn away such a number
  // without help from StartKeyBounce.
  SetKeypadKeyState(16, 1);
  StartKeyBounce(16);
  ScheduleBounce(99);
  BounceKeyStep(1000);
  EXPECT_EQ(GetKeypadKeyState(16), 0u);
  EXPECT_EQ(IsKeyBouncing(16), 0u);
  EXPECT_EQ(IsAnyKeyBouncing(), 0u);
  SetRemoteKeyState(16, 1);
  EXPECT_EQ(GetRemoteKeyState(16), 0u);
}

// --- Remote keys --------------------------------------------------------------------------------

TEST_F(BouncePatternTest, OneRemoteKeyAtATime) {
  SetRemoteKeyState(3, 1);
  // Pressing key 7 releases key 3, as only one remote key is held at a time.
  SetRemoteKeyState(7, 1);
  EXPECT_EQ(GetRemoteKeyState(3), 0u);
  EXPECT_EQ(GetRemoteKeyState(7), 1u);
  // Key 0 is not the one held, yet this releases key 7: a state of 0 clears the held key whatever
  // number is passed.
  SetRemoteKeyState(0, 0);
  EXPECT_EQ(GetRemoteKeyState(7), 0u);
}

// --- Pattern generator ------------------------------------------------------------------------

TEST_F(BouncePatternTest, PatternDrivesOneCharacterPerBitTime) {
  OutputOneOnly();
  SetRemoteKeyState(2, 1);
  PatternStart(1000, 0, "10110");  // 8000 cycles a bit at 125 ns
  EXPECT_EQ(IsPatternActive(), 1u);
  WriteIO(kPort, 0xF0 | kPin1);  // the first character is never driven
  const std::vector<Drive> drives = Drives(50000);
  // '0' at 8000, '1' at 16000, '1' (no change) at 24000, '0' at 32000; the other bits stay.
  ASSERT_EQ(drives.size(), 3u);
  EXPECT_EQ(drives[0].cycle, 8000u);
  EXPECT_EQ(drives[0].port, 0xF0);
  EXPECT_EQ(drives[1].cycle, 16000u);
  EXPECT_EQ(drives[1].port, 0xF1);
  EXPECT_EQ(drives[2].cycle, 32000u);
  EXPECT_EQ(drives[2].port, 0xF0);
  // The pattern ends in the same step that drives its last character, at 32000, and the end also
  // releases the remote key. So the last change and the end share one refresh, which makes three
  // in all and not four.
  EXPECT_EQ(IsPatternActive(), 0u);
  EXPECT_EQ(GetRemoteKeyState(2), 0u);
  // A changed pin or the end refreshes the microcomputer window and the port's devices.
  EXPECT_EQ(io.hints, std::vector<std::int32_t>(3, kPort));
  EXPECT_EQ(uc.hints.size(), 3u);
}

TEST_F(BouncePatternTest, PatternEdgesReachTheInputCaptures) {
  // Channel 0 captures both edges of the pattern's pin.
  WriteIO(0x0020, 0x03);
  SetupInputCapture(1, 0,
                    {.counterRegister = 0x0030,
                     .captureRegister = 0x0032,
                     .edgeRegister = 0x0020,
                     .edgeBMask = 0x01,
                     .edgeAMask = 0x02,
                     .flagRegister = 0x0021,
                     .flagMask = 0x01,
                     .enableRegister = 0x0022,
                     .enableMask = 0x00,
                     .port = kPort,
                     .pinMask = kPin1,
                     .vector = 0xFFEE});
  OutputOneOnly();
  PatternStart(10, 0, "0101");  // 80 cycles a bit
  // The idle level is '0' and the first character is not driven, so the edges come at 80 (up), 160
  // (down) and 240 (up). The flag is cleared after each hit; left set, it would be counted again
  // on every later cycle.
  std::uint32_t captures = 0;
  for (int i = 0; i < 400; ++i) {
    TickDevices(1);
    if ((ReadIO(0x0021) & 0x01) != 0) {
      ++captures;
      WriteIO(0x0021, 0x00);
    }
  }
  EXPECT_EQ(captures, 3u);
}

TEST_F(BouncePatternTest, AccelerationChangesTheBitTimeLinearly) {
  struct Case {
    std::int32_t acceleration;
    std::uint32_t step;  // change of the bit time per character
    bool shorter;
  };
  // With B = 1000 and L = 10 the step has the same number as the acceleration. A positive value
  // shortens the bits and a negative one lengthens them; for 0 the direction makes no difference.
  const Case cases[] = {{10, 10, true}, {-5, 5, false}, {0, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.acceleration);
    SetUp();
    OutputOneOnly();
    PatternStart(125, c.acceleration, "0101010101");  // B = 1000 cycles, L = 10
    std::vector<std::uint32_t> expected;
    std::uint32_t at = 0;
    for (std::uint32_t j = 0; j < 9; ++j) {
      // The first bit has the full length, as j starts at 0. With a step of 10 the lengths are
      // 1000, 990, 980 and so on, so changes fall at 1000, 1990 and 2970. Ten characters give nine
      // changes, since the first is not driven.
      at += c.shorter ? 1000 - j * c.step : 1000 + j * c.step;
      expected.push_back(at);
    }
    std::vector<std::uint32_t> seen;
    for (const Drive& drive : Drives(12000)) seen.push_back(drive.cycle);
    EXPECT_EQ(seen, expected);
  }
}

TEST_F(BouncePatternTest, AStrongAccelerationShrinksBitsToOneCycleNotToAWrap) {
  OutputOneOnly();
  // The step is 5000 cycles here, so the second bit would come out at 1000 - 5000, below zero.
  // Each bit after the first is held at one cycle instead, which puts the nine changes at 1000 to
  // 1008.
  PatternStart(125, 5000, "0101010101");
  const std::vector<Drive> drives = Drives(2000);
  ASSERT_EQ(drives.size(), 9u);
  EXPECT_EQ(drives[0].cycle, 1000u);
  EXPECT_EQ(drives.back().cycle, 1008u);
  EXPECT_EQ(IsPatternActive(), 0u);
}

TEST_F(BouncePatternTest, LongPatternsOfSlowBitsDoNotWrap) {
  OutputOneOnly();
  // 2000 characters of 20 ms: L x 100 x B passes 2^32.
  std::string pattern(2000, '0');
  pattern[1] = '1';
  PatternStart(20000, 50, pattern);
  // 20000 us is 160000 cycles, and 2000 x 100 x 160000 is 3.2 x 10^10, well past 2^32. The first
  // bit has no acceleration applied yet, so it must end at exactly one bit time.
  EXPECT_EQ(Engine().bouncePattern.pattern.nextBitCycle, 160000u);
}

TEST_F(BouncePatternTest, PinsSetAsOutputsAreNeverDriven) {
  struct Case {
    const char* name;
    std::uint32_t directionRegister;
    std::uint8_t directionByte, directionMask;
    bool driven;
  };
  // The mask decides when there is no direction register: a mask of 0 means the pin can be driven,
  // a nonzero mask marks it as an output for good. With a register, 0xFE has bit 0x01 clear and
  // the pin is driven.
  const Case cases[] = {
      {"direction bit clear", kDirection, 0xFE, kPin1, true},
      {"direction bit set", kDirection, 0x01, kPin1, false},
      {"no register, no direction", 0, 0x00, 0x00, true},
      {"no register, fixed output", 0, 0x00, kPin1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    WriteIO(kDirection, c.directionByte);
    PatternSetup(1, kPort, kPin1, c.directionRegister, c.directionMask, 0, 0, 0, 0, 0, '1');
    EXPECT_EQ(ReadIO(kPort), c.driven ? kPin1 : 0x00);  // the idle level
    PatternStart(10, 0, "101");
    TickDevices(80);
    EXPECT_EQ(ReadIO(kPort), 0x00);  // '0' driven, or the pin was never set
    TickDevices(80);
    EXPECT_EQ(ReadIO(kPort), c.driven ? kPin1 : 0x00);
  }
}

TEST_F(BouncePatternTest, BothOutputsFollowTheSameCharacter) {
  // kPort + 1 is the same address as kDirection. Output 2 sets bit 0x04 there and leaves bit 0x01
  // clear, so output 1 still counts as an input and is driven too.
  PatternSetup(1, kPort, kPin1, kDirection, kPin1, 1, kPort + 1, kPin2, 0, 0, '0');
  PatternStart(10, 0, "01");
  TickDevices(80);
  EXPECT_EQ(ReadIO(kPort), kPin1);
  EXPECT_EQ(ReadIO(kPort + 1), kPin2);
  EXPECT_EQ(io.hints, std::vector<std::int32_t>{kPort});  // output 1's port, once
}

TEST_F(BouncePatternTest, IdleLevelIsDrivenQuietly) {
  WriteIO(kPort, 0x80);
  PatternSetup(1, kPort, kPin1, kDirection, kPin1, 1, kPort, kPin2, kDirection, kPin2, '1');
  EXPECT_EQ(ReadIO(kPort), 0x80 | kPin1 | kPin2);
  // The first setup gave 0x80 | 0x01 | 0x04 = 0x85. This one clears only output 1's pin, which
  // leaves 0x84.
  PatternSetup(1, kPort, kPin1, kDirection, kPin1, 0, kPort, kPin2, kDirection, kPin2, '0');
  EXPECT_EQ(ReadIO(kPort), 0x80 | kPin2);  // output 2 is off: its pin stays
  EXPECT_TRUE(io.hints.empty());
  EXPECT_TRUE(uc.hints.empty());
}

TEST_F(BouncePatternTest, ShortPatternsEndAtOnceWithoutDriving) {
  // The first character is never driven, so a pattern needs at least two to have any effect. A
  // shorter one still goes through the normal end, which is why the remote key is released.
  for (const char* pattern : {"", "1"}) {
    SCOPED_TRACE(pattern);
    SetUp();
    OutputOneOnly();
    SetRemoteKeyState(4, 1);
    PatternStart(10, 0, pattern);
    EXPECT_EQ(IsPatternActive(), 0u);
    EXPECT_EQ(GetRemoteKeyState(4), 0u);
    EXPECT_TRUE(Drives(200).empty());
  }
}

TEST_F(BouncePatternTest, ANewPatternRestartsFromItsFirstCharacter) {
  OutputOneOnly();
  PatternStart(10, 0, "0000");
  // Stops 20 cycles into the second bit. The new pattern must not inherit that remainder, so its
  // first change comes a full 80 cycles after the restart.
  TickDevices(100);
  PatternStart(10, 0, "01");
  const std::vector<Drive> drives = Drives(200);
  ASSERT_EQ(drives.size(), 1u);
  EXPECT_EQ(drives[0].cycle, 80u);
  EXPECT_EQ(drives[0].port, kPin1);
}

TEST_F(BouncePatternTest, ResetStopsThePatternAndDrivesIdle) {
  OutputOneOnly('1');
  PatternStart(10, 0, "1000");
  // The '0' is on the pin now, so the '1' seen after the reset can only come from the idle level.
  TickDevices(80);
  ASSERT_EQ(ReadIO(kPort) & kPin1, 0);
  SetRemoteKeyState(1, 1);
  ResetSimulation();  // also clears the register block, then the idle level comes back
  EXPECT_EQ(IsPatternActive(), 0u);
  EXPECT_EQ(GetRemoteKeyState(1), 0u);
  EXPECT_EQ(ReadIO(kPort), kPin1);
}

TEST_F(BouncePatternTest, BitsShorterThanACycleTakeOneCycle) {
  OutputOneOnly();
  // A bit time of 0 would never move the pattern on in time; held at one cycle, it gives changes
  // at cycles 1, 2 and 3.
  PatternStart(0, 0, "0101");
  const std::vector<Drive> drives = Drives(10);
  ASSERT_EQ(drives.size(), 3u);
  EXPECT_EQ(drives[0].cycle, 1u);
  EXPECT_EQ(drives[2].cycle, 3u);
}

}  // namespace
