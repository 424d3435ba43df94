/*
 * Drives the timer through its register addresses on three register layouts and checks the engine
 * state behind them: channel modes, counter, flags, interrupt requests and vectors. The
 * parameterized tests take their addresses from the layout, set registers up with Write, which
 * returns 1 for an accepted value and 0 for a refused one, advance time with Cpu12AddCycles and
 * read the result with ReadIO. WriteIO places bytes without the write handlers, which is how the
 * tests set TCNT although a Write to it is refused. The last two tests select derivatives
 * themselves and check what a refused write still leaves in the register.
 */
#include <gtest/gtest.h>

#include "cpu12/cpu12_timer_regs.h"
#include "engine/execution.h"
#include "engine/interrupts.h"
#include "engine/pin_interrupts.h"
#include "engine/settings.h"
#include "engine/time_base.h"
#include "engine/timer_channels.h"
#include "tests/cpu12/support/derivative_fixture.h"

namespace {

// The timer registers of the two layouts.
struct Layout {
  const char* name;
  std::uint32_t code;
  // Some addresses are bases. tctl1 + 1 holds the output actions of channels 3-0, tctl1 + 2 and +
  // 3 the edge bits of channels 7-4 and 3-0, tflg1 + 1 the overflow flag, and tc0 starts eight
  // 16-bit registers with the high byte first.
  std::uint32_t tios, tcnt, ten, tctl1, tie, tscr2, tflg1, tc0, port, ddr;
};
const Layout kHc12 = {"HC12", kMc68hc812a4, 0x0080, 0x0084, 0x0086, 0x0088,
                      0x008C, 0x008D,       0x008E, 0x0090, 0x00AE, 0x00AF};
const Layout kD60 = {"D60",  kMc68hc912d60, 0x0080, 0x0084, 0x0086, 0x0088,
                     0x008C, 0x008D,        0x008E, 0x0090, 0x00AE, 0x00AF};
const Layout kS12 = {"S12",  kMc9s12dp512, 0x0040, 0x0044, 0x0046, 0x0048,
                     0x004C, 0x004D,       0x004E, 0x0050, 0x0240, 0x0242};

class TimerRegistersTest : public cpu12test::DerivativeTest,
                           public ::testing::WithParamInterface<Layout> {
 protected:
  void SetUp() override { Select(GetParam().code); }
  const Layout& L() const { return GetParam(); }
  // Uses WriteIO because the register's write handler refuses TCNT.
  void SetCounter(std::uint32_t value) {
    WriteIO(L().tcnt, static_cast<std::uint8_t>(value >> 8));
    WriteIO(L().tcnt + 1, static_cast<std::uint8_t>(value));
  }
  // Reads the stored bytes with ReadIO, so neither TEN nor the pairing of high and low reads
  // affects the value.
  std::uint32_t Counter() const { return ReadIO(L().tcnt) * 256u + ReadIO(L().tcnt + 1); }
  // Goes through the write handlers, high byte first; channel 2 lies at tc0 + 4. A failed ASSERT
  // here leaves only this helper, not the calling test.
  void SetCompare(std::uint32_t channel, std::uint32_t value) {
    ASSERT_EQ(Write(L().tc0 + 2 * channel, static_cast<std::uint8_t>(value >> 8)), 1u);
    ASSERT_EQ(Write(L().tc0 + 2 * channel + 1, static_cast<std::uint8_t>(value)), 1u);
  }
  static const InterruptsState& Irq() { return Engine().interrupts; }
};

TEST_P(TimerRegistersTest, TiosAndEdgeBitsChooseEachChannelsMode) {
  ASSERT_EQ(Write(L().tctl1 + 3, 0x03), 1u);  // TCTL4: EDG0B:EDG0A = 11
  // The TIOS bit wins over the edge bits: channel 0 has both edges selected and still becomes a
  // compare, not a capture.
  ASSERT_EQ(Write(L().tios, 0x01), 1u);
  EXPECT_EQ(Engine().timerChannels.outputCompare[0].enabled, 1u);
  for (std::uint32_t channel = 1; channel < 8; ++channel) {
    EXPECT_EQ(Engine().timerChannels.outputCompare[channel].enabled, 0u) << channel;
  }
  EXPECT_EQ(IsAnyInputCaptureEnabled(), 0u);
  // The edge bits written earlier are still in place, so clearing TIOS alone turns channel 0 into
  // a capture.
  ASSERT_EQ(Write(L().tios, 0x00), 1u);
  EXPECT_EQ(IsAnyOutputCompareEnabled(), 0u);
  const InputCaptureChannel& ic = Engine().timerChannels.inputCapture[0];
  EXPECT_EQ(ic.enabled, 1u);
  EXPECT_EQ(ic.captureRegister, L().tc0);
  EXPECT_EQ(ic.edgeRegister, L().tctl1 + 3);
  EXPECT_EQ(Engine().timerChannels.icPort, L().port);
  // Vectors step down by two per channel from $FFEE: channel 7 is $FFEE - 14 = $FFE0.
  EXPECT_EQ(Irq().icVector[0], 0xFFEEu);
  // TCTL3 = 0 leaves channels 7-4 no captures; TCTL3 = $40 makes channel 7 one.
  ASSERT_EQ(Write(L().tctl1 + 2, 0x40), 1u);
  EXPECT_EQ(Engine().timerChannels.inputCapture[7].enabled, 1u);
  EXPECT_EQ(Irq().icVector[7], 0xFFE0u);
  EXPECT_EQ(ReadIO(L().tctl1 + 2), 0x40);
}

TEST_P(TimerRegistersTest, CompareMatchTogglesThePinThroughTheRegisters) {
  ASSERT_EQ(Write(L().ddr, 0x04), 1u);
  ASSERT_EQ(Write(L().tctl1 + 1, 0x10), 1u);  // OM2:OL2 = 01
  ASSERT_EQ(Write(L().tie, 0x04), 1u);
  SetCompare(2, 0x0010);
  EXPECT_EQ(GetOutputCompareValue(2), 0x0010u);
  ASSERT_EQ(Write(L().tios, 0x04), 1u);
  // Drops the hints left by the setup writes, so the final check sees only the one from the match.
  io.hints.clear();
  SetCounter(0);
  // Counter 15 is one short of the compare value $0010, so the pin must not have moved yet.
  Cpu12AddCycles(15);
  EXPECT_EQ(ReadIO(L().port), 0x00);
  Cpu12AddCycles(1);
  EXPECT_EQ(ReadIO(L().port), 0x04);
  EXPECT_EQ(ReadIO(L().tflg1), 0x04);
  EXPECT_EQ(Irq().ocRequest[2], 1u);
  EXPECT_EQ(Irq().ocVector[2], 0xFFEAu);
  EXPECT_EQ(io.hints, std::vector<std::uint32_t>{L().port});
}

TEST_P(TimerRegistersTest, FlagWritesOfOneClearFlagsAndRequests) {
  ASSERT_EQ(Write(L().tie, 0x81), 1u);
  ASSERT_EQ(Write(L().tios, 0x81), 1u);
  // Both channels match at 5, so a single cycle from 4 sets flags 7 and 0 together.
  SetCompare(0, 5);
  SetCompare(7, 5);
  SetCounter(4);
  Cpu12AddCycles(1);
  ASSERT_EQ(ReadIO(L().tflg1), 0x81);
  ASSERT_EQ(IsInterruptPending(), 1u);
  // A zero bit leaves its flag and request alone.
  ASSERT_EQ(Write(L().tflg1, 0x00), 1u);
  EXPECT_EQ(ReadIO(L().tflg1), 0x81);
  EXPECT_EQ(Irq().ocRequest[7], 1u);
  // Only bit 7 is written as one, so channel 7 loses its flag and its request while channel 0
  // keeps both.
  ASSERT_EQ(Write(L().tflg1, 0x80), 1u);
  EXPECT_EQ(ReadIO(L().tflg1), 0x01);
  EXPECT_EQ(Irq().ocRequest[7], 0u);
  EXPECT_EQ(Irq().ocRequest[0], 1u);
  ASSERT_EQ(Write(L().tflg1, 0x81), 1u);
  EXPECT_EQ(ReadIO(L().tflg1), 0x00);
  EXPECT_EQ(IsInterruptPending(), 0u);
}

TEST_P(TimerRegistersTest, ClearingEnablesWithdrawsRequestsSettingThemRaisesNone) {
  // Channel 0 compares, channel 1 captures rising edges.
  ASSERT_EQ(Write(L().tctl1 + 3, 0x04), 1u);
  ASSERT_EQ(Write(L().tie, 0x03), 1u);
  ASSERT_EQ(Write(L().tios, 0x01), 1u);
  SetCompare(0, 5);
  SetCounter(4);
  Cpu12AddCycles(1);
  // The port byte is changed before the engine is told of the edge; the call then passes the new
  // level and the mask of the pin.
  PokeByte(L().port, 0x02);
  InputPinChanged(L().port, 0x02, 0x02);
  ASSERT_EQ(Irq().ocRequest[0], 1u);
  ASSERT_EQ(Irq().icRequest[1], 1u);
  // Clearing TIE removes the requests but not the flags, which the last check still finds as $03.
  ASSERT_EQ(Write(L().tie, 0x00), 1u);
  EXPECT_EQ(Irq().ocRequest[0], 0u);
  EXPECT_EQ(Irq().icRequest[1], 0u);
  EXPECT_EQ(IsInterruptPending(), 0u);
  ASSERT_EQ(Write(L().tie, 0x03), 1u);  // the flags are still set: no new request
  EXPECT_EQ(IsInterruptPending(), 0u);
  EXPECT_EQ(ReadIO(L().tflg1), 0x03);
}

TEST_P(TimerRegistersTest, CaptureCopiesTheCounterThroughTheRegisters) {
  ASSERT_EQ(Write(L().tctl1 + 3, 0x08), 1u);  // EDG1B: falling
  ASSERT_EQ(Write(L().tie, 0x02), 1u);
  ASSERT_EQ(Write(L().tios, 0x00), 1u);
  // One cycle takes $1233 to $1234, the value the falling edge must copy into channel 1's
  // register.
  SetCounter(0x1233);
  Cpu12AddCycles(1);
  PokeByte(L().port, 0x02);
  InputPinChanged(L().port, 0x02, 0x02);  // rising: nothing
  EXPECT_EQ(ReadIO(L().tflg1), 0x00);
  PokeByte(L().port, 0x00);
  InputPinChanged(L().port, 0x00, 0x02);
  EXPECT_EQ(ReadIO(L().tc0 + 2), 0x12);
  EXPECT_EQ(ReadIO(L().tc0 + 3), 0x34);
  EXPECT_EQ(ReadIO(L().tflg1), 0x02);
  EXPECT_EQ(Irq().icRequest[1], 1u);
  EXPECT_EQ(Irq().icVector[1], 0xFFECu);
}

TEST_P(TimerRegistersTest, PrescalerDividesTheCount) {
  const std::uint8_t prescalers[] = {0, 1, 2, 3, 5};
  for (const std::uint8_t pr : prescalers) {
    SCOPED_TRACE(int{pr});
    ASSERT_EQ(Write(L().tscr2, pr), 1u);
    EXPECT_EQ(GetTimerPrescaler(), pr);
    ResetSimulation();
    SetTimerPrescaler(pr);  // the simulation reset cleared the register block, not the prescaler
    Cpu12AddCycles(1000);
    // A partial count is not visible: with prescaler 5, 1000 cycles give 31 counts and 8 cycles
    // are left over.
    EXPECT_EQ(Counter(), 1000u >> pr);
  }
}

TEST_P(TimerRegistersTest, OverflowInterruptFollowsToi) {
  // Bit 7 of this register is TOI; the prescaler bits stay 0, so one cycle carries $FFFF over to
  // 0.
  ASSERT_EQ(Write(L().tscr2, 0x80), 1u);
  SetCounter(0xFFFF);
  Cpu12AddCycles(1);
  EXPECT_EQ(ReadIO(L().tflg1 + 1), 0x80);
  EXPECT_EQ(Irq().timerOverflowRequest, 1u);
  EXPECT_EQ(Irq().timerOverflowVector, 0xFFDEu);
  ASSERT_EQ(Write(L().tflg1 + 1, 0x80), 1u);
  EXPECT_EQ(ReadIO(L().tflg1 + 1), 0x00);
  EXPECT_EQ(IsInterruptPending(), 0u);
  SetCounter(0xFFFF);
  Cpu12AddCycles(1);
  ASSERT_EQ(Irq().timerOverflowRequest, 1u);
  ASSERT_EQ(Write(L().tscr2, 0x00), 1u);  // TOI off withdraws the request
  EXPECT_EQ(Irq().timerOverflowRequest, 0u);
  SetCounter(0xFFFF);
  Cpu12AddCycles(1);
  EXPECT_EQ(Irq().timerOverflowRequest, 0u);
  EXPECT_EQ(ReadIO(L().tflg1 + 1), 0x80);  // the flag is set all the same
}

TEST_P(TimerRegistersTest, TcntReadsArePairedAndGatedByTen) {
  SetCounter(0x12FF);
  EXPECT_EQ(Read(L().tcnt), 0x00);  // TEN clear
  EXPECT_EQ(Read(L().tcnt + 1), 0x00);
  ASSERT_EQ(Write(L().ten, 0x80), 1u);
  // Reading the high byte also holds the matching low byte $FF. Without that the pair would read
  // $1201, a value the counter never had.
  EXPECT_EQ(Read(L().tcnt), 0x12);
  Cpu12AddCycles(2);  // $12FF -> $1301 between the two reads
  EXPECT_EQ(Read(L().tcnt + 1), 0xFF);
  EXPECT_EQ(Read(L().tcnt + 1), 0x01);  // a second low read is live
  EXPECT_EQ(Write(L().tcnt, 0), 0u);
  EXPECT_EQ(GetSimError(), "TCNT is read only");
  EXPECT_EQ(Counter(), 0x1301u);
}

TEST_P(TimerRegistersTest, Channel7ResetsTheCounterWithTcre) {
  ASSERT_EQ(Write(L().tscr2, 0x08), 1u);
  ASSERT_EQ(Write(L().tios, 0x80), 1u);
  SetCompare(7, 1000);
  SetCounter(0);
  Cpu12AddCycles(999);
  EXPECT_EQ(Counter(), 999u);
  // The thousandth cycle reaches the compare value and resets the counter at once, so 0 is seen
  // instead of 1000, with the channel 7 flag set.
  Cpu12AddCycles(1);
  EXPECT_EQ(Counter(), 0u);
  EXPECT_EQ(ReadIO(L().tflg1), 0x80);
}

INSTANTIATE_TEST_SUITE_P(Layouts, TimerRegistersTest, ::testing::Values(kHc12, kD60, kS12),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Refusals -----------------------------------------------------------------------------------

class TimerRefusalsTest : public cpu12test::DerivativeTest {};

TEST_F(TimerRefusalsTest, Tmsk2RefusesPrescale6And7OnTheA4AndB32) {
  for (const std::uint32_t code : {kMc68hc812a4, kMc68hc912b32}) {
    Select(code);
    // $87 is TOI with prescale 7. The write reports refusal, yet TOI takes effect and is stored;
    // only the prescale falls back to 0.
    EXPECT_EQ(Write(0x008D, 0x87), 0u);
    EXPECT_EQ(GetSimError(), "6812 does not support timer prescale 6 or 7\n");
    EXPECT_EQ(GetTimerPrescaler(), 0u);
    EXPECT_EQ(Engine().interrupts.timerOverflowEnabled, 1u);
    EXPECT_EQ(ReadIO(0x008D), 0x80);
    ClearSimError();
    // $7D loses bits 6-4 and becomes $0D, which is TCRE with prescale 5.
    EXPECT_EQ(Write(0x008D, 0x7D), 1u);  // bits 6-4 are not kept
    EXPECT_EQ(ReadIO(0x008D), 0x0D);
    EXPECT_EQ(GetTimerPrescaler(), 5u);
  }
  Select(kMc68hc912d60);
  EXPECT_EQ(Write(0x008D, 0x87), 1u);
  EXPECT_EQ(HasSimError(), 0u);
  EXPECT_EQ(GetTimerPrescaler(), 7u);
  EXPECT_EQ(ReadIO(0x008D), 0x87);
}

TEST_F(TimerRefusalsTest, S12ControlRegisters) {
  struct Case {
    std::uint32_t address;
    std::uint8_t value;
    // Passed to SetHaltOnUnimplementedIo. For address $0060 it decides whether $81 is refused; the
    // stored byte is $01 either way.
    std::uint32_t option;
    std::uint32_t accepted;
    // The byte left after the write, also when the write is refused: $E0 to $0046 is stored in
    // full, while $8F keeps just bit 7.
    std::uint8_t stored;
    const char* message;
  };
  const Case cases[] = {
      {0x0046, 0x80, 0, 1, 0x80, ""},
      {0x0046, 0xE0, 0, 0, 0xE0, "TSWAI, TSFRZ and TFFCA are not implemented"},
      {0x0046, 0x8F, 0, 1, 0x80, ""},
      {0x0041, 0x00, 0, 1, 0x33, ""},
      {0x0041, 0x01, 0, 0, 0x33, "CFORC is not implemented"},
      {0x0060, 0x81, 1, 0, 0x01, "MC9S12 PACTL bits 6-0 not implemented"},
      {0x0060, 0x81, 0, 1, 0x01, ""},
      {0x0060, 0x80, 1, 1, 0x00, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.address << " " << int{c.value});
    Select(kMc9s12c32);
    SetHaltOnUnimplementedIo(c.option);
    // Presets a recognizable byte, so a register that ignores the write shows $33, as $0041 does,
    // and one that stores it shows the new value.
    WriteIO(c.address, 0x33);
    EXPECT_EQ(Write(c.address, c.value), c.accepted);
    EXPECT_EQ(ReadIO(c.address), c.stored);
    EXPECT_EQ(GetSimError(), c.message);
  }
}

}  // namespace
