// Addressing modes: one numbering shared by the instruction rows of the four CPU families, the
// assembler's instruction records and its operand parsers. The number is part of each record's
// sort key (records of a mnemonic sort by it) and the operand byte counts are a table indexed by
// it, so the values never change. A family uses only some of the modes; where a mode reads
// differently per family, its comment says how.
//
// An unscoped enumeration on purpose: the records keep the mode as a plain number (sort keys,
// the listing, the table builders' messages), and an operand parser's result is a signed number
// that is minus the mode for a form recognised with a bad value or register.
#pragma once

#include <cstdint>

enum AddressingMode : std::uint32_t {
  kModeInherent = 2,
  kModeImmediate8 = 3,
  kModeImmediate16 = 4,  // the passes derive it from the mnemonic's records
  kModeRelative8 = 5,    // derived
  kModeDirect = 6,
  kModeExtended = 7,
  // 6805/6808: ,X; 6811: n,X; CPU12: 5-bit offset, accumulator offset, auto increment/decrement.
  kModeIndexed = 8,
  kModeIndexed1 = 9,                 // 6805/6808: 8-bit offset,X; CPU12: 9-bit offset
  kModeIndexed2 = 10,                // 16-bit offset
  kModeRegisterPair = 11,            // tfr, exg
  kModeRegisterPairSignExtend = 12,  // sex
  kModeIndexedIndirectD = 13,        // [D,r]
  kModeIndexedIndirect16 = 14,       // [n,r]
  // Bit manipulation with a mask (6811, CPU12): address, #mask.
  kModeBitDirect = 15,
  kModeBitExtended = 16,
  kModeBitIndexed = 17,  // 6811: n,X
  kModeBitIndexed1 = 18,
  kModeBitIndexed2 = 19,
  kModeRelative16 = 20,  // derived
  // Branch on a masked bit (6811, CPU12): address, #mask, target.
  kModeBitBranchDirect = 21,
  kModeBitBranchExtended = 22,
  kModeBitBranchIndexed = 23,  // 6811: n,X
  kModeBitBranchIndexed1 = 24,
  kModeBitBranchIndexed2 = 25,
  kModeLoopPrimitive = 26,  // CPU12 dbeq...tbne: register, target
  // CPU12 call: address, page.
  kModeCallExtended = 27,
  kModeCallIndexed = 28,
  kModeCallIndexed1 = 29,
  kModeCallIndexed2 = 30,
  // CPU12 movb and movw: source, destination.
  kModeMovbImmediateToExtended = 31,
  kModeMovwImmediateToExtended = 32,
  kModeMovbImmediateToIndexed = 33,
  kModeMovwImmediateToIndexed = 34,
  kModeMoveExtendedToExtended = 35,
  kModeMoveExtendedToIndexed = 36,
  kModeMoveIndexedToExtended = 37,
  kModeMoveIndexedToIndexed = 38,
  // 6811 Y-indexed forms.
  kModeIndexedY = 39,
  kModeBitIndexedY = 40,
  kModeBitBranchIndexedY = 41,
  // 6808 stack-pointer offsets.
  kModeStack1 = 42,  // 8-bit offset,SP
  kModeStack2 = 43,  // 16-bit offset,SP
  // 6805/6808 bset and bclr: bit number n, direct address (kModeDirectBit0 + n).
  kModeDirectBit0 = 44,
  kModeDirectBit7 = 51,
  // 6805/6808 brset and brclr: bit number n, direct address, target (kModeDirectBit0Branch + n).
  kModeDirectBit0Branch = 52,
  kModeDirectBit7Branch = 59,
  // 6808 mov: source, destination.
  kModeMoveImmediateToDirect = 60,
  kModeMoveDirectToDirect = 61,
  kModeMovePostIncrementToDirect = 62,  // x+, direct
  kModeMoveDirectToPostIncrement = 63,  // direct, x+
  // 6808 cbeq, cbeqa, cbeqx and dbnz: operand, target.
  kModeLoopDirect = 64,
  kModeLoopPostIncrement = 65,          // x+
  kModeLoopIndexed1PostIncrement = 66,  // n,x+
  kModeLoopImmediate = 67,              // #n (cbeqa, cbeqx)
  kModeLoopIndexed = 68,                // x (dbnz)
  kModeLoopIndexed1 = 69,               // n,x (dbnz)
  kModeLoopStack1 = 70,                 // n,sp
  kModeHighest = 70,
};

// The bset/bclr and brset/brclr modes of bit number bit (0 to 7).
constexpr AddressingMode DirectBitMode(std::uint32_t bit) {
  return static_cast<AddressingMode>(kModeDirectBit0 + bit);
}
constexpr AddressingMode DirectBitBranchMode(std::uint32_t bit) {
  return static_cast<AddressingMode>(kModeDirectBit0Branch + bit);
}

// Whether a mode (or a parser's signed result) lies in first..last.
constexpr bool IsModeIn(std::int64_t mode, AddressingMode first, AddressingMode last) {
  return mode >= first && mode <= last;
}
