// Each device model driven through a port change of the document, with no window: the model is
// attached, claims the hint, reacts in the machine where its kind does, and the next drawing
// pass updates it.
#include "iodevices/io_device_models.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "cpu12/cpu12_setup.h"
#include "engine/bounce_pattern.h"
#include "engine/engine_output.h"
#include "engine/engine_state.h"
#include "engine/execution.h"
#include "engine/io_notify.h"
#include "engine/memory.h"
#include "engine/messages.h"
#include "engine/settings.h"
#include "iodevices/io_doc.h"
#include "iodevices/io_layout.h"
#include "iodevices/pin_names.h"
#include "platform/command_ids.h"
#include "tests/iodevices/support/recording_canvas.h"

namespace {

constexpr std::uint32_t kPortA = 0x00, kPortB = 0x01, kDdrA = 0x02;
constexpr std::uint32_t kPortT = 0xAE;

std::uint8_t Peek(std::uint32_t address) {
  std::uint8_t value = 0;
  PeekByte(address, value);
  return value;
}

void AttachWithDirection(PinBinding& pin, DirectionBinding& direction, const std::string& name) {
  pin = ResolvedPin(name);
  std::string typed = name;
  ResolvePinDirection(typed, direction.address, direction.mask);
}

// The HD44780 on PA (eight data lines) and PB0 E, PB1 RS, PB2 R/W: one E pulse, each pin write
// reported as a port change.
void LcdPulse(CIODoc& doc, bool rs, std::uint8_t bus) {
  PokeByte(kPortA, bus);
  doc.OnPortChange(static_cast<std::int32_t>(kPortA));
  for (const bool e : {false, true, false}) {
    PokeByte(kPortB, static_cast<std::uint8_t>((e ? 1 : 0) | (rs ? 2 : 0)));
    doc.OnPortChange(static_cast<std::int32_t>(kPortB));
  }
}

struct ModelCase {
  const char* name;
  IoDeviceKind kind;
  std::function<void(IoDevices&)> attach;
  // Writes the ports and reports the change; returns the hint it reported.
  std::function<std::int32_t(CIODoc&)> change;
  // What the change did in the machine (nothing to check for the kinds without port logic).
  std::function<void(CIODoc&)> expect;
  IoPassAction pass;  // what the hinted drawing pass does with the device
};

std::int32_t WritePortT(CIODoc& doc) {
  PokeByte(kPortT, 0x41);
  doc.OnPortChange(static_cast<std::int32_t>(kPortT));
  return static_cast<std::int32_t>(kPortT);
}

const ModelCase kCases[] = {
    {"SwitchForcedBackOntoItsPin", IoDeviceKind::Switch,
     [](IoDevices& d) {
       d.switches[2].pin = ResolvedPin("PB2");
       d.switchStates[2] = 1;
     },
     [](CIODoc& doc) {
       PokeByte(kPortB, 0x00);
       doc.OnPortChange(static_cast<std::int32_t>(kPortB));
       return static_cast<std::int32_t>(kPortB);  // a switch is drawn only in full
     },
     [](CIODoc&) { EXPECT_EQ(Peek(kPortB), 0x04); }, IoPassAction::Skip},
    {"NegativeSwitchDrivesLow", IoDeviceKind::Switch,
     [](IoDevices& d) {
       d.switches[0].pin = ResolvedPin("PB0");
       d.switchLogic = 1;
       d.switchStates[0] = 1;
     },
     [](CIODoc& doc) {
       PokeByte(kPortB, 0xFF);
       doc.OnPortChange(static_cast<std::int32_t>(kPortB));
       return static_cast<std::int32_t>(kPortB);
     },
     [](CIODoc&) { EXPECT_EQ(Peek(kPortB), 0xFE); }, IoPassAction::Skip},
    {"KeypadColumnFollowsTheLowRow", IoDeviceKind::Keypad,
     [](IoDevices& d) {
       KeypadSlot& pad = d.keypad;
       AttachWithDirection(pad.pins[0], pad.directions[0], "PA0");
       AttachWithDirection(pad.pins[1], pad.directions[1], "PA1");
       for (int c = 0; c < 4; ++c)
         AttachWithDirection(pad.pins[4 + c], pad.directions[4 + c], "PB" + std::to_string(c));
       AttachWithDirection(pad.pins[8], pad.directions[8], "PB4");
       SetKeypadKeyState(1, 1);
     },
     [](CIODoc& doc) {
       PokeByte(kPortB, 0xFF);
       PokeByte(kDdrA, 0x03);
       PokeByte(kPortA, 0x02);  // row 0 low, row 1 high
       doc.OnPortChange(static_cast<std::int32_t>(kPortA));
       return static_cast<std::int32_t>(kPortA);
     },
     [](CIODoc& doc) {
       EXPECT_EQ(Peek(kPortB), 0xED);  // column 1 and the AND output low
       EXPECT_EQ(doc.Devices.keypad.scanState[5], 0u);
     },
     IoPassAction::Update},
    {"CharacterLcdTakesAByteOnTheEdgeOfE", IoDeviceKind::Hd44780,
     [](IoDevices& d) {
       d.lcd.dataMsNibble = {"PA4", kPortA, 0xF0};
       d.lcd.dataLsNibble = {"PA0", kPortA, 0x0F};
       d.lcd.enable = {"PB0", kPortB, 0x01};
       d.lcd.registerSelect = {"PB1", kPortB, 0x02};
       d.lcd.readWrite = {"PB2", kPortB, 0x04};
     },
     [](CIODoc& doc) {
       LcdPulse(doc, true, 'M');
       return static_cast<std::int32_t>(kPortB);
     },
     [](CIODoc& doc) {
       EXPECT_EQ(doc.Lcd().State().ddram[0], 'M');
       EXPECT_EQ(doc.Lcd().State().addressCounter, 1);
       doc.OnSimulationReset();
       EXPECT_EQ(doc.Lcd().State().ddram[0], kLcdBlank);
     },
     IoPassAction::Update},
    {"RobotCarSetsUpOnItsFirstPattern", IoDeviceKind::RobotCar,
     [](IoDevices& d) {
       d.robot.leftStepper = {"PA0", kPortA, 0x0F};
       d.robot.rightStepper = {"PB0", kPortB, 0x0F};
     },
     [](CIODoc& doc) {
       EXPECT_EQ(doc.Robot().State().previousLeft, -1);
       PokeByte(kPortA, 5);
       PokeByte(kPortB, 5);
       doc.OnPortChange(static_cast<std::int32_t>(kPortA));
       return static_cast<std::int32_t>(kPortA);
     },
     [](CIODoc& doc) { EXPECT_EQ(doc.Robot().State().previousLeft, 5); },
     IoPassAction::Full},  // the status panel has no update renderer
    {"LedShowsItsPort", IoDeviceKind::Led, [](IoDevices& d) { d.leds[0].pin = ResolvedPin("PT0"); },
     WritePortT, nullptr, IoPassAction::Update},
    {"SevenSegmentShowsItsNibbles", IoDeviceKind::SevenSegment,
     [](IoDevices& d) {
       d.display.ports[3] = {"PT0", kPortT, 0x0F};
     },
     WritePortT, nullptr, IoPassAction::Update},
    {"IrRemoteShowsItsOutput", IoDeviceKind::IrRemote,
     [](IoDevices& d) { d.ir.primary = ResolvedPin("PT0"); }, WritePortT, nullptr,
     IoPassAction::Update},
    {"TerminalShowsItsTxdPin", IoDeviceKind::Terminal,
     [](IoDevices& d) {
       d.crt.txdName = "PS1";
       d.crt.txdAddress = 0xD6;
       d.crt.txdMask = 2;
     },
     [](CIODoc& doc) {
       PokeByte(0xD6, 0x02);
       doc.OnPortChange(0xD6);
       return 0xD6;
     },
     nullptr, IoPassAction::Update},
    {"AnalogSourceShowsANewSample", IoDeviceKind::AnalogSource,
     [](IoDevices& d) {
       d.analog.name = "PAD3";
       d.analog.mask = 0x08;
     },
     [](CIODoc& doc) {
       doc.OnPortChange(kIOHintAnalogSource);
       return kIOHintAnalogSource;
     },
     nullptr, IoPassAction::Update},
    {"DcMotorShowsANewPlantStep", IoDeviceKind::DcMotor,
     [](IoDevices& d) {
       d.motor.actuatorName = "PT0";
       d.motor.tachometerName = "PAD1";
     },
     [](CIODoc& doc) {
       doc.OnPortChange(kIOHintPlant);
       return kIOHintPlant;
     },
     nullptr, IoPassAction::Update},
};

class DeviceModelTest : public ::testing::TestWithParam<ModelCase> {
 protected:
  void SetUp() override {
    ResetEngineState();
    Cpu12SetupDerivative(kMc68hc812a4);
    SetSimError("");
  }
};

TEST_P(DeviceModelTest, DrivenThroughAPortChange) {
  const ModelCase& c = GetParam();
  CIODoc doc;  // no view, no window
  IODeviceModel& model = doc.Model(c.kind);
  EXPECT_EQ(model.Kind(), c.kind);
  EXPECT_FALSE(model.IsAttached());
  c.attach(doc.Devices);
  ASSERT_TRUE(model.IsAttached());

  const std::int32_t hint = c.change(doc);
  if (c.expect) c.expect(doc);
  EXPECT_EQ(model.UsesPort(hint), c.pass != IoPassAction::Skip);

  const IoLayout layout = PlanIoLayout(doc, hint, 20);
  int placements = 0;
  for (int i = 0; i < layout.deviceCount; ++i) {
    const IoPlacement& place = layout.devices[static_cast<std::size_t>(i)];
    ASSERT_EQ(place.model, &model);  // the only device attached
    EXPECT_EQ(place.action, c.pass);
    ++placements;
  }
  EXPECT_GE(placements, 1);
  EXPECT_EQ(GetSimError(), "");
}

INSTANTIATE_TEST_SUITE_P(EveryKind, DeviceModelTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The one table of kinds gives every list of them: the command's row, the sheet's tabs, the
// window's order and the port-change order.
TEST(DeviceDescriptors, EachListOfKindsComesFromTheTable) {
  for (const IoDeviceDescriptor& row : kIoDeviceDescriptors) {
    EXPECT_EQ(FindIoDeviceCommand(row.command), &row) << row.caption;
    EXPECT_EQ(&DescriptorOf(row.kind), &row) << row.caption;
  }
  EXPECT_EQ(FindIoDeviceCommand(cmd::kIoLoadRobotMap), nullptr);
  using K = IoDeviceKind;
  EXPECT_EQ(kIoSheetOrder, (std::array<K, kIoDeviceKindCount>{
                               K::Switch, K::Led, K::Terminal, K::SevenSegment, K::AnalogSource,
                               K::RobotCar, K::Hd44780, K::Keypad, K::DcMotor, K::IrRemote}));
  EXPECT_EQ(kIoLayoutOrder, (std::array<K, kIoDeviceKindCount>{
                                K::Terminal, K::Keypad, K::IrRemote, K::SevenSegment, K::Hd44780,
                                K::RobotCar, K::AnalogSource, K::DcMotor, K::Led, K::Switch}));
  EXPECT_EQ(kIoPortChangeOrder, (std::array<K, 4>{K::Hd44780, K::RobotCar, K::Switch, K::Keypad}));
}

TEST(DeviceModels, OneModelPerKindInTheList) {
  ResetEngineState();
  CIODoc doc;
  ASSERT_EQ(doc.Models().size(), kIoDeviceKindCount);
  for (std::size_t i = 0; i < kIoDeviceKindCount; ++i) {
    ASSERT_NE(doc.Models()[i], nullptr);
    EXPECT_EQ(static_cast<std::size_t>(doc.Models()[i]->Kind()), i);
    EXPECT_FALSE(doc.Models()[i]->IsAttached()) << i;
  }
}

// The engine's notification reaches the models through the registered document's entry point.
TEST(DeviceModels, TheEnginesNotificationRunsTheRegisteredDocumentsModels) {
  ResetEngineState();
  Cpu12SetupDerivative(kMc68hc812a4);
  CIODoc doc;
  ASSERT_TRUE(doc.OnNewDocument());
  doc.Devices.switches[0].pin = ResolvedPin("PB0");
  doc.Devices.switchStates[0] = 1;
  PokeByte(kPortB, 0x00);
  ReportPortChange(static_cast<std::int32_t>(kPortB));
  EXPECT_EQ(Peek(kPortB), 0x01);
  doc.OnCloseDocument();
}

}  // namespace

namespace {

// A view that looks at the machine when it is told to draw.
class PortWatchingView : public platform::View {
 public:
  void OnUpdate(platform::View*, long, const std::uint32_t* hint) override {
    hints.push_back(hint ? static_cast<std::int32_t>(*hint) : kFullPass);
    portWhenMarked = Peek(kPortB);
  }
  std::vector<std::int32_t> hints;
  std::uint8_t portWhenMarked = 0;
};

// The models have run when the views hear of the change: a view only draws what they left.
TEST(DeviceModels, APortChangeRunsTheModelsBeforeTheViewsAreMarked) {
  ResetEngineState();
  Cpu12SetupDerivative(kMc68hc812a4);
  CIODoc doc;
  ASSERT_TRUE(doc.OnNewDocument());
  PortWatchingView view;
  doc.AddView(&view);
  doc.Devices.switches[1].pin = ResolvedPin("PB1");
  doc.Devices.switchStates[1] = 1;
  PokeByte(kPortB, 0x00);
  ReportPortChange(static_cast<std::int32_t>(kPortB));
  EXPECT_EQ(view.hints, std::vector<std::int32_t>{static_cast<std::int32_t>(kPortB)});
  EXPECT_EQ(view.portWhenMarked, 0x02);
  doc.RemoveView(&view);
  doc.OnCloseDocument();
}

// The devices hear the machine's pins from the engine itself: with no window output installed,
// the program's port writes scan a keypad and feed a character LCD, and the reset clears it.
TEST(DeviceModels, AKeypadAndAnLcdRunOnPortsWithNoWindowOutput) {
  ResetEngineState();
  Cpu12SetupDerivative(kMc68hc812a4);
  CIODoc doc;
  ASSERT_TRUE(doc.OnNewDocument());
  IoDevices& d = doc.Devices;
  d.lcd.dataMsNibble = ResolvedPin("PA4");
  d.lcd.dataLsNibble = ResolvedPin("PA0");
  d.lcd.enable = ResolvedPin("PB0");
  d.lcd.registerSelect = ResolvedPin("PB1");
  d.lcd.readWrite = ResolvedPin("PB2");
  KeypadSlot& pad = d.keypad;
  AttachWithDirection(pad.pins[0], pad.directions[0], "PT0");
  AttachWithDirection(pad.pins[1], pad.directions[1], "PT1");
  for (int c = 0; c < 4; ++c)
    AttachWithDirection(pad.pins[4 + c], pad.directions[4 + c], "PH" + std::to_string(c));
  AttachWithDirection(pad.pins[8], pad.directions[8], "PH4");
  SetKeypadKeyState(1, 1);  // row 0, column 1
  InstallFrontEndOutput(nullptr);
  ASSERT_EQ(GetFrontEndOutput(), nullptr);

  constexpr std::uint32_t kDdrB = 0x03, kPortH = 0x24, kDdrT = 0xAF;
  ASSERT_EQ(WriteByte(kDdrA, 0xFF), 1u);
  ASSERT_EQ(WriteByte(kDdrB, 0xFF), 1u);
  ASSERT_EQ(WriteByte(kDdrT, 0x03), 1u);
  PokeByte(kPortH, 0xFF);
  ASSERT_EQ(WriteByte(kPortT, 0x02), 1u);  // row 0 low, row 1 high
  EXPECT_EQ(Peek(kPortH), 0xED);           // column 1 and the AND output low
  EXPECT_EQ(d.keypad.scanState[5], 0u);

  ASSERT_EQ(WriteByte(kPortA, 'M'), 1u);
  for (const std::uint8_t e : {0, 1, 0}) ASSERT_EQ(WriteByte(kPortB, 0x02 | e), 1u);  // RS, E
  EXPECT_EQ(doc.Lcd().State().ddram[0], 'M');
  EXPECT_EQ(doc.Lcd().State().addressCounter, 1);
  ResetSimulation();
  EXPECT_EQ(doc.Lcd().State().ddram[0], kLcdBlank);
  EXPECT_EQ(GetFrontEndOutput(), nullptr);
  doc.OnCloseDocument();
}

}  // namespace

namespace {

// Every unit of every kind attached fills the layout's table exactly, in the window's order: each
// kind has a place for each of its units that the device table counts. A new kind joins the
// wiring here (a kind left unattached has no place, and the test says which).
TEST(DeviceModels, EveryUnitOfEveryKindHasItsPlace) {
  ResetEngineState();
  Cpu12SetupDerivative(kMc68hc812a4);
  CIODoc doc;
  IoDevices& d = doc.Devices;
  d.crt = {0xD6, 0xD6, 2, 1, 9600, "PS0", "PS1", 0};
  d.keypad.pins[0] = ResolvedPin("PA0");
  d.keypad.pins[4] = ResolvedPin("PB0");
  d.ir.primary = ResolvedPin("PT6");
  d.display.ports[0] = ResolvedPin("PJ0");
  d.lcd.dataMsNibble = ResolvedPin("PH4");
  d.robot.leftStepper = ResolvedPin("PH0");
  d.robot.rightStepper = ResolvedPin("PH1");
  d.analog.name = "PAD3";
  d.motor.actuatorName = "PT0";
  d.motor.tachometerName = "PAD1";
  for (std::size_t i = 0; i < kLedCount; ++i) d.leds[i].pin = ResolvedPin("PT" + std::to_string(i));
  for (std::size_t i = 0; i < kSwitchCount; ++i)
    d.switches[i].pin = ResolvedPin("PJ" + std::to_string(i));
  for (const auto& model : doc.Models())
    EXPECT_TRUE(model->IsAttached()) << DescriptorOf(model->Kind()).caption;

  const IoLayout layout = PlanIoLayout(doc, kFullPass, 20);
  ASSERT_EQ(static_cast<std::size_t>(layout.deviceCount), kIoLayoutPlaces);
  // Kind by kind in the window's order, each unit once, in the order of its index.
  std::size_t next = 0;
  for (IoDeviceKind kind : kIoLayoutOrder) {
    const IoDeviceDescriptor& row = DescriptorOf(kind);
    for (std::size_t unit = 0; unit < row.units; ++unit, ++next) {
      ASSERT_LT(next, static_cast<std::size_t>(layout.deviceCount)) << row.caption << " " << unit;
      EXPECT_EQ(layout.devices[next].kind, kind) << row.caption << " " << unit;
      EXPECT_EQ(layout.devices[next].index, static_cast<int>(unit)) << row.caption;
      EXPECT_EQ(layout.devices[next].model, &doc.Model(kind)) << row.caption;
    }
  }
  EXPECT_EQ(next, layout.devices.size());
}

}  // namespace
