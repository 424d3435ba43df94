#include "iodevices/pin_rules.h"

#include "engine/derivative_record.h"

namespace {

std::optional<PinRuleFailure> Check(const PinRequirement& requirement, std::uint32_t address,
                                    std::uint8_t mask) {
  if (!requirement.message) return std::nullopt;
  const bool maskOk = requirement.masks[0] == kAnyPinMask || mask == requirement.masks[0] ||
                      mask == requirement.masks[1];
  if (address == requirement.address && maskOk) return std::nullopt;
  return PinRuleFailure{requirement.message, requirement.alone};
}

const PinRequirements& RequirementsOf(std::uint32_t code) {
  return DerivativeRecordOrDefault(code).pins.requirements;
}

}  // namespace

std::optional<PinRuleFailure> CheckRxdPin(std::uint32_t code, std::uint32_t address,
                                          std::uint8_t mask) {
  return Check(RequirementsOf(code).rxd, address, mask);
}

std::optional<PinRuleFailure> CheckTxdPin(std::uint32_t code, std::uint32_t address,
                                          std::uint8_t mask) {
  return Check(RequirementsOf(code).txd, address, mask);
}

std::optional<PinRuleFailure> CheckAdcPin(std::uint32_t code, std::uint32_t address) {
  return Check(RequirementsOf(code).adc, address, 0);
}
