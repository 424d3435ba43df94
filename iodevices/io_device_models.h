// The device models that other code reaches by their class (the document's LCD, car, switches
// and keypad; the tests of their schematics): the interface is io_device_model.h, each model's
// code is in its device_*.cpp, and a model nobody else needs is declared there alone.
// MakeDeviceModels builds the document's list from the descriptors (io_device_table.h).
#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "iodevices/hd44780.h"
#include "iodevices/io_device_model.h"
#include "iodevices/io_schematics.h"
#include "iodevices/robot_car.h"

using IoDeviceModelList = std::array<std::unique_ptr<IODeviceModel>, kIoDeviceKindCount>;
// One model per kind, at the index of its kind.
IoDeviceModelList MakeDeviceModels(CIODoc& doc);

// Eight switches on input pins: their levels are forced back onto the pins after every change.
class SwitchModel final : public IODeviceModel {
 public:
  using IODeviceModel::IODeviceModel;
  IoDeviceKind Kind() const override { return IoDeviceKind::Switch; }
  bool IsAttached() const override;
  void OnPortChange(std::int32_t hint, std::uint32_t nowNs) override;
  void Place(IoLayoutPlanner& planner) const override;
  void Draw(IoSchematics& schematics, const IoPlacement& place) const override;
  // Its schematic, drawn with the schematics' primitives: x is the cell's left edge, y the row
  // line (in and out).
  void DrawSwitch(IoSchematics& sc, int index, int x, int& y) const;
  void LoadPage(SheetPages& draft) override;
  void CheckPage(SheetPages& draft, IoPageCheck& check) override;
  void PageStored(const SheetPages& draft, IoPageCheck& check) override;
  void OnClick(const IoHitRects& hits, IoPoint p, std::uint32_t& irJitter) override;
  // Forces every attached switch's level back onto its pin.
  void DriveSwitches();
};

// The serial terminal (the CRT) on the SCI's TxD and RxD pins; the engine's SCI runs it.
class TerminalModel final : public IODeviceModel {
 public:
  using IODeviceModel::IODeviceModel;
  IoDeviceKind Kind() const override { return IoDeviceKind::Terminal; }
  bool IsAttached() const override;
  bool UsesPort(std::int32_t hint) const override;
  void StartInEngine(const IoFileContents& file) override;
  void ClearInEngine() override;
  void DetachFromEngine() override;
  void Place(IoLayoutPlanner& planner) const override;
  void Draw(IoSchematics& schematics, const IoPlacement& place) const override;
  // Its schematic, drawn with the schematics' primitives: x is the cell's left edge, y the row
  // line (in and out).
  void DrawTxd(IoSchematics& sc, int x, int& y, bool update) const;
  void DrawRxd(IoSchematics& sc, int x, int& y, bool update) const;
  void CheckPage(SheetPages& draft, IoPageCheck& check) override;
  void PageStored(const SheetPages& draft, IoPageCheck& check) override;

 private:
  void SerialBox(IoSchematics& sc, int x, int top, int bottom, std::string_view upper,
                 std::string_view lower, int upperY, int lowerY) const;
  // The parts of either serial pin that change: the pin's tag and the line's voltage.
  void UpdateSerialPin(IoSchematics& sc, int x, int y, bool high) const;
};

// The seven-segment display: sign and decimal points and three hexadecimal digits from four
// nibble ports.
class SevenSegmentModel final : public IODeviceModel {
 public:
  using IODeviceModel::IODeviceModel;
  IoDeviceKind Kind() const override { return IoDeviceKind::SevenSegment; }
  bool IsAttached() const override;
  bool UsesPort(std::int32_t hint) const override;
  void Place(IoLayoutPlanner& planner) const override;
  void Draw(IoSchematics& schematics, const IoPlacement& place) const override;
  // Its schematic, drawn with the schematics' primitives: x is the cell's left edge, y the row
  // line (in and out).
  void DrawSevenSegDisplay(IoSchematics& sc, int x, int& y, bool update) const;
  void CheckPage(SheetPages& draft, IoPageCheck& check) override;

 private:
  void DrawDisplayPanel(IoSchematics& sc, int x, int y) const;
};

// The stepper-motor robot car: two stepper ports move it on its map, its sensors report on
// port pins.
class RobotCarDeviceModel final : public IODeviceModel {
 public:
  using IODeviceModel::IODeviceModel;
  IoDeviceKind Kind() const override { return IoDeviceKind::RobotCar; }
  bool IsAttached() const override;
  bool UsesPort(std::int32_t hint) const override;
  void OnPortChange(std::int32_t hint, std::uint32_t nowNs) override;
  void OnReset(std::uint32_t nowNs) override;
  void Place(IoLayoutPlanner& planner) const override;
  void Draw(IoSchematics& schematics, const IoPlacement& place) const override;
  // Its status panel (steppers, bumpers, sensors, position and heading), drawn with the
  // schematics' primitives: x is the cell's left edge, y the row line (in and out).
  void DrawRobotCarStatus(IoSchematics& sc, int x, int& y) const;
  void CheckPage(SheetPages& draft, IoPageCheck& check) override;
  void StorePage(SheetPages& draft, IoPageCheck& check) override;
  const RobotCarModel& Car() const { return car_; }
  RobotCarModel& Car() { return car_; }

 private:
  RobotCarModel car_;
};

// The HD44780 character LCD on port pins.
class Hd44780Model final : public IODeviceModel {
 public:
  using IODeviceModel::IODeviceModel;
  IoDeviceKind Kind() const override { return IoDeviceKind::Hd44780; }
  bool IsAttached() const override;
  bool UsesPort(std::int32_t hint) const override;
  void OnPortChange(std::int32_t hint, std::uint32_t nowNs) override;
  void OnReset(std::uint32_t nowNs) override;
  void Place(IoLayoutPlanner& planner) const override;
  void Draw(IoSchematics& schematics, const IoPlacement& place) const override;
  // Its schematic (wiring and labels with the display, or the display alone), drawn with the
  // schematics' primitives: x is the cell's left edge, y the row line (in and out).
  void DrawHd44780(IoSchematics& sc, int x, int& y, bool update) const;
  void LoadPage(SheetPages& draft) override;
  void CheckPage(SheetPages& draft, IoPageCheck& check) override;
  const Hd44780Controller& Controller() const { return lcd_; }
  Hd44780Controller& Controller() { return lcd_; }

 private:
  void DrawLcdDisplay(IoSchematics& sc, int x, int y) const;
  void DrawGlyph(IoSchematics& sc, int x, int y, int w, int h, std::uint32_t code) const;
  Hd44780Controller lcd_;
};

// The 4 x 4 matrix keypad between row outputs and column inputs, with an AND-gate output.
class KeypadModel final : public IODeviceModel {
 public:
  using IODeviceModel::IODeviceModel;
  IoDeviceKind Kind() const override { return IoDeviceKind::Keypad; }
  bool IsAttached() const override;
  bool UsesPort(std::int32_t hint) const override;
  void OnPortChange(std::int32_t hint, std::uint32_t nowNs) override;
  void StartInEngine(const IoFileContents& file) override;
  void ClearInEngine() override;
  void Place(IoLayoutPlanner& planner) const override;
  void Draw(IoSchematics& schematics, const IoPlacement& place) const override;
  // Its schematic, drawn with the schematics' primitives: x is the cell's left edge, y the row
  // line (in and out). Returns the cells it takes.
  int DrawKeypad(IoSchematics& sc, int x, int& y, IoSchematics::Part part) const;
  void CheckPage(SheetPages& draft, IoPageCheck& check) override;
  void PageStored(const SheetPages& draft, IoPageCheck& check) override;
  void OnClick(const IoHitRects& hits, IoPoint p, std::uint32_t& irJitter) override;
  // The matrix: row levels and pressed keys give the column and AND-gate levels, written into
  // the chip's input ports.
  void Scan();

 private:
  void KeypadKeys(IoSchematics& sc, int x, int y, const std::array<int, 4>& cx) const;
};
