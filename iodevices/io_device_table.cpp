/*
 * Builds the starting settings of a new I/O-device document: the IR remote's pattern text, put
 * together from a fixed key table, and the colours of the switches and LEDs. The text reaches a
 * document through its IrRemoteSlot member, whose constructor asks for it.
 */
#include "iodevices/io_device_table.h"

namespace {

struct DefaultPattern {
  const char* key;
  const char* letters;
  const char* function;  // null for the digit keys
};
constexpr DefaultPattern kDefaultPatterns[] = {
    {"1", "BSSSSSSSLSSSSE", nullptr},      {"2", "BLSSSSSSLSSSSE", nullptr},
    {"3", "BSLSSSSSLSSSSE", nullptr},      {"4", "BLLSSSSSLSSSSE", nullptr},
    {"5", "BSSLSSSSLSSSSE", nullptr},      {"6", "BLSLSSSSLSSSSE", nullptr},
    {"7", "BSLLSSSSLSSSSE", nullptr},      {"8", "BLLLSSSSLSSSSE", nullptr},
    {"9", "BSSSLSSSLSSSSE", nullptr},      {"0", "BLSSLSSSLSSSSE", nullptr},
    {"V", "BSLSSLSSLSSSSE", "volume up"},  {"v", "BLLSSLSSLSSSSE", "volume down"},
    {"C", "BSSSSLSSLSSSSE", "channel up"}, {"c", "BLSSSLSSLSSSSE", "channel down"},
    {"e", "BLLSLSSSLSSSSE", "enter"},      {"m", "BSSLSLSSLSSSSE", "mute"},
};

}  // namespace

std::string DefaultIrPatternText() {
  std::string text = std::string(";") + kDefaultIrCommentWord + "\r\n";
  text +=
      "Macro B=1100000001  ;beginning code\r\n"
      "Macro L=0001        ;long pulse\r\n"
      "Macro S=001         ;short pulse\r\n"
      "Macro E=11111       ;end code\r\n";
  for (const DefaultPattern& row : kDefaultPatterns) {
    // The first row gives: Pattern 1=BSSSSSSSLSSSSE  ;"1" key. A row with a function goes on after
    // a comma, as in ;"V" key, volume up.
    text += std::string("Pattern ") + row.key + "=" + row.letters + "  ;\"" + row.key + "\" key";
    if (row.function) text += std::string(", ") + row.function;
    text += "\r\n";
  }
  return text;
}

IrRemoteSlot::IrRemoteSlot() : patternText(DefaultIrPatternText()) {}

IoDevices::IoDevices() {
  // One index serves both arrays, so there must be at least kSwitchCount LEDs and default colours.
  for (std::size_t i = 0; i < kSwitchCount; ++i) {
    switches[i].color = kDefaultDeviceColors[i];
    leds[i].color = kDefaultDeviceColors[i];
  }
}
