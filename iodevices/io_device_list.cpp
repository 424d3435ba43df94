// The I/O document's list of device models and its port listener: a change runs the logic of the
// devices that react to ports, once, whether or not a window shows them; the views are only
// marked and draw at their next paint.
#include <algorithm>

#include "engine/front_end_values.h"
#include "engine/time_base.h"
#include "iodevices/io_device_models.h"
#include "iodevices/io_doc.h"
#include "iodevices/io_layout.h"

const IoDevices& IODeviceModel::Slots() const { return doc_.Devices; }
IoDevices& IODeviceModel::Slots() { return doc_.Devices; }

IoDeviceModelList MakeDeviceModels(CIODoc& doc) {
  IoDeviceModelList list;
  for (const IoDeviceDescriptor& row : kIoDeviceDescriptors)
    list[static_cast<std::size_t>(row.kind)] = row.make(doc);
  return list;
}

void CIODoc::BuildDeviceModels() {
  models_ = MakeDeviceModels(*this);
  // The character LCD and the car sample their pins first, then the switches are forced back
  // and the keypad matrix evaluated.
  for (std::size_t i = 0; i < portModels_.size(); ++i)
    portModels_[i] = &Model(kIoPortChangeOrder[i]);
}

IODeviceModel& CIODoc::Model(IoDeviceKind kind) const {
  return *models_[static_cast<std::size_t>(kind)];
}

const Hd44780Controller& CIODoc::Lcd() const {
  return static_cast<const Hd44780Model&>(Model(IoDeviceKind::Hd44780)).Controller();
}
Hd44780Controller& CIODoc::Lcd() {
  return static_cast<Hd44780Model&>(Model(IoDeviceKind::Hd44780)).Controller();
}
const RobotCarModel& CIODoc::Robot() const {
  return static_cast<const RobotCarDeviceModel&>(Model(IoDeviceKind::RobotCar)).Car();
}
RobotCarModel& CIODoc::Robot() {
  return static_cast<RobotCarDeviceModel&>(Model(IoDeviceKind::RobotCar)).Car();
}

void CIODoc::OnPortChange(std::int32_t hint) {
  Update({false, true, static_cast<std::uint32_t>(hint)}, nullptr, 0);
}

void CIODoc::OnDevicesChanged() {
  Update({false, false, 0}, nullptr, 0);
  UpdateAllViews(nullptr);
}

void CIODoc::UpdateAllViews(platform::View* sender, long hint, const std::uint32_t* hintObject) {
  Update({true, hintObject != nullptr, hintObject ? *hintObject : 0}, sender, hint);
}

void CIODoc::Update(const PendingUpdate& update, platform::View* sender, long hintCode) {
  if (updating_) {
    if (std::find(pendingUpdates_.begin(), pendingUpdates_.end(), update) == pendingUpdates_.end())
      pendingUpdates_.push_back(update);
    return;
  }
  updating_ = true;
  ServeUpdate(update, sender, hintCode);
  // Served in order; serving one may queue more.
  for (std::size_t i = 0; i < pendingUpdates_.size(); ++i) {
    const PendingUpdate next = pendingUpdates_[i];
    ServeUpdate(next, nullptr, 0);
  }
  pendingUpdates_.clear();
  updating_ = false;
}

std::int32_t CIODoc::HintOf(const PendingUpdate& update) {
  return update.hasHint ? static_cast<std::int32_t>(update.hint) : kFullPass;
}

void CIODoc::ServeUpdate(const PendingUpdate& update, platform::View* sender, long hintCode) {
  if (update.views)
    Document::UpdateAllViews(sender, hintCode, update.hasHint ? &update.hint : nullptr);
  else if (!IsReal9S12Mode())
    RunDeviceLogic(HintOf(update));
}

void CIODoc::RunDeviceLogic() { RunDeviceLogic(kFullPass); }

void CIODoc::RunDeviceLogic(std::int32_t hint) {
  const std::uint32_t now = GetElapsedTime();
  for (IODeviceModel* model : portModels_) model->OnPortChange(hint, now);
}

void CIODoc::DriveSwitches() {
  static_cast<SwitchModel&>(Model(IoDeviceKind::Switch)).DriveSwitches();
}

void CIODoc::ScanKeypad() { static_cast<KeypadModel&>(Model(IoDeviceKind::Keypad)).Scan(); }

bool CIODoc::IsKeypadAttached() const { return Model(IoDeviceKind::Keypad).IsAttached(); }

bool CIODoc::IsKeypadPort(std::int32_t address) const {
  return Model(IoDeviceKind::Keypad).UsesPort(address);
}

void CIODoc::OnSimulationReset() {
  const std::uint32_t now = GetElapsedTime();
  for (const auto& model : models_) model->OnReset(now);
}
