// The general CPU12 operand parser: decides the addressing mode of an operand, encodes the
// indexed postbyte and leaves the bytes that follow the opcode, high byte first. Branch targets
// stay absolute addresses; pass 2 turns them into offsets.
#include <span>

#include "assembler/asm_errors.h"
#include "assembler/cpu12_indexed_fields.h"
#include "assembler/cpu12_operand_rules.h"
#include "assembler/expression.h"
#include "assembler/murgo_doc.h"
#include "assembler/operand_frame.h"

namespace {

bool IsDirectValue(std::uint32_t value) { return (value & 0xFF00) == 0; }

// Returns the index just past the address, where the caller puts its tail. A direct address keeps
// only the low byte, so 0x1234 forced direct is stored as 34.
std::size_t PutAddress(OperandBytes& bytes, std::size_t at, bool direct, std::uint32_t value) {
  if (direct) {
    bytes[at] = Cpu12LowByte(value);
    return at + 1;
  }
  bytes[at] = Cpu12HighByte(value);
  bytes[at + 1] = Cpu12LowByte(value);
  return at + 2;
}

// The #mask field of the bit forms, classed good or bad.
bool EvaluateMask(const std::string& maskText, OperandFieldSpan& maskSpan, std::uint32_t& mask) {
  // The copy is edited, not the caller's field. The result of the strip is ignored because each
  // caller has already seen the # there.
  std::string maskField = maskText;
  Cpu12StripPrefix(maskField, '#', maskSpan);
  const bool good = Cpu12EvaluateValue(maskField, mask);
  maskSpan.fieldClass = good ? kFieldValue : kFieldBadValue;
  return good;
}

// The #mask field of an indexed bit form; when it is bad the indexed pair is marked bad too.
bool EvaluateIndexedMask(const Cpu12IndexedFields& fields, const std::string& maskText,
                         OperandFieldSpan& maskSpan, std::uint32_t& mask) {
  if (EvaluateMask(maskText, maskSpan, mask)) return true;
  fields.offsetSpan.fieldClass = kFieldBadValue;
  fields.registerSpan.fieldClass = kFieldBadRegister;
  return false;
}

// addr of addr,#mask[,label], then the tail: direct when forced with < or when it fits a byte
// unless forced extended with >.
std::int32_t BitAddress(const std::string& addressText, OperandFieldSpan& span,
                        AddressingMode directMode, AddressingMode extendedMode,
                        std::span<const std::uint8_t> tail, OperandBytes& bytes) {
  std::string field = addressText;
  const bool forcedDirect = Cpu12StripPrefix(field, '<', span);
  const bool forcedExtended = !forcedDirect && Cpu12StripPrefix(field, '>', span);
  std::uint32_t value = 0;
  if (!Cpu12EvaluateValue(field, value)) {
    span.fieldClass = kFieldBadValue;
    return Refused(forcedDirect ? directMode : extendedMode);
  }
  span.fieldClass = kFieldValue;
  // So 0x40 is direct, >0x40 is extended, and 0x100 is extended unless < forces it.
  const bool direct = forcedDirect || (!forcedExtended && IsDirectValue(value));
  const std::size_t next = PutAddress(bytes, 0, direct, value);
  for (std::size_t k = 0; k < tail.size(); ++k) bytes[next + k] = tail[k];
  return direct ? directMode : extendedMode;
}

}  // namespace

// The number of leading non-empty fields picks the group of forms, and within a group the order of
// the tests settles operands that could be read more than one way. A refusal is still built from
// the closest mode known, so that the size is not lost.
std::int32_t CMurgoDoc::ParseOperand6812(OperandBytes& bytes, const std::string& operand,
                                         OperandFieldSpans& spans) {
  OperandFields f;
  if (const auto early = BeginOperandParse(operand, spans, f)) return *early;
  const std::string lower1 = Cpu12LowerField(f[0]);
  const std::string lower2 = Cpu12LowerField(f[1]);
  // These are views, so lower1 and lower2 must stay alive and unchanged while r1, r2 and
  // indexedFields are in use.
  const std::string_view r1 = lower1;
  const std::string_view r2 = lower2;
  OperandFieldSpan& s1 = spans[0];
  OperandFieldSpan& s2 = spans[1];
  OperandFieldSpan& s3 = spans[2];
  OperandFieldSpan& s4 = spans[3];
  std::uint32_t value = 0;
  const Cpu12IndexedFields indexedFields{f[0], r1, r2, s1, s2, bytes, LocationCounter};

  // --- One field: immediate, direct or extended.
  if (f[1].empty()) return ParseOneFieldOperand(f[0], s1, bytes);

  // --- Two fields.
  if (f[2].empty()) {
    const std::int32_t accumulator = Cpu12AccumulatorOffset(r1);
    const std::int32_t loopRegister = Cpu12LoopRegisterCode(r1);
    // Comes before the loop test because a, b and d also name loop registers: a,x has to be
    // indexed, while a,label falls through to the loop primitive. b,y gives 0xEC + 1 = 0xED.
    if (accumulator >= 0) {
      if (const Cpu12IndexRegister* reg = FindCpu12IndexRegister(r2)) {
        bytes[0] = static_cast<std::uint8_t>(reg->accumulatorA + accumulator);
        s1.fieldClass = s2.fieldClass = kFieldRegister;
        return kModeIndexed;
      }
    }
    if (const auto indirect = Cpu12IndirectIndexed(indexedFields)) return *indirect;
    if (loopRegister >= 0) {
      // Loop primitive: register, target.
      s1.fieldClass = kFieldRegister;
      if (!Cpu12EvaluateValue(f[1], value)) {
        s2.fieldClass = kFieldBadValue;
        return Refused(kModeLoopPrimitive);
      }
      // The target goes in as a full address, so d,0x1234 gives 04 12 34.
      bytes[0] = static_cast<std::uint8_t>(loopRegister);
      bytes[1] = Cpu12HighByte(value);
      bytes[2] = Cpu12LowByte(value);
      s2.fieldClass = kFieldValue;
      return kModeLoopPrimitive;
    }
    if (f[1].front() == '#') {
      // Bit manipulation addr,#mask.
      std::uint32_t mask = 0;
      // A bad mask ends the parse before the address is looked at, so the refusal cannot tell
      // direct from extended and names the extended mode.
      if (!EvaluateMask(f[1], s2, mask)) {
        s1.fieldClass = kFieldBadValue;
        return Refused(kModeBitExtended);
      }
      const std::uint8_t tail[] = {Cpu12LowByte(mask)};
      return BitAddress(f[0], s1, kModeBitDirect, kModeBitExtended, tail, bytes);
    }
    // General n,r.
    return Cpu12OffsetIndexed(indexedFields, kModeIndexed, 2, {});
  }

  // --- Three fields.
  if (f[3].empty()) {
    if (f[2].front() == '#') {
      // Indexed bit manipulation: indexed,#mask.
      std::uint32_t mask = 0;
      if (!EvaluateIndexedMask(indexedFields, f[2], s3, mask)) return Refused(kModeBitIndexed);
      const std::uint8_t tail[] = {Cpu12LowByte(mask)};
      if (const auto form = Cpu12AccumulatorIndexed(indexedFields, kModeBitIndexed, tail)) {
        return *form;
      }
      // The 3 counts the opcode, the postbyte and the mask byte, the instruction's length in its
      // 5-bit form.
      return Cpu12OffsetIndexed(indexedFields, kModeBitIndexed, 3, tail);
    }
    // A lone # is turned away here too. The operand fits no bit branch form, so no mode of that
    // group is returned and all three spans are marked.
    if (f[1].size() <= 1 || f[1].front() != '#') {
      s1.fieldClass = s2.fieldClass = s3.fieldClass = kFieldBadValue;
      return kModeNoForm;
    }
    // Bit test and branch addr,#mask,label.
    std::uint32_t mask = 0;
    if (!EvaluateMask(f[1], s2, mask)) {
      s1.fieldClass = s3.fieldClass = kFieldBadValue;
      return Refused(kModeBitBranchExtended);
    }
    std::uint32_t target = 0;
    // A bad label does not stop the parse: the address is still needed to choose between the
    // direct and extended sizes, and AcceptedIf gets the verdict at the end. 0x40,#0x0F,0x1234
    // leaves 40 0F 12 34.
    const bool targetOk = Cpu12EvaluateValue(f[2], target);
    s3.fieldClass = targetOk ? kFieldValue : kFieldBadValue;
    const std::uint8_t tail[] = {Cpu12LowByte(mask), Cpu12HighByte(target), Cpu12LowByte(target)};
    const std::int32_t mode =
        BitAddress(f[0], s1, kModeBitBranchDirect, kModeBitBranchExtended, tail, bytes);
    // A negative value means the address was already refused, so it must not be cast to an
    // AddressingMode.
    if (mode < 0) return mode;
    return AcceptedIf(targetOk, static_cast<AddressingMode>(mode));
  }

  // --- Four fields: indexed,#mask,label.
  std::uint32_t target = 0;
  const bool targetOk = Cpu12EvaluateValue(f[3], target);
  // front() needs a non-empty string, so the third field is tested for emptiness first.
  if (!targetOk || f[2].empty() || f[2].front() != '#') {
    // Only the size is known.
    s3.fieldClass = s4.fieldClass = kFieldBadValue;
    if (!Cpu12EvaluateValue(f[0], value)) {
      s1.fieldClass = kFieldBadValue;
      s2.fieldClass = kFieldBadRegister;
      return Refused(kModeBitBranchIndexed);
    }
    s1.fieldClass = kFieldValue;
    // Only the mode of this result is used and its bytes are dropped. For 300,x the offset needs
    // 16 bits, so the refusal names the bit branch counterpart of kModeIndexed2.
    Cpu12IndexedBytes indexed;
    if (const Cpu12IndexRegister* reg = FindCpu12IndexRegister(r2)) {
      indexed = Cpu12ConstantOffset(*reg, value);
    } else if (r2 == "pcr") {
      // The 4 is the opcode, postbyte, mask and a one-byte branch offset, although an accepted
      // operand holds the label as two bytes until pass 2.
      indexed = Cpu12PcrOffset(value, LocationCounter, 4);
    } else {
      s1.fieldClass = kFieldBadValue;
      s2.fieldClass = kFieldBadRegister;
      return Refused(kModeBitBranchIndexed);
    }
    s2.fieldClass = kFieldRegister;
    return Refused(SameOffsetSize(kModeBitBranchIndexed, indexed.mode));
  }
  s4.fieldClass = kFieldValue;
  std::uint32_t mask = 0;
  // A bad mask is refused before the indexed pair is parsed, so the mode stays at the 5-bit one
  // whatever the offset.
  if (!EvaluateIndexedMask(indexedFields, f[2], s3, mask)) return Refused(kModeBitBranchIndexed);
  const std::uint8_t tail[] = {Cpu12LowByte(mask), Cpu12HighByte(target), Cpu12LowByte(target)};
  if (const auto form = Cpu12AccumulatorIndexed(indexedFields, kModeBitBranchIndexed, tail)) {
    return *form;
  }
  return Cpu12OffsetIndexed(indexedFields, kModeBitBranchIndexed, 4, tail);
}
