// Where each attached device of the I/O window sits, and what a drawing pass does with it: the
// devices in their fixed order, in a grid of cells, one column after another. Computed without
// painting, so every pane and the printed page place the devices alike.
#pragma once

#include <array>
#include <cstdint>

#include "iodevices/io_device_table.h"

class CIODoc;
class IODeviceModel;
struct KeypadSlot;
struct IrRemoteSlot;

inline constexpr int kCellWidth = 150;   // logical units (1/96 inch)
inline constexpr int kCellHeight = 50;
inline constexpr std::int32_t kFullPass = -1;

// Full: draw the device completely. Update: redraw its changing parts. Skip: draw nothing and
// keep the place (the keypad and IR remote still draw their keys, to set their hit rectangles).
enum class IoPassAction { Full, Update, Skip };

struct IoPlacement {
  IoDeviceKind kind = IoDeviceKind::Terminal;
  int index = 0;  // the LED or switch number; the terminal's TxD 0, RxD 1
  int x = 0;
  int y = 0;      // the device's row line on entry
  IoPassAction action = IoPassAction::Skip;
  const IODeviceModel* model = nullptr;  // the model that draws it
};

// Room for every unit of every kind the device table has (kIoLayoutPlaces).
struct IoLayout {
  std::array<IoPlacement, kIoLayoutPlaces> devices{};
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

// What a model uses to place itself: the grid position, the cells counted so far and the
// pass's hint.
class IoLayoutPlanner {
 public:
  IoLayoutPlanner(IoLayout& layout, std::int32_t hint, int rowsPerColumn)
      : layout_(layout), hint_(hint), rowsPerColumn_(rowsPerColumn) {}
  std::int32_t Hint() const { return hint_; }
  bool IsFullPass() const { return hint_ == kFullPass; }
  // The placement of a unit of the model's kind at the current position (a full pass draws it
  // whole, else update draws its changing parts and the others are skipped); y then advances.
  void Place(const IODeviceModel& model, int index, bool update, int advance);
  // The last placement is drawn whole whenever it is drawn at all.
  void DrawLastWholeUnlessSkipped();
  // Counts cells and, unless told not to, moves to the next grid column when this one is full.
  void Count(int cells, bool nextCell = true);
  int CellCount() const { return layout_.cellCount; }
  void SetCellCount(int cells) { layout_.cellCount = cells; }
  void NextCell() { NextGridCell(x_, y_, rowsPerColumn_, layout_.cellCount); }

 private:
  IoLayout& layout_;
  std::int32_t hint_;
  int rowsPerColumn_;
  int x_ = 5;
  int y_ = kCellHeight - 12;
};

// The pass for a hint (kFullPass, a port address, or one of the negative hints).
IoLayout PlanIoLayout(const CIODoc& doc, std::int32_t hint, int rowsPerColumn);
