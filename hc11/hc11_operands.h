// Operand steps shared by the 6811 executors. Each charges the executor's own cycles first
// (the indexed routines charge the rest), then fetches the operand or its address through the
// named bus cycles and writes the operand text. A byte that a failed read did not deliver is 0.
#pragma once

#include <cstdint>

#include "engine/alu.h"
#include "engine/bus_cycles.h"
#include "engine/registers.h"
#include "engine/time_base.h"
#include "engine/trace_text.h"
#include "hc11/hc11_indexed.h"

namespace hc11 {

// Immediate operands: "#$%02X" and "#$%04X".
inline std::uint8_t Imm8(std::uint32_t cycles) {
  Hc11AddCycles(cycles);
  std::uint8_t value = 0;
  OperandFetch(value);
  SetOperandImm8(value);
  return value;
}

inline std::uint32_t Imm16(std::uint32_t cycles) {
  Hc11AddCycles(cycles);
  std::uint8_t high = 0;
  std::uint8_t low = 0;
  OperandFetch(high);
  OperandFetch(low);
  const std::uint32_t value = high * 256u + low;
  SetOperandImm16(static_cast<std::int32_t>(value));
  return value;
}

// Effective addresses into EAR.
inline void Dir(std::uint32_t cycles) {
  Hc11AddCycles(cycles);
  FetchDirectAddress();
}

inline void Ext(std::uint32_t cycles) {
  Hc11AddCycles(cycles);
  FetchExtendedAddress();
}

inline void IndX(std::uint32_t ownCycles) {
  if (ownCycles != 0) Hc11AddCycles(ownCycles);
  Hc11AddressIndexedX(GetRegX());
}

inline void IndY(std::uint32_t ownCycles) {
  if (ownCycles != 0) Hc11AddCycles(ownCycles);
  Hc11AddressIndexedY(GetRegY());
}

// Data reads at EAR.
inline std::uint8_t Read8() {
  std::uint8_t value = 0;
  FetchUsingEar(value);
  return value;
}

inline std::uint32_t Read16() {
  std::uint16_t value = 0;
  Fetch16UsingEar(value);
  return value;
}

// Inherent instructions of two or more cycles whose only bus cycle is the dummy PC fetch.
inline void Inherent(std::uint32_t cycles) {
  Hc11AddCycles(cycles);
  DummyPcFetch();
  SetOperandText("");
}

// Loads, stores and transfers: N and Z of the value, V cleared; the value passes through.
inline std::uint32_t Loaded8(std::uint32_t value) {
  FlagsLoad8(value);
  return value;
}

inline std::uint32_t Loaded16(std::uint32_t value) {
  FlagsLoad16(value);
  return value;
}

// Writes the flags of a pure ALU rule and returns its result.
inline std::uint32_t ApplyFlags(alu::Result result) {
  SetRegCCR(result.ccr);
  return result.value;
}

inline bool Flag(std::uint8_t bit) { return (GetRegCCR() & bit) != 0; }

// tap and rti: X can be cleared from data, never set.
inline std::uint8_t CcrFromData(std::uint8_t current, std::uint8_t data) {
  return (current & alu::kX) ? data : static_cast<std::uint8_t>(data & ~alu::kX);
}

}  // namespace hc11
