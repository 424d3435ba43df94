// The microcomputers of the Select Microcomputer dialog, in the order of its buttons: code,
// name, the dialog's button and the E period that the button proposes, as each derivative's
// record gives them.
#pragma once

#include <cstdint>
#include <span>

struct MicrocomputerRow {
  std::uint32_t code;
  const char* name;   // as the dialog and the log name it
  unsigned buttonId;  // radio button of the Select Microcomputer dialog
  std::uint32_t ePeriodNs;
};

std::span<const MicrocomputerRow> Microcomputers();
// The row of a code; null for a code not in the table.
const MicrocomputerRow* FindMicrocomputer(std::uint32_t code);

inline constexpr std::uint32_t kFallbackMicrocomputer = 812;  // MC68HC812A4
