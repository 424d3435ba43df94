#include "iodevices/pin_rules.h"

#include <span>

namespace {

constexpr std::uint32_t kAnyMask = 0x100;

// A derivative's required pin for a serial or analog line, and the text of a failure.
struct PinRule {
  std::uint32_t codes[3];  // 0: unused
  std::uint32_t family;    // 0: by code
  std::uint32_t address;
  std::uint32_t masks[2];  // kAnyMask: not compared
  const char* message;
  bool alone;  // the message replaces the pin's text
};

bool RuleApplies(const PinRule& rule, std::uint32_t code) {
  if (rule.family != 0) return code % 100 == rule.family;
  for (std::uint32_t c : rule.codes)
    if (c != 0 && c == code) return true;
  return false;
}

// The first rule that applies to the code decides; the 705 (and a code no rule names) passes.
std::optional<PinRuleFailure> FailedRule(std::span<const PinRule> rules, std::uint32_t code,
                                         std::uint32_t address, std::uint8_t mask) {
  for (const PinRule& rule : rules) {
    if (!RuleApplies(rule, code)) continue;
    const bool maskOk = rule.masks[0] == kAnyMask || mask == rule.masks[0] || mask == rule.masks[1];
    if (address == rule.address && maskOk) return std::nullopt;
    return PinRuleFailure{rule.message, rule.alone};
  }
  return std::nullopt;
}

constexpr PinRule kRxdRules[] = {
    {{612}, 0, 0x248, {1, 1}, " is not a valid 9S12C32 SCI RxD pin\nTry PS0", false},
    {{712}, 0, 0x248, {1, 4}, " is not a valid 9S12DP512 SCI RxD pin\nTry PS0 or PS2", false},
    {{912, 812, 512}, 0, 0xD6, {1, 1}, " is not a valid 6812 SCI RxD pin\nTry PS0", false},
    {{211, 611, 411}, 0, 0x08, {1, 1}, " is not a valid 68HC711D3 SCI RxD pin\nTry PD0", false},
    {{}, 11, 0x1008, {1, 1}, " is not a valid 6811 SCI RxD pin\nTry PD0", false},
    {{}, 8, 0x08, {2, 2}, " is not a valid 6808 SCI RxD pin\nTry PE1", false},
    {{5}, 0, 0x03, {1, 1}, " is not a valid MC68HC05C8 SCI RxD pin\nTry PD0", false},
};
constexpr PinRule kTxdRules[] = {
    {{612}, 0, 0x248, {2, 2}, " is not a valid 9S12C32 SCI TxD pin\nTry PS1", false},
    {{712}, 0, 0x248, {2, 8}, " is not a valid 9S12DP512 SCI TxD pin\nTry PS1 or PS3", false},
    {{912, 812, 512}, 0, 0xD6, {2, 2}, " is not a valid 6812 SCI TxD pin\nTry PS1", false},
    {{211, 611, 411}, 0, 0x08, {2, 2}, " is not a valid 68HC711D3 SCI TxD pin\nTry PD1", false},
    {{}, 11, 0x1008, {2, 2}, " is not a valid 6811 SCI TxD pin\nTry PD1", false},
    {{}, 8, 0x08, {4, 4}, " is not a valid 6808 SCI TxD pin\nTry PE2", false},
    {{5}, 0, 0x03, {2, 2}, " is not a valid MC68HC05C8 SCI TxD pin\nTry PD1", false},
};
// Parts without an A/D converter fail with an address no port has.
constexpr std::uint32_t kNoAdc = 0xFFFFFFFF;
constexpr PinRule kAdcRules[] = {
    {{612}, 0, 0x270, {kAnyMask}, " is not a valid 9S12C32 A/D Input pin\nTry PAD0 through PAD7",
     false},
    {{712}, 0, 0x8F, {kAnyMask}, " is not a valid 9S12DP512 A/D Input pin\nTry PAD0 through PAD7",
     false},
    {{912, 812, 512}, 0, 0x6F, {kAnyMask},
     " is not a valid 6812 A/D Input pin\nTry PAD0 through PAD7", false},
    {{611, 411}, 0, kNoAdc, {kAnyMask}, "There is no ADC on the MC68HC711D3\nTry the MC68HC711E9",
     true},
    {{211}, 0, 0x0A, {kAnyMask}, " is not a valid 6811 A/D Input pin\nTry PE0 through PE7", false},
    {{}, 11, 0x100A, {kAnyMask}, " is not a valid 6811 A/D Input pin\nTry PE0 through PE7",
     false},
    {{708}, 0, kNoAdc, {kAnyMask},
     " MC68HC708XL36 doesn't have an A/D\nTry using the 68HC08AB32", true},
    {{8}, 0, 0x01, {kAnyMask}, " is not a valid 6808 A/D pin\nTry PB0 through PB7", false},
    {{705}, 0, kNoAdc, {kAnyMask},
     " MC68HC705J1A doesn't have an A/D\nTry using the 68HC08AB32 6811 or 6812", true},
    {{5}, 0, kNoAdc, {kAnyMask},
     " MC68HC05C8 doesn't have an A/D\nTry using the 68HC08AB32 6811 or 6812", true},
};

}  // namespace

std::optional<PinRuleFailure> CheckRxdPin(std::uint32_t code, std::uint32_t address,
                                          std::uint8_t mask) {
  return FailedRule(kRxdRules, code, address, mask);
}

std::optional<PinRuleFailure> CheckTxdPin(std::uint32_t code, std::uint32_t address,
                                          std::uint8_t mask) {
  return FailedRule(kTxdRules, code, address, mask);
}

std::optional<PinRuleFailure> CheckAdcPin(std::uint32_t code, std::uint32_t address) {
  return FailedRule(kAdcRules, code, address, 0);
}
