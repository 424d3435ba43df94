// The SCI model and the terminal: pin waveforms at the bit times, the terminal's text in each
// mode, the rate match, every lost-data and bad-data report, the key ring and the reset.
#include "engine/sci.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/engine_state.h"
#include "engine/interrupts.h"
#include "engine/memory.h"
#include "engine/messages.h"
#include "engine/log_and_history.h"
#include "engine/registers.h"
#include "engine/front_end_values.h"
#include "engine/settings.h"
#include "engine/time_base.h"
#include "output/document_registry.h"
#include "output/terminal_window.h"
#include "output/window_roles.h"
#include "platform/document.h"
#include "tests/engine/support/step_machine.h"
#include "tests/engine/support/text_runs.h"

namespace {

// MC68HC812A4 wiring: port S holds RxD (PS0) and TxD (PS1); SCI0 status at $00C4.
constexpr std::uint32_t kPortS = 0x00D6;
constexpr std::uint8_t kRxdPin = 0x01;
constexpr std::uint8_t kTxdPin = 0x02;
constexpr std::uint32_t kStatus = 0x00C4;
constexpr std::uint32_t kStatus2 = 0x00C5;
constexpr std::uint32_t kData = 0x00C7;
constexpr std::uint32_t kBitCycles = 64;  // 8000 ns at 125 ns: 125000 baud
constexpr std::uint32_t kMatchingBaud = 125000;

// Keeps every update hint in order of arrival. A null hint is stored as 0xFFFFFFFF, so that it
// can't be mistaken for a register address.
struct HintRecorder : platform::View {
  std::vector<std::uint32_t> hints;
  void OnUpdate(platform::View*, long, const std::uint32_t* object) override {
    hints.push_back(object ? *object : 0xFFFFFFFFu);
  }
};

// Shared setup for the SCI tests: both terminal pins on port S, matching rates, a text window for
// the terminal's output and a recording view on the I/O document. The receiver and transmitter are
// left disabled, so a test that needs them calls EnableBoth first.
class SciTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetEngineState();
    // The range has to cover both the SCI registers from $00C4 and port S at $00D6, which the
    // tests read through ReadIO.
    SetIORange(0x0000, 0x01FF);
    // The derivative comes before the pins, since the SCI register addresses follow from the
    // derivative together with the pin mask.
    SetMicrocomputer(kMc68hc812a4);
    SetBaseCycleTime(125);
    SetTerminalTxD(1, kPortS, kTxdPin);
    SetTerminalRxD(1, kPortS, kRxdPin);
    // Terminal rate first, bit time second: a new terminal rate counts as unmatched until
    // SetSciBitCycles compares the two again. The other way round, the tests would start with
    // garbled characters.
    SetTerminalBaud(kMatchingBaud);
    SetSciBitCycles(kBitCycles);
    // The reset keeps the rate and the wiring set above and idles the rest, so it can come last.
    SciReset();
    RegisterTerminalView(&terminal.Doc());
    ioDoc.AddView(&io);
    RegisterIODoc(&ioDoc);
  }
  // The engine state outlives the fixture, while the window, the document and the view are its
  // members. They are taken out here, before their destructors run, so that no later update
  // reaches a dead object.
  void TearDown() override {
    UnregisterTerminalView(nullptr);
    UnregisterIODoc(nullptr);
    ioDoc.RemoveView(&io);
  }

  static void AdvanceTo(std::uint32_t cycle) {
    // Cycles are unsigned, so a target in the past would turn into a huge step. The fatal
    // assertion leaves this helper before that; the calling test itself goes on.
    ASSERT_GE(cycle, GetCycleCounter());
    TickDevices(cycle - GetCycleCounter());
  }
  static void Advance(std::uint32_t cycles) { TickDevices(cycles); }
  // Reads the level out of the port byte and gives 0 or 1, so that it compares directly with
  // FrameBit.
  static std::uint32_t TxD() { return (ReadIO(kPortS) & kTxdPin) ? 1 : 0; }
  static std::uint32_t RxD() { return (ReadIO(kPortS) & kRxdPin) ? 1 : 0; }
  static std::uint8_t Status() { return ReadIO(kStatus); }
  std::string Text() { return terminal.View().GetText(); }

  // Receiver and transmitter share one vector. The interrupt enables default to off, so tests of
  // the data path raise no requests.
  static void EnableBoth(std::uint32_t rie = 0, std::uint32_t tie = 0) {
    SetSciReceiverControl(1, rie, 0xFFD6);
    SetSciTransmitterControl(1, tie, 0xFFD6);
  }
  // One byte through the transmitter, to the end of its frame.
  static void Transmit(std::uint8_t byte) {
    SciWriteTDR(byte);
    // A frame is ten bit times: start bit, eight data bits and stop bit, or 640 cycles at the
    // default 64. The current rate is used, so with a bit time of 0 no time would pass and the
    // byte would not finish.
    Advance(10 * GetSciBitCycles());
  }
  // One key through the receiver, to the end of its frame.
  static void Receive(std::uint8_t byte) {
    // A refused key would make every later check misleading, so the helper stops there. The byte
    // is left in the receiver; the caller has to read it, or the next one stays behind it in the
    // shifter.
    ASSERT_EQ(TerminalKey(byte), 1u);
    Advance(10 * GetSciBitCycles());
  }

  steptest::TextWindow terminal;
  platform::Document ioDoc;
  HintRecorder io;
};

// --- Pin waveforms ------------------------------------------------------------------------------

struct FrameCase {
  std::uint8_t byte;
  std::uint32_t bitCycles;
};

class SciWaveformTest : public SciTest, public ::testing::WithParamInterface<FrameCase> {};

// The level a frame of byte puts on the line k bit times after its start.
std::uint32_t FrameBit(std::uint8_t byte, std::uint32_t k) {
  if (k == 0) return 0;                      // start bit
  if (k <= 8) return (byte >> (k - 1)) & 1;  // data bit k - 1
  return 1;                                  // stop bit, then idle
}

TEST_P(SciWaveformTest, TxdCarriesTheFrameAtItsBitTimes) {
  const auto [byte, bits] = GetParam();
  // Attaching without a window keeps the registered one and makes the terminal follow the SCI's
  // rate, so odd bit times such as 1 or 3 cycles still give clean text.
  AttachTerminalToSci(nullptr);  // the terminal takes any rate
  SetSciBitCycles(bits);
  // Has to follow the attach, which puts the terminal into ASCII mode. Hex makes every byte
  // visible, control codes included.
  SetTerminalMode(kTerminalHex);
  EnableBoth();
  // An offset of 7 puts the write away from any multiple of the bit time, which shows that the
  // frame is timed from the write itself.
  Advance(7);
  ASSERT_EQ(TxD(), 1u);  // idle
  const std::uint32_t t = GetCycleCounter();
  SciWriteTDR(byte);
  EXPECT_EQ(TxD(), 0u) << "start bit at once";
  // The byte moves straight from the data register into the idle shifter, so a second byte could
  // be written already.
  EXPECT_NE(Status() & kSciTdre, 0) << "the data register is free again";
  for (std::uint32_t k = 1; k <= 9; ++k) {
    // Checking one cycle early catches a bit that changes too soon. With one cycle per bit, that
    // cycle is the previous bit time, which has already been checked.
    if (bits > 1) {
      AdvanceTo(t + k * bits - 1);
      EXPECT_EQ(TxD(), FrameBit(byte, k - 1)) << "just before bit time " << k;
    }
    AdvanceTo(t + k * bits);
    EXPECT_EQ(TxD(), FrameBit(byte, k)) << "bit time " << k;
  }
  // On the last cycle of the stop bit the byte is still neither shown nor complete. Text, TC and
  // the idle state all change together one cycle later, at ten full bit times.
  AdvanceTo(t + 10 * bits - 1);
  EXPECT_EQ(Text(), "");
  EXPECT_EQ(Status() & kSciTc, 0);
  AdvanceTo(t + 10 * bits);
  // The longest text is a dollar sign, two hex digits and a blank, five bytes with the terminating
  // null.
  char expected[8];
  std::snprintf(expected, sizeof expected, "$%02X ", byte);
  EXPECT_EQ(Text(), expected);
  EXPECT_NE(Status() & kSciTc, 0);
  EXPECT_EQ(IsSciTransmitterActive(), 0u);
  EXPECT_EQ(TxD(), 1u);
}

// The receiving side of the same frame: the key drives RxD low at once, RAF marks the frame under
// way, and RDRF comes after ten bit times and not a cycle sooner.
TEST_P(SciWaveformTest, RxdCarriesTheKeyAndTheByteArrivesAtTheFrameEnd) {
  const auto [byte, bits] = GetParam();
  AttachTerminalToSci(nullptr);
  SetSciBitCycles(bits);
  EnableBoth();
  ASSERT_EQ(RxD(), 1u);
  Advance(3);
  const std::uint32_t t = GetCycleCounter();
  ASSERT_EQ(TerminalKey(byte), 1u);
  EXPECT_EQ(RxD(), 0u);
  EXPECT_EQ(ReadIO(kStatus2) & kSciRaf, kSciRaf);
  for (std::uint32_t k = 1; k <= 9; ++k) {
    AdvanceTo(t + k * bits);
    EXPECT_EQ(RxD(), FrameBit(byte, k)) << "bit time " << k;
  }
  AdvanceTo(t + 10 * bits - 1);
  EXPECT_EQ(Status() & kSciRdrf, 0);
  AdvanceTo(t + 10 * bits);
  EXPECT_EQ(Status() & kSciRdrf, kSciRdrf);
  // ReadIO looks at the register without consuming the byte, while SciReadRDR is the program's
  // read and clears RDRF. The looks therefore come first.
  EXPECT_EQ(ReadIO(kData), byte);
  EXPECT_EQ(ReadIO(kStatus2) & kSciRaf, 0);
  EXPECT_EQ(IsSciReceiverBusy(), 0u);
  EXPECT_EQ(SciReadRDR(kData), byte);
  EXPECT_EQ(Status() & kSciRdrf, 0);
  EXPECT_EQ(HasSimError(), 0u);
}

// 0x00 and 0xFF hold the line at one level through all the data bits, and 0x80 changes it just for
// the last one. The bit times run from the smallest, a single cycle, up to 832.
INSTANTIATE_TEST_SUITE_P(Frames, SciWaveformTest,
                         ::testing::Values(FrameCase{0x41, 64}, FrameCase{0x00, 64},
                                           FrameCase{0xFF, 64}, FrameCase{0xA5, 832},
                                           FrameCase{0x5A, 1}, FrameCase{0x80, 3}));

TEST_F(SciTest, PinChangesReachTheIoViewsOnlyWhenTheLevelChanges) {
  EnableBoth();
  // Drops whatever hints enabling caused, so that just the frame's own changes are counted.
  io.hints.clear();
  // That is two changes in ten bit times: down at the start bit and up at the first data bit. The
  // eight bit times after that leave the level alone and must report nothing.
  SciWriteTDR(0xFF);  // start bit, then eight ones and the stop bit
  Advance(10 * kBitCycles);
  EXPECT_EQ(io.hints, (std::vector<std::uint32_t>{kPortS, kPortS}));
}

TEST_F(SciTest, AWaitingByteFollowsRightAfterTheFirstFrame) {
  EnableBoth();
  const std::uint32_t t = GetCycleCounter();
  SciWriteTDR('A');
  SciWriteTDR('B');
  EXPECT_EQ(Status() & kSciTdre, 0);
  // At 640 cycles 'A' is shown and 'B' moves into the shifter in the same step. TDRE comes back
  // because the data register is empty, while TC waits for the end of 'B' at 1280.
  AdvanceTo(t + 10 * kBitCycles);
  EXPECT_EQ(Text(), "A");
  EXPECT_EQ(TxD(), 0u) << "the second start bit";
  EXPECT_NE(Status() & kSciTdre, 0);
  EXPECT_EQ(Status() & kSciTc, 0) << "not complete while a byte follows";
  AdvanceTo(t + 20 * kBitCycles);
  EXPECT_EQ(Text(), "AB");
  EXPECT_EQ(Status() & kSciTc, kSciTc);
  EXPECT_EQ(IsSciTransmitterActive(), 0u);
}

// --- Terminal text
// --------------------------------------------------------------------------------

struct TextCase {
  const char* name;
  std::uint32_t mode;
  std::vector<std::uint8_t> bytes;
  const char* text;
};

// Each case sends its bytes as complete frames at a matched rate and compares the whole window
// text, so bytes that show nothing are tested as well.
class SciTerminalTextTest : public SciTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(SciTerminalTextTest, ShowsTheBytesAsTheModeSays) {
  const TextCase& c = GetParam();
  SetTerminalMode(c.mode);
  EnableBoth();
  for (std::uint8_t byte : c.bytes) Transmit(byte);
  EXPECT_EQ(Text(), c.text);
  EXPECT_EQ(HasSimError(), 0u);
}

// ASCII mode drops bit 7 before it looks at the byte: 0xC1 becomes 0x41, 'A', and 0x8D becomes 13,
// a line break. The number modes use all eight bits, so there 0x8D prints as $8D and does not end
// the line.
INSTANTIATE_TEST_SUITE_P(
    Modes, SciTerminalTextTest,
    ::testing::Values(TextCase{"AsciiPrintable", kTerminalAscii, {'H', 'i', ' ', '~'}, "Hi ~"},
                      TextCase{"AsciiCrIsALineBreak", kTerminalAscii, {'a', 13, 'b'}, "a\nb"},
                      TextCase{"AsciiTab", kTerminalAscii, {9, 'x'}, "\tx"},
                      TextCase{
                          "AsciiLfAndControlsShowNothing", kTerminalAscii, {10, 0, 7, 27, 127}, ""},
                      TextCase{"AsciiBit7Ignored", kTerminalAscii, {0xC1, 0x8D}, "A\n"},
                      TextCase{"AsciiBackspaceDeletes", kTerminalAscii, {'a', 'b', 8, 'c'}, "ac"},
                      TextCase{"AsciiBackspaceAtTheStart", kTerminalAscii, {8, 'z'}, "z"},
                      TextCase{"HexBytes", kTerminalHex, {0x00, 0x41, 0xFF}, "$00 $41 $FF "},
                      TextCase{"HexCrEndsTheLine", kTerminalHex, {0x41, 13, 0x8D}, "$41 $0D\n$8D "},
                      TextCase{"DecimalBytes", kTerminalDecimal, {0, 65, 255}, "0 65 255 "},
                      TextCase{"DecimalCrEndsTheLine", kTerminalDecimal, {13, 200}, "13\n200 "},
                      TextCase{"AnyOtherModeIsDecimal", 7, {9}, "9 "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SciTest, MatchedCharactersAreBlackAndGarbledOnesRedAndBold) {
  EnableBoth();
  Transmit('o');
  Transmit('k');
  // At 115200 baud the terminal's bit lasts 8680 ns against 8000 ns here, and 680 x 100 / 8681 = 7
  // is over the limit of 5. The bit cycles are set again to have the rates compared; the text
  // already shown keeps its color.
  SetTerminalBaud(115200);  // unmatched until the bit rate is set again
  SetSciBitCycles(kBitCycles);
  for (std::uint8_t byte : {0x41, 0x0D, 0x8A}) Transmit(byte);
  // 'A' ^ $15 = 'T'; 13 + $20 = '-', ^ $15 = '8'; $8A -> $0A + $20 = '*', ^ $15 = '?'.
  const std::vector<enginetest::TextRun> expected = {{"ok", kColorBlack, false},
                                                     {"T8?", kColorRed, true}};
  EXPECT_EQ(enginetest::ReadRuns(terminal.View()), expected);
}

TEST_F(SciTest, TextGoesToTheTerminalsOwnSelection) {
  terminal.View().ReplaceSel("0123");
  // Selects "12". The received 'x' replaces it and leaves the caret behind itself, so the
  // backspace that follows removes the 'x' again.
  terminal.View().SetSel(1, 3);
  EnableBoth();
  Transmit('x');
  EXPECT_EQ(Text(), "0x3");
  Transmit(8);
  EXPECT_EQ(Text(), "03");
}

// Losing the window must not hold up the transmitter: a program waiting for TC would hang if
// completion depended on somewhere to show the text.
TEST_F(SciTest, WithoutATerminalWindowFramesStillComplete) {
  UnregisterTerminalView(nullptr);
  EnableBoth();
  Transmit('q');
  EXPECT_NE(Status() & kSciTc, 0);
  EXPECT_EQ(Text(), "");
}

// --- Rate match
// -----------------------------------------------------------------------------------

struct RateCase {
  // The SCI's bit lasts cycleTime x bitCycles nanoseconds and the terminal's 1000000000 / baud.
  // The flag in match says whether the two are taken as equal.
  const char* name;
  std::uint32_t cycleTime;
  std::uint32_t bitCycles;
  std::uint32_t baud;
  std::uint32_t match;
};

class SciRateTest : public SciTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(SciRateTest, FivePercentApart) {
  const RateCase& c = GetParam();
  SetBaseCycleTime(c.cycleTime);
  SetTerminalBaud(c.baud);
  // Even a rate that fits is unmatched at this point, because the comparison is made in
  // SetSciBitCycles.
  EXPECT_EQ(GetSciRatesMatch(), 0u) << "a new terminal rate is unmatched";
  SetSciBitCycles(c.bitCycles);
  EXPECT_EQ(GetSciRatesMatch(), c.match);
}

// Terminal rates from 300 to 500000 baud count, and the percentage is rounded down, so 5 still
// matches. In the wrap case the bit times are 46283500 and 3333333 ns: the difference times 100 is
// 4295016700, just over 2^32, and the remainder 49404 would divide to 0. The true result is 1288
// percent.
INSTANTIATE_TEST_SUITE_P(
    Examples, SciRateTest,
    ::testing::Values(
        RateCase{"Cpu12ResetRateAt125000", 125, 64, 125000, 1},
        RateCase{"At115200DeviationIs7", 125, 64, 115200, 0},
        RateCase{"Divisor52At9600", 125, 832, 9600, 1}, RateCase{"NoTerminalRate", 125, 64, 0, 0},
        RateCase{"Baud299IsNoRate", 125, 64, 299, 0},
        RateCase{"Baud500001IsNoRate", 125, 64, 500001, 0}, RateCase{"Baud300", 500, 6667, 300, 1},
        RateCase{"Baud500000", 125, 16, 500000, 1},
        // 8000 ns terminal: |8440 - 8000| x 100 / 8001 = 5, |8481 - 8000| x 100 / 8001 = 6.
        RateCase{"FivePercentMatches", 1, 8440, 125000, 1},
        RateCase{"SixPercentDoesNot", 1, 8481, 125000, 0},
        RateCase{"SlowerTerminalSide", 1, 7560, 125000, 1},
        // In 32 bits the percentage of this pair would wrap to 0.
        RateCase{"NoWrapOfThePercentage", 500, 92567, 300, 0},
        RateCase{"GeneratorOff", 125, 0, 125000, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SciTest, TerminalBitTimeAndRateFlag) {
  SetTerminalBaud(9600);
  // 1000000000 / 9600 is 104166.67, and the fraction is dropped.
  EXPECT_EQ(GetTerminalBitTime(), 104166u);
  EXPECT_EQ(IsTerminalBaudSet(), 1u);
  SetTerminalBaud(0);
  // With no rate set the bit time is 1000 and not 0, so it can't tell whether a rate exists;
  // IsTerminalBaudSet does that.
  EXPECT_EQ(GetTerminalBitTime(), 1000u);
  EXPECT_EQ(IsTerminalBaudSet(), 0u);
}

TEST_F(SciTest, GarbledKeysArriveXor28WithFramingError) {
  SetTerminalBaud(115200);
  SetSciBitCycles(kBitCycles);
  EnableBoth();
  // A mismatch garbles the byte but doesn't stop it: 'A' is 0x41, and 0x41 ^ 0x28 = 0x69 arrives
  // after the usual ten bit times. Reading it clears FE together with RDRF.
  Receive('A');
  EXPECT_EQ(ReadIO(kData), 'A' ^ 0x28);
  EXPECT_EQ(Status() & kSciFe, kSciFe);
  EXPECT_EQ(SciReadRDR(kData), 'A' ^ 0x28);
  EXPECT_EQ(Status() & (kSciFe | kSciRdrf), 0);
}

// --- Lost and bad data
// ------------------------------------------------------------------------------

struct FaultCase {
  const char* name;
  void (*arrange)();
  const char* text;
};

class SciLostDataTest : public SciTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(SciLostDataTest, RefusedWritesStartNothing) {
  EnableBoth();
  GetParam().arrange();
  // Clears anything arrange itself reported, so that the text compared below comes from the write.
  ClearSimError();
  // Taken after arrange, since switching the transmitter off already pulls the pin low. The write
  // must leave the level as it finds it.
  const std::uint32_t txdBefore = TxD();
  SciWriteTDR('X');
  EXPECT_EQ(GetSimError(), GetParam().text);
  EXPECT_EQ(IsSciTransmitterActive(), 0u);
  EXPECT_EQ(TxD(), txdBefore);
  EXPECT_NE(Status() & kSciTdre, 0) << "nothing waits";
  // Two frame times, enough for a byte that had been queued after all to show up in the window.
  Advance(20 * kBitCycles);
  EXPECT_EQ(Text(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SciLostDataTest,
    ::testing::Values(FaultCase{"NoTxd", [] { SetTerminalTxD(0, 0, 0); },
                                "Lost data, write to TDR when no hardware is connected to TxD"},
                      FaultCase{"TransmitterOff", [] { SetSciTransmitterControl(0, 0, 0xFFD6); },
                                "Lost data, write to TDR when TE=0"},
                      FaultCase{"NoTerminalRate", [] { SetTerminalBaud(0); },
                                "Lost data, write to TDR when no CRT baud rate has been set"},
                      FaultCase{"BaudDivisorZero", [] { SetSciBitCycles(0); },
                                "Lost data, write to TDR when the SCI baud rate divisor is 0"}),
    [](const auto& info) { return std::string(info.param.name); });

// There is room for two bytes, one in the shifter and one in the data register. No time passes
// between the writes, so the third finds TDRE = 0 and is dropped, and the waiting '2' is not
// overwritten.
TEST_F(SciTest, ThirdQuickWriteIsLost) {
  EnableBoth();
  SciWriteTDR('1');
  EXPECT_NE(Status() & kSciTdre, 0) << "the first starts at once";
  EXPECT_EQ(HasSimError(), 0u);
  SciWriteTDR('2');
  EXPECT_EQ(Status() & kSciTdre, 0) << "the second waits";
  EXPECT_EQ(HasSimError(), 0u);
  SciWriteTDR('3');
  EXPECT_EQ(GetSimError(), "Lost data, write to TDR when TDRE=0");
  // Time for three frames, so a wrongly kept '3' would have appeared as well.
  Advance(30 * kBitCycles);
  EXPECT_EQ(Text(), "12");
}

TEST_F(SciTest, DivisorZeroLeavesTheFlagsSoAPollingProgramGoesOn) {
  EnableBoth();
  SetSciBitCycles(0);
  SciWriteTDR('X');
  // Both flags stay set although the byte was lost. A program that loops until TDRE or TC is set
  // would otherwise never get out, as no frame can finish without a bit clock.
  EXPECT_EQ(Status() & (kSciTdre | kSciTc), kSciTdre | kSciTc);
  // Keys wait for the generator, and go in once it runs.
  EXPECT_EQ(TerminalKey('k'), 1u);
  EXPECT_EQ(IsSciReceiverBusy(), 0u);
  Advance(100);
  // Setting a bit time starts the waiting key at once, so the frame is counted from here and the
  // 100 cycles before it don't matter.
  SetSciBitCycles(kBitCycles);
  EXPECT_EQ(IsSciReceiverBusy(), 1u);
  Advance(10 * kBitCycles);
  EXPECT_EQ(ReadIO(kData), 'k');
}

TEST_F(SciTest, FrameUnderWayWaitsWhileTheDivisorIsZero) {
  EnableBoth();
  SciWriteTDR('W');
  Advance(3 * kBitCycles);
  SetSciBitCycles(0);
  Advance(100 * kBitCycles);
  EXPECT_EQ(IsSciTransmitterActive(), 1u);
  EXPECT_EQ(Text(), "");
  SetSciBitCycles(kBitCycles);
  // Three of the ten bit times were spent before the pause, so seven are left and eight cover
  // them. The cycles that passed at divisor zero did not count toward the frame.
  Advance(8 * kBitCycles);
  EXPECT_EQ(Text(), "W");
  EXPECT_EQ(IsSciTransmitterActive(), 0u);
}

class SciBadDataTest : public SciTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(SciBadDataTest, RefusedReadsGiveZero) {
  EnableBoth();
  // A nonzero value in the register shows that the 0 comes from the refusal and not from the
  // register's own content.
  WriteIO(kData, 0x77);
  GetParam().arrange();
  ClearSimError();
  EXPECT_EQ(SciReadRDR(kData), 0);
  EXPECT_EQ(GetSimError(), GetParam().text);
}

// The last case arranges nothing: right after the reset no byte has arrived, so RDRF = 0 is
// already the reason for the refusal.
INSTANTIATE_TEST_SUITE_P(
    Texts, SciBadDataTest,
    ::testing::Values(FaultCase{"NoRxd", [] { SetTerminalRxD(0, 0, 0); },
                                "Bad data, read from RDR when no hardware is connected to RxD"},
                      FaultCase{"ReceiverOff", [] { SetSciReceiverControl(0, 0, 0xFFD6); },
                                "Bad data, read from RDR when RE=0"},
                      FaultCase{"NoTerminalRate", [] { SetTerminalBaud(0); },
                                "Bad data, read from RDR when no CRT baud rate has been set"},
                      FaultCase{"NothingReceived", [] {}, "Bad data, read from RDR when RDRF=0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SciTest, DataRegisterHandlersGoThroughTheModel) {
  EnableBoth();
  // 0x11 stands for the last received byte. The data register has one address but two sides, so a
  // transmitted byte goes to the shifter and must not replace what a read returns.
  WriteIO(kData, 0x11);
  EXPECT_EQ(WriteSciData(kData, 'h'), 1u);
  EXPECT_EQ(ReadIO(kData), 0x11) << "the register keeps the last received byte";
  EXPECT_EQ(IsSciTransmitterActive(), 1u);
  Receive('r');
  EXPECT_EQ(ReadSciData(kData), 'r');
  EXPECT_EQ(WriteSciData(kData, 'x'), 1u) << "a lost byte is still accepted";
}

// --- Receiver: held bytes, overrun and the key ring
// ---------------------------------------------------

TEST_F(SciTest, ByteCompletingBeforeTheReadWaitsInTheShifter) {
  EnableBoth();
  Receive('1');
  // '2' finishes while '1' is still unread. It stays in the shift register, RDRF goes on standing
  // for '1', and no overrun is flagged because nothing has been lost yet.
  Receive('2');
  EXPECT_EQ(ReadIO(kData), '1');
  EXPECT_EQ(Status() & kSciOr, 0);
  EXPECT_EQ(SciReadRDR(kData), '1');
  EXPECT_EQ(Status() & kSciRdrf, kSciRdrf) << "the waiting byte moved in";
  EXPECT_EQ(SciReadRDR(kData), '2');
  EXPECT_EQ(Status() & kSciRdrf, 0);
}

TEST_F(SciTest, AQueuedKeyIsLostWithOverrunWhenTheShifterIsHeld) {
  EnableBoth();
  Receive('1');
  ASSERT_EQ(TerminalKey('2'), 1u);
  ASSERT_EQ(TerminalKey('3'), 1u);  // queued behind '2'
  // '2' ends here with '1' still unread, so it holds the shifter and '3' has nowhere to go. That
  // sets OR and drops '3', while the two bytes received earlier remain readable in order.
  Advance(10 * kBitCycles);
  EXPECT_EQ(Status() & kSciOr, kSciOr);
  EXPECT_EQ(IsSciReceiverBusy(), 0u);
  EXPECT_EQ(SciReadRDR(kData), '1');
  EXPECT_EQ(Status() & kSciOr, 0) << "a read clears OR";
  EXPECT_EQ(SciReadRDR(kData), '2');
}

TEST_F(SciTest, KeysTypedDuringAFrameComeInOrder) {
  EnableBoth();
  const std::string typed = "Hello, terminal";
  // No time passes in this loop: the first key starts its frame and the other 14 wait in the ring.
  for (char c : typed) ASSERT_EQ(TerminalKey(static_cast<std::uint8_t>(c)), 1u);
  std::string received;
  // Polling once per bit time reads each byte well before the next is complete, so no overrun
  // occurs. The 15 characters need about 150 turns; the limit of 10000 merely keeps a receiver
  // that has stopped from hanging the test.
  for (int guard = 0; guard < 10000 && received.size() < typed.size(); ++guard) {
    Advance(kBitCycles);
    if (SciIsRDRF()) received += static_cast<char>(SciReadRDR(kData));
  }
  EXPECT_EQ(received, typed);
  EXPECT_EQ(HasSimError(), 0u);
  EXPECT_EQ(ReadIO(kStatus2) & kSciRaf, 0);
}

// The clock stands still throughout, so the first key stays in the shifter and everything after it
// goes into the ring. That makes 63 waiting keys, and the next is refused with 0 instead of
// overwriting an older one.
TEST_F(SciTest, RingHoldsSixtyThreeKeysBehindTheFrame) {
  EXPECT_EQ(TerminalKey(0), 1u);  // starts the frame
  for (std::uint32_t i = 1; i <= 63; ++i) ASSERT_EQ(TerminalKey(static_cast<std::uint8_t>(i)), 1u);
  EXPECT_EQ(TerminalKey(64), 0u);
  // Starts at a value that is not among the keys, so the first comparison fails unless the pop
  // really stores one.
  std::uint8_t byte = 0xFF;
  for (std::uint32_t i = 1; i <= 63; ++i) {
    ASSERT_EQ(TerminalKeyPop(byte), 1u);
    EXPECT_EQ(byte, i);
  }
  EXPECT_EQ(TerminalKeyPop(byte), 0u);
  // The positions wrap: the ring keeps working after going round.
  for (int round = 0; round < 3; ++round) {
    // With the 63 keys above, 63 + 3 x 40 = 183 keys pass through, far more than the ring holds at
    // a time, so its positions must go round more than once.
    for (std::uint8_t i = 0; i < 40; ++i) ASSERT_EQ(TerminalKey(i), 1u);
    for (std::uint8_t i = 0; i < 40; ++i) {
      ASSERT_EQ(TerminalKeyPop(byte), 1u);
      EXPECT_EQ(byte, i);
    }
  }
}

TEST_F(SciTest, ReceiveAndTransmitRequestsFollowTheFlagsAndEnables) {
  // A reference to the live state, so each check below sees the current requests without fetching
  // them again.
  const InterruptsState& irq = Engine().interrupts;
  EnableBoth(/*rie=*/1, /*tie=*/1);
  EXPECT_EQ(irq.sciTxRequest, 1u) << "TDRE is set";
  EXPECT_EQ(irq.transmitVector, 0xFFD6u);
  EXPECT_EQ(IsInterruptPending(), 1u);
  SciWriteTDR('a');
  // The second byte is what withdraws the request: the first goes straight to the shifter and
  // leaves TDRE set.
  SciWriteTDR('b');
  EXPECT_EQ(irq.sciTxRequest, 0u) << "withdrawn with TDRE";
  // During the next ten bit times 'b' moves on to the shifter and TDRE is set again. With the
  // transmit enable left on, that would raise a new request and spoil the check for no pending
  // interrupt at the end.
  SetSciTransmitterControl(1, 0, 0xFFD6);
  Receive('k');
  EXPECT_EQ(irq.sciRxRequest, 1u);
  EXPECT_EQ(irq.receiveVector, 0xFFD6u);
  SciReadRDR(kData);
  EXPECT_EQ(irq.sciRxRequest, 0u);
  SetSciReceiverControl(0, 0, 0);
  EXPECT_EQ(IsInterruptPending(), 0u);
}

TEST_F(SciTest, EnablingDrivesTheIdleLineAndDisablingPullsItLow) {
  // Starts with both lines low, so the high levels below can have come from nothing but the
  // enabling.
  WriteIO(kPortS, 0);
  SetSciReceiverControl(1, 0, 0xFFD6);
  SetSciTransmitterControl(1, 0, 0xFFD6);
  EXPECT_EQ(ReadIO(kPortS), kRxdPin | kTxdPin);
  // Each control call touches its own pin: RxD falls while TxD stays high.
  SetSciReceiverControl(0, 0, 0xFFD6);
  EXPECT_EQ(ReadIO(kPortS), kTxdPin);
  SetSciTransmitterControl(0, 0, 0xFFD6);
  EXPECT_EQ(ReadIO(kPortS), 0);
}

TEST_F(SciTest, ClearingTeAbandonsTheFrameSoTheNextWriteStartsAtOnce) {
  EnableBoth();
  SciWriteTDR('x');
  Advance(4 * kBitCycles);
  // Turning TE off in the middle of the frame discards 'x' for good. If the shifter were still
  // counted as busy, 'y' would have to wait, and part of 'x' might reach the window.
  SetSciTransmitterControl(0, 0, 0xFFD6);
  EXPECT_EQ(IsSciTransmitterActive(), 0u);
  SetSciTransmitterControl(1, 0, 0xFFD6);
  SciWriteTDR('y');
  EXPECT_EQ(IsSciTransmitterActive(), 1u);
  Advance(10 * kBitCycles);
  EXPECT_EQ(Text(), "y");
}

// What the headless driver's typing asks: when the output stopped, how long a character takes,
// and whether the program has looked at its receiver (CPU reads of the status register only,
// counted only while watched).
TEST_F(SciTest, TheTransmittersIdleTimeAndTheCpusStatusReads) {
  EnableBoth();
  EXPECT_EQ(SciCharacterCycles(), 10 * kBitCycles);
  const std::uint32_t start = GetCycleCounter();
  SciWriteTDR('x');
  SciWriteTDR('y');  // waits behind x: no idle time between the frames
  // The frames run from 0 to 640 and from 640 to 1280 cycles after the start. At 960 the second is
  // under way, so the idle mark must still date from before the first write and not from the gap
  // at 640.
  Advance(15 * kBitCycles);
  EXPECT_EQ(IsSciTransmitterActive(), 1u);
  EXPECT_LT(SciTransmitterIdleSince(), start + kBitCycles);
  Advance(10 * kBitCycles);
  EXPECT_EQ(IsSciTransmitterActive(), 0u);
  // The output ends at 20 bit times and the check is made at 25. The lower bound allows one bit
  // time of slack, so the test doesn't insist on the exact cycle.
  EXPECT_GE(SciTransmitterIdleSince(), start + 19 * kBitCycles);
  EXPECT_LE(SciTransmitterIdleSince(), GetCycleCounter());

  InitIoHandlers();
  // Kept so that the end of the test can check that the original read handler is in place once
  // watching stops.
  const IoHandlerPair before = GetIoHandler(kStatus);
  std::uint8_t value = 0;
  ReadByteChecked(kStatus, value);
  // The count after a read made without watching is the base; the checks compare against it, so
  // they don't depend on the counter's starting value.
  const std::uint32_t unwatched = SciStatusReadCount();
  WatchSciStatusReads(true);
  ReadByteChecked(kStatus, value);
  ReadByteChecked(kStatus, value);
  ReadIO(kStatus);                // a view's look is no program's
  ReadByteChecked(kData, value);  // nor is a read of another register
  EXPECT_EQ(SciStatusReadCount(), unwatched + 2);
  WatchSciStatusReads(false);
  EXPECT_EQ(GetIoHandler(kStatus).Read, before.Read);
  ReadByteChecked(kStatus, value);
  EXPECT_EQ(SciStatusReadCount(), unwatched + 2);
}

TEST_F(SciTest, RafExistsOnlyOnTheCpu12) {
  // Moves the I/O range to the block at $1000, where the registers of the 811 lie. The derivative
  // and the pin follow, so that the SCI addresses are chosen anew.
  SetIORange(0x1000, 0x103F);
  SetMicrocomputer(811);
  SetTerminalRxD(1, 0x1008, 0x01);
  EXPECT_EQ(GetSciStatus2Address(), 0u);
  std::vector<std::uint8_t> before;
  // An address of 0 means that there is no second status register. The whole block is compared
  // before and after, because RAF has nowhere to go and must not land in some other register.
  for (std::uint32_t a = 0x1000; a <= 0x103F; ++a) before.push_back(ReadIO(a));
  SciSetRAF(1);
  for (std::uint32_t a = 0x1000; a <= 0x103F; ++a) EXPECT_EQ(ReadIO(a), before[a - 0x1000]) << a;
}

// --- Reset
// -----------------------------------------------------------------------------------------

TEST_F(SciTest, SciResetIdlesEverythingButKeepsRateAndWiring) {
  EnableBoth(1, 1);
  SetSciBitCycles(832);
  SetTerminalBaud(9600);
  // Repeated because the new terminal rate dropped the match. 832 x 125 = 104000 ns against 104166
  // ns agrees again, and the reset has to preserve that.
  SetSciBitCycles(832);
  // Fills both directions completely: one byte in each shifter, one waiting in the data register
  // and one in the key ring.
  SciWriteTDR('a');
  SciWriteTDR('b');
  TerminalKey('1');
  TerminalKey('2');
  // Sets the flags by hand and leaves TDRE out, so the exact status expected below proves that the
  // reset both clears the others and sets TDRE.
  WriteIO(kStatus, kSciTc | kSciRdrf | kSciOr | kSciFe);

  SciReset();

  const SciState& sci = Engine().sci;
  EXPECT_EQ(Status(), kSciTdre);
  EXPECT_EQ(IsSciTransmitterActive() + IsSciReceiverBusy(), 0u);
  EXPECT_EQ(sci.txShiftMask + sci.rxShiftMask, 0u);
  EXPECT_EQ(sci.receiverEnabled + sci.transmitterEnabled, 0u);
  EXPECT_EQ(Engine().interrupts.sciTxRequest + Engine().interrupts.sciRxRequest, 0u);
  std::uint8_t byte = 0;
  EXPECT_EQ(TerminalKeyPop(byte), 0u);
  EXPECT_EQ(ReadIO(kStatus2) & kSciRaf, 0);
  EXPECT_EQ(GetSciBitCycles(), 832u);
  EXPECT_EQ(GetSciRatesMatch(), 1u);
  EXPECT_EQ(GetTerminalBitTime(), 104166u);
  EXPECT_EQ(sci.txd.address, kPortS);
  EXPECT_EQ(sci.rxd.mask, kRxdPin);
  // Three frame times at the kept rate, so that a byte surviving the reset would have reached the
  // window.
  Advance(30 * 832);
  EXPECT_EQ(Text(), "");
}

// --- Register choice and the headless terminal ---------------------------------------------------

struct RegisterCase {
  std::uint32_t code;
  std::uint8_t mask;
  std::uint32_t status, status2, data;
};

// On the 712 the mask picks the SCI: 1 and 2 lead to the registers from $00CC, 4 and 8 to those
// from $00D4. The engine is reset for every row, so no choice carries over to the next.
TEST(SciRegisters, ChosenByDerivativeAndPinMask) {
  const RegisterCase cases[] = {
      {705, 0, 0x0010, 0, 0x0011},
      {5, 1, 0x0010, 0, 0x0011},
      {708, 2, 0x0016, 0, 0x0018},
      {8, 4, 0x0016, 0, 0x0018},
      {211, 1, 0x002E, 0, 0x002F},
      {411, 2, 0x002E, 0, 0x002F},
      {611, 0, 0x002E, 0, 0x002F},
      {11, 1, 0x102E, 0, 0x102F},
      {711, 2, 0x102E, 0, 0x102F},
      {812, 1, 0x00C4, 0x00C5, 0x00C7},
      {912, 2, 0x00C4, 0x00C5, 0x00C7},
      {512, 0, 0x00C4, 0x00C5, 0x00C7},
      {612, 1, 0x00CC, 0x00CD, 0x00CF},
      {712, 1, 0x00CC, 0x00CD, 0x00CF},
      {712, 2, 0x00CC, 0x00CD, 0x00CF},
      {712, 4, 0x00D4, 0x00D5, 0x00D7},
      {712, 8, 0x00D4, 0x00D5, 0x00D7},
      // No terminal, or a mask of no SCI pin: SCI0, whose registers a program polls.
      {712, 0, 0x00CC, 0x00CD, 0x00CF},
      {712, 0x10, 0x00CC, 0x00CD, 0x00CF},
  };
  for (const RegisterCase& c : cases) {
    ResetEngineState();
    SetMicrocomputer(c.code);
    SelectSciRegisterAddresses(c.mask);
    EXPECT_EQ(GetSciStatusAddress(), c.status) << c.code << " mask " << int{c.mask};
    EXPECT_EQ(GetSciStatus2Address(), c.status2) << c.code;
    EXPECT_EQ(GetSciDataAddress(), c.data) << c.code;
  }
}

TEST(SciRegisters, DetachingOnePinKeepsTheSciOfTheOther) {
  ResetEngineState();
  SetMicrocomputer(kMc9s12dp512);
  SetTerminalTxD(1, 0x0248, 0x08);
  SetTerminalRxD(1, 0x0248, 0x04);
  EXPECT_EQ(GetSciDataAddress(), 0x00D7u);
  // The choice follows whichever pin is still connected. Falling back to SCI0 here would cut off a
  // receiver that is still in use; that happens once both pins are gone.
  SetTerminalTxD(0, 0, 0);
  EXPECT_EQ(GetSciDataAddress(), 0x00D7u) << "RxD still on SCI1";
  SetTerminalRxD(0, 0, 0);
  EXPECT_EQ(GetSciDataAddress(), 0x00CFu);
}

TEST(SciRegisters, Sccr1TakesOnlyZeroWhileUnimplementedIoHalts) {
  ResetEngineState();
  SetIORange(0x1000, 0x103F);
  SetMicrocomputer(811);
  // A nonzero marker, so that a refused write can be told from one that stored 0.
  WriteIO(0x102C, 0x55);
  SetHaltOnUnimplementedIo(1);
  EXPECT_EQ(WriteSccr1(0x102C, 0x10), 0u);
  EXPECT_EQ(GetSimError(), "Only SCCR1=0 mode implemented");
  EXPECT_EQ(ReadIO(0x102C), 0x55);
  ClearSimError();
  EXPECT_EQ(WriteSccr1(0x102C, 0), 1u);
  EXPECT_EQ(ReadIO(0x102C), 0);
  SetHaltOnUnimplementedIo(0);
  // Without the halt the same value is accepted with no error, but it is not stored: the register
  // still reads 0.
  EXPECT_EQ(WriteSccr1(0x102C, 0x10), 1u);
  EXPECT_EQ(ReadIO(0x102C), 0);
  EXPECT_EQ(HasSimError(), 0u);
}

// Port address and pin masks that attaching the terminal is expected to choose for a derivative
// code.
struct AttachCase {
  std::uint32_t code;
  std::uint32_t port;
  std::uint8_t rxd, txd;
};

TEST(HeadlessTerminal, WiresTheFirstSciOfEachDerivative) {
  const AttachCase cases[] = {
      {812, 0x00D6, 1, 2}, {912, 0x00D6, 1, 2}, {512, 0x00D6, 1, 2}, {612, 0x0248, 1, 2},
      {712, 0x0248, 1, 2}, {11, 0x1008, 1, 2},  {811, 0x1008, 1, 2}, {211, 0x0008, 1, 2},
      {8, 0x0008, 2, 4},   {708, 0x0008, 2, 4}, {5, 0x0003, 1, 2},
  };
  for (const AttachCase& c : cases) {
    ResetEngineState();
    SetMicrocomputer(c.code);
    SetBaseCycleTime(125);
    SetTerminalBaud(9600);
    // Set to something other than ASCII beforehand, so the check below shows that attaching
    // changes the mode.
    SetTerminalMode(kTerminalHex);
    EXPECT_EQ(AttachTerminalToSci(nullptr), 1u) << c.code;
    const SciState& sci = Engine().sci;
    EXPECT_EQ(sci.rxd.connected + sci.txd.connected, 2u) << c.code;
    EXPECT_EQ(sci.rxd.address, c.port) << c.code;
    EXPECT_EQ(sci.txd.address, c.port) << c.code;
    EXPECT_EQ(sci.rxd.mask, c.rxd) << c.code;
    EXPECT_EQ(sci.txd.mask, c.txd) << c.code;
    EXPECT_EQ(GetTerminalMode(), kTerminalAscii);
    // Attaching makes the rates match by itself; no SetSciBitCycles call has been made since the
    // engine was reset.
    EXPECT_EQ(GetSciRatesMatch(), 1u) << c.code;
    // Whatever rate the program chooses, the terminal follows it.
    SetSciBitCycles(52 * 16);
    EXPECT_EQ(GetSciRatesMatch(), 1u) << c.code;
    EXPECT_EQ(IsTerminalBaudSet(), 1u);
    // Detaching has to undo all of it: both pins, the terminal rate and the match.
    DetachTerminalFromSci();
    EXPECT_EQ(sci.rxd.connected + sci.txd.connected, 0u);
    EXPECT_EQ(IsTerminalBaudSet(), 0u);
    EXPECT_EQ(GetSciRatesMatch(), 0u);
  }
}

// A failed attach must leave nothing behind, so beside the result 0 the test checks that no window
// was registered and no pin connected.
TEST(HeadlessTerminal, NothingToAttachOnThe705) {
  ResetEngineState();
  SetMicrocomputer(kMc68hc705j1a);
  steptest::TextWindow window;
  EXPECT_EQ(AttachTerminalToSci(&window.Doc()), 0u);
  EXPECT_EQ(GetTerminalDoc(), nullptr);
  EXPECT_EQ(Engine().sci.txd.connected, 0u);
}

TEST(HeadlessTerminal, ShowsTheWindowAndUnregistersIt) {
  ResetEngineState();
  SetIORange(0x0000, 0x01FF);
  SetMicrocomputer(kMc68hc812a4);
  SetBaseCycleTime(125);
  steptest::TextWindow window;
  ASSERT_EQ(AttachTerminalToSci(&window.Doc()), 1u);
  EXPECT_EQ(GetTerminalDoc(), &window.Doc());
  // The reset keeps the attached wiring but switches the transmitter off, so enabling has to come
  // after it.
  SciReset();
  SetSciTransmitterControl(1, 0, 0xFFD6);
  // 7 x 125 = 875 ns per bit is faster than the 500000 baud that SetTerminalBaud accepts, yet the
  // attached terminal follows. The ten bits take the 70 cycles ticked below.
  SetSciBitCycles(7);  // any rate
  SciWriteTDR('!');
  TickDevices(70);
  EXPECT_EQ(window.View().GetText(), "!");
  // The window is local to the test, so it has to be unregistered before it goes out of scope, or
  // the engine would keep a pointer to a destroyed document.
  DetachTerminalFromSci();
  EXPECT_EQ(GetTerminalDoc(), nullptr);
}

}  // namespace
