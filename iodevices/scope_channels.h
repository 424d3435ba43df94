// The eight channels of an oscilloscope: what signal each watches, its pin and its trace colour,
// and the pins that the serial lines and the A/D input are fixed to on each derivative.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

enum class ScopeSignalKind : std::uint32_t {
  kNotConnected = 0,
  kPortPin = 1,
  kRxD = 2,
  kTxD = 3,
  kAnalogInput = 4,
  kAnalogOutput = 5,
  kMotorPower = 6,
  kTachometer = 7,
};
inline constexpr std::uint32_t kScopeKindCount = 8;
inline constexpr std::uint32_t kScopeChannelCount = 8;

struct ScopeKindRow {
  const char* radioText;
  const char* defaultName;  // null: the radio keeps the typed name
};
inline constexpr std::array<ScopeKindRow, kScopeKindCount> kScopeKinds = {{
    {"Not Connected", ""},
    {"Port Pin ---->", nullptr},
    {"RS232 RxD", "RxD"},
    {"RS232 TxD", "TxD"},
    {"A/D Analog Input", "A/D"},
    {"D/A Analog Output", "D/A"},
    {"DC Motor Power", "Motor"},
    {"DC Motor Tachometer", "Tach"},
}};

// The colour selector's nine colours (0x00BBGGRR); the first eight are the channels' defaults.
inline constexpr std::array<std::uint32_t, 9> kScopeColors = {
    0x0000FF, 0xFF0000, 0x008000, 0x808000, 0x000000, 0xFF00FF, 0x808080, 0x800080, 0x008080};

struct ScopeChannel {
  std::string name;  // as typed, or the kind's default name
  std::uint32_t address = 0;
  std::uint8_t mask = 0;
  std::uint32_t color = 0;
  std::uint32_t kind = 0;  // ScopeSignalKind
  bool operator==(const ScopeChannel&) const = default;
};
using ScopeChannels = std::array<ScopeChannel, kScopeChannelCount>;

// Eight unconnected channels in their default colours.
ScopeChannels DefaultScopeChannels();

// The selector index of a colour; a colour not among the nine gives 0.
std::uint32_t ScopeColorIndex(std::uint32_t color);

struct ScopeFixedPin {
  std::uint32_t address;
  std::uint8_t mask;
};
// The pin that kinds RxD, TxD and A/D take on a derivative, whatever name was typed; nothing
// for the other kinds.
std::optional<ScopeFixedPin> ScopeFixedPinFor(std::uint32_t kind, std::uint32_t microcomputer,
                                              std::uint32_t family);
