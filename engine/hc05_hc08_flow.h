// The bit, branch and jump instructions of the 6805 and 6808 and their RSP, written once for both
// cores. The
// cores differ in the cycles they charge (each instruction's row gives them: the dispatch slot
// carries them), in the address of their null cycle and in two places where one core makes a
// bus cycle more; a core type names these:
//   static void AddCycles(std::uint32_t n);
//   static void NullCycle();
//   static constexpr bool kNullCycleInBitChange;  // BSET, BCLR: between the read and the write
//   static constexpr bool kJsrFetchesPcAlways;    // JSR: the dummy PC fetch in every mode, and
//                                                 // in the indexed modes a null cycle after it
//   static constexpr int kBsrNullCycles;          // BSR: null cycles after the offset fetch
#pragma once

#include <cstdint>

#include "engine/alu_hc05_hc08.h"
#include "engine/bus_cycles.h"
#include "engine/registers.h"
#include "engine/tables.h"
#include "engine/time_base.h"
#include "engine/trace_text.h"

namespace hc05_hc08 {

struct Hc05Core {
  static void AddCycles(std::uint32_t n) { Hc05AddCycles(n); }
  static void NullCycle() { Hc05NullCycle(); }
  static constexpr bool kNullCycleInBitChange = true;
  static constexpr bool kJsrFetchesPcAlways = true;
  static constexpr int kBsrNullCycles = 2;
};

struct Hc08Core {
  static void AddCycles(std::uint32_t n) { Hc08AddCycles(n); }
  static void NullCycle() { ::NullCycle(); }
  static constexpr bool kNullCycleInBitChange = false;
  static constexpr bool kJsrFetchesPcAlways = false;
  static constexpr int kBsrNullCycles = 0;
};

// The cycles of the executing page-1 instruction's row.
inline std::uint32_t RowCycles() {
  return GetOpcodeEntryPage1(static_cast<std::uint8_t>(GetRegIR())).cycles;
}

// The target of a relative offset: from the address after the offset.
inline std::uint32_t RelativeTarget(std::uint8_t offset) {
  const std::uint32_t pc = GetRegPC();
  return (offset >= 0x80 ? pc + offset - 256u : pc + offset) & 0xFFFFu;
}

// The offset fetch and the null cycle; the target relative to the address after the offset.
template <class Core>
std::uint32_t BranchTarget() {
  std::uint8_t offset = 0;
  OperandFetch(offset);
  Core::NullCycle();
  return RelativeTarget(offset);
}

// BRA and the conditional branches: operand "$%04X" of the target; PC = target when taken.
template <class Core>
void Branch(bool taken) {
  const std::uint32_t target = BranchTarget<Core>();
  SetOperandAddr16(static_cast<std::int32_t>(target));
  Core::AddCycles(RowCycles());
  if (taken) SetRegPC(target);
}

// BSET n and BCLR n on a direct address: the read only serves the write back, so its warning
// is dropped.
template <class Core>
void ChangeBit(std::uint32_t n, bool set) {
  Core::AddCycles(RowCycles());
  SetOperandDecimal(static_cast<std::int32_t>(n));
  Hc08AddressBitDirect();
  std::uint8_t m = 0;
  FetchUsingEarQuiet(m);
  if constexpr (Core::kNullCycleInBitChange) Core::NullCycle();
  const auto bit = static_cast<std::uint8_t>(1u << n);
  StoreUsingEar(static_cast<std::uint8_t>(set ? (m | bit) : (m & ~bit)));
}

// BRSET n and BRCLR n: bit n of the direct address into C, then the branch, its target
// appended ",$%04X" to the operand.
template <class Core>
void BranchIfBit(std::uint32_t n, bool whenSet) {
  Core::AddCycles(RowCycles());
  SetOperandDecimal(static_cast<std::int32_t>(n));
  Hc08AddressBitDirect();
  std::uint8_t m = 0;
  FetchUsingEar(m);
  const bool set = ((m >> n) & 1u) != 0;
  const std::uint8_t ccr = GetRegCCR();
  SetRegCCR(static_cast<std::uint8_t>(set ? (ccr | alu08::kC) : (ccr & ~alu08::kC)));
  const std::uint32_t target = BranchTarget<Core>();
  AppendBranchTarget(static_cast<std::int32_t>(target));
  if (set == whenSet) SetRegPC(target);
}

// BSR: operand "$%04X" of the target; the address after the offset pushed, PC = target. The
// executor names its cycles, so that the step reads no table for them.
template <class Core>
[[gnu::always_inline]] inline void BranchToSubroutine(std::uint32_t cycles) {
  std::uint8_t offset = 0;
  OperandFetch(offset);
  for (int i = 0; i < Core::kBsrNullCycles; ++i) Core::NullCycle();
  const std::uint32_t back = GetRegPC();
  const std::uint32_t target = RelativeTarget(offset);
  SetOperandAddr16(static_cast<std::int32_t>(target));
  Core::AddCycles(cycles);
  SetRegPC(target);
  Hc05PushWord(static_cast<std::uint16_t>(back));
}

// RSP: SP's low byte to $FF; a stack bottom that follows the program moves with it, as at every
// other SP load.
template <class Core>
[[gnu::always_inline]] inline void ResetStackPointer(std::uint32_t cycles) {
  Core::AddCycles(cycles);
  SetRegSP((GetRegSP() & 0xFF00u) | 0xFFu);
  if (GetStackBottomAutomatic()) SetStackBottom(GetRegSP());
  SetOperandText("");
}

enum class JumpMode { kDir, kExt, kIx, kIx1, kIx2 };

// The target into EAR; the indexed forms make no null cycle of their own.
inline void JumpAddress(JumpMode mode) {
  switch (mode) {
    case JumpMode::kDir: FetchDirectAddress(); break;
    case JumpMode::kExt: FetchExtendedAddress(); break;
    case JumpMode::kIx: Hc05AddressIndexedNoNull(GetRegHX()); break;
    case JumpMode::kIx1: Hc08AddressIndexed8(GetRegHX()); break;
    case JumpMode::kIx2: Hc08AddressIndexed16(GetRegHX()); break;
  }
}

constexpr bool Indexed(JumpMode mode) { return mode != JumpMode::kDir && mode != JumpMode::kExt; }

template <class Core>
void Jump(JumpMode mode) {
  Core::AddCycles(RowCycles());
  JumpAddress(mode);
  if (Indexed(mode)) DummyPcFetch();
  SetRegPC(GetRegEAR());
}

template <class Core>
void JumpToSubroutine(JumpMode mode) {
  Core::AddCycles(RowCycles());
  JumpAddress(mode);
  if (Core::kJsrFetchesPcAlways || Indexed(mode)) DummyPcFetch();
  if (Core::kJsrFetchesPcAlways && Indexed(mode)) Core::NullCycle();
  Hc05PushWord(static_cast<std::uint16_t>(GetRegPC()));
  SetRegPC(GetRegEAR());
}

}  // namespace hc05_hc08
