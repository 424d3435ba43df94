// The attach sheet's OK: every pin checked against the selected derivative, each bad one
// reported and left unconnected, the pages stored in the slots, the engine configured and the
// microcomputer reset.
#include "assembler/next_token.h"
#include "engine/atd.h"
#include "engine/bounce_pattern.h"
#include "engine/output_windows.h"
#include "engine/plant.h"
#include "engine/registry.h"
#include "engine/sci.h"
#include "engine/settings.h"
#include "iodevices/io_doc.h"
#include "iodevices/pin_names.h"
#include "iodevices/pin_rules.h"
#include "output/document_registry.h"
#include "platform/command_ids.h"
#include "platform/command_target.h"

namespace {

std::uint32_t ColorOf(const ColorBoxes& boxes) {
  return (boxes[0] ? 0x0000FFu : 0u) | (boxes[1] ? 0x00FF00u : 0u) | (boxes[2] ? 0xFF0000u : 0u);
}

// The checks of one apply: each resolves a field's first token, and a rejection reports the
// field's text with a literal and empties it.
class Checker {
 public:
  explicit Checker(const AttachMessageSink& message) : message_(message) {}

  enum class Result { Empty, Resolved, Failed };

  Result Check(const std::string& field, std::uint32_t& address, std::uint8_t& mask) {
    std::string token;
    NextToken(0, field, token);
    if (token.empty()) return Result::Empty;
    return ResolvePinName(token, address, mask) ? Result::Resolved : Result::Failed;
  }
  // Checks into address and mask; a failure rejects with the literal. True when resolved.
  bool CheckOrReject(std::string& field, std::uint32_t& address, std::uint8_t& mask,
                     const char* literal) {
    const Result result = Check(field, address, mask);
    if (result == Result::Failed) Reject(field, literal);
    return result == Result::Resolved;
  }
  void Reject(std::string& field, const std::string& literal) {
    const std::string text = field + literal;
    field.clear();
    message_(text);
  }
  void RejectAlone(std::string& field, const std::string& text) {
    field.clear();
    message_(text);
  }
  void Say(const std::string& text) { message_(text); }
  // A derivative rule's result: true when the pin passes.
  bool Rule(const std::optional<PinRuleFailure>& failure, std::string& field) {
    if (!failure) return true;
    if (failure->alone)
      RejectAlone(field, failure->message);
    else
      Reject(field, failure->message);
    return false;
  }

 private:
  const AttachMessageSink& message_;
};

}  // namespace

void CIODoc::ApplySheetPages(SheetPages& pages, const AttachMessageSink& message) {
  SetModifiedFlag(true);
  if (GetUCDoc() == nullptr) return;
  Checker check(message);
  IoDevices& d = Devices;

  for (std::size_t i = 0; i < kSwitchCount; ++i)
    check.CheckOrReject(pages.switches.pins[i].name, d.switches[i].pin.address,
                        d.switches[i].pin.mask, " is not a valid I/O port for a switch");
  for (std::size_t i = 0; i < kLedCount; ++i)
    check.CheckOrReject(pages.leds.pins[i].name, d.leds[i].pin.address, d.leds[i].pin.mask,
                        " is not a valid I/O port for an LED");

  // The terminal's pins, attached with what the checks resolve now (not the page's copies,
  // which belong to the derivative selected when the sheet opened).
  CrtPage& crt = pages.crt;
  bool rxdAttached = false, txdAttached = false;
  if (check.Check(crt.rxd.name, d.crt.rxdAddress, d.crt.rxdMask) == Checker::Result::Empty) {
    SetTerminalRxD(0, 0, 0);
  } else if (!check.CheckOrReject(crt.rxd.name, d.crt.rxdAddress, d.crt.rxdMask,
                                  " is not a valid SCI RxD pin") ||
             !check.Rule(CheckRxdPin(GetMicrocomputer(), d.crt.rxdAddress, d.crt.rxdMask),
                         crt.rxd.name)) {
    SetTerminalRxD(0, 0, 0);
  } else {
    SetTerminalRxD(1, d.crt.rxdAddress, d.crt.rxdMask);
    rxdAttached = true;
  }
  if (check.Check(crt.txd.name, d.crt.txdAddress, d.crt.txdMask) == Checker::Result::Empty) {
    SetTerminalTxD(0, 0, 0);
  } else if (!check.CheckOrReject(crt.txd.name, d.crt.txdAddress, d.crt.txdMask,
                                  " is not a valid SCI TxD pin") ||
             !check.Rule(CheckTxdPin(GetMicrocomputer(), d.crt.txdAddress, d.crt.txdMask),
                         crt.txd.name)) {
    SetTerminalTxD(0, 0, 0);
  } else if (GetMicrocomputer() == kMc9s12dp512 && !crt.rxd.name.empty() &&
             ((d.crt.txdMask == 2 && d.crt.rxdMask == 4) ||
              (d.crt.txdMask == 8 && d.crt.rxdMask == 1))) {
    const std::string text = crt.rxd.name + " and " + crt.txd.name +
                             " are not matched.\nTry PS1/PS0 or PS3/PS2";
    crt.rxd.name.clear();
    crt.txd.name.clear();
    SetTerminalRxD(0, 0, 0);
    SetTerminalTxD(0, 0, 0);
    check.Say(text);
  } else {
    SetTerminalTxD(1, d.crt.txdAddress, d.crt.txdMask);
    txdAttached = true;
  }
  if ((txdAttached || rxdAttached) && GetTerminalDoc() == nullptr) OpenTerminalWindow();

  for (std::size_t i = 0; i < 4; ++i) {
    std::uint8_t discarded = 0;
    check.CheckOrReject(pages.lcd.ports[i].name, d.display.ports[i].address, discarded,
                        " is not a valid I/O port for the LCD display");
  }

  StepperPage& s = pages.stepper;
  RobotCarSlot& r = d.robot;
  const struct {
    std::string& field;
    PinBinding& slot;
    const char* literal;
  } sensors[] = {
      {s.back.name, r.backSensor, " is not a valid I/O port for the Back Sensor"},
      {s.front.name, r.frontSensor, " is not a valid I/O port for the Front Sensor"},
      {s.leftSlot.name, r.leftSlotSensor, " is not a valid I/O port for the Left Slot Sensor"},
      {s.rightSlot.name, r.rightSlotSensor, " is not a valid I/O port for the Right Slot Sensor"},
      {s.leftTrack.name, r.leftTrackSensor, " is not a valid I/O port for the Left Track Sensor"},
      {s.rightTrack.name, r.rightTrackSensor,
       " is not a valid I/O port for the Right Track Sensor"},
  };
  for (const auto& sensor : sensors)
    check.CheckOrReject(sensor.field, sensor.slot.address, sensor.slot.mask, sensor.literal);
  std::uint8_t stepperMask = 0;
  check.CheckOrReject(s.leftStepper.name, r.leftStepper.address, stepperMask,
                      " is not a valid I/O port for the Left Stepper");
  check.CheckOrReject(s.rightStepper.name, r.rightStepper.address, stepperMask,
                      " is not a valid I/O port for the Right Stepper");

  AnalogPage& analog = pages.analog;
  if (check.CheckOrReject(analog.port.name, d.analog.address, d.analog.mask,
                          " is not a valid A/D Input pin"))
    check.Rule(CheckAdcPin(GetMicrocomputer(), d.analog.address), analog.port.name);

  Hd44780Page& h = pages.hd44780;
  Hd44780Slot& lcd = d.lcd;
  for (auto [field, slot] : {std::pair{&h.dataMsNibble, &lcd.dataMsNibble},
                             std::pair{&h.dataLsNibble, &lcd.dataLsNibble},
                             std::pair{&h.enable, &lcd.enable},
                             std::pair{&h.registerSelect, &lcd.registerSelect},
                             std::pair{&h.readWrite, &lcd.readWrite}})
    check.CheckOrReject(field->name, slot->address, slot->mask, " is not a valid I/O port");

  KeypadPage& keypad = pages.keypad;
  KeypadSlot& pad = d.keypad;
  for (std::size_t i = 0; i < kKeypadPinCount; ++i) {
    std::string role;
    const char* wrongWay = nullptr;
    DirectionBinding marker;
    if (i < 4) {
      role = "Row" + std::to_string(i) + " must be output";
      wrongWay = " is input only.\n";
      marker = {0, kInputOnlyMask};
    } else if (i < 8) {
      role = "Column" + std::to_string(i - 4) + " must be input";
      wrongWay = " is output only.\n";
      marker = {0, kOutputOnlyMask};
    } else {
      role = "Output of AND gate must be connected to an input";
      wrongWay = " is output only.\n";
      marker = {0, kOutputOnlyMask};
    }
    std::string& field = keypad.pins[i].name;
    if (!check.CheckOrReject(field, pad.pins[i].address, pad.pins[i].mask,
                             (" is not a valid I/O port\n" + role).c_str()))
      continue;
    std::string token;
    NextToken(0, field, token);
    ResolvePinDirection(token, pad.directions[i].address, pad.directions[i].mask);
    if (pad.directions[i] == marker) check.Reject(field, wrongWay + role);
  }

  // Storing.
  for (std::size_t i = 0; i < kSwitchCount; ++i) {
    d.switches[i].pin.name = pages.switches.pins[i].name;
    d.switches[i].label = pages.switches.labels[i];
    d.switches[i].color = ColorOf(pages.switches.colors[i]);
    d.leds[i].pin.name = pages.leds.pins[i].name;
    d.leds[i].label = pages.leds.labels[i];
    d.leds[i].color = ColorOf(pages.leds.colors[i]);
    UpdateAllViews(nullptr);
  }
  d.switchLogic = pages.switches.logic;
  d.ledLogic = pages.leds.logic;

  d.crt.txdName = crt.txd.name;
  d.crt.rxdName = crt.rxd.name;
  d.crt.baud = crt.baud;
  d.crt.displayMode = crt.displayMode;
  SetTerminalMode(crt.displayMode);
  SetTerminalBaud(crt.baud);

  d.display.label = pages.lcd.label;
  for (std::size_t i = 0; i < 4; ++i) {
    d.display.ports[i].name = pages.lcd.ports[i].name;
    d.display.ports[i].mask = pages.lcd.ports[i].mask;
  }

  AnalogSourceSlot& a = d.analog;
  a.shape = analog.shape;
  a.name = analog.port.name;
  a.maximum = analog.maximum;
  a.minimum = analog.minimum;
  a.period = analog.period;
  a.noiseAmplitude = analog.noiseAmplitude;
  a.noisePeriod = analog.noisePeriod;
  if (!a.name.empty())
    AnalogSourceSetup(1, a.shape, a.maximum, a.minimum, a.period, a.noiseAmplitude,
                      a.noisePeriod, a.address, a.mask);
  else
    AnalogSourceSetup(0, 1, 5000, 0, 1000, 0, 1000, 0, 1);

  r.type = s.type;
  r.backSensor.name = s.back.name;
  r.frontSensor.name = s.front.name;
  r.leftStepper.name = s.leftStepper.name;
  r.rightStepper.name = s.rightStepper.name;
  r.leftSlotSensor.name = s.leftSlot.name;
  r.rightSlotSensor.name = s.rightSlot.name;
  r.arenaSize = s.arenaSize;
  r.tireCircumference = s.tireCircumference;
  r.carLength = s.carLength;
  r.slotCount = s.slotCount;
  r.wheelbase = s.wheelbase;
  r.leftStepper.mask = s.leftStepper.mask;
  r.rightStepper.mask = s.rightStepper.mask;
  r.steps = s.steps;
  r.maxSpeed = s.maxSpeed;
  r.analog = s.analog;
  if (r.slotCount > r.steps / 4) {
    r.slotCount = r.steps / 4;
    check.Say(
        "Warning: the slotted-wheel sensors can have a \nmaximum of one-fourth the slots as "
        "steps.\nThe number of slots has been reduced.");
  }
  r.leftTrackSensor.name = s.leftTrack.name;
  r.rightTrackSensor.name = s.rightTrack.name;
  r.wallBounce = s.wallBounce;

  lcd.dataMsNibble.name = h.dataMsNibble.name;
  lcd.dataLsNibble.name = h.dataLsNibble.name;
  lcd.enable.name = h.enable.name;
  lcd.registerSelect.name = h.registerSelect.name;
  lcd.readWrite.name = h.readWrite.name;
  lcd.label = h.label;
  lcd.glyphWidth = h.glyphWidth;
  lcd.glyphHeight = h.glyphHeight;
  lcd.charsPerLine = h.charsPerLine;
  lcd.lines = h.lines;
  lcd.sizeIndex = h.sizeIndex;
  lcd.busyMode = h.busyMode;

  pad.keyLabels = keypad.labels;
  for (std::size_t i = 0; i < kKeypadPinCount; ++i) pad.pins[i].name = keypad.pins[i].name;
  SetBounceTime(keypad.bounceTime);

  ApplyRemotePage(pages.remote, message);
  ApplyMotorPage(pages.motor, message);

  if (auto* computer = dynamic_cast<platform::CommandTarget*>(GetUCDoc()))
    computer->OnCommand(cmd::kReset);
}
