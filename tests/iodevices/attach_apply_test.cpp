/*
 * Checks what pressing OK in the attach sheet does to an I/O document, and which pins the rules
 * accept on a table of parts. The case table selects a part, loads the document into the pages,
 * edits them and applies them, then compares messages and stored values. Engine, microcomputer and
 * document host are global, so the fixture registers its own before each test and takes them out
 * afterwards. The tests after the table cover the terminal window, a missing microcomputer,
 * colours and values the simulation changes; the last asks the pin rules directly, with no
 * document.
 */
#include <gtest/gtest.h>

#include <functional>

#include "cpu12/cpu12_setup.h"
#include "engine/atd.h"
#include "engine/bounce_pattern.h"
#include "engine/engine_state.h"
#include "engine/log_and_history.h"
#include "engine/plant.h"
#include "engine/front_end_values.h"
#include "engine/settings.h"
#include "iodevices/io_doc.h"
#include "iodevices/pin_rules.h"
#include "output/document_registry.h"
#include "output/window_roles.h"
#include "platform/command_ids.h"
#include "platform/command_target.h"
#include "platform/file_document.h"
#include "platform/message_box.h"
#include "tests/iodevices/support/fake_computer.h"

namespace {


// Takes the place of the program's document host, so opening the terminal needs no window. It
// notes each path and hands out a pointer to its own member, so it must outlive whoever keeps that
// pointer.
class RecordingHost : public platform::DocumentHost {
 public:
  platform::Document* OpenDocumentFile(const std::string& path) override {
    opened.push_back(path);
    return &terminal;
  }
  platform::Document* NewDocument(unsigned) override { return nullptr; }
  void CloseDocument(platform::Document*) override {}
  bool SaveDocument(platform::Document*, bool) override { return true; }
  std::vector<std::string> opened;
  platform::Document terminal;
};

// The motor's page as a user fills it in: actuator and tachometer names, limits 0 to 5, gain 2,
// time constant 900, period 100, coefficients 0, the single-pole model.
void SetMotorPage(DcMotorSlot& m, const char* actuator, const char* tachometer) {
  m.actuatorName = actuator;
  m.tachometerName = tachometer;
  m.dacBits = 8;
  m.minPower = 0.0;
  m.maxPower = 5.0;
  m.minSpeed = 0.0;
  m.maxSpeed = 5.0;
  m.gain = 2.0;
  m.timeConstant = 900;
  m.simulationPeriod = 100;
  m.a = m.b = m.c = m.d = m.e = 0.0;
  m.model = 0;
}

// One press of OK on freshly loaded pages. The message list is compared whole and in order, so an
// empty one demands silence; check may be null.
struct ApplyCase {
  const char* name;
  std::uint32_t code;
  std::function<void(SheetPages&)> fill;
  std::vector<std::string> messages;
  std::function<void(const CIODoc&, const SheetPages&)> check;
};

const ApplyCase kCases[] = {
    {"SwitchAndBadLed", 812,
     [](SheetPages& p) {
       p.devices.switches[0].pin.name = "PT0";
       // Port T has bits 0 to 7, so there is no bit 9. The message quotes the name as typed, and
       // the refused name is blanked in the document and on the page alike, while the good switch
       // is still stored.
       p.devices.leds[0].pin.name = "pt9";
     },
     {"pt9 is not a valid I/O port for an LED"},
     [](const CIODoc& doc, const SheetPages& p) {
       EXPECT_EQ(doc.Devices.switches[0].pin, (PinBinding{"PT0", 0xAE, 1}));
       EXPECT_EQ(doc.Devices.leds[0].pin.name, "");
       EXPECT_EQ(p.devices.leds[0].pin.name, "");
     }},
    {"Dp512UnmatchedSciPins", 712,
     [](SheetPages& p) {
       // Each pin passes on its own for this part, PS2 as RxD and PS1 as TxD, but they belong to
       // different pairs. The refusal concerns the pair, so both names and both connections are
       // dropped.
       p.devices.crt.rxdName = "PS2";
       p.devices.crt.txdName = "PS1";
     },
     {"PS2 and PS1 are not matched.\nTry PS1/PS0 or PS3/PS2"},
     [](const CIODoc& doc, const SheetPages&) {
       EXPECT_EQ(doc.Devices.crt.rxdName, "");
       EXPECT_EQ(doc.Devices.crt.txdName, "");
       EXPECT_EQ(Engine().sci.rxd.connected, 0u);
       EXPECT_EQ(Engine().sci.txd.connected, 0u);
     }},
    {"SciPinOfAnotherPart", 612, [](SheetPages& p) { p.devices.crt.rxdName = "PS1 rest"; },
     {"PS1 rest is not a valid 9S12C32 SCI RxD pin\nTry PS0"}, nullptr},
    {"KeypadDirectionsOnA6811", 11,
     [](SheetPages& p) {
       // Places 0 to 3 are rows, 4 to 7 columns and 8 is the AND output. A row needs a pin that
       // can be an output and a column one that can be an input, so PA0 and PB0 are the wrong way
       // round on this part.
       p.devices.keypad.pins[0].name = "PA0";
       p.devices.keypad.pins[4].name = "PB0";
       p.devices.keypad.pins[8].name = "XX9";
     },
     {"PA0 is input only.\nRow0 must be output", "PB0 is output only.\nColumn0 must be input",
      "XX9 is not a valid I/O port\nOutput of AND gate must be connected to an input"},
     [](const CIODoc& doc, const SheetPages&) {
       for (const PinBinding& pin : doc.Devices.keypad.pins) EXPECT_EQ(pin.name, "");
     }},
    {"SlotsReducedToAQuarterOfTheSteps", 812,
     [](SheetPages& p) {
       // 36 steps allow 36 / 4 = 9 slots, so 10 is cut to 9 with a warning instead of being
       // refused.
       p.devices.robot.steps = 36;
       p.devices.robot.slotCount = 10;
     },
     {"Warning: the slotted-wheel sensors can have a \nmaximum of one-fourth the slots as "
      "steps.\nThe number of slots has been reduced."},
     [](const CIODoc& doc, const SheetPages&) { EXPECT_EQ(doc.Devices.robot.slotCount, 9u); }},
    {"IrVariationTooBig", 812,
     [](SheetPages& p) {
       // The rule is variation + 2 < period: 9 + 2 = 11 is not below 10, so the stored variation
       // ends up as 0.
       p.devices.ir.period = 10;
       p.devices.ir.variation = 9;
     },
     {"The IR remote time scale variation is too big\nvariation+2 must be less the the time "
      "period"},
     [](const CIODoc& doc, const SheetPages&) { EXPECT_EQ(doc.Devices.ir.variation, 0u); }},
    {"EqualIrPorts", 812,
     [](SheetPages& p) {
       p.devices.ir.primary.name = "PT1";
       p.devices.ir.secondary.name = "PT1";
     },
     {"Primary and secondary IR remote ports must be different"},
     [](const CIODoc& doc, const SheetPages&) {
       EXPECT_EQ(doc.Devices.ir.primary.name, "PT1");
       EXPECT_EQ(doc.Devices.ir.secondary.name, "");
       EXPECT_EQ(doc.Devices.ir.expandedPatterns[0].size(), 52u);
     }},
    {"BothIrPortsEmptyKeepTheTextAndTurnTheOutputsOff", 812,
     [](SheetPages& p) { p.devices.ir.patternText = "Pattern 1=0101\r\n"; }, {},
     [](const CIODoc& doc, const SheetPages&) {
       // The typed text survives without a port; only its expanded form is emptied, and the
       // engine's pattern output goes inactive.
       EXPECT_EQ(doc.Devices.ir.patternText, "Pattern 1=0101\r\n");
       EXPECT_EQ(doc.Devices.ir.expandedPatterns[0], "");
       EXPECT_EQ(IsPatternActive(), 0u);
     }},
    {"AnalogWithoutAPortTurnsTheSourceOff", 812, [](SheetPages&) {}, {},
     [](const CIODoc&, const SheetPages&) { EXPECT_EQ(IsAnalogSourceActive(), 0u); }},
    {"AnalogOnTheWrongPort", 612, [](SheetPages& p) { p.devices.analog.name = "PT2"; },
     {"PT2 is not a valid 9S12C32 A/D Input pin\nTry PAD0 through PAD7"},
     [](const CIODoc& doc, const SheetPages&) { EXPECT_EQ(doc.Devices.analog.name, ""); }},
    {"MotorLimitsEqualKeepTheOldOnes", 812,
     [](SheetPages& p) {
       // The minimum must be strictly below the maximum, so 5 and 5 are refused and 0 and 5 stay.
       // The speed limits are judged separately, so 1 and 2 are stored from the same page.
       p.devices.motor.minPower = 5.0;
       p.devices.motor.maxPower = 5.0;
       p.devices.motor.minSpeed = 1.0;
       p.devices.motor.maxSpeed = 2.0;
     },
     {" Minimum power must be less than the maximum power"},
     [](const CIODoc& doc, const SheetPages&) {
       EXPECT_EQ(doc.Devices.motor.minPower, 0.0);
       EXPECT_EQ(doc.Devices.motor.maxPower, 5.0);
       EXPECT_EQ(doc.Devices.motor.minSpeed, 1.0);
       EXPECT_EQ(doc.Devices.motor.maxSpeed, 2.0);
     }},
    {"MotorWithBothNamesRunsThePlant", 812,
     [](SheetPages& p) {
       SetMotorPage(p.devices.motor, "PT5", "PAD1");
     },
     {},
     [](const CIODoc& doc, const SheetPages&) {
       EXPECT_EQ(IsPlantActive(), 1u);
       EXPECT_EQ(doc.Devices.motor.actuatorAddress, 0xAEu);
       EXPECT_EQ(doc.Devices.motor.tachometerAddress, 0x6Fu);
       // With period T, gain K and time constant tau: a = T * K / (tau + T) = 100 * 2 / 1000 =
       // 0.2, and d = tau / (tau + T) = 900 / 1000 = 0.9.
       EXPECT_DOUBLE_EQ(doc.Devices.motor.a, 100.0 * 2.0 / 1000.0);
       EXPECT_DOUBLE_EQ(doc.Devices.motor.d, 0.9);
     }},
    {"MotorWithOneNameStopsThePlant", 812,
     [](SheetPages& p) {
       // The plant needs both an actuator and a tachometer; with one name empty it must be off,
       // and no message says so.
       SetMotorPage(p.devices.motor, "PT5", "");
     },
     {}, [](const CIODoc&, const SheetPages&) { EXPECT_EQ(IsPlantActive(), 0u); }},
};

class AttachApplyTest : public ::testing::TestWithParam<ApplyCase> {
 protected:
  void SetUp() override {
    ResetEngineState();
    Cpu12SetupDerivative(kMc68hc812a4);
    // The call returns the host it replaces, kept so that TearDown can put it back. host_ dies
    // with the fixture, and the global pointer would dangle otherwise.
    previousHost_ = platform::SetDocumentHost(&host_);
    RegisterUCDoc(&computer_);
  }
  void TearDown() override {
    UnregisterUCDoc(&computer_);
    UnregisterTerminalView(nullptr);
    platform::SetDocumentHost(previousHost_);
  }
  // The callback replaces the message box, so texts gather in messages_ in the order they are
  // raised. The pages go in by reference and can come back changed.
  void Apply(CIODoc& doc, SheetPages& pages) {
    doc.ApplySheetPages(pages, [this](const std::string& text) { messages_.push_back(text); });
  }

  FakeComputer computer_;
  RecordingHost host_;
  platform::DocumentHost* previousHost_ = nullptr;
  std::vector<std::string> messages_;
};

TEST_P(AttachApplyTest, ChecksStoresAndResets) {
  const ApplyCase& c = GetParam();
  SetMicrocomputer(c.code);
  CIODoc doc;
  SheetPages pages;
  doc.LoadSheetPages(pages);
  c.fill(pages);
  Apply(doc, pages);
  EXPECT_EQ(messages_, c.messages);
  if (c.check) c.check(doc, pages);
  // Refused input does not call the apply off: with messages or without, the computer is reset
  // exactly once and the document counts as modified.
  EXPECT_EQ(computer_.resets, 1);
  EXPECT_TRUE(doc.IsModified());
}

// A case's name becomes the suffix of its test, so names must be unique and free of blanks and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, AttachApplyTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The crossed pair is refused as in the table, yet the terminal document is opened all the same,
// and only once.
TEST_F(AttachApplyTest, UnmatchedPinsStillOpenTheTerminalWindow) {
  SetMicrocomputer(712);
  CIODoc doc;
  SheetPages pages;
  doc.LoadSheetPages(pages);
  pages.devices.crt.rxdName = "PS2";
  pages.devices.crt.txdName = "PS1";
  Apply(doc, pages);
  EXPECT_EQ(host_.opened, std::vector<std::string>{"TheCRT.RTF"});
}

// The pin name, not the stored address, decides where the terminal connects. PS1 lies at 0xD6 on
// the first part; after the change the pages still carry 0xD6, and the apply resolves the name
// again to 0x248. Keeping the loaded address would connect the terminal to a register of the
// former part.
TEST_F(AttachApplyTest, TerminalAttachesAtTheSelectedPartsAddress) {
  CIODoc doc;
  SheetPages pages;
  doc.LoadSheetPages(pages);
  pages.devices.crt.rxdName = "PS0";
  pages.devices.crt.txdName = "PS1";
  Apply(doc, pages);
  EXPECT_EQ(Engine().sci.txd.address, 0xD6u);
  // The sheet opens again after the derivative changed; OK without typing.
  Cpu12SetupDerivative(kMc9s12c32);
  doc.LoadSheetPages(pages);
  EXPECT_EQ(pages.devices.crt.txdAddress, 0xD6u);
  Apply(doc, pages);
  EXPECT_EQ(Engine().sci.txd.connected, 1u);
  EXPECT_EQ(Engine().sci.txd.address, 0x248u);
  EXPECT_EQ(Engine().sci.rxd.address, 0x248u);
  EXPECT_EQ(doc.Devices.crt.txdAddress, 0x248u);
  EXPECT_TRUE(messages_.empty());
}

// With no microcomputer registered, the apply stores no page field and resets nothing. The fixture
// registered one, so it is taken out first.
TEST_F(AttachApplyTest, WithoutAMicrocomputerOnlyTheModifiedMark) {
  UnregisterUCDoc(&computer_);
  CIODoc doc;
  SheetPages pages;
  doc.LoadSheetPages(pages);
  pages.devices.switches[0].pin.name = "PT0";
  Apply(doc, pages);
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(doc.Devices.switches[0].pin.name, "");
  EXPECT_EQ(computer_.resets, 0);
}

TEST_F(AttachApplyTest, ColoursAndSinglePoleCoefficientsOnTheWayIn) {
  CIODoc doc;
  doc.Devices.switches[2].color = 0x00FFFF;
  doc.Devices.motor.model = 0;
  doc.Devices.motor.timeConstant = 300;
  doc.Devices.motor.simulationPeriod = 100;
  doc.Devices.motor.gain = 4.0;
  doc.Devices.motor.b = 7.0;
  SheetPages pages;
  doc.LoadSheetPages(pages);
  EXPECT_EQ(BoxesOf(pages.devices.switches[2].color), (ColorBoxes{true, true, false}));
  // Loading works the coefficients out again: a = 100 * 4 / (300 + 100) = 1 and d = 300 / 400 =
  // 0.75. The single-pole model leaves b at 0, whatever the document held.
  EXPECT_DOUBLE_EQ(pages.devices.motor.a, 1.0);
  EXPECT_DOUBLE_EQ(pages.devices.motor.d, 0.75);
  EXPECT_EQ(pages.devices.motor.b, 0.0);
  // Only a damaged file holds tau + T = 0: the coefficients stay.
  doc.Devices.motor.timeConstant = 0;
  doc.Devices.motor.simulationPeriod = 0;
  doc.Devices.motor.a = 3.0;
  doc.LoadSheetPages(pages);
  EXPECT_EQ(pages.devices.motor.a, 3.0);
}

// OK stores the fields the pages edit, and keeps what the running simulation changed while
// the sheet was open (switch and key states, the robot's map) and the document's own values.
TEST_F(AttachApplyTest, OkStoresOnlyThePagesFields) {
  CIODoc doc;
  SheetPages pages;
  doc.LoadSheetPages(pages);
  pages.devices.switches[3].label = "go";
  pages.devices.robot.steps = 100;
  pages.bounceTime = 250;
  // These changes come after the pages were loaded, so the pages still hold the earlier values.
  // Copying the pages back whole would undo them.
  doc.Devices.switchStates[3] = 1;
  doc.Devices.keypad.scanState[0] = 1;
  doc.Devices.robot.map[5] = '#';
  doc.Devices.robot.mapWidth = 7;
  doc.Devices.viewColors[0] = 0xFFFFFF;
  SetKeypadKeyState(9, 1);
  Apply(doc, pages);
  EXPECT_TRUE(messages_.empty());
  EXPECT_EQ(doc.Devices.switches[3].label, "go");
  EXPECT_EQ(doc.Devices.robot.steps, 100u);
  EXPECT_EQ(GetBounceTime(), 250u);
  EXPECT_EQ(doc.Devices.switchStates[3], 1u);
  EXPECT_EQ(doc.Devices.keypad.scanState[0], 1u);
  EXPECT_EQ(doc.Devices.robot.map[5], '#');
  EXPECT_EQ(doc.Devices.robot.mapWidth, 7u);
  EXPECT_EQ(doc.Devices.viewColors[0], 0xFFFFFFu);
  EXPECT_EQ(GetKeypadKeyState(9), 1u);
}

// The colour boxes offer a full component or none: a component of another value (a hand-edited
// file) is stored as none, as its unticked box would store it.
TEST_F(AttachApplyTest, ColourComponentsAreFullOrOff) {
  CIODoc doc;
  // Nothing is ticked or typed here, so loading and applying alone change the colour: of 0x80,
  // 0xFF and 0x40 only 0xFF is full, which leaves 0x00FF00.
  doc.Devices.leds[4].color = 0x80FF40;
  SheetPages pages;
  doc.LoadSheetPages(pages);
  Apply(doc, pages);
  EXPECT_EQ(doc.Devices.leds[4].color, 0x00FF00u);
}

// The derivative tables of the terminal pins and the analog inputs, for every part.
struct RuleCase {
  std::uint32_t code;
  std::uint32_t rxdAddress;
  std::uint8_t rxdMask;
  std::uint32_t txdAddress;
  std::uint8_t txdMask;
  std::uint32_t adcAddress;  // 0: none passes
  const char* rxdMessage;
  const char* adcMessage;
};

// The rules return nothing for a pin that passes and a message for one that does not, hence
// EXPECT_FALSE on the good pins. A null text in a row means that its wording is not compared.
TEST(PinRules, EveryDerivative) {
  const RuleCase cases[] = {
      {612, 0x248, 1, 0x248, 2, 0x270, " is not a valid 9S12C32 SCI RxD pin\nTry PS0",
       " is not a valid 9S12C32 A/D Input pin\nTry PAD0 through PAD7"},
      {712, 0x248, 4, 0x248, 8, 0x8F, " is not a valid 9S12DP512 SCI RxD pin\nTry PS0 or PS2",
       " is not a valid 9S12DP512 A/D Input pin\nTry PAD0 through PAD7"},
      {812, 0xD6, 1, 0xD6, 2, 0x6F, " is not a valid 6812 SCI RxD pin\nTry PS0",
       " is not a valid 6812 A/D Input pin\nTry PAD0 through PAD7"},
      {912, 0xD6, 1, 0xD6, 2, 0x6F, " is not a valid 6812 SCI RxD pin\nTry PS0", nullptr},
      {512, 0xD6, 1, 0xD6, 2, 0x6F, " is not a valid 6812 SCI RxD pin\nTry PS0", nullptr},
      {211, 0x08, 1, 0x08, 2, 0x0A, " is not a valid 68HC711D3 SCI RxD pin\nTry PD0",
       " is not a valid 6811 A/D Input pin\nTry PE0 through PE7"},
      {611, 0x08, 1, 0x08, 2, 0, " is not a valid 68HC711D3 SCI RxD pin\nTry PD0",
       "There is no ADC on the MC68HC711D3\nTry the MC68HC711E9"},
      {411, 0x08, 1, 0x08, 2, 0, nullptr, nullptr},
      {11, 0x1008, 1, 0x1008, 2, 0x100A, " is not a valid 6811 SCI RxD pin\nTry PD0",
       " is not a valid 6811 A/D Input pin\nTry PE0 through PE7"},
      {311, 0x1008, 1, 0x1008, 2, 0x100A, nullptr, nullptr},
      {511, 0x1008, 1, 0x1008, 2, 0x100A, nullptr, nullptr},
      {711, 0x1008, 1, 0x1008, 2, 0x100A, nullptr, nullptr},
      {811, 0x1008, 1, 0x1008, 2, 0x100A, nullptr, nullptr},
      {8, 0x08, 2, 0x08, 4, 0x01, " is not a valid 6808 SCI RxD pin\nTry PE1",
       " is not a valid 6808 A/D pin\nTry PB0 through PB7"},
      {708, 0x08, 2, 0x08, 4, 0, nullptr,
       " MC68HC708XL36 doesn't have an A/D\nTry using the 68HC08AB32"},
      {5, 0x03, 1, 0x03, 2, 0, " is not a valid MC68HC05C8 SCI RxD pin\nTry PD0",
       " MC68HC05C8 doesn't have an A/D\nTry using the 68HC08AB32 6811 or 6812"},
      {705, 0, 0, 0, 0, 0, nullptr,
       " MC68HC705J1A doesn't have an A/D\nTry using the 68HC08AB32 6811 or 6812"},
  };
  for (const RuleCase& c : cases) {
    EXPECT_FALSE(CheckRxdPin(c.code, c.rxdAddress, c.rxdMask)) << c.code;
    EXPECT_FALSE(CheckTxdPin(c.code, c.txdAddress, c.txdMask)) << c.code;
    // The 705 row passes with address 0 and mask 0 and takes no part in these refusal checks.
    if (c.code != 705) {
      // The right address with a wrong bit, then the right bit at the next address: both halves of
      // a pin have to match.
      EXPECT_TRUE(CheckRxdPin(c.code, c.rxdAddress, 0x80)) << c.code;
      EXPECT_TRUE(CheckTxdPin(c.code, c.txdAddress + 1, c.txdMask)) << c.code;
    }
    if (c.rxdMessage) { EXPECT_STREQ(CheckRxdPin(c.code, 0x99, 1)->message, c.rxdMessage); }
    if (c.adcAddress != 0) { EXPECT_FALSE(CheckAdcPin(c.code, c.adcAddress)) << c.code; }
    const auto adc = CheckAdcPin(c.code, 0x12345);
    ASSERT_TRUE(adc) << c.code;
    if (c.adcMessage) { EXPECT_STREQ(adc->message, c.adcMessage) << c.code; }
    // alone is expected exactly where adcAddress is 0: there the message speaks of the missing
    // converter, not of the pin that was typed.
    EXPECT_EQ(adc->alone, c.adcAddress == 0) << c.code;
  }
  // Bit 0 of 0x248 is PS0, an RxD pin, so it fails as TxD. In the check below, mask 2 is likewise
  // the RxD pin PE1, while TxD is PE2 with mask 4.
  EXPECT_EQ(std::string(CheckTxdPin(712, 0x248, 1)->message),
            " is not a valid 9S12DP512 SCI TxD pin\nTry PS1 or PS3");
  EXPECT_EQ(std::string(CheckTxdPin(8, 0x08, 2)->message),
            " is not a valid 6808 SCI TxD pin\nTry PE2");
}

}  // namespace
