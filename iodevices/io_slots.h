// The configuration of the devices wired to the simulated chip: fixed slots, each with the
// defaults of a new I/O-device document. A slot whose port name is empty is not connected.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// A pin as typed, the register address of its port and its bit.
struct PinBinding {
  std::string name;
  std::uint32_t address = 0;
  std::uint8_t mask = 0;
  bool operator==(const PinBinding&) const = default;
};

// The pin's data-direction bit; address 0 marks an input-only (mask 0) or output-only
// (mask 255) pin.
struct DirectionBinding {
  std::uint32_t address = 0;
  std::uint8_t mask = 0;
  bool operator==(const DirectionBinding&) const = default;
};

inline constexpr std::size_t kSwitchCount = 8;
inline constexpr std::size_t kLedCount = 8;
inline constexpr std::size_t kKeyCount = 16;
inline constexpr std::size_t kKeypadPinCount = 9;  // rows 0-3, columns 0-3, AND-gate output
inline constexpr std::size_t kMapSide = 100;
inline constexpr std::size_t kMapCells = kMapSide * kMapSide;
inline constexpr std::uint32_t kDefaultViewExtent = 1024;

// The colour a switch or LED gets by index: red, yellow, green, cyan, blue, magenta, red, red.
inline constexpr std::array<std::uint32_t, 8> kDefaultDeviceColors = {
    0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000, 0xFF00FF, 0x0000FF, 0x0000FF};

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

// Everything an I/O-device document holds.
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
  // Spares kept for the file; the first pair's word is the robot's wall-bounce flag.
  std::string spareText1;
  std::uint32_t spareWord2 = 0;
  std::string spareText2;
  std::array<std::uint32_t, 5> spareWords = {};
  Hd44780Slot lcd;
  KeypadSlot keypad;
  IrRemoteSlot ir;
  bool operator==(const IoDevices&) const = default;
};
