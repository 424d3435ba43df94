// The attach sheet's pages filled from the document.
#include "engine/bounce_pattern.h"
#include "engine/sci.h"
#include "iodevices/io_doc.h"
#include "platform/message_box.h"

namespace {

ColorBoxes BoxesOf(std::uint32_t color) {
  return {(color & 0xFF) == 0xFF, ((color >> 8) & 0xFF) == 0xFF, ((color >> 16) & 0xFF) == 0xFF};
}

void LoadSwitches(const std::array<SwitchSlot, kSwitchCount>& slots, std::uint32_t logic,
                  SwitchPage& page) {
  for (std::size_t i = 0; i < kSwitchCount; ++i) {
    page.pins[i] = slots[i].pin;
    page.labels[i] = slots[i].label;
    page.colors[i] = BoxesOf(slots[i].color);
  }
  page.logic = logic;
}

struct SizeRow {
  std::uint32_t glyphWidth, glyphHeight, chars, lines;
};
constexpr std::array<SizeRow, 9> kSizeRows = {{{10, 24, 8, 1},
                                               {5, 12, 16, 1},
                                               {5, 12, 16, 2},
                                               {5, 12, 20, 1},
                                               {5, 12, 20, 2},
                                               {5, 12, 24, 1},
                                               {5, 12, 24, 2},
                                               {5, 12, 40, 1},
                                               {5, 12, 40, 2}}};

}  // namespace

void ShowAttachMessage(const std::string& text) { platform::ShowMessageBox(text, platform::kMbOk); }

void SelectHd44780Size(Hd44780Page& page, std::uint32_t index) {
  page.sizeIndex = index;
  page.glyphWidth = 5;
  page.glyphHeight = 12;
  page.lines = 1;
  if (index >= kSizeRows.size()) return;
  const SizeRow& row = kSizeRows[index];
  page.glyphWidth = row.glyphWidth;
  page.glyphHeight = row.glyphHeight;
  page.charsPerLine = row.chars;
  page.lines = row.lines;
}

std::uint32_t Hd44780SizeIndexOf(const Hd44780Slot& slot) {
  for (std::uint32_t i = 0; i < kSizeRows.size(); ++i) {
    const SizeRow& row = kSizeRows[i];
    if (row.glyphWidth == slot.glyphWidth && row.glyphHeight == slot.glyphHeight &&
        row.chars == slot.charsPerLine && row.lines == slot.lines)
      return i;
  }
  return slot.sizeIndex;
}

void RecomputeSinglePole(DcMotorSlot& m) {
  const double tau = m.timeConstant, period = m.simulationPeriod;
  // Only a damaged file can make the sum 0: the coefficients then stay as they are.
  if (tau + period == 0.0) return;
  m.a = period * m.gain / (tau + period);
  m.d = tau / (tau + period);
  m.b = m.c = m.e = 0.0;
}

void CIODoc::LoadSheetPages(SheetPages& pages) {
  IoDevices& d = Devices;
  LoadSwitches(d.switches, d.switchLogic, pages.switches);
  LoadSwitches(d.leds, d.ledLogic, pages.leds);

  d.crt.displayMode = GetTerminalMode();
  pages.crt.txd = {d.crt.txdName, d.crt.txdAddress, d.crt.txdMask};
  pages.crt.rxd = {d.crt.rxdName, d.crt.rxdAddress, d.crt.rxdMask};
  pages.crt.baud = d.crt.baud;
  pages.crt.displayMode = d.crt.displayMode;

  pages.lcd.ports = d.display.ports;
  pages.lcd.label = d.display.label;

  const AnalogSourceSlot& a = d.analog;
  pages.analog = {{a.name, a.address, a.mask}, a.maximum, a.minimum, a.period,
                  a.noiseAmplitude, a.noisePeriod, a.shape};

  const RobotCarSlot& r = d.robot;
  StepperPage& s = pages.stepper;
  s.back = r.backSensor;
  s.front = r.frontSensor;
  s.leftStepper = r.leftStepper;
  s.rightStepper = r.rightStepper;
  s.leftSlot = r.leftSlotSensor;
  s.rightSlot = r.rightSlotSensor;
  s.leftTrack = r.leftTrackSensor;
  s.rightTrack = r.rightTrackSensor;
  s.type = r.type;
  s.analog = r.analog;
  s.steps = r.steps;
  s.maxSpeed = r.maxSpeed;
  s.slotCount = r.slotCount;
  s.tireCircumference = r.tireCircumference;
  s.wheelbase = r.wheelbase;
  s.carLength = r.carLength;
  s.arenaSize = r.arenaSize;
  s.wallBounce = r.wallBounce;

  const Hd44780Slot& l = d.lcd;
  Hd44780Page& h = pages.hd44780;
  h.label = l.label;
  h.dataMsNibble = l.dataMsNibble;
  h.dataLsNibble = l.dataLsNibble;
  h.enable = l.enable;
  h.registerSelect = l.registerSelect;
  h.readWrite = l.readWrite;
  h.glyphWidth = l.glyphWidth;
  h.glyphHeight = l.glyphHeight;
  h.charsPerLine = l.charsPerLine;
  h.lines = l.lines;
  h.sizeIndex = Hd44780SizeIndexOf(l);
  h.busyMode = l.busyMode;

  pages.keypad.pins = d.keypad.pins;
  pages.keypad.labels = d.keypad.keyLabels;
  pages.keypad.bounceTime = GetBounceTime();

  DcMotorSlot& m = d.motor;
  if (m.model == 0) RecomputeSinglePole(m);
  pages.motor = {{m.actuatorName, m.actuatorAddress, 0},
                 {m.tachometerName, m.tachometerAddress, m.tachometerMask},
                 m.dacBits, m.minPower, m.maxPower, m.minSpeed, m.maxSpeed, m.gain,
                 m.timeConstant, m.simulationPeriod, m.a, m.b, m.c, m.d, m.e, m.model};

  const IrRemoteSlot& ir = d.ir;
  pages.remote = {ir.primary.name, ir.secondary.name, ir.period, ir.variation, ir.patternText,
                  ir.keyLabels, ir.timingMode};
}
