/*
 * Builds one table of chip descriptions from the derivative records and looks parts up in it by
 * code. The engine itself works from a separate copy in its state, which InstallChipDescription
 * replaces and Chip() returns. The table is filled on first use.
 */
#include <vector>

#include "engine/chip_description.h"
#include "engine/derivative_record.h"
#include "engine/engine_state.h"
#include "engine/settings.h"
#include "engine/time_base.h"

namespace {

// The chip descriptions of the derivative records, in their order: ChipDescriptionFor and
// ChipDescriptionRows hand out the same objects.
std::vector<ChipDescription> RecordChips() {
  std::vector<ChipDescription> chips;
  for (const DerivativeRecord& record : DerivativeRecords()) chips.push_back(record.chip);
  return chips;
}

}  // namespace

std::span<const ChipDescription> ChipDescriptionRows() {
  static const std::vector<ChipDescription> chips = RecordChips();
  return chips;
}

const ChipDescription& ChipDescriptionFor(std::uint32_t code) {
  for (const ChipDescription& row : ChipDescriptionRows()) {
    if (row.code == code) return row;
  }
  return DerivativeRecordOrDefault(code).chip;
}

const ChipDescription& Chip() { return Engine().chip; }

void InstallChipDescription(const ChipDescription& description) {
  Engine().chip = description;
  // Called after the assignment, when Chip() already returns the new description.
  TimerSettingsChanged();
}
