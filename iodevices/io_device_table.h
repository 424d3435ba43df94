// The kinds of device wired to the simulated chip, one row each: its caption, IO menu item and
// command, attach page, layout slot and places, whether it reacts to ports, the factory of its
// model (whose code is iodevices/device_<kind>.cpp) and its settings' one field list. The
// settings themselves are its slot (below, a member of IoDevices); its field list drives the .IO
// file and the attach sheet's load and store. Every list of kinds (the document's models, the
// sheet's tabs, the window's order, the port-change order) and the room of the window's layout
// are read from this one table.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>

#include "iodevices/io_field.h"
#include "iodevices/io_pins.h"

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

// ---- The slots: each kind's settings, with the defaults of a new I/O-device document. A slot
// whose port name is empty is not connected.

struct SwitchSlot {
  PinBinding pin;
  std::string label;
  std::uint32_t color = 0;
  bool operator==(const SwitchSlot&) const = default;
};
using LedSlot = SwitchSlot;

// Four nibble ports: sign and decimal points, most significant, middle, least significant digit.
struct SevenSegmentSlot {
  std::string label;
  std::array<PinBinding, 4> ports;
  bool operator==(const SevenSegmentSlot&) const = default;
};

struct CrtSlot {
  std::uint32_t txdAddress = 0;
  std::uint32_t rxdAddress = 0;
  std::uint8_t txdMask = 0;
  std::uint8_t rxdMask = 0;
  std::uint32_t baud = 0;
  std::string rxdName;
  std::string txdName;
  std::uint32_t displayMode = 0;  // 0 ASCII, 1 Hex, 2 Decimal
  bool operator==(const CrtSlot&) const = default;
};

struct AnalogSourceSlot {
  std::string name;
  std::uint32_t maximum = 5000;  // mV
  std::uint32_t minimum = 0;
  std::uint32_t noiseAmplitude = 0;
  std::uint32_t noisePeriod = 500;  // us
  std::uint32_t period = 1000;      // us
  std::uint32_t shape = 1;          // Horn, Triangle, Sine, EKG, Pressure, Slide pot
  std::uint32_t address = 0;
  std::uint8_t mask = 0;
  bool operator==(const AnalogSourceSlot&) const = default;
};

// s(n) = a p(n) + b p(n-1) + c p(n-2) + d s(n-1) + e s(n-2).
struct DcMotorSlot {
  double a = 0.0, b = 0.0, c = 0.0, d = 0.0, e = 0.0;
  double minPower = 0.0, maxPower = 5.0;
  double minSpeed = 0.0, maxSpeed = 5.0;
  double gain = 1.0;
  std::uint32_t dacBits = 8;
  std::uint32_t timeConstant = 1000;    // us
  std::uint32_t simulationPeriod = 10;  // us
  std::string tachometerName;
  std::string actuatorName;
  std::uint32_t model = 0;  // 0 single pole, 1 linear system
  std::uint32_t actuatorAddress = 0x24;
  std::uint32_t tachometerAddress = 0x6F;
  std::uint8_t tachometerMask = 1;
  bool operator==(const DcMotorSlot&) const = default;
};

struct RobotCarSlot {
  RobotCarSlot() { map.fill(' '); }
  std::uint32_t type = 0;  // no friction, friction, 3-D field with gravity
  PinBinding backSensor, frontSensor, leftStepper, rightStepper;
  std::uint32_t arenaSize = 500;
  double tireCircumference = 20.0;
  PinBinding leftSlotSensor, rightSlotSensor;
  double carLength = 10.0;
  std::uint32_t slotCount = 4;
  double wheelbase = 4.0;
  std::uint32_t spareWord1 = 0;
  PinBinding leftTrackSensor, rightTrackSensor;
  std::uint32_t steps = 200;
  std::uint32_t maxSpeed = 100000;
  std::uint32_t analog = 0;
  std::uint32_t spareWord2 = 65535;
  std::string mapText;  // as last loaded; not in the .IO file
  std::uint32_t mapWidth = 99;
  std::array<char, kMapCells> map;  // index column * 100 + row
  std::uint32_t wallBounce = 0;     // not in the .IO file
  bool operator==(const RobotCarSlot&) const = default;
};

struct Hd44780Slot {
  std::string label;
  PinBinding dataMsNibble, dataLsNibble, enable, registerSelect, readWrite;
  std::uint32_t glyphWidth = 10;
  std::uint32_t glyphHeight = 24;
  std::uint32_t charsPerLine = 8;
  std::uint32_t lines = 1;
  std::uint32_t sizeIndex = 0;
  std::uint32_t busyMode = 0;
  bool operator==(const Hd44780Slot&) const = default;
};

struct KeypadSlot {
  std::array<std::uint32_t, 9> scanState = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 1,
                                            1,          1,          1,          1};
  std::array<std::string, kKeyCount> keyLabels = {"1", "2", "3", "+", "4", "5", "6", "-",
                                                  "7", "8", "9", "*", "c", "0", "=", "/"};
  std::array<PinBinding, kKeypadPinCount> pins;
  std::array<DirectionBinding, kKeypadPinCount> directions;
  bool operator==(const KeypadSlot&) const = default;
};

struct IrRemoteSlot {
  IrRemoteSlot();
  std::uint32_t period = 400;  // us per pattern bit
  std::uint32_t variation = 5;
  PinBinding primary{"", 0xAE, 1};
  DirectionBinding primaryDirection{0xAF, 1};
  PinBinding secondary{"", 0xAE, 2};
  DirectionBinding secondaryDirection{0xAF, 2};
  std::array<std::string, kKeyCount> keyLabels = {"1", "2", "3", "V", "4", "5", "6", "v",
                                                  "7", "8", "9", "C", "e", "0", "m", "c"};
  std::array<std::uint32_t, 4> rowsInUse = {1, 1, 1, 1};
  std::array<std::uint32_t, 4> columnsInUse = {1, 1, 1, 1};
  std::string patternText;
  std::array<std::string, kKeyCount> expandedPatterns;
  std::uint32_t timingMode = 3;
  bool operator==(const IrRemoteSlot&) const = default;
};

// The word of the comment line that opens the default pattern text.
inline constexpr const char* kDefaultIrCommentWord = "Remote";
// The default pattern text: the comment line, the four macros and one pattern per key, each
// line ending in CR LF.
std::string DefaultIrPatternText();

// Everything an I/O-device document holds: one member per slot, and values of no one kind.
struct IoDevices {
  IoDevices();
  std::int32_t viewWidth = kDefaultViewExtent;
  std::int32_t viewHeight = kDefaultViewExtent;
  std::array<SwitchSlot, kSwitchCount> switches;
  std::uint32_t switchLogic = 0;  // 0 positive, 1 negative
  SevenSegmentSlot display;
  std::array<LedSlot, kLedCount> leds;
  std::uint32_t ledLogic = 0;
  // Background, foreground, first accent, second accent.
  std::array<std::uint32_t, 4> viewColors = {0x000000, 0xFFFFFF, 0x00FFFF, 0xFF0000};
  std::array<std::uint32_t, kSwitchCount> switchStates = {};
  CrtSlot crt;
  AnalogSourceSlot analog;
  DcMotorSlot motor;
  RobotCarSlot robot;
  // Spares of the file, kept as read.
  std::string spareText1;
  std::uint32_t spareWord2 = 0;
  std::string spareText2;
  std::array<std::uint32_t, 5> spareWords = {};
  Hd44780Slot lcd;
  KeypadSlot keypad;
  IrRemoteSlot ir;
  bool operator==(const IoDevices&) const = default;
};

// The .IO file's version; a new group of fields (at the end of kIoFileGroups) raises it.
inline constexpr std::uint32_t kIoFileVersion = 137;

// What the .IO file holds (and the attach sheet edits): the document's slots and values the
// engine keeps.
struct IoFileContents {
  std::uint32_t version = kIoFileVersion;  // as read, capped at kIoFileVersion
  IoDevices devices;
  std::array<std::uint32_t, kKeyCount> keyStates = {};
  std::uint32_t bounceTime = 0;  // us
};

// ---- The fields: each kind's one list, and the document's own. A row is {group, rank, on the
// page, value}; the value is a small function of the writer or reader (io), the contents (f)
// and, in a repeated group, the index (i). The .IO file walks the groups in order, each
// group's fields by rank across every list: a row's group and rank are its place in the file,
// never to be changed for a device that exists (tests/iodevices/data/every_device.io keeps
// the bytes). A new device's fields form a new group at the end.

// The .IO file's groups, from group 1 (see IoFileGroup).
inline constexpr IoFileGroup kIoFileGroups[] = {
    {0, 1}, {0, 1}, {0, 1}, {0, kSwitchCount}, {0, 1}, {0, 1},  // 1-6
    {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1},             // 7-12
    {0, 1}, {0, 1}, {65, 1}, {68, 1}, {101, 1}, {102, 1},       // 13-18
    {116, 1}, {117, 1}, {118, 1}, {131, 1}, {133, 1}, {136, 1}, // 19-24
};

// The version, the view's size and colours, the spares.
inline constexpr IoField kIoDocumentFields[] = {
    {1, 0, kOffPage, [](auto& io, auto& f, auto) { io.Version(f.version); }},
    {2, 0, kOffPage,
     [](auto& io, auto& f, auto) {
       io.I32(f.devices.viewWidth);
       io.I32(f.devices.viewHeight);
     }},
    {3, 0, kOffPage,
     [](auto& io, auto& f, auto) {
       for (std::uint32_t& color : f.devices.viewColors) io.U32(color);
     }},
    {8, 1, kOffPage, [](auto& io, auto& f, auto) { io.Text(f.devices.spareText2); }},
    {9, 0, kOffPage,
     [](auto& io, auto& f, auto) {
       io.Text(f.devices.spareText1);
       io.U32(f.devices.spareWord2);
       io.Text(f.devices.spareText2);
       for (std::uint32_t& word : f.devices.spareWords) io.U32(word);
     }},
};

inline constexpr IoField kSwitchFields[] = {
    {4, 0, kOnPage,
     [](auto& io, auto& f, auto i) {
       SwitchSlot& sw = f.devices.switches[i];
       io.Text(sw.pin.name);
       io.Text(sw.label);
       io.U32(sw.pin.address);
       io.U8(sw.pin.mask);
     }},
    {4, 2, kOnPage, [](auto& io, auto& f, auto i) { io.U32(f.devices.switches[i].color); }},
    {4, 3, kOffPage, [](auto& io, auto& f, auto i) { io.U32(f.devices.switchStates[i]); }},
    {22, 0, kOnPage, [](auto& io, auto& f, auto) { io.U32(f.devices.switchLogic); }},
};

inline constexpr IoField kLedFields[] = {
    {4, 1, kOnPage,
     [](auto& io, auto& f, auto i) {
       LedSlot& led = f.devices.leds[i];
       io.Text(led.pin.name);
       io.Text(led.label);
       io.U32(led.pin.address);
       io.U8(led.pin.mask);
       io.U32(led.color);
     }},
    {22, 1, kOnPage, [](auto& io, auto& f, auto) { io.U32(f.devices.ledLogic); }},
};

inline constexpr IoField kTerminalFields[] = {
    {5, 0, kOnPage,
     [](auto& io, auto& f, auto) {
       CrtSlot& crt = f.devices.crt;
       io.Text(crt.txdName);
       io.Text(crt.rxdName);
       io.U32(crt.txdAddress);
       io.U32(crt.rxdAddress);
       io.U8(crt.txdMask);
       io.U8(crt.rxdMask);
       io.U32(crt.baud);
     }},
    {24, 0, kOnPage, [](auto& io, auto& f, auto) { io.U32(f.devices.crt.displayMode); }},
};

inline constexpr IoField kSevenSegmentFields[] = {
    {6, 0, kOnPage,
     [](auto& io, auto& f, auto) {
       SevenSegmentSlot& d = f.devices.display;
       io.Text(d.label);
       io.Pins({&d.ports[0], &d.ports[1], &d.ports[2], &d.ports[3]});
     }},
};

inline constexpr IoField kRobotCarFields[] = {
    {7, 0, kOffPage, [](auto& io, auto& f, auto) { io.U32(f.devices.robot.spareWord1); }},
    {7, 1, kOnPage,
     [](auto& io, auto& f, auto) {
       RobotCarSlot& car = f.devices.robot;
       io.Pins({&car.backSensor, &car.frontSensor, &car.leftStepper, &car.rightStepper});
     }},
    {7, 2, kOffPage, [](auto& io, auto& f, auto) { io.U32(f.devices.robot.spareWord2); }},
    {20, 0, kOnPage,
     [](auto& io, auto& f, auto) {
       RobotCarSlot& car = f.devices.robot;
       io.U32(car.type);
       io.U32(car.arenaSize);
       io.F64(car.tireCircumference);
       io.F64(car.carLength);
       io.U32(car.slotCount);
       io.F64(car.wheelbase);
       io.Pins({&car.leftSlotSensor, &car.rightSlotSensor});
       io.U32(car.steps);
       io.U32(car.maxSpeed);
       io.U32(car.analog);
     }},
    // The map's width and cells come from Load Robot Map..., not from the page.
    {21, 0, kOffPage, [](auto& io, auto& f, auto) { io.U32(f.devices.robot.mapWidth); }},
    {21, 1, kOnPage,
     [](auto& io, auto& f, auto) {
       io.Pins({&f.devices.robot.leftTrackSensor, &f.devices.robot.rightTrackSensor});
     }},
    {21, 2, kOffPage,
     [](auto& io, auto& f, auto) {
       for (char& cell : f.devices.robot.map) io.Char(cell);
     }},
    {0, 0, kOnPage, [](auto& io, auto& f, auto) { io.U32(f.devices.robot.wallBounce); }},
};

inline constexpr IoField kAnalogSourceFields[] = {
    {8, 0, kOnPage,
     [](auto& io, auto& f, auto) {
       io.Text(f.devices.analog.name);
       io.Halves(f.devices.analog.maximum, f.devices.analog.minimum);
     }},
    {8, 2, kOnPage,
     [](auto& io, auto& f, auto) {
       AnalogSourceSlot& analog = f.devices.analog;
       io.U32(analog.address);
       io.U32(analog.period);
       io.U32(analog.noiseAmplitude);
       io.U32(analog.noisePeriod);
       io.WordAndByte(analog.shape, analog.mask);
     }},
};

inline constexpr IoField kHd44780Fields[] = {
    {10, 0, kOnPage,
     [](auto& io, auto& f, auto) {
       Hd44780Slot& lcd = f.devices.lcd;
       io.Text(lcd.label);
       io.Pins({&lcd.dataMsNibble, &lcd.enable, &lcd.registerSelect, &lcd.readWrite});
     }},
    {15, 0, kOnPage, [](auto& io, auto& f, auto) { io.Pins({&f.devices.lcd.dataLsNibble}); }},
    {19, 0, kOnPage,
     [](auto& io, auto& f, auto) {
       Hd44780Slot& lcd = f.devices.lcd;
       for (std::uint32_t* value : {&lcd.glyphWidth, &lcd.glyphHeight, &lcd.charsPerLine,
                                    &lcd.lines, &lcd.sizeIndex, &lcd.busyMode})
         io.U32(*value);
     }},
};

// The keypad's nine bindings in the file's groups (lines 0-3, 4-7, then 8), addresses before
// masks in each group.
template <class Bindings>
void KeypadGroups(IoFieldIo& io, Bindings& bindings) {
  for (const auto& [first, last] : {std::pair{0, 4}, std::pair{4, 8}, std::pair{8, 9}}) {
    for (int i = first; i < last; ++i) io.U32(bindings[i].address);
    for (int i = first; i < last; ++i) io.U8(bindings[i].mask);
  }
}

// The key states and the bounce time are the engine's: the document fills them in to save.
inline constexpr IoField kKeypadFields[] = {
    {11, 0, kOffPage,
     [](auto& io, auto& f, auto) {
       for (std::uint32_t& state : f.keyStates) io.U32(state);
     }},
    {12, 0, kOffPage,
     [](auto& io, auto& f, auto) {
       for (std::uint32_t& state : f.devices.keypad.scanState) io.U32(state);
     }},
    {12, 1, kOnPage,
     [](auto& io, auto& f, auto) {
       for (std::string& label : f.devices.keypad.keyLabels) io.Text(label);
       for (PinBinding& pin : f.devices.keypad.pins) io.Text(pin.name);
     }},
    {13, 0, kOnPage, [](auto& io, auto& f, auto) { io.U32(f.bounceTime); }},
    {14, 0, kOnPage,
     [](auto& io, auto& f, auto) {
       KeypadGroups(io, f.devices.keypad.pins);
       KeypadGroups(io, f.devices.keypad.directions);
     }},
};

inline constexpr IoField kIrRemoteFields[] = {
    {16, 0, kOnPage,
     [](auto& io, auto& f, auto) {
       IrRemoteSlot& ir = f.devices.ir;
       io.U32(ir.period);
       io.U32(ir.variation);
       for (auto [pin, direction] : {std::pair{&ir.primary, &ir.primaryDirection},
                                     std::pair{&ir.secondary, &ir.secondaryDirection}}) {
         io.Text(pin->name);
         io.U32(pin->address);
         io.U8(pin->mask);
         io.U32(direction->address);
         io.U8(direction->mask);
       }
       io.Text(ir.patternText);
       for (std::string& pattern : ir.expandedPatterns) io.Text(pattern);
       for (std::string& label : ir.keyLabels) io.Text(label);
       for (std::uint32_t& row : ir.rowsInUse) io.U32(row);
       for (std::uint32_t& column : ir.columnsInUse) io.U32(column);
       io.U32(ir.timingMode);
     }},
};

inline constexpr IoField kDcMotorFields[] = {
    {17, 0, kOnPage,
     [](auto& io, auto& f, auto) {
       DcMotorSlot& motor = f.devices.motor;
       for (double* coefficient : {&motor.a, &motor.b, &motor.c, &motor.d, &motor.e, &motor.gain})
         io.F64(*coefficient);
       io.U32(motor.timeConstant);
       io.U32(motor.simulationPeriod);
       io.Text(motor.tachometerName);
       io.Text(motor.actuatorName);
       io.U32(motor.model);
       io.U32(motor.actuatorAddress);
       io.U32(motor.tachometerAddress);
       io.U8(motor.tachometerMask);
     }},
    {18, 0, kOnPage,
     [](auto& io, auto& f, auto) {
       DcMotorSlot& motor = f.devices.motor;
       for (double* limit : {&motor.minPower, &motor.maxPower, &motor.minSpeed, &motor.maxSpeed})
         io.F64(*limit);
     }},
    {23, 0, kOnPage, [](auto& io, auto& f, auto) { io.U32(f.devices.motor.dacBits); }},
};

// ---- The table.

struct IoDeviceDescriptor {
  IoDeviceKind kind;
  const char* caption;   // its page's tab in the attach sheet
  const char* menuText;  // its item in the I/O window's IO menu
  unsigned command;      // that item's command, which opens the sheet at its page
  int menuPlace;         // the item's place among the menu's device items, from 0
  int sheetTab;          // its page's place among the sheet's tabs, from 0
  int layoutSlot;        // its place in the I/O window's fixed order, from 0
  std::size_t units;     // its places there at most (each LED; the terminal's TxD and RxD)
  int portTurn;          // 0: it does not react to ports; else its turn when a port changes
  IoModelFactory make;
  std::span<const IoField> fields;  // its settings
};

// The command ids are the IO menu's own (platform/command_ids.h keeps the other commands of
// the menu and must not reuse them).
inline constexpr std::array<IoDeviceDescriptor, kIoDeviceKindCount> kIoDeviceDescriptors = {{
    // kind, caption, menu text, command, menu place, tab, layout, units, port turn, model, fields
    {IoDeviceKind::Switch, "Switch", "&Switch...", 32790, 0, 0, 9, kSwitchCount, 3,
     MakeSwitchModel, kSwitchFields},
    {IoDeviceKind::Led, "LED", "&LED...", 32791, 1, 1, 8, kLedCount, 0, MakeLedModel, kLedFields},
    {IoDeviceKind::Terminal, "CRT", "&CRT...", 32843, 4, 2, 0, 2, 0, MakeTerminalModel,
     kTerminalFields},
    {IoDeviceKind::SevenSegment, "LCD", "LCD &Display...", 32792, 2, 3, 3, 1, 0,
     MakeSevenSegmentModel, kSevenSegmentFields},
    {IoDeviceKind::RobotCar, "Stepper Motor Robot", "&Robot Car...", 32844, 5, 5, 5, 1, 2,
     MakeRobotCarModel, kRobotCarFields},
    {IoDeviceKind::AnalogSource, "Analog", "&Analog...", 32789, 3, 4, 6, 1, 0,
     MakeAnalogSourceModel, kAnalogSourceFields},
    {IoDeviceKind::Hd44780, "HD44780", "&HD44780...", 32852, 8, 6, 4, 1, 1, MakeHd44780Model,
     kHd44780Fields},
    {IoDeviceKind::Keypad, "Keyboard", "&Keyboard...", 32854, 6, 7, 1, 1, 4, MakeKeypadModel,
     kKeypadFields},
    {IoDeviceKind::IrRemote, "Remote", "&IR Remote...", 32877, 9, 9, 2, 1, 0, MakeIrRemoteModel,
     kIrRemoteFields},
    {IoDeviceKind::DcMotor, "DC motor", "DC &Motor...", 32845, 7, 8, 7, 1, 0, MakeDcMotorModel,
     kDcMotorFields},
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

// The kinds in the order of one of the places (menuPlace, sheetTab, layoutSlot or portTurn); the
// kinds whose place is 0 are left out when skipZero.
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

inline constexpr auto kIoMenuOrder = IoKindsBy<&IoDeviceDescriptor::menuPlace>();
inline constexpr auto kIoSheetOrder = IoKindsBy<&IoDeviceDescriptor::sheetTab>();
inline constexpr auto kIoLayoutOrder = IoKindsBy<&IoDeviceDescriptor::layoutSlot>();
inline constexpr auto kIoPortChangeOrder = IoKindsBy<&IoDeviceDescriptor::portTurn, true>();

// The places of the I/O window's layout: every unit of every kind.
constexpr std::size_t IoLayoutPlaceCount() {
  std::size_t places = 0;
  for (const IoDeviceDescriptor& row : kIoDeviceDescriptors)
    places += row.units;
  return places;
}
inline constexpr std::size_t kIoLayoutPlaces = IoLayoutPlaceCount();

// Each row sits at its kind, and the menu places, the tabs and the layout slots number the kinds
// 0, 1, 2, ...
constexpr bool IoDeviceTableIsWhole() {
  for (std::size_t i = 0; i < kIoDeviceKindCount; ++i) {
    const IoDeviceDescriptor& row = kIoDeviceDescriptors[i];
    if (static_cast<std::size_t>(row.kind) != i) return false;
    if (kIoMenuOrder[static_cast<std::size_t>(row.menuPlace)] != row.kind) return false;
    if (kIoSheetOrder[static_cast<std::size_t>(row.sheetTab)] != row.kind) return false;
    if (kIoLayoutOrder[static_cast<std::size_t>(row.layoutSlot)] != row.kind) return false;
    if (row.units == 0) return false;
  }
  return true;
}
static_assert(IoDeviceTableIsWhole());

// Every list of fields: the document's own, then each kind's.
inline constexpr std::size_t kIoFieldListCount = kIoDeviceKindCount + 1;
constexpr std::span<const IoField> IoFieldList(std::size_t list) {
  return list == 0 ? std::span<const IoField>(kIoDocumentFields)
                   : kIoDeviceDescriptors[list - 1].fields;
}

// Every field of the file sits in a group of kIoFileGroups, at a place no other field takes, and
// every group has a field.
constexpr bool IoFieldListsAreWhole() {
  constexpr int groups = static_cast<int>(std::size(kIoFileGroups));
  for (int g = 1; g <= groups; ++g) {
    bool used = false;
    for (std::size_t l = 0; l < kIoFieldListCount; ++l)
      for (const IoField& field : IoFieldList(l)) {
        if (field.group < 0 || field.group > groups) return false;
        if (field.group != g) continue;
        used = true;
        int places = 0;
        for (std::size_t m = 0; m < kIoFieldListCount; ++m)
          for (const IoField& other : IoFieldList(m))
            if (other.group == g && other.rank == field.rank) ++places;
        if (places != 1) return false;
      }
    if (!used) return false;
  }
  for (const IoDeviceDescriptor& row : kIoDeviceDescriptors)
    if (row.fields.empty()) return false;
  return true;
}
static_assert(IoFieldListsAreWhole());
