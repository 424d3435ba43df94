// The DC motor: the engine's time base steps the plant from the actuator's D/A port to the
// tachometer's A/D input; the model shows power and speed.
#include "engine/io_notify.h"
#include "engine/plant.h"
#include "iodevices/io_device_models.h"
#include "iodevices/io_doc.h"
#include "iodevices/io_layout.h"
#include "iodevices/io_schematics.h"

void StartPlant(const DcMotorSlot& m) {
  if (m.tachometerName.empty() || m.actuatorName.empty()) {
    PlantSetup(0, 1000, 0.0, 0.0, 5.0, 5.0, 8, 0.0, 0.0, 0.0, 0.0, 0.0, 0, 0, 1);
    return;
  }
  PlantSetup(1, m.simulationPeriod, m.minPower, m.minSpeed, m.maxPower, m.maxSpeed, m.dacBits, m.a,
             m.b, m.c, m.d, m.e, m.actuatorAddress, m.tachometerAddress, m.tachometerMask);
}

bool DcMotorModel::IsAttached() const {
  return !Slots().motor.actuatorName.empty() && !Slots().motor.tachometerName.empty();
}

bool DcMotorModel::UsesPort(std::int32_t hint) const { return hint == kIOHintPlant; }

void DcMotorModel::StartInEngine(const IoFileContents&) { StartPlant(Slots().motor); }

void DcMotorModel::Place(IoLayoutPlanner& planner) const {
  planner.Place(*this, IoDeviceKind::DcMotor, 0, UsesPort(planner.Hint()),
                kCellHeight + kCellHeight / 2);
  planner.Count(1);
}

void DcMotorModel::Draw(IoSchematics& s, const IoPlacement& place) const {
  if (place.action == IoPassAction::Skip) return;
  int y = place.y;
  s.DrawDcMotor(place.x, y, place.action == IoPassAction::Update);
}
