// One drawing pass of the I/O window over the layout of the attached devices.
#include "engine/registry.h"
#include "iodevices/io_doc.h"
#include "iodevices/io_schematics.h"

void IoSchematics::DrawPass(std::int32_t hint, int rowsPerColumn) {
  const IoDevices& d = doc_.Devices;
  if (hint == kFullPass) {
    const IoRect all{0, 0, d.viewWidth - 1, d.viewHeight - 1};
    canvas_.Box(all, Background(), Background());
  }
  if (IsReal9S12Mode()) return;
  hits_.Clear();
  const IoLayout layout = PlanIoLayout(doc_, hint, rowsPerColumn);
  constexpr int H = kCellHeight;
  for (int i = 0; i < layout.deviceCount; ++i) {
    const IoPlacement& place = layout.devices[static_cast<std::size_t>(i)];
    int y = place.y;
    const int x = place.x;
    const bool skip = place.action == IoPassAction::Skip;
    const bool update = place.action == IoPassAction::Update;
    const Part keys = skip ? Part::KeysOnly : (update ? Part::Update : Part::Full);
    switch (place.kind) {
      case IoDeviceKind::Txd:
        if (!skip) DrawTxd(x, y, update);
        break;
      case IoDeviceKind::Rxd:
        if (!skip) DrawRxd(x, y, update);
        break;
      case IoDeviceKind::Keypad:
        DrawKeypad(x, y, keys);
        break;
      case IoDeviceKind::IrRemote:
        DrawIrRemote(x, y, keys);
        break;
      case IoDeviceKind::SevenSegment:
        if (!skip) DrawSevenSegDisplay(x, y, update);
        break;
      case IoDeviceKind::Hd44780:
        if (!skip) DrawHd44780(x, y, update);
        break;
      case IoDeviceKind::RobotCar:
        if (!skip) DrawRobotCarStatus(x, y);
        break;
      case IoDeviceKind::AnalogSource:
        hits_.potUp = {x, y - H / 2, x + kCellWidth, y - H / 4};
        hits_.potDown = {x, y, x + kCellWidth, y + H / 4};
        if (!skip) DrawAnalogSource(x, y, update);
        break;
      case IoDeviceKind::DcMotor:
        if (!skip) DrawDcMotor(x, y, update);
        break;
      case IoDeviceKind::Led:
        if (!skip) DrawLed(place.index, x, y, update);
        break;
      case IoDeviceKind::Switch:
        hits_.switches[static_cast<std::size_t>(place.index)] = {x, y - H / 2, x + kCellWidth,
                                                                 y + H / 4};
        if (!skip) DrawSwitch(place.index, x, y);
        break;
    }
  }
}
