// The kinds of device wired to the simulated chip, one descriptor each: its caption, menu
// command, attach page, layout slot, whether it reacts to ports and the factory of its model
// (whose code is iodevices/device_<kind>.cpp). Every list of kinds (the document's models, the
// sheet's tabs, the window's order, the port-change order) is read from this one table.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/command_ids.h"

class CIODoc;
class IODeviceModel;

// In the order of the document's model list, which the sheet's checks and the engine set-ups
// follow.
enum class IoDeviceKind : std::uint8_t {
  Switch, Led, Terminal, SevenSegment, RobotCar, AnalogSource, Hd44780, Keypad, IrRemote, DcMotor
};
inline constexpr std::size_t kIoDeviceKindCount = 10;

// Each kind's model, made by its model file.
using IoModelFactory = std::unique_ptr<IODeviceModel> (*)(CIODoc& doc);
std::unique_ptr<IODeviceModel> MakeSwitchModel(CIODoc& doc);
std::unique_ptr<IODeviceModel> MakeLedModel(CIODoc& doc);
std::unique_ptr<IODeviceModel> MakeTerminalModel(CIODoc& doc);
std::unique_ptr<IODeviceModel> MakeSevenSegmentModel(CIODoc& doc);
std::unique_ptr<IODeviceModel> MakeRobotCarModel(CIODoc& doc);
std::unique_ptr<IODeviceModel> MakeAnalogSourceModel(CIODoc& doc);
std::unique_ptr<IODeviceModel> MakeHd44780Model(CIODoc& doc);
std::unique_ptr<IODeviceModel> MakeKeypadModel(CIODoc& doc);
std::unique_ptr<IODeviceModel> MakeIrRemoteModel(CIODoc& doc);
std::unique_ptr<IODeviceModel> MakeDcMotorModel(CIODoc& doc);

struct IoDeviceDescriptor {
  IoDeviceKind kind;
  const char* caption;  // its page's tab in the attach sheet
  unsigned command;     // the IO menu command that opens the sheet at its page
  int sheetTab;         // its page's place among the sheet's tabs, from 0
  int layoutSlot;       // its place in the I/O window's fixed order, from 0
  int portTurn;         // 0: it does not react to ports; else its turn when a port changes
  IoModelFactory make;
};

inline constexpr std::array<IoDeviceDescriptor, kIoDeviceKindCount> kIoDeviceDescriptors = {{
    // kind, caption, command, tab, layout, port turn, model
    {IoDeviceKind::Switch, "Switch", cmd::kIoSwitch, 0, 9, 3, MakeSwitchModel},
    {IoDeviceKind::Led, "LED", cmd::kIoLed, 1, 8, 0, MakeLedModel},
    {IoDeviceKind::Terminal, "CRT", cmd::kIoCrt, 2, 0, 0, MakeTerminalModel},
    {IoDeviceKind::SevenSegment, "LCD", cmd::kIoLcd, 3, 3, 0, MakeSevenSegmentModel},
    {IoDeviceKind::RobotCar, "Stepper Motor Robot", cmd::kIoRobotCar, 5, 5, 2, MakeRobotCarModel},
    {IoDeviceKind::AnalogSource, "Analog", cmd::kIoAnalog, 4, 6, 0, MakeAnalogSourceModel},
    {IoDeviceKind::Hd44780, "HD44780", cmd::kIoHd44780, 6, 4, 1, MakeHd44780Model},
    {IoDeviceKind::Keypad, "Keyboard", cmd::kIoKeyboard, 7, 1, 4, MakeKeypadModel},
    {IoDeviceKind::IrRemote, "Remote", cmd::kIoIrRemote, 9, 2, 0, MakeIrRemoteModel},
    {IoDeviceKind::DcMotor, "DC motor", cmd::kIoDcMotor, 8, 7, 0, MakeDcMotorModel},
}};

constexpr const IoDeviceDescriptor& DescriptorOf(IoDeviceKind kind) {
  return kIoDeviceDescriptors[static_cast<std::size_t>(kind)];
}

// The row of an IO menu command; null for any other command.
constexpr const IoDeviceDescriptor* FindIoDeviceCommand(unsigned command) {
  for (const IoDeviceDescriptor& row : kIoDeviceDescriptors)
    if (row.command == command) return &row;
  return nullptr;
}

// The kinds in the order of one of the places (sheetTab, layoutSlot or portTurn); the kinds
// whose place is 0 are left out when skipZero.
template <int IoDeviceDescriptor::*Place, bool SkipZero = false>
constexpr std::size_t IoKindCountBy() {
  std::size_t count = 0;
  for (const IoDeviceDescriptor& row : kIoDeviceDescriptors)
    if (!SkipZero || row.*Place != 0) ++count;
  return count;
}
template <int IoDeviceDescriptor::*Place, bool SkipZero = false>
constexpr std::array<IoDeviceKind, IoKindCountBy<Place, SkipZero>()> IoKindsBy() {
  std::array<IoDeviceKind, IoKindCountBy<Place, SkipZero>()> kinds{};
  std::size_t n = 0;
  for (int place = 0; place <= static_cast<int>(kIoDeviceKindCount); ++place)
    for (const IoDeviceDescriptor& row : kIoDeviceDescriptors)
      if (row.*Place == place && (!SkipZero || place != 0)) kinds[n++] = row.kind;
  return kinds;
}

inline constexpr auto kIoSheetOrder = IoKindsBy<&IoDeviceDescriptor::sheetTab>();
inline constexpr auto kIoLayoutOrder = IoKindsBy<&IoDeviceDescriptor::layoutSlot>();
inline constexpr auto kIoPortChangeOrder = IoKindsBy<&IoDeviceDescriptor::portTurn, true>();

// Each row sits at its kind, and the tabs and the layout slots number the kinds 0, 1, 2, ...
constexpr bool IoDeviceTableIsWhole() {
  for (std::size_t i = 0; i < kIoDeviceKindCount; ++i) {
    const IoDeviceDescriptor& row = kIoDeviceDescriptors[i];
    if (static_cast<std::size_t>(row.kind) != i) return false;
    if (kIoSheetOrder[static_cast<std::size_t>(row.sheetTab)] != row.kind) return false;
    if (kIoLayoutOrder[static_cast<std::size_t>(row.layoutSlot)] != row.kind) return false;
  }
  return true;
}
static_assert(IoDeviceTableIsWhole());
