// The DC motor: the engine's time base steps the plant from the actuator's D/A port to the
// tachometer's A/D input; the model shows power and speed.
#include "engine/io_notify.h"
#include "engine/plant.h"
#include "engine/settings.h"
#include "iodevices/io_device_models.h"
#include "iodevices/io_doc.h"
#include "iodevices/io_layout.h"
#include "iodevices/io_page_check.h"
#include "iodevices/io_schematics.h"

namespace {

constexpr int H = kCellHeight;
int HundredthsOf(double volts) { return static_cast<int>(volts * 100.0); }

}  // namespace

void StartPlant(const DcMotorSlot& m) {
  if (m.tachometerName.empty() || m.actuatorName.empty()) {
    PlantSetup(0, 1000, 0.0, 0.0, 5.0, 5.0, 8, 0.0, 0.0, 0.0, 0.0, 0.0, 0, 0, 1);
    return;
  }
  PlantSetup(1, m.simulationPeriod, m.minPower, m.minSpeed, m.maxPower, m.maxSpeed, m.dacBits, m.a,
             m.b, m.c, m.d, m.e, m.actuatorAddress, m.tachometerAddress, m.tachometerMask);
}

void RecomputeSinglePole(DcMotorSlot& m) {
  const double tau = m.timeConstant, period = m.simulationPeriod;
  // Only a damaged file can make the sum 0: the coefficients then stay as they are.
  if (tau + period == 0.0) return;
  m.a = period * m.gain / (tau + period);
  m.d = tau / (tau + period);
  m.b = m.c = m.e = 0.0;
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

void DcMotorModel::LoadPage(SheetPages& pages) {
  DcMotorSlot& m = Slots().motor;
  if (m.model == 0) RecomputeSinglePole(m);
  pages.motor = {{m.actuatorName, m.actuatorAddress, 0},
                 {m.tachometerName, m.tachometerAddress, m.tachometerMask},
                 m.dacBits, m.minPower, m.maxPower, m.minSpeed, m.maxSpeed, m.gain,
                 m.timeConstant, m.simulationPeriod, m.a, m.b, m.c, m.d, m.e, m.model};
}

void DcMotorModel::StorePage(SheetPages& pages, IoPageCheck& check) {
  DcMotorPage& page = pages.motor;
  const AttachMessageSink& message = check.Sink();
  DcMotorSlot& m = Slots().motor;
  bool empty = false;
  std::string& tachometer = page.tachometer.name;
  if (IoPageCheck::ResolveToken(tachometer, m.tachometerAddress, m.tachometerMask, empty)) {
    if (const auto failure = CheckAdcPin(GetMicrocomputer(), m.tachometerAddress)) {
      message(failure->alone ? std::string(failure->message) : tachometer + failure->message);
      tachometer.clear();
    }
  } else if (!empty) {
    message(tachometer + " is not a valid A/D Input pin");
    tachometer.clear();
  }
  std::string& actuator = page.actuator.name;
  std::uint8_t discarded = 0;
  if (!IoPageCheck::ResolveToken(actuator, m.actuatorAddress, discarded, empty) && !empty) {
    message(actuator + " is not a valid output port for motor actuator D/A");
    actuator.clear();
  }
  m.a = page.a;
  m.b = page.b;
  m.c = page.c;
  m.d = page.d;
  m.e = page.e;
  if (page.minPower < page.maxPower) {
    m.minPower = page.minPower;
    m.maxPower = page.maxPower;
  } else {
    message(" Minimum power must be less than the maximum power");
  }
  if (page.minSpeed < page.maxSpeed) {
    m.minSpeed = page.minSpeed;
    m.maxSpeed = page.maxSpeed;
  } else {
    message(" Minimum speed must be less than the maximum speed");
  }
  m.gain = page.gain;
  m.timeConstant = page.timeConstant;
  m.simulationPeriod = page.simulationPeriod;
  m.dacBits = page.dacBits;
  m.tachometerName = tachometer;
  m.actuatorName = actuator;
  m.model = page.model;
  if (m.model == 0) RecomputeSinglePole(m);
  StartPlant(m);
}

void IoSchematics::DrawDcMotor(int x, int& y, bool update) {
  const DcMotorSlot& motor = doc_.Devices.motor;
  const int p = HundredthsOf(GetPlantInput());
  const int q = HundredthsOf(GetPlantOutput());
  if (!update) {
    Wire(x + 40, y + 32, x + 52, y + 32);
    Wire(x + 52, y + 32, x + 74, y + 32);
    Wire(x + 40, y, x + 52, y);
    Wire(x + 52, y, x + 74, y);
    canvas_.Box({x + 74, y - H / 2, x + 134, y + 3 * H / 4}, Accent2(), Accent2());
    canvas_.Text(x + 76, y + 2, "Power", Accent1());
    canvas_.Text(x + 101, y - 15, "Motor", Accent1());
    canvas_.Text(x + 76, y + 32, "Speed", Accent1());
    Label(x + 5, y + 2, DacPortText(motor.actuatorName, GetPlantDacBits()));
    Label(x + 5, y + 32, motor.tachometerName);
  }
  DrawVoltage(x + 52, y + 32, q);
  DrawVoltage(x + 52, y, p);
  y += H + H / 2;
}
