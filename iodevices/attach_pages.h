// What the ten pages of the attach sheet hold, as plain records: the sheet's widgets only fill
// and read them, and the document loads and applies them without any widget.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "iodevices/io_device_table.h"

// Colours on a page: red, green and blue check boxes.
using ColorBoxes = std::array<bool, 3>;
// A colour's boxes (a component of 255 ticks its box), and the colour of ticked boxes.
ColorBoxes BoxesOf(std::uint32_t color);
std::uint32_t ColorOf(const ColorBoxes& boxes);

struct SwitchPage {
  std::array<PinBinding, kSwitchCount> pins;
  std::array<std::string, kSwitchCount> labels;
  std::array<ColorBoxes, kSwitchCount> colors{};
  std::uint32_t logic = 0;
};
using LedPage = SwitchPage;
// The switch or LED slots into their page.
void LoadSwitchPage(const std::array<SwitchSlot, kSwitchCount>& slots, std::uint32_t logic,
                    SwitchPage& page);

struct LcdPage {
  std::array<PinBinding, 4> ports;  // sign, most, middle, least significant digit
  std::string label;
};

struct AnalogPage {
  PinBinding port;
  std::uint32_t maximum = 0, minimum = 0, period = 1000, noiseAmplitude = 0, noisePeriod = 500;
  std::uint32_t shape = 0;
};

struct CrtPage {
  PinBinding txd, rxd;
  std::uint32_t baud = 0;
  std::uint32_t displayMode = 0;
};

struct StepperPage {
  PinBinding back, front, leftStepper, rightStepper, leftSlot, rightSlot, leftTrack, rightTrack;
  std::uint32_t type = 0, analog = 0, steps = 0, maxSpeed = 0, slotCount = 0;
  double tireCircumference = 0, wheelbase = 0, carLength = 0;
  std::uint32_t arenaSize = 100, wallBounce = 0;
};

struct KeypadPage {
  std::array<PinBinding, kKeypadPinCount> pins;  // rows 0-3, columns 0-3, AND output
  std::array<std::string, kKeyCount> labels;
  std::uint32_t bounceTime = 0;
};

struct DcMotorPage {
  PinBinding actuator, tachometer;
  std::uint32_t dacBits = 0;
  double minPower = 0, maxPower = 0, minSpeed = 0, maxSpeed = 0, gain = 0;
  std::uint32_t timeConstant = 0, simulationPeriod = 0;
  double a = 0, b = 0, c = 0, d = 0, e = 0;
  std::uint32_t model = 0;
};

struct Hd44780Page {
  std::string label;
  PinBinding dataMsNibble, dataLsNibble, enable, registerSelect, readWrite;
  std::uint32_t sizeIndex = 1;
  std::uint32_t glyphWidth = 0, glyphHeight = 0, charsPerLine = 0, lines = 0;
  std::uint32_t busyMode = 0;
};

struct RemotePage {
  std::string primary, secondary;  // names only
  std::uint32_t period = 0, variation = 0;
  std::string patternText;
  std::array<std::string, kKeyCount> labels;
  std::uint32_t timingMode = 0;
};

struct SheetPages {
  SwitchPage switches;
  LedPage leds;
  CrtPage crt;
  LcdPage lcd;
  AnalogPage analog;
  StepperPage stepper;
  Hd44780Page hd44780;
  KeypadPage keypad;
  DcMotorPage motor;
  RemotePage remote;
};

// Where the apply step's messages go: one message box with OK each in the program.
using AttachMessageSink = std::function<void(const std::string&)>;
void ShowAttachMessage(const std::string& text);

// The single-pole motor model's coefficients from its time constant, period and gain:
// a = T g / (tau + T), d = tau / (tau + T), b = c = e = 0.
void RecomputeSinglePole(DcMotorSlot& motor);

// The sizes of the HD44780 page's combo box.
inline constexpr std::array<const char*, 9> kHd44780Sizes = {
    "8 chars x 1 line",   "16 chars x 1 line",  "16 chars x 2 lines",
    "20 chars x 1 line",  "20 chars x 2 lines", "24 chars x 1 line",
    "24 chars x 2 lines", "40 chars x 1 line",  "40 chars x 2 lines"};
// Glyph size, characters and lines of a size index (an unknown index changes only the glyph
// and the line count).
void SelectHd44780Size(Hd44780Page& page, std::uint32_t index);
// The index whose geometry the page holds, or the stored index when none matches.
std::uint32_t Hd44780SizeIndexOf(const Hd44780Slot& slot);
