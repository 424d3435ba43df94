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

// The DC motor: a D/A actuator port drives the plant the engine's time base steps, whose speed
// goes to a tachometer A/D input.
class DcMotorModel final : public IODeviceModel {
 public:
  using IODeviceModel::IODeviceModel;
  IoDeviceKind Kind() const override { return IoDeviceKind::DcMotor; }
  bool IsAttached() const override;
  bool UsesPort(std::int32_t hint) const override;
  void StartInEngine(const IoFileContents& file) override;
  void Place(IoLayoutPlanner& planner) const override;
  void Draw(IoSchematics& schematics, const IoPlacement& place) const override;
  // Its schematic, drawn with the schematics' primitives: x is the cell's left edge, y the row
  // line (in and out).
  void DrawDcMotor(IoSchematics& sc, int x, int& y, bool update) const;
  void LoadPage(SheetPages& draft) override;
  void StorePage(SheetPages& draft, IoPageCheck& check) override;
  void PageStored(const SheetPages& draft, IoPageCheck& check) override;
};

namespace {

constexpr int H = kCellHeight;
int HundredthsOf(double volts) { return static_cast<int>(volts * 100.0); }

}  // namespace

std::unique_ptr<IODeviceModel> MakeDcMotorModel(CIODoc& doc) {
  return std::make_unique<DcMotorModel>(doc);
}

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
  planner.Place(*this, 0, UsesPort(planner.Hint()), kCellHeight + kCellHeight / 2);
  planner.Count(1);
}

void DcMotorModel::Draw(IoSchematics& s, const IoPlacement& place) const {
  if (place.action == IoPassAction::Skip) return;
  int y = place.y;
  DrawDcMotor(s, place.x, y, place.action == IoPassAction::Update);
}

// The single-pole model's coefficients are recomputed as the sheet opens, in the slot too.
void DcMotorModel::LoadPage(SheetPages& draft) {
  if (Slots().motor.model != 0) return;
  RecomputeSinglePole(Slots().motor);
  RecomputeSinglePole(draft.devices.motor);
}

// The ports are resolved here, after every device's pins; limits out of order keep the slot's.
void DcMotorModel::StorePage(SheetPages& draft, IoPageCheck& check) {
  const AttachMessageSink& message = check.Sink();
  DcMotorSlot& m = draft.devices.motor;
  bool empty = false;
  std::string& tachometer = m.tachometerName;
  if (IoPageCheck::ResolveToken(tachometer, m.tachometerAddress, m.tachometerMask, empty)) {
    if (const auto failure = CheckAdcPin(GetMicrocomputer(), m.tachometerAddress)) {
      message(failure->alone ? std::string(failure->message) : tachometer + failure->message);
      tachometer.clear();
    }
  } else if (!empty) {
    message(tachometer + " is not a valid A/D Input pin");
    tachometer.clear();
  }
  std::string& actuator = m.actuatorName;
  std::uint8_t discarded = 0;
  if (!IoPageCheck::ResolveToken(actuator, m.actuatorAddress, discarded, empty) && !empty) {
    message(actuator + " is not a valid output port for motor actuator D/A");
    actuator.clear();
  }
  const DcMotorSlot& stored = Slots().motor;
  if (!(m.minPower < m.maxPower)) {
    message(" Minimum power must be less than the maximum power");
    m.minPower = stored.minPower;
    m.maxPower = stored.maxPower;
  }
  if (!(m.minSpeed < m.maxSpeed)) {
    message(" Minimum speed must be less than the maximum speed");
    m.minSpeed = stored.minSpeed;
    m.maxSpeed = stored.maxSpeed;
  }
}

void DcMotorModel::PageStored(const SheetPages&, IoPageCheck&) {
  DcMotorSlot& m = Slots().motor;
  if (m.model == 0) RecomputeSinglePole(m);
  StartPlant(m);
}

void DcMotorModel::DrawDcMotor(IoSchematics& sc, int x, int& y, bool update) const {
  const DcMotorSlot& motor = Slots().motor;
  const int p = HundredthsOf(GetPlantInput());
  const int q = HundredthsOf(GetPlantOutput());
  if (!update) {
    sc.Wire(x + 40, y + 32, x + 52, y + 32);
    sc.Wire(x + 52, y + 32, x + 74, y + 32);
    sc.Wire(x + 40, y, x + 52, y);
    sc.Wire(x + 52, y, x + 74, y);
    sc.Canvas().Box({x + 74, y - H / 2, x + 134, y + 3 * H / 4}, sc.Accent2(), sc.Accent2());
    sc.Canvas().Text(x + 76, y + 2, "Power", sc.Accent1());
    sc.Canvas().Text(x + 101, y - 15, "Motor", sc.Accent1());
    sc.Canvas().Text(x + 76, y + 32, "Speed", sc.Accent1());
    sc.Label(x + 5, y + 2, DacPortText(motor.actuatorName, GetPlantDacBits()));
    sc.Label(x + 5, y + 32, motor.tachometerName);
  }
  sc.DrawVoltage(x + 52, y + 32, q);
  sc.DrawVoltage(x + 52, y, p);
  y += H + H / 2;
}
