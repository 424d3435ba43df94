/*
 * Turns the engine's derivative records into rows sorted by button id, built once on first use,
 * and finds a row by its code.
 */
#include "app/microcomputers.h"

#include <algorithm>
#include <vector>

#include "engine/derivative_record.h"

namespace {

std::vector<MicrocomputerRow> Rows() {
  std::vector<MicrocomputerRow> rows;
  for (const DerivativeRecord& record : DerivativeRecords()) {
    rows.push_back({record.code, record.selectionName, record.selectionButton, record.cycleTimeNs});
  }
  std::ranges::sort(rows, {}, &MicrocomputerRow::buttonId);
  return rows;
}

}  // namespace

std::span<const MicrocomputerRow> Microcomputers() {
  static const std::vector<MicrocomputerRow> rows = Rows();
  return rows;
}

// Null for an unknown code; a found row stays valid, as the static list is not changed.
const MicrocomputerRow* FindMicrocomputer(std::uint32_t code) {
  for (const MicrocomputerRow& row : Microcomputers())
    if (row.code == code) return &row;
  return nullptr;
}
