/*
 * Compares a chosen pin with the requirements in the derivative's record and returns the text to
 * show when they are not met. The single-pin checks share Check; the pair check looks only at how
 * the two masks go together.
 */
#include "iodevices/pin_rules.h"

#include "engine/derivative_record.h"

namespace {

std::optional<PinRuleFailure> Check(const PinRequirement& requirement, std::uint32_t address,
                                    std::uint8_t mask) {
  if (!requirement.message) return std::nullopt;
  // Either of two masks will do, one per SCI, unless the first entry accepts any pin.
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
  // The 0 stands in for a mask the caller does not have, so the record's entry must accept any pin
  // for the address alone to decide.
  return Check(RequirementsOf(code).adc, address, 0);
}

std::optional<PinRuleFailure> CheckSciPinPair(std::uint32_t code, std::uint8_t rxdMask,
                                              std::uint8_t txdMask) {
  const PinRequirements& requirements = RequirementsOf(code);
  if (!requirements.unmatchedPairMessage) return std::nullopt;
  const std::uint32_t* rxd = requirements.rxd.masks;
  const std::uint32_t* txd = requirements.txd.masks;
  // Entries with the same index belong to one SCI. With rxd {1, 4} and txd {2, 8}, masks 4 and 2
  // are crossed while 4 and 8 match. Masks outside the lists pass here.
  const bool crossed = (txdMask == txd[0] && rxdMask == rxd[1]) ||
                       (txdMask == txd[1] && rxdMask == rxd[0]);
  if (!crossed) return std::nullopt;
  return PinRuleFailure{requirements.unmatchedPairMessage, false};
}
