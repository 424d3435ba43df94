// Operand steps shared by the 6811 executors. Each charges the executor's own cycles first
// (the indexed routines charge the rest), then fetches the operand or its address through the
// named bus cycles and writes the operand text. A byte that a failed read did not deliver is 0.
#pragma once

#include <cstdint>

#include "engine/alu.h"
#include "engine/bus_cycles.h"
#include "engine/operand_steps.h"
#include "engine/registers.h"
#include "engine/time_base.h"
#include "engine/trace_text.h"
#include "hc11/hc11_indexed.h"

namespace hc11 {

// The shared steps with the 6811's cycle charge; Dir and Ext leave the address in EAR.
inline constexpr auto& Imm8 = operand_steps::Imm8<Hc11AddCycles>;
inline constexpr auto& Imm16 = operand_steps::Imm16<Hc11AddCycles>;
inline constexpr auto& Dir = operand_steps::DirAddress<Hc11AddCycles>;
inline constexpr auto& Ext = operand_steps::ExtAddress<Hc11AddCycles>;
using operand_steps::ApplyFlags;
using operand_steps::Loaded16;
using operand_steps::Loaded8;
using operand_steps::Read16;
using operand_steps::Read8;

inline void IndX(std::uint32_t ownCycles) {
  if (ownCycles != 0) Hc11AddCycles(ownCycles);
  Hc11AddressIndexedX(GetRegX());
}

inline void IndY(std::uint32_t ownCycles) {
  if (ownCycles != 0) Hc11AddCycles(ownCycles);
  Hc11AddressIndexedY(GetRegY());
}

// Inherent instructions of two or more cycles whose only bus cycle is the dummy PC fetch.
inline void Inherent(std::uint32_t cycles) {
  Hc11AddCycles(cycles);
  DummyPcFetch();
  SetOperandText("");
}

inline bool Flag(std::uint8_t bit) { return (GetRegCCR() & bit) != 0; }

// tap and rti: X can be cleared from data, never set.
inline std::uint8_t CcrFromData(std::uint8_t current, std::uint8_t data) {
  return (current & alu::kX) ? data : static_cast<std::uint8_t>(data & ~alu::kX);
}

}  // namespace hc11
