/*
 * Recognises the indexed forms of a CPU12 operand, writes the postbyte, offset and trailing bytes,
 * and classes the offset and register fields for the caller. An empty optional means that the
 * fields are some other form and the caller may try the next one; a refused mode means that the
 * form was recognised but is wrong. The accumulator form has to be tried before the plain offset,
 * which evaluates its first field as an expression.
 */
#include "assembler/cpu12_indexed_fields.h"

#include "assembler/cpu12_operand_rules.h"
#include "assembler/mode_codes.h"

namespace {

// The caller makes sure that at plus the tail's length fits in the operand bytes.
void PutTail(OperandBytes& bytes, std::size_t at, std::span<const std::uint8_t> tail) {
  for (std::size_t k = 0; k < tail.size(); ++k) bytes[at + k] = tail[k];
}

}  // namespace

std::optional<std::int32_t> Cpu12IndirectIndexed(const Cpu12IndexedFields& fields) {
  // The opening bracket is still part of the first field here. Once it reads "[d" the form is
  // settled, so an unknown register is refused rather than left to other forms.
  if (fields.lowerOffset == "[d") {
    fields.offsetSpan.fieldClass = kFieldRegister;
    if (const Cpu12IndexRegister* reg = FindCpu12IndirectRegister(fields.lowerRegister)) {
      fields.bytes[0] = reg->indirectD;
      fields.registerSpan.fieldClass = kFieldRegister;
      return kModeIndexedIndirectD;
    }
    fields.registerSpan.fieldClass = kFieldBadRegister;
    return Refused(kModeIndexedIndirectD);
  }
  if (fields.offset.empty() || fields.offset.front() != '[') return std::nullopt;
  const Cpu12IndexRegister* reg = FindCpu12IndirectRegister(fields.lowerRegister);
  // No span has been changed yet, so the caller can go on with another form.
  if (reg == nullptr) return std::nullopt;
  // Works on a copy because stripping the bracket changes the text, while the caller's field must
  // stay as written.
  std::string field = fields.offset;
  Cpu12StripPrefix(field, '[', fields.offsetSpan);
  fields.registerSpan.fieldClass = kFieldRegister;
  std::uint32_t value = 0;
  if (!Cpu12EvaluateValue(field, value)) {
    fields.offsetSpan.fieldClass = kFieldBadValue;
    return Refused(kModeIndexedIndirect16);
  }
  fields.bytes[0] = reg->indirect16;
  fields.bytes[1] = Cpu12HighByte(value);
  fields.bytes[2] = Cpu12LowByte(value);
  fields.offsetSpan.fieldClass = kFieldValue;
  return kModeIndexedIndirect16;
}

std::optional<std::int32_t> Cpu12AccumulatorIndexed(const Cpu12IndexedFields& fields,
                                                    AddressingMode group,
                                                    std::span<const std::uint8_t> tail) {
  const std::int32_t accumulator = Cpu12AccumulatorOffset(fields.lowerOffset);
  if (accumulator < 0) return std::nullopt;
  fields.offsetSpan.fieldClass = kFieldRegister;
  if (const Cpu12IndexRegister* reg = FindCpu12IndexRegister(fields.lowerRegister)) {
    // The register's entry holds the postbyte for accumulator A; the others follow at the distance
    // that Cpu12AccumulatorOffset returns.
    fields.bytes[0] = static_cast<std::uint8_t>(reg->accumulatorA + accumulator);
    PutTail(fields.bytes, 1, tail);
    fields.registerSpan.fieldClass = kFieldRegister;
    return group;
  }
  fields.registerSpan.fieldClass = kFieldBadRegister;
  return Refused(group);
}

std::int32_t Cpu12OffsetIndexed(const Cpu12IndexedFields& fields, AddressingMode group,
                                std::uint32_t pcrLength, std::span<const std::uint8_t> tail) {
  std::uint32_t value = 0;
  if (!Cpu12EvaluateValue(fields.offset, value)) {
    fields.offsetSpan.fieldClass = kFieldBadValue;
    // With an offset that cannot be evaluated, pcr is still a good register, and the refusal names
    // the kModeIndexed2 member of the group. Any other register is marked bad together with the
    // offset.
    if (fields.lowerRegister == "pcr") {
      fields.registerSpan.fieldClass = kFieldRegister;
      return Refused(SameOffsetSize(group, kModeIndexed2));
    }
    fields.registerSpan.fieldClass = kFieldBadRegister;
    return Refused(group);
  }
  fields.offsetSpan.fieldClass = kFieldValue;
  Cpu12IndexedBytes indexed;
  switch (Cpu12EncodeIndexed(fields.lowerRegister, value, fields.location, pcrLength, indexed)) {
    case Cpu12IndexedStatus::kEncoded:
      for (std::size_t k = 0; k < indexed.count; ++k) fields.bytes[k] = indexed.bytes[k];
      // The tail follows the bytes actually used: with a postbyte and one offset byte, count is 2
      // and the tail starts at bytes[2].
      PutTail(fields.bytes, indexed.count, tail);
      fields.registerSpan.fieldClass = kFieldRegister;
      return SameOffsetSize(group, indexed.mode);
    // Here the register is good and only the count is wrong, so just the offset field is marked; a
    // bad register leaves the switch and marks both.
    case Cpu12IndexedStatus::kBadCount:
      fields.offsetSpan.fieldClass = kFieldBadValue;
      fields.registerSpan.fieldClass = kFieldRegister;
      return Refused(group);
    case Cpu12IndexedStatus::kBadRegister:
      break;
  }
  fields.offsetSpan.fieldClass = kFieldBadValue;
  fields.registerSpan.fieldClass = kFieldBadRegister;
  return Refused(group);
}
