// Where each attached device of the I/O window sits, and what a drawing pass does with it: the
// devices in their fixed order, in a grid of cells, one column after another. Computed without
// painting, so every pane and the printed page place the devices alike.
#pragma once

#include <array>
#include <cstdint>

class CIODoc;
struct KeypadSlot;
struct IrRemoteSlot;

inline constexpr int kCellWidth = 150;   // logical units (1/96 inch)
inline constexpr int kCellHeight = 50;
inline constexpr std::int32_t kFullPass = -1;

enum class IoDeviceKind {
  Txd, Rxd, Keypad, IrRemote, SevenSegment, Hd44780, RobotCar, AnalogSource, DcMotor, Led, Switch
};

// Full: draw the device completely. Update: redraw its changing parts. Skip: draw nothing and
// keep the place (the keypad and IR remote still draw their keys, to set their hit rectangles).
enum class IoPassAction { Full, Update, Skip };

struct IoPlacement {
  IoDeviceKind kind = IoDeviceKind::Txd;
  int index = 0;  // the LED or switch number
  int x = 0;
  int y = 0;      // the device's row line on entry
  IoPassAction action = IoPassAction::Skip;
};

// 25 devices at most: TxD, RxD, keypad, IR remote, display, HD44780, car, analog source, motor,
// eight LEDs and eight switches.
struct IoLayout {
  std::array<IoPlacement, 25> devices{};
  int deviceCount = 0;
  int cellCount = 0;
};

// Device rows per grid column for a window height in logical units; at least 1.
int RowsPerColumn(int heightInUnits);

// Moves x and y to the next grid column when count says the current one is full.
void NextGridCell(int& x, int& y, int rowsPerColumn, int count);

// The keypad's height K before the bottom margin, the y it advances and the cells it counts.
struct KeypadExtent {
  int k = 0;        // the key rows' height
  int height = 0;   // K
  int advance = 0;  // K + 20
  int cells = 0;    // K / 40
};
KeypadExtent MeasureKeypad(const KeypadSlot& keypad);
// The IR remote's y advance.
int MeasureIrRemote(const IrRemoteSlot& remote);

// The pass for a hint (kFullPass, a port address, or one of the negative hints).
IoLayout PlanIoLayout(const CIODoc& doc, std::int32_t hint, int rowsPerColumn);
