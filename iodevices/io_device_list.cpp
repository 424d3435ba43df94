// The I/O document's list of device models and its port-change entry point: a change runs the
// logic of the devices that react to ports, once, whether or not a window shows them; the views
// are only marked and draw at their next paint.
#include <algorithm>
#include <iterator>

#include "engine/front_end_values.h"
#include "engine/time_base.h"
#include "iodevices/io_device_models.h"
#include "iodevices/io_doc.h"
#include "iodevices/io_layout.h"

namespace {

// The kinds that react to a port change, in the order they run: the character LCD and the car
// sample their pins first, then the switches are forced back and the keypad matrix evaluated.
constexpr IoModelKind kPortChangeOrder[] = {IoModelKind::Hd44780, IoModelKind::RobotCar,
                                            IoModelKind::Switch, IoModelKind::Keypad};

template <typename Model>
void Add(IoDeviceModelList& list, CIODoc& doc) {
  auto model = std::make_unique<Model>(doc);
  const auto index = static_cast<std::size_t>(model->Kind());
  list[index] = std::move(model);
}

}  // namespace

const IoDevices& IODeviceModel::Slots() const { return doc_.Devices; }
IoDevices& IODeviceModel::Slots() { return doc_.Devices; }

IoDeviceModelList MakeDeviceModels(CIODoc& doc) {
  IoDeviceModelList list;
  Add<SwitchModel>(list, doc);
  Add<LedModel>(list, doc);
  Add<TerminalModel>(list, doc);
  Add<SevenSegmentModel>(list, doc);
  Add<RobotCarDeviceModel>(list, doc);
  Add<AnalogSourceModel>(list, doc);
  Add<Hd44780Model>(list, doc);
  Add<KeypadModel>(list, doc);
  Add<IrRemoteModel>(list, doc);
  Add<DcMotorModel>(list, doc);
  return list;
}

void CIODoc::BuildDeviceModels() {
  models_ = MakeDeviceModels(*this);
  static_assert(std::size(kPortChangeOrder) == std::tuple_size_v<decltype(portModels_)>);
  for (std::size_t i = 0; i < portModels_.size(); ++i) portModels_[i] = &Model(kPortChangeOrder[i]);
}

IODeviceModel& CIODoc::Model(IoModelKind kind) const {
  return *models_[static_cast<std::size_t>(kind)];
}

const Hd44780Controller& CIODoc::Lcd() const {
  return static_cast<const Hd44780Model&>(Model(IoModelKind::Hd44780)).Controller();
}
Hd44780Controller& CIODoc::Lcd() {
  return static_cast<Hd44780Model&>(Model(IoModelKind::Hd44780)).Controller();
}
const RobotCarModel& CIODoc::Robot() const {
  return static_cast<const RobotCarDeviceModel&>(Model(IoModelKind::RobotCar)).Car();
}
RobotCarModel& CIODoc::Robot() {
  return static_cast<RobotCarDeviceModel&>(Model(IoModelKind::RobotCar)).Car();
}

void CIODoc::OnPortChange(std::int32_t hint) {
  Update({true, static_cast<std::uint32_t>(hint)}, nullptr, 0);
}

void CIODoc::UpdateAllViews(platform::View* sender, long hint, const std::uint32_t* hintObject) {
  Update({hintObject != nullptr, hintObject ? *hintObject : 0}, sender, hint);
}

void CIODoc::Update(const PendingUpdate& update, platform::View* sender, long hintCode) {
  if (updating_) {
    if (std::find(pendingUpdates_.begin(), pendingUpdates_.end(), update) == pendingUpdates_.end())
      pendingUpdates_.push_back(update);
    return;
  }
  updating_ = true;
  if (!IsReal9S12Mode()) RunDeviceLogic(HintOf(update));
  Document::UpdateAllViews(sender, hintCode, update.hasHint ? &update.hint : nullptr);
  // Served in order; serving one may queue more.
  for (std::size_t i = 0; i < pendingUpdates_.size(); ++i) {
    const PendingUpdate next = pendingUpdates_[i];
    ServeUpdate(next);
  }
  pendingUpdates_.clear();
  updating_ = false;
}

std::int32_t CIODoc::HintOf(const PendingUpdate& update) {
  return update.hasHint ? static_cast<std::int32_t>(update.hint) : kFullPass;
}

void CIODoc::ServeUpdate(const PendingUpdate& update) {
  if (!IsReal9S12Mode()) RunDeviceLogic(HintOf(update));
  Document::UpdateAllViews(nullptr, 0, update.hasHint ? &update.hint : nullptr);
}

void CIODoc::RunDeviceLogic() { RunDeviceLogic(kFullPass); }

void CIODoc::RunDeviceLogic(std::int32_t hint) {
  const std::uint32_t now = GetElapsedTime();
  for (IODeviceModel* model : portModels_) model->OnPortChange(hint, now);
}

void CIODoc::DriveSwitches() {
  static_cast<SwitchModel&>(Model(IoModelKind::Switch)).DriveSwitches();
}

void CIODoc::ScanKeypad() { static_cast<KeypadModel&>(Model(IoModelKind::Keypad)).Scan(); }

bool CIODoc::IsKeypadAttached() const { return Model(IoModelKind::Keypad).IsAttached(); }

bool CIODoc::IsLcdPort(std::int32_t address) const {
  return Model(IoModelKind::SevenSegment).UsesPort(address);
}
bool CIODoc::IsIrRemotePort(std::int32_t address) const {
  return Model(IoModelKind::IrRemote).UsesPort(address);
}
bool CIODoc::IsStepperPort(std::int32_t address) const {
  return Model(IoModelKind::RobotCar).UsesPort(address);
}
bool CIODoc::IsHd44780Port(std::int32_t address) const {
  return Model(IoModelKind::Hd44780).UsesPort(address);
}
bool CIODoc::IsKeypadPort(std::int32_t address) const {
  return Model(IoModelKind::Keypad).UsesPort(address);
}

void CIODoc::ResetWorld() {
  const std::uint32_t now = GetElapsedTime();
  for (const auto& model : models_) model->OnReset(now);
}
