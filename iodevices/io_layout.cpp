#include "iodevices/io_layout.h"

#include "engine/io_notify.h"
#include "iodevices/io_doc.h"

namespace {

constexpr int H = kCellHeight;
constexpr int kColumnTop = H - 12;

struct Planner {
  IoLayout& layout;
  std::int32_t hint;
  int rowsPerColumn;
  int x = 5;
  int y = kColumnTop;

  bool Full() const { return hint == kFullPass; }

  // Places one device; a skipped one only advances y.
  void Place(IoDeviceKind kind, int index, bool update, int advance) {
    const IoPassAction action =
        Full() ? IoPassAction::Full : (update ? IoPassAction::Update : IoPassAction::Skip);
    layout.devices[static_cast<std::size_t>(layout.deviceCount++)] = {kind, index, x, y, action};
    y += advance;
  }
  void Count(int cells, bool nextCell = true) {
    layout.cellCount += cells;
    if (nextCell) NextGridCell(x, y, rowsPerColumn, layout.cellCount);
  }
};

bool Named(const PinBinding& pin) { return !pin.name.empty(); }

}  // namespace

int RowsPerColumn(int heightInUnits) {
  const int rows = heightInUnits / H - 1;
  return rows < 1 ? 1 : rows;
}

void NextGridCell(int& x, int& y, int rowsPerColumn, int count) {
  const int w = kCellWidth;
  if (x < w && count >= rowsPerColumn) {
    x = w;
    y = kColumnTop;
    return;
  }
  for (int k = 1; k <= 6; ++k) {
    if (x == k * w && count >= (k + 1) * rowsPerColumn) {
      x = (k + 1) * w;
      y = kColumnTop;
      return;
    }
  }
}

KeypadExtent MeasureKeypad(const KeypadSlot& keypad) {
  int rows = 0, columns = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    if (Named(keypad.pins[i])) ++rows;
    if (Named(keypad.pins[4 + i])) ++columns;
  }
  KeypadExtent extent;
  extent.k = 19 * rows;
  extent.height = extent.k + 17 * columns + (Named(keypad.pins[8]) ? 20 : 0);
  extent.advance = extent.height + 20;
  extent.cells = extent.height / 40;
  return extent;
}

int MeasureIrRemote(const IrRemoteSlot& remote) {
  int k = 0;
  for (std::size_t r = 0; r < 3; ++r)
    if (remote.rowsInUse[r] != 0) k += 19;
  return k + 39;
}

IoLayout PlanIoLayout(const CIODoc& doc, std::int32_t hint, int rowsPerColumn) {
  IoLayout layout;
  Planner p{layout, hint, rowsPerColumn};
  const IoDevices& d = doc.Devices;
  const auto address = static_cast<std::uint32_t>(hint);

  if (!d.crt.txdName.empty()) {
    p.Place(IoDeviceKind::Txd, 0, address == d.crt.txdAddress, H);
    layout.cellCount = 1;
  }
  if (!d.crt.rxdName.empty()) {
    p.Place(IoDeviceKind::Rxd, 0, address == d.crt.rxdAddress, H);
    p.Count(1, false);
  }
  if (doc.IsKeypadAttached()) {
    const KeypadExtent keypad = MeasureKeypad(d.keypad);
    p.Place(IoDeviceKind::Keypad, 0, doc.IsKeypadPort(hint), keypad.advance);
    p.Count(keypad.cells);
  }
  if (Named(d.ir.primary) || Named(d.ir.secondary)) {
    if (layout.cellCount == 4) {
      layout.cellCount = 5;
      NextGridCell(p.x, p.y, rowsPerColumn, layout.cellCount);
    }
    p.Place(IoDeviceKind::IrRemote, 0, doc.IsIrRemotePort(hint), MeasureIrRemote(d.ir));
    p.Count(2);
  }
  bool display = false;
  for (const PinBinding& port : d.display.ports) display = display || Named(port);
  if (display) {
    p.Place(IoDeviceKind::SevenSegment, 0, doc.IsLcdPort(hint), H);
    p.Count(1);
  }
  if (Named(d.lcd.dataMsNibble)) {
    p.Place(IoDeviceKind::Hd44780, 0, doc.IsHd44780Port(hint), 2 * H);
    p.Count(2);
  }
  if (Named(d.robot.leftStepper) && Named(d.robot.rightStepper)) {
    // The car's status has no update renderer: a stepper hint draws it whole.
    const bool stepper = doc.IsStepperPort(hint);
    p.Place(IoDeviceKind::RobotCar, 0, stepper, 2 * H);
    if (stepper) layout.devices[static_cast<std::size_t>(layout.deviceCount - 1)].action = IoPassAction::Full;
    p.Count(2);
  }
  if (!d.analog.name.empty()) {
    p.Place(IoDeviceKind::AnalogSource, 0, hint == kIOHintAnalogSource, H);
    p.Count(1);
  }
  if (!d.motor.actuatorName.empty() && !d.motor.tachometerName.empty()) {
    p.Place(IoDeviceKind::DcMotor, 0, hint == kIOHintPlant, H + H / 2);
    p.Count(1);
  }
  for (std::size_t i = 0; i < kLedCount; ++i) {
    if (!Named(d.leds[i].pin)) continue;
    p.Place(IoDeviceKind::Led, static_cast<int>(i), address == d.leds[i].pin.address, H);
    p.Count(1);
  }
  for (std::size_t i = 0; i < kSwitchCount; ++i) {
    if (!Named(d.switches[i].pin)) continue;
    p.Place(IoDeviceKind::Switch, static_cast<int>(i), false, H);
    p.Count(1);
  }
  return layout;
}
