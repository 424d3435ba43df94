/*
 * Plans the I/O window's grid without painting. PlanIoLayout walks the kinds in fixed order and
 * lets each attached model place itself through one shared planner, whose position and running
 * cell count carry over from device to device. The hint changes only the recorded action, unless a
 * model's own Place reads it.
 */
#include "iodevices/io_layout.h"

#include "iodevices/io_device_model.h"
#include "iodevices/io_doc.h"

namespace {

constexpr int H = kCellHeight;
constexpr int kColumnTop = H - 12;

bool Named(const PinBinding& pin) { return !pin.name.empty(); }

}  // namespace

void IoLayoutPlanner::Place(const IODeviceModel& model, int index, bool update, int advance) {
  // The table has room for every unit the device table counts (tests/iodevices/
  // device_models_test.cpp places them all); a model placing more than its row's units would
  // find none.
  if (static_cast<std::size_t>(layout_.deviceCount) >= layout_.devices.size()) return;
  const IoPassAction action =
      IsFullPass() ? IoPassAction::Full : (update ? IoPassAction::Update : IoPassAction::Skip);
  layout_.devices[static_cast<std::size_t>(layout_.deviceCount++)] = {model.Kind(), index,  x_,
                                                                      y_,           action, &model};
  // Skipped units advance y too, so partial and full passes agree on positions.
  y_ += advance;
}

void IoLayoutPlanner::DrawLastWholeUnlessSkipped() {
  if (layout_.deviceCount == 0) return;
  // Acts on the newest entry, so call it right after the Place it concerns.
  IoPlacement& last = layout_.devices[static_cast<std::size_t>(layout_.deviceCount - 1)];
  if (last.action != IoPassAction::Skip) last.action = IoPassAction::Full;
}

void IoLayoutPlanner::Count(int cells, bool nextCell) {
  layout_.cellCount += cells;
  if (nextCell) NextCell();
}

int RowsPerColumn(int heightInUnits) {
  // A height of 600 gives 600 / 50 - 1 = 11 rows.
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
    // count is a total over all columns, so with 11 rows the column at x = 150 ends at 22 cells.
    // Past x = 1050 no further column opens and y keeps growing.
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
  // Integer division: 4 rows, 4 columns and pin 8 named give 76 + 68 + 20 = 164, hence 4 cells.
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
  IoLayoutPlanner planner(layout, hint, rowsPerColumn);
  // The devices in their fixed order in the window.
  for (IoDeviceKind kind : kIoLayoutOrder) {
    const IODeviceModel& model = doc.Model(kind);
    if (model.IsAttached()) model.Place(planner);
  }
  return layout;
}
