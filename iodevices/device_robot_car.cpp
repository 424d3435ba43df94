// The stepper-motor robot car: each port change steps it when its stepper patterns moved; its
// status panel has no update renderer, so a stepper hint draws it whole.
#include "engine/registry.h"
#include "engine/scope_slots.h"
#include "iodevices/io_device_models.h"
#include "iodevices/io_doc.h"
#include "iodevices/io_layout.h"
#include "iodevices/io_schematics.h"
#include "iodevices/plot_doc.h"

namespace {

CPlotDoc* FirstPlot() { return dynamic_cast<CPlotDoc*>(GetFirstPlotDoc()); }

}  // namespace

bool RobotCarDeviceModel::IsAttached() const {
  return !Slots().robot.leftStepper.name.empty() && !Slots().robot.rightStepper.name.empty();
}

bool RobotCarDeviceModel::UsesPort(std::int32_t hint) const {
  const auto address = static_cast<std::uint32_t>(hint);
  return address == Slots().robot.leftStepper.address ||
         address == Slots().robot.rightStepper.address;
}

void RobotCarDeviceModel::OnPortChange(std::int32_t, std::uint32_t nowNs) {
  car_.Step(Slots().robot, FirstPlot(), nowNs);
}

void RobotCarDeviceModel::OnReset(std::uint32_t nowNs) {
  car_.Reset(Slots().robot, FirstPlot(), nowNs);
}

void RobotCarDeviceModel::Place(IoLayoutPlanner& planner) const {
  planner.Place(*this, IoDeviceKind::RobotCar, 0, UsesPort(planner.Hint()), 2 * kCellHeight);
  planner.DrawLastWholeUnlessSkipped();
  planner.Count(2);
}

void RobotCarDeviceModel::Draw(IoSchematics& s, const IoPlacement& place) const {
  if (place.action == IoPassAction::Skip) return;
  int y = place.y;
  s.DrawRobotCarStatus(place.x, y);
}
