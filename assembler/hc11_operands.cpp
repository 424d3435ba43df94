// The 6811 operand parser: immediate, direct, extended, X or Y indexed with an unsigned byte
// offset, and the bit forms of bset, bclr, brset and brclr. Branch targets stay absolute
// addresses; pass 2 turns them into offsets. A mask is evaluated before the address or offset,
// and a target before the address, so the error text that survives is the last field's.
#include "assembler/murgo_doc.h"
#include "assembler/operand_frame.h"

namespace {

// Sorts a 6811 operand by its number of filled fields and uses '#' to tell apart forms of equal
// length. Each branch classes its fields in the caller's spans and returns a mode, or Refused of
// the nearest one. IndexedBitForm finishes the indexed bit forms of three and four fields; with
// four, the caller adds the target bytes after it succeeds.
enum class IndexRegister { kNone, kX, kY };

IndexRegister IndexRegisterOf(const std::string& field) {
  const std::string lower = LowerOperandField(field);
  if (lower == "x") return IndexRegister::kX;
  if (lower == "y") return IndexRegister::kY;
  return IndexRegister::kNone;
}

// The register field's class and the result for X (xMode) or Y (yMode); anything else is a bad
// register with the X result.
AddressingMode MarkRegister(IndexRegister reg, OperandFieldSpan& span, AddressingMode xMode,
                            AddressingMode yMode) {
  // kNone has no mode of its own, so callers test the register themselves before accepting the
  // mode returned here.
  span.fieldClass = reg == IndexRegister::kNone ? kFieldBadRegister : kFieldRegister;
  return reg == IndexRegister::kY ? yMode : xMode;
}

// The value is unsigned, so one upper bound is enough: 255 passes and 256 does not.
bool IsByte(std::uint32_t value) { return value <= 255; }

// n,x,#mask (kModeBitIndexed/kModeBitIndexedY) and n,x,#mask,target (kModeBitBranchIndexed/
// kModeBitBranchIndexedY) after the mask (and target) evaluated: the offset n decides.
std::int32_t IndexedBitForm(const std::string& offsetField, IndexRegister reg, OperandFieldSpans& s,
                            std::uint8_t mask, AddressingMode xMode, AddressingMode yMode,
                            OperandBytes& bytes) {
  std::uint32_t n = 0;
  const bool ok = EvaluateOperandValue(offsetField, n);
  const AddressingMode mode = MarkRegister(reg, s[1], xMode, yMode);
  // A bad register marks the offset bad too, even if it evaluated.
  if (!ok || reg == IndexRegister::kNone) {
    s[0].fieldClass = kFieldBadValue;
    return Refused(mode);
  }
  // Written before the range check: an offset of 300 leaves $2C here and is still refused.
  bytes[0] = OperandLowByte(n);
  bytes[1] = mask;
  s[0].fieldClass = IsByte(n) ? kFieldValue : kFieldBadValue;
  return AcceptedIf(IsByte(n), mode);
}

}  // namespace

std::int32_t CMurgoDoc::ParseOperand6811(OperandBytes& bytes, const std::string& operand,
                                         OperandFieldSpans& s) {
  OperandFields f;
  if (const auto early = BeginOperandParse(operand, s, f)) return *early;

  // One field.
  if (f[1].empty()) return ParseOneFieldOperand(f[0], s[0], bytes);

  // Two fields: addr,#mask or offset,x / offset,y.
  if (f[2].empty()) {
    std::string second = f[1];
    if (StripOperandPrefix(second, '#', s[1])) {
      std::uint32_t mask = 0;
      // The address is not evaluated after a bad mask, so both fields are marked bad together.
      if (!EvaluateOperandValue(second, mask)) {
        s[0].fieldClass = s[1].fieldClass = kFieldBadValue;
        return Refused(kModeBitDirect);
      }
      std::string first = f[0];
      const bool forced = StripOperandPrefix(first, '<', s[0]);
      std::uint32_t address = 0;
      const bool ok = EvaluateOperandValue(first, address);
      bytes[0] = OperandLowByte(address);
      bytes[1] = OperandLowByte(mask);
      s[1].fieldClass = kFieldValue;
      // Either '<' or a direct address will do: $20,#$03 gives $20, $03.
      if (ok && (forced || IsDirectAddress(address))) {
        s[0].fieldClass = kFieldValue;
        return kModeBitDirect;
      }
      s[0].fieldClass = kFieldBadValue;
      return Refused(kModeBitDirect);
    }
    const IndexRegister reg = IndexRegisterOf(f[1]);
    std::uint32_t offset = 0;
    const bool ok = EvaluateOperandValue(f[0], offset);
    const AddressingMode mode = MarkRegister(reg, s[1], kModeIndexed, kModeIndexedY);
    if (!ok || reg == IndexRegister::kNone) {
      // Here the offset keeps its own class when just the register is wrong.
      s[0].fieldClass = ok ? kFieldValue : kFieldBadValue;
      return Refused(mode);
    }
    // Zero has no shorter form: 0,x still stores an offset byte.
    bytes[0] = OperandLowByte(offset);
    s[0].fieldClass = IsByte(offset) ? kFieldValue : kFieldBadValue;
    return AcceptedIf(IsByte(offset), mode);
  }

  // Three fields: n,x,#mask / n,y,#mask, or addr,#mask,target.
  if (f[3].empty()) {
    std::string third = f[2];
    // A mask in the third place means an indexed form; in the second place, tested below, it means
    // a direct address with a branch target.
    if (StripOperandPrefix(third, '#', s[2])) {
      std::uint32_t mask = 0;
      const IndexRegister reg = IndexRegisterOf(f[1]);
      if (!EvaluateOperandValue(third, mask)) {
        s[0].fieldClass = s[2].fieldClass = kFieldBadValue;
        return Refused(MarkRegister(reg, s[1], kModeBitIndexed, kModeBitIndexedY));
      }
      s[2].fieldClass = kFieldValue;
      return IndexedBitForm(f[0], reg, s, OperandLowByte(mask), kModeBitIndexed, kModeBitIndexedY,
                            bytes);
    }
    std::string second = f[1];
    // The size test keeps a lone '#' from counting as a mask; it drops to the general refusal
    // below.
    if (second.size() > 1 && StripOperandPrefix(second, '#', s[1])) {
      std::uint32_t mask = 0;
      if (!EvaluateOperandValue(second, mask)) {
        s[0].fieldClass = s[1].fieldClass = s[2].fieldClass = kFieldBadValue;
        return Refused(kModeBitBranchDirect);
      }
      s[1].fieldClass = kFieldValue;
      std::uint32_t target = 0;
      // A bad target does not stop the address from being evaluated, so both fields get their own
      // class.
      const bool targetOk = EvaluateOperandValue(f[2], target);
      s[2].fieldClass = targetOk ? kFieldValue : kFieldBadValue;
      std::string first = f[0];
      const bool forced = StripOperandPrefix(first, '<', s[0]);
      std::uint32_t address = 0;
      const bool addressOk = EvaluateOperandValue(first, address) &&
                             (forced || IsDirectAddress(address));
      s[0].fieldClass = addressOk ? kFieldValue : kFieldBadValue;
      if (!targetOk || !addressOk) return Refused(kModeBitBranchDirect);
      // Stored once everything has passed: $20,#$01,$1234 gives $20, $01, $12, $34.
      bytes[0] = OperandLowByte(address);
      bytes[1] = OperandLowByte(mask);
      bytes[2] = OperandHighByte(target);
      bytes[3] = OperandLowByte(target);
      return kModeBitBranchDirect;
    }
    s[0].fieldClass = s[1].fieldClass = s[2].fieldClass = kFieldBadValue;
    return Refused(kModeBitBranchDirect);
  }

  // Four fields: n,x,#mask,target / n,y,#mask,target.
  const IndexRegister reg = IndexRegisterOf(f[1]);
  std::uint32_t target = 0;
  const bool targetOk = EvaluateOperandValue(f[3], target);
  std::string third = f[2];
  // A bad target or a missing '#' marks the last two fields bad alike; the offset is then
  // evaluated just to class the first two.
  if (!targetOk || third.empty() || third.front() != '#') {
    s[2].fieldClass = s[3].fieldClass = kFieldBadValue;
    std::uint32_t n = 0;
    if (EvaluateOperandValue(f[0], n)) {
      s[0].fieldClass = kFieldValue;
      return Refused(MarkRegister(reg, s[1], kModeBitBranchIndexed, kModeBitBranchIndexedY));
    }
    s[0].fieldClass = kFieldBadValue;
    // With the offset bad as well, the register is marked bad without looking at reg, and the X
    // form is reported.
    s[1].fieldClass = kFieldBadRegister;
    return Refused(kModeBitBranchIndexed);
  }
  s[3].fieldClass = kFieldValue;
  // The '#' was checked above, so the result is not needed; the call removes it before the mask is
  // evaluated.
  StripOperandPrefix(third, '#', s[2]);
  std::uint32_t mask = 0;
  if (!EvaluateOperandValue(third, mask)) {
    s[0].fieldClass = s[2].fieldClass = kFieldBadValue;
    s[1].fieldClass = kFieldBadRegister;
    return Refused(kModeBitBranchIndexed);
  }
  s[2].fieldClass = kFieldValue;
  const std::int32_t mode = IndexedBitForm(f[0], reg, s, OperandLowByte(mask),
                                           kModeBitBranchIndexed, kModeBitBranchIndexedY, bytes);
  // Accepted modes are positive, so a refusal adds no target bytes. 3,x,#$01,$1234 gives $03, $01
  // from IndexedBitForm, then $12, $34.
  if (mode > 0) {
    bytes[2] = OperandHighByte(target);
    bytes[3] = OperandLowByte(target);
  }
  return mode;
}
