// Operand steps shared by the CPU12 executors. Each charges the instruction's cycles first (the
// indexed forms leave that to their postbyte handler), then fetches the operand or its address
// through the named bus cycles and writes the operand text.
#pragma once

#include <cstdint>

#include "cpu12/cpu12_indexed.h"
#include "engine/alu.h"
#include "engine/bus_cycles.h"
#include "engine/registers.h"
#include "engine/time_base.h"
#include "engine/trace_text.h"

namespace cpu12 {

// Immediate operands: "#$%02X" and "#$%04X".
inline std::uint8_t Imm8(std::uint32_t cycles) {
  Cpu12AddCycles(cycles);
  std::uint8_t value = 0;
  OperandFetch(value);
  SetOperandImm8(value);
  return value;
}

inline std::uint32_t Imm16(std::uint32_t cycles) {
  Cpu12AddCycles(cycles);
  std::uint8_t high = 0;
  std::uint8_t low = 0;
  OperandFetch(high);
  OperandFetch(low);
  const std::uint32_t value = high * 256u + low;
  SetOperandImm16(static_cast<std::int32_t>(value));
  return value;
}

// Direct and extended addresses into EAR.
inline void DirAddress(std::uint32_t cycles) {
  Cpu12AddCycles(cycles);
  FetchDirectAddress();
}

inline void ExtAddress(std::uint32_t cycles) {
  Cpu12AddCycles(cycles);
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

inline std::uint8_t Dir8(std::uint32_t cycles) {
  DirAddress(cycles);
  return Read8();
}
inline std::uint8_t Ext8(std::uint32_t cycles) {
  ExtAddress(cycles);
  return Read8();
}
inline std::uint32_t Dir16(std::uint32_t cycles) {
  DirAddress(cycles);
  return Read16();
}
inline std::uint32_t Ext16(std::uint32_t cycles) {
  ExtAddress(cycles);
  return Read16();
}

// Indexed operands: false when the form is refused, and then nothing is read.
inline bool Idx8(std::uint32_t instructionClass, std::uint8_t& value) {
  if (!Cpu12IndexedAddress(instructionClass)) return false;
  value = Read8();
  return true;
}

inline bool Idx16(std::uint32_t instructionClass, std::uint32_t& value) {
  if (!Cpu12IndexedAddress(instructionClass)) return false;
  value = Read16();
  return true;
}

// Inherent instructions: the cycles and an empty operand.
inline void Inherent(std::uint32_t cycles) {
  Cpu12AddCycles(cycles);
  SetOperandText("");
}

// Writes the flags of a pure ALU rule and returns its result.
inline std::uint32_t ApplyFlags(alu::Result result) {
  SetRegCCR(result.ccr);
  return result.value;
}

// Loads, stores, transfers: N and Z of the value, V cleared; the value passes through.
inline std::uint32_t Loaded8(std::uint32_t value) {
  FlagsLoad8(value);
  return value;
}
inline std::uint32_t Loaded16(std::uint32_t value) {
  FlagsLoad16(value);
  return value;
}

}  // namespace cpu12
