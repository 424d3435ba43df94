// A derivative's typed pin names (PT0, PA7, PTB3, PAD05) as data: for each port prefix the
// register that reads and drives the pin and the one that gives its direction, the names that
// stand alone (STRA, RXD0, TCAP) and the numbered A/D channels. iodevices/pin_names.cpp
// resolves a typed name through the table of the selected derivative.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// What a table cell gives for a pin of that port.
enum class PinCell : std::uint8_t {
  kNone,        // the prefix fails in this function
  kRegister,    // the address, the pin's bit
  kInputOnly,   // address 0, mask 0
  kOutputOnly,  // address 0, mask 255
  kPortABits,   // 6811 port A: a direction bit in PACTL for some bits, fixed directions else
};

struct PortCell {
  PinCell kind = PinCell::kNone;
  std::uint32_t address = 0;
};

constexpr PortCell NoPin() { return {}; }
constexpr PortCell PinReg(std::uint32_t address) { return {PinCell::kRegister, address}; }
constexpr PortCell PinIn() { return {PinCell::kInputOnly, 0}; }
constexpr PortCell PinOut() { return {PinCell::kOutputOnly, 0}; }
constexpr PortCell PortABits(std::uint32_t pactl) { return {PinCell::kPortABits, pactl}; }

inline constexpr std::uint8_t kAllPinBits = 0xFF;

struct PortRow {
  std::string_view prefix;
  PortCell name;
  PortCell direction;
  std::uint8_t bits = kAllPinBits;  // the bits the port has
};

// A whole name peculiar to a derivative.
struct SpecialName {
  std::string_view name;
  PortCell nameCell;
  PortCell directionCell;
  std::uint8_t bit;
};

// A/D pins by prefix and channel 0..9 or 00..15; channels 8 to 15 are on the second
// converter's port.
struct NumberedName {
  std::string_view prefix;
  std::uint32_t lowPort;
  std::uint32_t highPort;
};

inline constexpr std::uint32_t kAnyPinMask = 0x100;

// What a part requires of the pin of its SCI's receive or transmit line or of an analog input:
// the port, one of two masks (kAnyPinMask: not compared), and the text that tells the user
// which pins to use. A requirement without a text accepts every pin.
struct PinRequirement {
  std::uint32_t address = 0;
  std::uint32_t masks[2] = {kAnyPinMask, kAnyPinMask};
  const char* message = nullptr;
  bool alone = false;  // the text replaces the pin's name instead of following it
};

struct PinRequirements {
  PinRequirement rxd = {};
  PinRequirement txd = {};
  PinRequirement adc = {};  // only the port is compared
  // A part with two SCIs on one port: RxD and TxD must be the same SCI's (the first masks of
  // rxd and txd are one SCI's, the second masks the other's). The text follows "RXD and TXD";
  // null for a part without the rule.
  const char* unmatchedPairMessage = nullptr;
};

struct PinTable {
  std::span<const PortRow> ports = {};
  std::span<const SpecialName> specials = {};
  std::span<const NumberedName> numbered = {};
  std::uint8_t portADirectionBits = 0;  // 6811: the port A bits with a direction bit in PACTL
  bool ptSynonyms = false;              // 6805/6808: PTx is Px
  PinRequirements requirements = {};
};
