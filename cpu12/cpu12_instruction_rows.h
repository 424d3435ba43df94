// The CPU12 instruction set as one table of rows, one per mnemonic and addressing mode, in the
// order of the instruction glossary of the reference manual (alphabetical; within a mnemonic by
// mode code), which is the ascending sort-key order of the assembler's records.
//
// The same rows feed the dispatch pages (the row's executor, at the slot its opcode bytes give),
// the assembler's instruction records and the listing's cycle columns, so none of them can
// disagree with the others. A row without an executor is a record only: an alternate mnemonic
// (lda, asla, bhs...), a fixed-operand synonym (clc, tsx...), the direct-address record of an
// instruction that has only extended and indexed forms, or an instruction whose executor is
// not installed.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "engine/addressing_mode.h"
#include "engine/table_records.h"

// The CPU12 reference manual's short names of the shared addressing modes.
inline constexpr AddressingMode kCpu12ModeInherent = kModeInherent;
inline constexpr AddressingMode kCpu12ModeImm8 = kModeImmediate8;
inline constexpr AddressingMode kCpu12ModeImm16 = kModeImmediate16;
inline constexpr AddressingMode kCpu12ModeRelative8 = kModeRelative8;
inline constexpr AddressingMode kCpu12ModeDirect = kModeDirect;
inline constexpr AddressingMode kCpu12ModeExtended = kModeExtended;
inline constexpr AddressingMode kCpu12ModeIdx = kModeIndexed;
inline constexpr AddressingMode kCpu12ModeIdx1 = kModeIndexed1;
inline constexpr AddressingMode kCpu12ModeIdx2 = kModeIndexed2;
inline constexpr AddressingMode kCpu12ModeRegisterPair = kModeRegisterPair;
inline constexpr AddressingMode kCpu12ModeSignExtendPair = kModeRegisterPairSignExtend;
inline constexpr AddressingMode kCpu12ModeIndirectD = kModeIndexedIndirectD;
inline constexpr AddressingMode kCpu12ModeIndirectIdx2 = kModeIndexedIndirect16;
inline constexpr AddressingMode kCpu12ModeBitDirect = kModeBitDirect;
inline constexpr AddressingMode kCpu12ModeBitExtended = kModeBitExtended;
inline constexpr AddressingMode kCpu12ModeBitIdx = kModeBitIndexed;
inline constexpr AddressingMode kCpu12ModeBitIdx1 = kModeBitIndexed1;
inline constexpr AddressingMode kCpu12ModeBitIdx2 = kModeBitIndexed2;
inline constexpr AddressingMode kCpu12ModeRelative16 = kModeRelative16;
inline constexpr AddressingMode kCpu12ModeBranchBitDirect = kModeBitBranchDirect;
inline constexpr AddressingMode kCpu12ModeBranchBitExtended = kModeBitBranchExtended;
inline constexpr AddressingMode kCpu12ModeBranchBitIdx = kModeBitBranchIndexed;
inline constexpr AddressingMode kCpu12ModeBranchBitIdx1 = kModeBitBranchIndexed1;
inline constexpr AddressingMode kCpu12ModeBranchBitIdx2 = kModeBitBranchIndexed2;
inline constexpr AddressingMode kCpu12ModeLoopPrimitive = kModeLoopPrimitive;
inline constexpr AddressingMode kCpu12ModeCallExtended = kModeCallExtended;
inline constexpr AddressingMode kCpu12ModeCallIdx = kModeCallIndexed;
inline constexpr AddressingMode kCpu12ModeCallIdx1 = kModeCallIndexed1;
inline constexpr AddressingMode kCpu12ModeCallIdx2 = kModeCallIndexed2;
inline constexpr AddressingMode kCpu12ModeMovbImmToExt = kModeMovbImmediateToExtended;
inline constexpr AddressingMode kCpu12ModeMovwImmToExt = kModeMovwImmediateToExtended;
inline constexpr AddressingMode kCpu12ModeMovbImmToIdx = kModeMovbImmediateToIndexed;
inline constexpr AddressingMode kCpu12ModeMovwImmToIdx = kModeMovwImmediateToIndexed;
inline constexpr AddressingMode kCpu12ModeMoveExtToExt = kModeMoveExtendedToExtended;
inline constexpr AddressingMode kCpu12ModeMoveExtToIdx = kModeMoveExtendedToIndexed;
inline constexpr AddressingMode kCpu12ModeMoveIdxToExt = kModeMoveIndexedToExtended;
inline constexpr AddressingMode kCpu12ModeMoveIdxToIdx = kModeMoveIndexedToIndexed;

struct Cpu12InstructionRow {
  const char* mnemonic;                // lower case, at most 6 characters
  AddressingMode mode;
  std::uint32_t opcodeLength;          // bytes before the operand bytes in the object code
  std::array<std::uint8_t, 2> opcode;  // prebyte $18 first on page 2
  std::uint8_t cycles;
  const char* cyclePattern;  // the manual's access detail, at most 10 letters
  OpcodeHandler executor;    // nullptr: a record only
};

// All rows but the placeholder "aaaaaa" that the builder puts first.
std::span<const Cpu12InstructionRow> Cpu12InstructionRows();
// The placeholder record: never found by the lookups, it keeps slot 0 from a real record.
const Cpu12InstructionRow& Cpu12PlaceholderRow();

// The dispatch slot of a row: page 1 or 2 and the opcode byte there. Page-2 rows hold $18 and
// the second byte; movb and movw hold only $18 and take the second byte from their mode; trap
// has no slot of its own (it fills the page-2 trap range).
struct Cpu12DispatchSlot {
  std::uint32_t page;
  std::uint8_t opcode;
};
std::optional<Cpu12DispatchSlot> Cpu12RowDispatchSlot(const Cpu12InstructionRow& row);

// The second opcode byte of movb and movw in a move mode (31 to 38); nullopt for anything else.
std::optional<std::uint8_t> Cpu12MoveSecondOpcodeByte(const char* mnemonic, AddressingMode mode);

// The executor of the page-2 opcodes outside the instruction set ($30-$39, $40-$FF) when the
// illegal-opcode trap is taken in place of the unimplemented-opcode report; nullptr while the
// trap executor is not installed.
OpcodeHandler Cpu12IllegalOpcodeExecutor();
