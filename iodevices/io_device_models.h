// The device kinds of the I/O document, one model each (the interface is io_device_model.h;
// each model's code is in its device_*.cpp). MakeDeviceModels builds the document's list.
#pragma once

#include <array>
#include <memory>

#include "iodevices/hd44780.h"
#include "iodevices/io_device_model.h"
#include "iodevices/robot_car.h"

using IoDeviceModelList = std::array<std::unique_ptr<IODeviceModel>, kIoModelKindCount>;
// One model per kind, at the index of its kind.
IoDeviceModelList MakeDeviceModels(CIODoc& doc);

// Eight switches on input pins: their levels are forced back onto the pins after every change.
class SwitchModel final : public IODeviceModel {
 public:
  using IODeviceModel::IODeviceModel;
  IoModelKind Kind() const override { return IoModelKind::Switch; }
  bool IsAttached() const override;
  void OnPortChange(std::int32_t hint, std::uint32_t nowNs) override;
  void Place(IoLayoutPlanner& planner) const override;
  void Draw(IoSchematics& schematics, const IoPlacement& place) const override;
  void LoadPage(SheetPages& pages) override;
  void CheckPage(SheetPages& pages, IoPageCheck& check) override;
  void StorePage(SheetPages& pages, IoPageCheck& check) override;
  void OnClick(const IoHitRects& hits, IoPoint p, std::uint32_t& irJitter) override;
  // Forces every attached switch's level back onto its pin.
  void DriveSwitches();
};

// Eight LEDs lit by output pins, through a driver of the chosen logic.
class LedModel final : public IODeviceModel {
 public:
  using IODeviceModel::IODeviceModel;
  IoModelKind Kind() const override { return IoModelKind::Led; }
  bool IsAttached() const override;
  bool UsesPort(std::int32_t hint) const override;
  void Place(IoLayoutPlanner& planner) const override;
  void Draw(IoSchematics& schematics, const IoPlacement& place) const override;
  void LoadPage(SheetPages& pages) override;
  void CheckPage(SheetPages& pages, IoPageCheck& check) override;
  void StorePage(SheetPages& pages, IoPageCheck& check) override;
};

// The serial terminal (the CRT) on the SCI's TxD and RxD pins; the engine's SCI runs it.
class TerminalModel final : public IODeviceModel {
 public:
  using IODeviceModel::IODeviceModel;
  IoModelKind Kind() const override { return IoModelKind::Terminal; }
  bool IsAttached() const override;
  bool UsesPort(std::int32_t hint) const override;
  void StartInEngine(const IoFileContents& file) override;
  void ClearInEngine() override;
  void DetachFromEngine() override;
  void Place(IoLayoutPlanner& planner) const override;
  void Draw(IoSchematics& schematics, const IoPlacement& place) const override;
  void LoadPage(SheetPages& pages) override;
  void CheckPage(SheetPages& pages, IoPageCheck& check) override;
  void StorePage(SheetPages& pages, IoPageCheck& check) override;
};

// The seven-segment display: sign and decimal points and three hexadecimal digits from four
// nibble ports.
class SevenSegmentModel final : public IODeviceModel {
 public:
  using IODeviceModel::IODeviceModel;
  IoModelKind Kind() const override { return IoModelKind::SevenSegment; }
  bool IsAttached() const override;
  bool UsesPort(std::int32_t hint) const override;
  void Place(IoLayoutPlanner& planner) const override;
  void Draw(IoSchematics& schematics, const IoPlacement& place) const override;
  void LoadPage(SheetPages& pages) override;
  void CheckPage(SheetPages& pages, IoPageCheck& check) override;
  void StorePage(SheetPages& pages, IoPageCheck& check) override;
};

// The stepper-motor robot car: two stepper ports move it on its map, its sensors report on
// port pins.
class RobotCarDeviceModel final : public IODeviceModel {
 public:
  using IODeviceModel::IODeviceModel;
  IoModelKind Kind() const override { return IoModelKind::RobotCar; }
  bool IsAttached() const override;
  bool UsesPort(std::int32_t hint) const override;
  void OnPortChange(std::int32_t hint, std::uint32_t nowNs) override;
  void OnReset(std::uint32_t nowNs) override;
  void Place(IoLayoutPlanner& planner) const override;
  void Draw(IoSchematics& schematics, const IoPlacement& place) const override;
  void LoadPage(SheetPages& pages) override;
  void CheckPage(SheetPages& pages, IoPageCheck& check) override;
  void StorePage(SheetPages& pages, IoPageCheck& check) override;
  const RobotCarModel& Car() const { return car_; }
  RobotCarModel& Car() { return car_; }

 private:
  RobotCarModel car_;
};

// The analog source on an A/D input: a waveform the engine's time base steps, or the slide pot
// the user moves with the mouse.
class AnalogSourceModel final : public IODeviceModel {
 public:
  using IODeviceModel::IODeviceModel;
  IoModelKind Kind() const override { return IoModelKind::AnalogSource; }
  bool IsAttached() const override;
  bool UsesPort(std::int32_t hint) const override;
  void StartInEngine(const IoFileContents& file) override;
  void DetachFromEngine() override;
  void Place(IoLayoutPlanner& planner) const override;
  void Draw(IoSchematics& schematics, const IoPlacement& place) const override;
  void LoadPage(SheetPages& pages) override;
  void CheckPage(SheetPages& pages, IoPageCheck& check) override;
  void StorePage(SheetPages& pages, IoPageCheck& check) override;
  void OnClick(const IoHitRects& hits, IoPoint p, std::uint32_t& irJitter) override;
  void OnDoubleClick(const IoHitRects& hits, IoPoint p) override;
};

// The HD44780 character LCD on port pins.
class Hd44780Model final : public IODeviceModel {
 public:
  using IODeviceModel::IODeviceModel;
  IoModelKind Kind() const override { return IoModelKind::Hd44780; }
  bool IsAttached() const override;
  bool UsesPort(std::int32_t hint) const override;
  void OnPortChange(std::int32_t hint, std::uint32_t nowNs) override;
  void OnReset(std::uint32_t nowNs) override;
  void Place(IoLayoutPlanner& planner) const override;
  void Draw(IoSchematics& schematics, const IoPlacement& place) const override;
  void LoadPage(SheetPages& pages) override;
  void CheckPage(SheetPages& pages, IoPageCheck& check) override;
  void StorePage(SheetPages& pages, IoPageCheck& check) override;
  const Hd44780Controller& Controller() const { return lcd_; }
  Hd44780Controller& Controller() { return lcd_; }

 private:
  Hd44780Controller lcd_;
};

// The 4 x 4 matrix keypad between row outputs and column inputs, with an AND-gate output.
class KeypadModel final : public IODeviceModel {
 public:
  using IODeviceModel::IODeviceModel;
  IoModelKind Kind() const override { return IoModelKind::Keypad; }
  bool IsAttached() const override;
  bool UsesPort(std::int32_t hint) const override;
  void OnPortChange(std::int32_t hint, std::uint32_t nowNs) override;
  void StartInEngine(const IoFileContents& file) override;
  void ClearInEngine() override;
  void Place(IoLayoutPlanner& planner) const override;
  void Draw(IoSchematics& schematics, const IoPlacement& place) const override;
  void LoadPage(SheetPages& pages) override;
  void CheckPage(SheetPages& pages, IoPageCheck& check) override;
  void StorePage(SheetPages& pages, IoPageCheck& check) override;
  void OnClick(const IoHitRects& hits, IoPoint p, std::uint32_t& irJitter) override;
  // The matrix: row levels and pressed keys give the column and AND-gate levels, written into
  // the chip's input ports.
  void Scan();
};

// The IR remote: a key click starts its pattern on the pattern outputs.
class IrRemoteModel final : public IODeviceModel {
 public:
  using IODeviceModel::IODeviceModel;
  IoModelKind Kind() const override { return IoModelKind::IrRemote; }
  bool IsAttached() const override;
  bool UsesPort(std::int32_t hint) const override;
  void StartInEngine(const IoFileContents& file) override;
  void ClearInEngine() override;
  void Place(IoLayoutPlanner& planner) const override;
  void Draw(IoSchematics& schematics, const IoPlacement& place) const override;
  void LoadPage(SheetPages& pages) override;
  void StorePage(SheetPages& pages, IoPageCheck& check) override;
  void OnClick(const IoHitRects& hits, IoPoint p, std::uint32_t& irJitter) override;
};

// The DC motor: a D/A actuator port drives the plant the engine's time base steps, whose speed
// goes to a tachometer A/D input.
class DcMotorModel final : public IODeviceModel {
 public:
  using IODeviceModel::IODeviceModel;
  IoModelKind Kind() const override { return IoModelKind::DcMotor; }
  bool IsAttached() const override;
  bool UsesPort(std::int32_t hint) const override;
  void StartInEngine(const IoFileContents& file) override;
  void Place(IoLayoutPlanner& planner) const override;
  void Draw(IoSchematics& schematics, const IoPlacement& place) const override;
  void LoadPage(SheetPages& pages) override;
  void StorePage(SheetPages& pages, IoPageCheck& check) override;
};
