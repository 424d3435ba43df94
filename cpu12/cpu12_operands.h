// Operand steps shared by the CPU12 executors. Each charges the instruction's cycles first (the
// indexed forms leave that to their postbyte handler), then fetches the operand or its address
// through the named bus cycles and writes the operand text.
#pragma once

#include <cstdint>

#include "cpu12/cpu12_indexed.h"
#include "engine/operand_steps.h"
#include "engine/time_base.h"
#include "engine/trace_text.h"

namespace cpu12 {

// The shared steps with the CPU12's cycle charge.
inline constexpr auto& Imm8 = operand_steps::Imm8<Cpu12AddCycles>;
inline constexpr auto& Imm16 = operand_steps::Imm16<Cpu12AddCycles>;
inline constexpr auto& DirAddress = operand_steps::DirAddress<Cpu12AddCycles>;
inline constexpr auto& ExtAddress = operand_steps::ExtAddress<Cpu12AddCycles>;
using operand_steps::ApplyFlags;
using operand_steps::Loaded16;
using operand_steps::Loaded8;
using operand_steps::Read16;
using operand_steps::Read8;

// Direct and extended reads.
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

// Data at an address the executor works out itself: EAR = the address, then the named cycles.
inline std::uint8_t ReadByteAt(std::uint32_t address) {
  SetRegEAR(address & 0xFFFFu);
  return Read8();
}
inline std::uint32_t ReadWordAt(std::uint32_t address) {
  SetRegEAR(address & 0xFFFFu);
  return Read16();
}
inline void WriteByteAt(std::uint32_t address, std::uint8_t value) {
  SetRegEAR(address & 0xFFFFu);
  StoreUsingEar(value);
}
inline void WriteWordAt(std::uint32_t address, std::uint32_t value) {
  SetRegEAR(address & 0xFFFFu);
  Store16UsingEar(static_cast<std::uint16_t>(value));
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

}  // namespace cpu12
