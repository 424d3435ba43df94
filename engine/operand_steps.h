// Operand steps that the 6811 and CPU12 executors share: the same bus cycles and operand text,
// with the family's own cycle charge as the template argument. Each family names them in its
// own operands header, so the executors call them as before and they inline into the step.
#pragma once

#include <cstdint>

#include "engine/alu.h"
#include "engine/bus_cycles.h"
#include "engine/registers.h"
#include "engine/trace_text.h"

namespace operand_steps {

using AddCyclesFn = void (*)(std::uint32_t);

// Immediate operands: "#$%02X" and "#$%04X". A byte that a failed read did not deliver is 0.
template <AddCyclesFn AddCycles>
inline std::uint8_t Imm8(std::uint32_t cycles) {
  AddCycles(cycles);
  std::uint8_t value = 0;
  OperandFetch(value);
  SetOperandImm8(value);
  return value;
}

template <AddCyclesFn AddCycles>
inline std::uint32_t Imm16(std::uint32_t cycles) {
  AddCycles(cycles);
  const std::uint32_t value = OperandFetchWord();
  SetOperandImm16(static_cast<std::int32_t>(value));
  return value;
}

// Direct and extended addresses into EAR.
template <AddCyclesFn AddCycles>
inline void DirAddress(std::uint32_t cycles) {
  AddCycles(cycles);
  FetchDirectAddress();
}

template <AddCyclesFn AddCycles>
inline void ExtAddress(std::uint32_t cycles) {
  AddCycles(cycles);
  FetchExtendedAddress();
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

// Writes the flags of a pure ALU rule and returns its result.
inline std::uint32_t ApplyFlags(alu::Result result) {
  SetRegCCR(result.ccr);
  return result.value;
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

}  // namespace operand_steps
