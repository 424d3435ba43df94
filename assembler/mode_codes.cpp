/*
 * Looks up how many operand bytes an addressing mode takes, in one constant table with a row per
 * mode and a column per CPU family. OperandBytesOfFamily reaches the right column through the
 * family's record and reports the bytes the parser delivers. EncodedOperandBytes starts from that
 * count and corrects it to the bytes written to the object code, which differ for branch forms.
 */
#include "assembler/mode_codes.h"

#include <array>

#include "assembler/asm_families.h"
#include "assembler/murgo_doc.h"

namespace {

// One row per mode 0..kModeHighest: the operand byte counts of the 6805, 6808, 6811 and CPU12.
struct OperandByteRow {
  std::int8_t hc05, hc08, hc11, cpu12;
};

// Built during compilation: rows start as zeros, so a mode that gets no row here counts 0 bytes in
// every family. A mode past kModeHighest would index outside the array, which a constant
// expression rejects, so such a mistake stops the build.
constexpr std::array<OperandByteRow, kModeHighest + 1> kOperandBytes = [] {
  std::array<OperandByteRow, kModeHighest + 1> rows{};
  // Both ends are included, and a later call overwrites the rows of an earlier one.
  auto setRange = [&rows](AddressingMode first, AddressingMode last, OperandByteRow row) {
    for (std::uint32_t mode = first; mode <= last; ++mode) rows[mode] = row;
  };
  auto set = [&setRange](AddressingMode mode, OperandByteRow row) { setRange(mode, mode, row); };
  set(kModeImmediate8, {1, 1, 1, 1});
  set(kModeImmediate16, {0, 2, 2, 2});
  set(kModeRelative8, {1, 1, 1, 1});
  set(kModeDirect, {1, 1, 1, 1});
  set(kModeExtended, {2, 2, 2, 2});
  set(kModeIndexed, {0, 0, 1, 1});
  set(kModeIndexed1, {1, 1, 0, 2});
  set(kModeIndexed2, {2, 2, 0, 3});
  set(kModeRegisterPair, {0, 0, 0, -1});
  set(kModeRegisterPairSignExtend, {0, 0, 0, -1});
  set(kModeIndexedIndirectD, {0, 0, 0, 1});
  set(kModeIndexedIndirect16, {0, 0, 0, 3});
  set(kModeBitDirect, {0, 0, 2, 2});
  set(kModeBitExtended, {0, 0, 0, 3});
  set(kModeBitIndexed, {0, 2, 2, 2});
  set(kModeBitIndexed1, {0, 0, 0, 3});
  set(kModeBitIndexed2, {0, 0, 0, 4});
  set(kModeRelative16, {0, 0, 0, 2});
  set(kModeBitBranchDirect, {0, 4, 4, 4});
  set(kModeBitBranchExtended, {0, 0, 0, 5});
  set(kModeLoopPrimitive, {0, 0, 0, 3});
  set(kModeCallExtended, {0, 0, 0, 3});
  set(kModeCallIndexed, {0, 0, 0, 2});
  set(kModeCallIndexed1, {0, 0, 0, 3});
  set(kModeCallIndexed2, {0, 0, 0, 4});
  set(kModeMovbImmediateToExtended, {0, 0, 0, 4});
  set(kModeMovwImmediateToExtended, {0, 0, 0, 5});
  set(kModeMovbImmediateToIndexed, {0, 0, 0, 3});
  set(kModeMovwImmediateToIndexed, {0, 0, 0, 4});
  set(kModeMoveExtendedToExtended, {0, 0, 0, 5});
  set(kModeMoveExtendedToIndexed, {0, 0, 0, 4});
  set(kModeMoveIndexedToExtended, {0, 0, 0, 4});
  set(kModeMoveIndexedToIndexed, {0, 0, 0, 3});
  set(kModeIndexedY, {0, 0, 1, 0});
  set(kModeBitIndexedY, {0, 0, 2, 0});
  set(kModeStack1, {0, 1, 0, 0});
  set(kModeStack2, {0, 2, 0, 0});
  // This range and the next rely on the codes for bits 0 to 7 being consecutive; a mode inserted
  // between the ends would silently take the same row.
  setRange(kModeDirectBit0, kModeDirectBit7, {1, 1, 0, 0});
  setRange(kModeDirectBit0Branch, kModeDirectBit7Branch, {2, 2, 0, 0});
  set(kModeMoveImmediateToDirect, {0, 2, 0, 0});
  set(kModeMoveDirectToDirect, {0, 2, 0, 0});
  set(kModeMovePostIncrementToDirect, {0, 1, 0, 0});
  set(kModeMoveDirectToPostIncrement, {0, 1, 0, 0});
  set(kModeLoopDirect, {0, 2, 0, 0});
  set(kModeLoopPostIncrement, {0, 1, 0, 0});
  set(kModeLoopIndexed1PostIncrement, {0, 2, 0, 0});
  set(kModeLoopImmediate, {0, 2, 0, 0});
  set(kModeLoopIndexed, {0, 1, 0, 0});
  set(kModeLoopIndexed1, {0, 2, 0, 0});
  set(kModeLoopStack1, {0, 2, 0, 0});
  return rows;
}();

const OperandByteRow* RowOf(std::int32_t mode) {
  // The check must come before the cast below: a refused parser result is negative and would turn
  // into a huge index.
  if (!IsModeIn(mode, static_cast<AddressingMode>(0), kModeHighest)) return nullptr;
  return &kOperandBytes[static_cast<std::size_t>(mode)];
}

// A family's column of the row; 0 for a code outside the table.
template <std::int8_t OperandByteRow::*Column>
std::int32_t ColumnOf(std::int32_t mode) {
  const OperandByteRow* row = RowOf(mode);
  return row ? row->*Column : 0;
}

// Bytes that follow the opcode for the forms whose parser buffer holds a branch target.
std::int32_t FixedOperandSize(std::int32_t mode, std::int32_t tableCount) {
  // The choice goes by mode alone, without the family. For example, kModeBitBranchDirect has a
  // table count of 4 on the 6808 because the target is kept as a two-byte address; written as a
  // one-byte offset, it leaves 3.
  switch (mode) {
    case kModeImmediate8:
    case kModeRelative8:
    case kModeLoopPrimitive:
      return 1;
    case kModeRelative16:
      return 2;
    case kModeBitBranchDirect:
    case kModeBitBranchIndexed:
    case kModeBitBranchIndexedY:
      return 3;
    case kModeBitBranchExtended:
    case kModeBitBranchIndexed1:
      return 4;
    case kModeBitBranchIndexed2:
      return 5;
    default:
      // In the remaining modes the parser's bytes are written as they are, so the two counts
      // agree.
      return tableCount;
  }
}

}  // namespace

std::int32_t Hc05OperandBytes(std::int32_t mode) { return ColumnOf<&OperandByteRow::hc05>(mode); }
std::int32_t Hc08OperandBytes(std::int32_t mode) { return ColumnOf<&OperandByteRow::hc08>(mode); }
std::int32_t Hc11OperandBytes(std::int32_t mode) { return ColumnOf<&OperandByteRow::hc11>(mode); }
std::int32_t Cpu12OperandBytes(std::int32_t mode) { return ColumnOf<&OperandByteRow::cpu12>(mode); }

std::int32_t OperandBytesOfFamily(std::uint32_t family, std::int32_t mode) {
  return AsmFamilyOf(family).operandBytes(mode);
}

std::int32_t EncodedOperandBytes(std::uint32_t family, std::int32_t mode) {
  const std::int32_t count = OperandBytesOfFamily(family, mode);
  // The -1 of a merged byte is caught first, since the default case would pass it on as a size. A
  // CPU12 register pair thus adds 0 bytes, its operand being part of the opcode.
  return count < 0 ? 0 : FixedOperandSize(mode, count);
}

std::int32_t CMurgoDoc::OperandByteCount(std::int32_t mode) const {
  return OperandBytesOfFamily(CpuFamily, mode);
}
