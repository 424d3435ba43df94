/*
 * Checks what the timer channels and the real-time interrupt do to registers, pins, interrupt
 * requests and views. Tests describe a channel to the model as a set of register addresses and
 * masks, then either set the engine's counter and call OutputCompareStep for one channel, or
 * charge CPU12 cycles and let the time base find the match. The fixture resets the engine and
 * registers a document whose view records the register addresses it is told to redraw. The
 * real-time interrupt tests reuse that fixture and follow the scheduled event through periods,
 * clock changes and disabling.
 */
#include "engine/timer_channels.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/engine_state.h"
#include "engine/execution.h"
#include "engine/interrupts.h"
#include "engine/memory.h"
#include "engine/registers.h"
#include "engine/front_end_values.h"
#include "engine/settings.h"
#include "engine/time_base.h"
#include "output/document_registry.h"
#include "platform/document.h"

namespace {

// The HC12 timer layout, as the CPU12 register handlers describe it to the model.
constexpr std::uint32_t kTcnt = 0x0084;
// TCTL1 holds the pin actions of channels 4 to 7 and TCTL2 those of channels 0 to 3, two bits for
// each channel.
constexpr std::uint32_t kTctl1 = 0x0088;
constexpr std::uint32_t kTctl2 = 0x0089;
constexpr std::uint32_t kTmsk1 = 0x008C;
constexpr std::uint32_t kTmsk2 = 0x008D;
constexpr std::uint32_t kTflg1 = 0x008E;
constexpr std::uint32_t kTflg2 = 0x008F;
constexpr std::uint32_t kOc7m = 0x0082;
constexpr std::uint32_t kOc7d = 0x0083;
constexpr std::uint32_t kPortT = 0x00AE;
constexpr std::uint32_t kDdrT = 0x00AF;

// Stands in for a window on the I/O document and keeps each hint it receives. An update without a
// hint is stored as $FFFFFFFF, so it cannot pass for a register address used here.
struct HintRecorder : platform::View {
  std::vector<std::uint32_t> hints;
  void OnUpdate(platform::View*, long, const std::uint32_t* object) override {
    hints.push_back(object ? *object : 0xFFFFFFFFu);
  }
};

std::uint8_t Bit(std::uint32_t channel) { return static_cast<std::uint8_t>(1u << channel); }
// The OM bit is the upper one of a channel's pair. Channel 2 gives 2 << 4 = $20; channel 7 is
// fourth in TCTL1 and gives 2 << 6 = $80.
std::uint8_t OmMask(std::uint32_t channel) {
  return static_cast<std::uint8_t>(2u << (2 * (channel % 4)));
}
// The OL bit sits just below the OM bit: $10 for channel 2 and $40 for channel 7.
std::uint8_t OlMask(std::uint32_t channel) {
  return static_cast<std::uint8_t>(1u << (2 * (channel % 4)));
}

// Sets the compare value and then enables the channel with its CPU12 addresses. The registers it
// names are not written here, so pin action, direction and interrupt enable are whatever the test
// has put there. Vectors go down by 2 per channel: $FFEE for channel 0, $FFE8 for channel 3.
void EnableCompare(std::uint32_t channel, std::uint32_t value) {
  SetOutputCompareValue(value, channel);
  SetupOutputCompare(1, channel,
                     {.counterRegister = kTcnt,
                      .compareRegister = 0x0090 + 2 * channel,
                      .controlRegister = channel >= 4 ? kTctl1 : kTctl2,
                      .omMask = OmMask(channel),
                      .olMask = OlMask(channel),
                      .flagRegister = kTflg1,
                      .flagMask = Bit(channel),
                      .enableRegister = kTmsk1,
                      .enableMask = Bit(channel),
                      .port = kPortT,
                      .pinMask = Bit(channel),
                      .hasDirection = 1,
                      .directionRegister = kDdrT,
                      .directionMask = Bit(channel),
                      .vector = 0xFFEE - 2 * channel});
}

// Sets both the registers and the engine's counter so that they agree. Tests that call
// OutputCompareStep directly set only the engine's counter, which is what the match is made
// against.
void SetCounter(std::uint32_t value) {
  WriteIO(kTcnt, static_cast<std::uint8_t>(value >> 8));
  WriteIO(kTcnt + 1, static_cast<std::uint8_t>(value));
  SetTimerCounter(value);
}

std::uint32_t Counter() { return ReadIO(kTcnt) * 256u + ReadIO(kTcnt + 1); }

class TimerChannelsTest : public ::testing::Test {
 protected:
  // The base cycle time of 125 ns is the clock that the period calculations in the real-time
  // interrupt tests start from.
  void SetUp() override {
    ResetEngineState();
    SetIORange(0x0000, 0x03FF);
    SetMicrocomputer(kMc68hc812a4);
    SetBaseCycleTime(125);
    ioDoc.AddView(&views);
    RegisterIODoc(&ioDoc);
  }
  // The document is a member of the fixture, so it has to leave the registry before the fixture is
  // destroyed.
  void TearDown() override { UnregisterIODoc(&ioDoc); }

  platform::Document ioDoc;
  HintRecorder views;
};

// OM:OL 00 leaves the pin, 01 toggles it, 10 clears it, 11 sets it; the flag is set every time.
TEST_F(TimerChannelsTest, PinActionFollowsOmAndOl) {
  struct Case {
    std::uint8_t omOl;  // OM in bit 1, OL in bit 0
    std::uint8_t portBefore;
    std::uint8_t portAfter;
  };
  const Case cases[] = {
      {0b00, 0x00, 0x00}, {0b00, 0xFF, 0xFF}, {0b01, 0x00, 0x04}, {0b01, 0x04, 0x00},
      {0b10, 0xFF, 0xFB}, {0b10, 0x00, 0x00}, {0b11, 0x00, 0x04}, {0b11, 0x04, 0x04},
  };
  // The rows share one engine state, so flag, port and recorded hints are set again for each;
  // otherwise an earlier row's flag could satisfy the check.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "OM:OL " << int{c.omOl} << " port " << int{c.portBefore});
    WriteIO(kTflg1, 0);
    WriteIO(kDdrT, 0xFF);
    WriteIO(kPortT, c.portBefore);
    // Channel 2 has bits 5 and 4 of TCTL2, so OM:OL 10 is written as $20. With port $FF that
    // action clears bit 2 and leaves $FB.
    WriteIO(kTctl2, static_cast<std::uint8_t>(c.omOl << 4));  // channel 2
    views.hints.clear();
    EnableCompare(2, 0x1234);
    SetTimerCounter(0x1234);
    OutputCompareStep(2);
    EXPECT_EQ(ReadIO(kTflg1), 0x04);
    EXPECT_EQ(ReadIO(kPortT), c.portAfter);
    // Only a change of the pin is shown.
    const std::vector<std::uint32_t> expected = c.portAfter != c.portBefore
                                                    ? std::vector<std::uint32_t>{kPortT}
                                                    : std::vector<std::uint32_t>{};
    EXPECT_EQ(views.hints, expected);
  }
}

// Output direction, a set action and the interrupt enable are all in place, so the counter being
// one short is the only thing that holds the channel back.
TEST_F(TimerChannelsTest, NoMatchNoAction) {
  WriteIO(kDdrT, 0xFF);
  WriteIO(kTctl2, 0x30);
  WriteIO(kTmsk1, 0x04);
  EnableCompare(2, 0x1234);
  SetTimerCounter(0x1233);
  OutputCompareStep(2);
  EXPECT_EQ(ReadIO(kTflg1), 0);
  EXPECT_EQ(ReadIO(kPortT), 0);
  EXPECT_EQ(IsInterruptPending(), 0u);
}

TEST_F(TimerChannelsTest, EnabledChannelRequestsWithItsVector) {
  WriteIO(kTmsk1, 0x08);
  EnableCompare(3, 0x0100);
  SetTimerCounter(0x0100);
  OutputCompareStep(3);
  EXPECT_EQ(Engine().interrupts.ocRequest[3], 1u);
  // $FFEE - 2 * 3 = $FFE8.
  EXPECT_EQ(Engine().interrupts.ocVector[3], 0xFFE8u);
  EXPECT_EQ(IsInterruptPending(), 1u);
}

// OM:OL is 11, which would set the pin if it were an output. The direction bit stops only the pin
// change and its redraw, not the flag or the request.
TEST_F(TimerChannelsTest, InputPinSetsFlagAndRequestsButIsNeverDriven) {
  WriteIO(kDdrT, 0xFB);  // PT2 is an input
  WriteIO(kTctl2, 0x30);
  WriteIO(kTmsk1, 0x04);
  EnableCompare(2, 7);
  SetTimerCounter(7);
  OutputCompareStep(2);
  EXPECT_EQ(ReadIO(kTflg1), 0x04);
  EXPECT_EQ(Engine().interrupts.ocRequest[2], 1u);
  EXPECT_EQ(ReadIO(kPortT), 0x00);
  EXPECT_TRUE(views.hints.empty());
}

// This chip has no OM bit and no direction register, so the description leaves those fields out
// and the OL bit alone gives the level.
TEST_F(TimerChannelsTest, Mc68hc05c8OlBitIsTheOutputLevel) {
  SetMicrocomputer(kMc68hc05c8);
  for (const std::uint8_t level : {std::uint8_t{1}, std::uint8_t{0}}) {
    WriteIO(0x0012, level);  // TCR with OLVL in bit 0
    // The port starts at the opposite level, so the step has to change bit 0: $00 becomes $01 and
    // $FF becomes $FE, with the other bits kept.
    WriteIO(0x0001, level ? 0x00 : 0xFF);
    SetupOutputCompare(1, 0,
                       {.counterRegister = 0x0018,
                        .compareRegister = 0x0016,
                        .controlRegister = 0x0012,
                        .olMask = 0x01,
                        .flagRegister = 0x0013,
                        .flagMask = 0x40,
                        .enableRegister = 0x0012,
                        .enableMask = 0x40,
                        .port = 0x0001,
                        .pinMask = 0x01,
                        .directionMask = 0x01,
                        .vector = 0x1FF6});
    SetOutputCompareValue(0x55, 0);
    SetTimerCounter(0x55);
    OutputCompareStep(0);
    EXPECT_EQ(ReadIO(0x0001), level ? 0x01 : 0xFE) << int{level};
  }
}

// Disabling needs no register description. It has to drop the pending mark together with the
// request, or the CPU would still see an interrupt that no channel asks for.
TEST_F(TimerChannelsTest, DisablingAChannelWithdrawsItsRequest) {
  WriteIO(kTmsk1, 0x01);
  EnableCompare(0, 5);
  SetTimerCounter(5);
  OutputCompareStep(0);
  ASSERT_EQ(IsInterruptPending(), 1u);
  SetupOutputCompare(0, 0);
  EXPECT_EQ(Engine().interrupts.ocRequest[0], 0u);
  EXPECT_EQ(IsInterruptPending(), 0u);
  EXPECT_EQ(IsAnyOutputCompareEnabled(), 0u);
  EXPECT_EQ(GetOutputCompareValue(0), 5u);  // the value survives disabling
}

// The argument is a mask of flag bits. $FD has every bit but channel 1's and changes nothing; $02
// has just that bit and withdraws the request.
TEST_F(TimerChannelsTest, ClearOcRequestNeedsTheChannelsFlagBit) {
  WriteIO(kTmsk1, 0x02);
  EnableCompare(1, 9);
  SetTimerCounter(9);
  OutputCompareStep(1);
  ClearOcRequest(0xFD, 1);
  EXPECT_EQ(Engine().interrupts.ocRequest[1], 1u);
  ClearOcRequest(0x02, 1);
  EXPECT_EQ(Engine().interrupts.ocRequest[1], 0u);
  EXPECT_EQ(IsInterruptPending(), 0u);
}

// Valid channels are 0 to 7. Both the first number past the end and one far beyond it are tried,
// and reading channel 8 gives 0 although 1 was written to it.
TEST_F(TimerChannelsTest, ChannelNumbersOutsideTheTimerAreIgnored) {
  SetOutputCompareValue(1, 8);
  SetupOutputCompare(1, 8, {.counterRegister = kTcnt});
  SetupInputCapture(1, 99, {.counterRegister = kTcnt});
  ClearOcRequest(0xFF, 8);
  OutputCompareStep(8);
  EXPECT_EQ(IsAnyOutputCompareEnabled(), 0u);
  EXPECT_EQ(IsAnyInputCaptureEnabled(), 0u);
  EXPECT_EQ(GetOutputCompareValue(8), 0u);
}

// The first cycle stops at $FFFF, one short of the match. The second wraps to 0, and that one
// count has to raise both the compare flag and the overflow flag.
TEST_F(TimerChannelsTest, CompareValueZeroMatchesWhenTheCounterWraps) {
  EnableCompare(0, 0);
  SetCounter(0xFFFE);
  Cpu12AddCycles(1);
  EXPECT_EQ(ReadIO(kTflg1), 0);
  Cpu12AddCycles(1);
  EXPECT_EQ(Counter(), 0u);
  EXPECT_EQ(ReadIO(kTflg1), 0x01);
  EXPECT_EQ(ReadIO(kTflg2), 0x80);  // the overflow flag of the same count
}

// Channel 7 matches at 1000 and the counter restarts within the same count, so 1000 is not visible
// after a charge and 999 is the highest value read. The matches come at cycles 1000, 2000 and
// 3000.
TEST_F(TimerChannelsTest, Channel7WithTcreMakesTheCounterPeriodTc7) {
  WriteIO(kTmsk2, 0x08);  // TCRE
  EnableCompare(7, 1000);
  EnableCompare(0, 0);
  SetCounter(0);
  std::uint32_t highest = 0;
  std::uint32_t matches = 0;
  for (int cycle = 0; cycle < 3000; ++cycle) {
    // One cycle per charge lets the loop look at the counter after each count; a longer charge
    // would hide the peak.
    Cpu12AddCycles(1);
    highest = std::max(highest, Counter());
    if (ReadIO(kTflg1) & 0x80) {
      ++matches;
      WriteIO(kTflg1, 0);
    }
  }
  EXPECT_EQ(highest, 999u);
  EXPECT_EQ(matches, 3u);
  EXPECT_EQ(Counter(), 0u);             // 3000 counts are three whole periods
  EXPECT_EQ(ReadIO(kTflg1) & 0x01, 0);  // a compare value of 0 never matches
}

// With TCRE set, the pins chosen by OC7M take their levels from OC7D and the others stay: ($F0 and
// not $0F) or $05 gives $F5. Without it the port keeps $F0 and the counter stays at $0200 instead
// of restarting.
TEST_F(TimerChannelsTest, Oc7mPinsTakeOc7dLevelsOnlyWithTcre) {
  struct Case {
    std::uint8_t tmsk2;
    std::uint8_t portAfter;
    std::uint32_t counterAfter;
  };
  // Channel 7 disconnected (OM7:OL7 = 00); OC7M = $0F, OC7D = $05, PORTT = $F0.
  const Case cases[] = {{0x00, 0xF0, 0x0200}, {0x08, 0xF5, 0x0000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int{c.tmsk2});
    views.hints.clear();
    WriteIO(kTmsk2, c.tmsk2);
    WriteIO(kOc7m, 0x0F);
    WriteIO(kOc7d, 0x05);
    WriteIO(kPortT, 0xF0);
    WriteIO(kDdrT, 0xFF);
    EnableCompare(7, 0x0200);
    SetCounter(0x01FF);
    Cpu12AddCycles(1);
    EXPECT_EQ(ReadIO(kPortT), c.portAfter);
    EXPECT_EQ(Counter(), c.counterAfter);
    // Channel 7's own pin is disconnected: no redraw, whatever OC7M changed.
    EXPECT_TRUE(views.hints.empty());
  }
}

// OC7M changes the port, but channel 7's pin is an input: the views are not asked to redraw.
// Connected as an output, the same change is shown once.
TEST_F(TimerChannelsTest, Oc7mChangeIsShownOnlyWhenChannel7PinIsAConnectedOutput) {
  struct Case {
    std::uint8_t ddrT;
    std::uint8_t tctl1;
    std::size_t hints;
  };
  // $40 in TCTL1 is OL7, a toggle, which connects the pin. The rows are a connected input, a
  // disconnected output and a connected output, and only the last may cause a redraw.
  const Case cases[] = {{0x7F, 0x40, 0}, {0xFF, 0x00, 0}, {0xFF, 0x40, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "DDRT " << int{c.ddrT} << " TCTL1 " << int{c.tctl1});
    views.hints.clear();
    WriteIO(kTmsk2, 0x08);
    WriteIO(kOc7m, 0x01);
    WriteIO(kOc7d, 0x01);
    WriteIO(kPortT, 0x00);
    WriteIO(kDdrT, c.ddrT);
    WriteIO(kTctl1, c.tctl1);
    EnableCompare(7, 3);
    SetCounter(2);
    Cpu12AddCycles(1);
    // Bit 0 changes in all three rows, which shows that only the redraw depends on channel 7's
    // pin.
    EXPECT_EQ(ReadIO(kPortT) & 0x01, 0x01);
    EXPECT_EQ(views.hints.size(), c.hints);
  }
}

// A simulation reset goes further than disabling a channel: it also clears the compare value,
// which disabling keeps.
TEST_F(TimerChannelsTest, ResetSimulationDisablesEveryChannelAndTheRti) {
  EnableCompare(4, 0x4444);
  SetupInputCapture(1, 5,
                    {.counterRegister = kTcnt,
                     .captureRegister = 0x009A,
                     .edgeRegister = 0x008A,
                     .edgeBMask = 0x08,
                     .edgeAMask = 0x04,
                     .flagRegister = kTflg1,
                     .flagMask = 0x20,
                     .enableRegister = kTmsk1,
                     .enableMask = 0x20,
                     .port = kPortT,
                     .pinMask = 0x20,
                     .vector = 0xFFE4});
  // The arguments are the on switch, the period in cycles, the enable register with its mask, the
  // flag register with its mask, and the vector.
  SetupRti(1, 4096, 0x0014, 0x80, 0x0015, 0x80, 0xFFF0);
  ResetSimulation();
  EXPECT_EQ(IsAnyOutputCompareEnabled(), 0u);
  EXPECT_EQ(IsAnyInputCaptureEnabled(), 0u);
  EXPECT_EQ(IsRtiEnabled(), 0u);
  EXPECT_EQ(GetOutputCompareValue(4), 0u);
}

// --- Real-time interrupt ----------------------------------------------------------------------

class RtiModelTest : public TimerChannelsTest {};

// The enable bit decides only the request; the flag and the vector are set in both rows. Charging
// 4095 cycles and then 1 pins the event to the exact cycle, and the further 4096 show that it
// repeats.
TEST_F(RtiModelTest, FlagEveryPeriodRequestOnlyWithTheEnableBit) {
  struct Case {
    std::uint8_t enable;
    std::uint32_t request;
  };
  for (const Case c : {Case{0x80, 1}, Case{0x00, 0}}) {
    SCOPED_TRACE(int{c.enable});
    // Drops the request and the schedule of the previous row, so the second row starts without
    // either.
    ResetSimulation();
    WriteIO(0x0014, c.enable);
    SetupRti(1, 4096, 0x0014, 0x80, 0x0015, 0x80, 0xFFF0);
    Cpu12AddCycles(4095);
    EXPECT_EQ(ReadIO(0x0015), 0);
    Cpu12AddCycles(1);
    EXPECT_EQ(ReadIO(0x0015), 0x80);
    EXPECT_EQ(Engine().interrupts.rtiRequest, c.request);
    EXPECT_EQ(Engine().interrupts.rtiVector, 0xFFF0u);
    WriteIO(0x0015, 0);
    Cpu12AddCycles(4096);
    EXPECT_EQ(ReadIO(0x0015), 0x80);
  }
}

// The enable bit is looked at again at each event. The request raised at cycle 100 is taken back
// by the event at cycle 200, once the bit has been cleared in between.
TEST_F(RtiModelTest, AnEventWithTheEnableBitClearWithdrawsTheRequest) {
  WriteIO(0x0014, 0x80);
  SetupRti(1, 100, 0x0014, 0x80, 0x0015, 0x80, 0xFFF0);
  Cpu12AddCycles(100);
  ASSERT_EQ(Engine().interrupts.rtiRequest, 1u);
  WriteIO(0x0014, 0x00);
  Cpu12AddCycles(100);
  EXPECT_EQ(Engine().interrupts.rtiRequest, 0u);
  EXPECT_EQ(IsInterruptPending(), 0u);
}

// $7F lacks the flag bit $80 and leaves the request standing; $80 withdraws it. Disabling
// withdraws it too, and the period of 0 passed with it does not replace the stored 10.
TEST_F(RtiModelTest, ClearAndDisableWithdrawTheRequest) {
  WriteIO(0x0014, 0x80);
  SetupRti(1, 10, 0x0014, 0x80, 0x0015, 0x80, 0xFFF0);
  Cpu12AddCycles(10);
  ClearRtiRequest(0x7F);
  EXPECT_EQ(Engine().interrupts.rtiRequest, 1u);
  ClearRtiRequest(0x80);
  EXPECT_EQ(Engine().interrupts.rtiRequest, 0u);
  Cpu12AddCycles(10);
  ASSERT_EQ(Engine().interrupts.rtiRequest, 1u);
  SetupRti(0, 0, 0x0014, 0x80, 0x0015, 0x80, 0xFFF0);
  EXPECT_EQ(Engine().interrupts.rtiRequest, 0u);
  EXPECT_EQ(IsInterruptPending(), 0u);
  EXPECT_EQ(GetRtiPeriodCycles(), 10u);  // disabling keeps the period
}

// The period is kept at the derivative's own clock: every change of the cycle time derives the
// period in current cycles from it once, truncated to whole cycles, so changes never pile up.
// The cycle times are those the PLL gives (42, 63, 125, 250, 500, 2000 ns and its limits).
TEST_F(RtiModelTest, ClockChangesRescaleThePeriodExactlyOnce) {
  // 512 cycles of 125 ns are 64,000 ns, and each expected period is that time divided by the new
  // cycle time: 64,000 / 42 = 1523.8, cut to 1523. Working from the previous result instead would
  // end wrong, as 30 cycles of 2125 ns would come back as 510, not 512.
  SetupRti(1, 512, 0x0038, 0x80, 0x0037, 0x80, 0xFFF0);
  const std::uint32_t firstEvent = GetRtiNextEventCycle();
  struct Step {
    std::uint32_t cycleTime;
    std::uint32_t periodCycles;
  };
  // 42 is given twice because setting the same clock again must not rescale the period a second
  // time.
  const Step steps[] = {{42, 1523}, {42, 1523}, {63, 1015}, {250, 256}, {125, 512}, {41, 1560},
                        {40, 1600}, {31, 2064}, {500, 128}, {2000, 32}, {2125, 30}, {125, 512}};
  for (const Step& step : steps) {
    SetCycleTime(step.cycleTime);
    EXPECT_EQ(GetRtiPeriodCycles(), step.periodCycles) << step.cycleTime;
  }
  EXPECT_EQ(GetRtiNextEventCycle(), firstEvent);  // the scheduled event keeps its cycle
}

// The period passed to SetupRti counts cycles of the base clock even when another clock is already
// running, so 512 becomes 1015 at 63 ns, and the first event is scheduled with the converted
// value.
TEST_F(RtiModelTest, AnRtiSetUpAfterAClockChangeRunsAtTheRightRate) {
  SetCycleTime(63);
  SetupRti(1, 512, 0x0038, 0x80, 0x0037, 0x80, 0xFFF0);
  EXPECT_EQ(GetRtiPeriodCycles(), 1015u);
  EXPECT_EQ(GetRtiNextEventCycle(), GetCycleCounter() + 1015);
  // The simulation reset restores the derivative's clock, and the period follows.
  ResetSimulation();
  SetupRti(1, 512, 0x0038, 0x80, 0x0037, 0x80, 0xFFF0);
  EXPECT_EQ(GetRtiPeriodCycles(), 512u);
}

// The first event stays at cycle 1000 although the clock changes at cycle 500. From there the new
// period of 1000 * 125 / 250 = 500 cycles applies, so the next event comes at cycle 1500.
TEST_F(RtiModelTest, ScheduledEventComesAtItsOldCycleThenTheNewPeriodApplies) {
  SetupRti(1, 1000, 0x0038, 0x80, 0x0037, 0x80, 0xFFF0);
  Cpu12AddCycles(500);
  SetCycleTime(250);  // half the rate: 500 cycles per period
  Cpu12AddCycles(499);
  EXPECT_EQ(ReadIO(0x0037), 0);
  Cpu12AddCycles(1);
  EXPECT_EQ(ReadIO(0x0037), 0x80);
  WriteIO(0x0037, 0);
  Cpu12AddCycles(499);
  EXPECT_EQ(ReadIO(0x0037), 0);
  Cpu12AddCycles(1);
  EXPECT_EQ(ReadIO(0x0037), 0x80);
}

// An acknowledge works only if its mask contains the overflow flag's bit, $80. After the interrupt
// is switched off, the same wrap from $FFFF no longer raises a request.
TEST_F(RtiModelTest, OverflowEnableAndAcknowledge) {
  SetTimerOverflowEnabled(1);
  SetCounter(0xFFFF);
  Cpu12AddCycles(1);
  EXPECT_EQ(Engine().interrupts.timerOverflowRequest, 1u);
  ClearTimerOverflowRequest(0x7F);
  EXPECT_EQ(Engine().interrupts.timerOverflowRequest, 1u);
  ClearTimerOverflowRequest(0x80);
  EXPECT_EQ(Engine().interrupts.timerOverflowRequest, 0u);
  EXPECT_EQ(IsInterruptPending(), 0u);
  SetTimerOverflowEnabled(0);
  SetCounter(0xFFFF);
  Cpu12AddCycles(1);
  EXPECT_EQ(Engine().interrupts.timerOverflowRequest, 0u);
}

}  // namespace
