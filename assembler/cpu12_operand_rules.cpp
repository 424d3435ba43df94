/*
 * Turns the register half of a CPU12 indexed operand into its postbyte and offset bytes.
 * Cpu12EncodeIndexed tries the plain register names, then pcr, then the auto increment and
 * decrement forms, and hands the evaluated number to the matching rule. Fixed tables supply each
 * register's bits, so no state is kept between calls. Names are matched exactly, so a field must
 * be in lower case before a lookup.
 */
#include "assembler/cpu12_operand_rules.h"

#include "assembler/expression.h"
#include "assembler/operand_fields.h"
#include "assembler/operand_frame.h"

namespace {

struct NamedRegister {
  std::string_view name;
  Cpu12IndexRegister reg;
};

// In each row the first value has its low five bits clear and the second its low two, so the
// encoders can add an offset or form number without a carry into the register bits.
constexpr Cpu12IndexRegister kX{0x00, 0xE0, 0xE4, 0xE3, 0xE7, 0};
constexpr Cpu12IndexRegister kY{0x40, 0xE8, 0xEC, 0xEB, 0xEF, 1};
constexpr Cpu12IndexRegister kSp{0x80, 0xF0, 0xF4, 0xF3, 0xF7, 2};
constexpr Cpu12IndexRegister kPc{0xC0, 0xF8, 0xFC, 0xFB, 0xFF, -1};

constexpr NamedRegister kIndexRegisters[] = {
    {"x", kX}, {"y", kY}, {"sp", kSp}, {"s", kSp}, {"pc", kPc},
};
constexpr NamedRegister kIndirectRegisters[] = {
    {"x]", kX}, {"y]", kY}, {"sp]", kSp}, {"s]", kSp}, {"pc]", kPc},
};

template <std::size_t N>
const Cpu12IndexRegister* Find(const NamedRegister (&table)[N], std::string_view name) {
  for (const NamedRegister& entry : table) {
    // The result points into a static table, so it stays valid for the whole run and is not the
    // caller's to free.
    if (name == entry.name) return &entry.reg;
  }
  return nullptr;
}

}  // namespace

std::string Cpu12LowerField(std::string_view field) { return LowerOperandField(field); }

const Cpu12IndexRegister* FindCpu12IndexRegister(std::string_view lowerField) {
  return Find(kIndexRegisters, lowerField);
}

const Cpu12IndexRegister* FindCpu12IndirectRegister(std::string_view lowerField) {
  return Find(kIndirectRegisters, lowerField);
}

std::int32_t Cpu12AccumulatorOffset(std::string_view lowerField) {
  if (lowerField == "a") return 0;
  if (lowerField == "b") return 1;
  if (lowerField == "d") return 2;
  return -1;
}

std::int32_t Cpu12LoopRegisterCode(std::string_view lowerField) {
  struct Code {
    std::string_view name;
    std::int32_t code;
  };
  static constexpr Code kCodes[] = {{"a", 0}, {"b", 1},  {"d", 4}, {"x", 5},
                                    {"y", 6}, {"sp", 7}, {"s", 7}};
  for (const Code& entry : kCodes) {
    if (lowerField == entry.name) return entry.code;
  }
  return -1;
}

// The shortest form that holds the offset wins, so the order of the tests matters. The negative
// tests read only the low 16 bits: 0xFFFFFFFD and 0xFFFD both count as -3. For x, 5 gives 05, -3
// gives 1D, 100 gives E0 64, -20 gives E1 EC and 0x1234 gives E2 12 34.
Cpu12IndexedBytes Cpu12ConstantOffset(const Cpu12IndexRegister& reg, std::uint32_t offset) {
  Cpu12IndexedBytes out;
  if (offset <= 15) {
    out.bytes[0] = static_cast<std::uint8_t>(reg.base5 + offset);
    out.count = 1;
  } else if ((offset & 0xFFF0) == 0xFFF0) {
    out.bytes[0] = static_cast<std::uint8_t>(reg.base5 + 0x10 + (offset & 0xF));
    out.count = 1;
  } else if (offset <= 255) {
    out.mode = kModeIndexed1;
    out.bytes = {reg.base9, static_cast<std::uint8_t>(offset), 0};
    out.count = 2;
  } else if ((offset & 0xFF00) == 0xFF00) {
    out.mode = kModeIndexed1;
    out.bytes = {static_cast<std::uint8_t>(reg.base9 + 1), static_cast<std::uint8_t>(offset), 0};
    out.count = 2;
  } else {
    out.mode = kModeIndexed2;
    out.bytes = {static_cast<std::uint8_t>(reg.base9 + 2), static_cast<std::uint8_t>(offset >> 8),
                 static_cast<std::uint8_t>(offset)};
    out.count = 3;
  }
  return out;
}

Cpu12IndexedBytes Cpu12PcrOffset(std::uint32_t target, std::uint32_t location,
                                 std::uint32_t shortLength) {
  // Only targets at or before the end of the short form take a short offset, so that a
  // forward label sizes the same in both passes.
  Cpu12IndexedBytes out;
  // The offset counts from the end of the instruction, wrapped to 16 bits. With location 0x1000
  // and shortLength 2, target 0x1000 gives 0xFFFE and the single byte DE.
  std::uint32_t d = (target - location - shortLength) & 0xFFFF;
  if ((d & 0xFFF0) == 0xFFF0) {
    out.bytes[0] = static_cast<std::uint8_t>(0xD0 + (d & 0xF));
    out.count = 1;
    return out;
  }
  // The 9-bit form is one byte longer, so its end moves on and the offset drops by one. Target
  // 0x0F80 in the same example gives 0xFF7D, stored as F9 7D.
  d = (d - 1) & 0xFFFF;
  if ((d & 0xFF00) == 0xFF00) {
    out.mode = kModeIndexed1;
    out.bytes = {0xF9, static_cast<std::uint8_t>(d), 0};
    out.count = 2;
    return out;
  }
  // One more byte for the 16-bit form: target 0x2000 becomes 0x0FFC, stored as FA 0F FC.
  d = (d - 1) & 0xFFFF;
  out.mode = kModeIndexed2;
  out.bytes = {0xFA, static_cast<std::uint8_t>(d >> 8), static_cast<std::uint8_t>(d)};
  out.count = 3;
  return out;
}

// postbyte is written only when the result is kEncoded. The register is checked before the count,
// so an unknown name is kNotAuto whatever the count.
Cpu12AutoForm Cpu12AutoPostbyte(std::string_view lowerField, std::uint32_t count,
                                std::uint8_t& postbyte) {
  if (lowerField.size() < 2) return Cpu12AutoForm::kNotAuto;
  const char first = lowerField.front();
  const char last = lowerField.back();
  bool pre;
  char sign;
  std::string_view name;
  if (first == '+' || first == '-') {
    pre = true;
    sign = first;
    name = lowerField.substr(1);
  } else if (last == '+' || last == '-') {
    pre = false;
    sign = last;
    name = lowerField.substr(0, lowerField.size() - 1);
  } else {
    return Cpu12AutoForm::kNotAuto;
  }
  const Cpu12IndexRegister* reg = FindCpu12IndexRegister(name);
  if (reg == nullptr || reg->autoCode < 0) return Cpu12AutoForm::kNotAuto;
  if (count < 1 || count > 8) return Cpu12AutoForm::kBadCount;
  // Increments 1 to 8 become 0 to 7 and decrements 1 to 8 become 15 down to 8. So 1,x+ gives 0x30
  // and 2,-sp gives 0x80 + 0x20 + 14 = 0xAE.
  const std::uint32_t k = sign == '+' ? count - 1 : 16 - count;
  postbyte = static_cast<std::uint8_t>(reg->autoCode * 64 + 0x20 + (pre ? 0 : 16) + k);
  return Cpu12AutoForm::kEncoded;
}

// offset is a constant for a plain register, a target address for pcr and a step count for the
// auto forms. On kBadCount out is reset to an empty result; on kBadRegister it keeps what the
// caller put there.
Cpu12IndexedStatus Cpu12EncodeIndexed(std::string_view lowerRegister, std::uint32_t offset,
                                      std::uint32_t location, std::uint32_t pcrShortLength,
                                      Cpu12IndexedBytes& out) {
  if (const Cpu12IndexRegister* reg = FindCpu12IndexRegister(lowerRegister)) {
    out = Cpu12ConstantOffset(*reg, offset);
    return Cpu12IndexedStatus::kEncoded;
  }
  if (lowerRegister == "pcr") {
    out = Cpu12PcrOffset(offset, location, pcrShortLength);
    return Cpu12IndexedStatus::kEncoded;
  }
  std::uint8_t postbyte = 0;
  switch (Cpu12AutoPostbyte(lowerRegister, offset, postbyte)) {
    case Cpu12AutoForm::kEncoded:
      out = Cpu12IndexedBytes{};
      out.bytes[0] = postbyte;
      out.count = 1;
      return Cpu12IndexedStatus::kEncoded;
    case Cpu12AutoForm::kBadCount:
      out = Cpu12IndexedBytes{};
      return Cpu12IndexedStatus::kBadCount;
    case Cpu12AutoForm::kNotAuto:
      break;
  }
  return Cpu12IndexedStatus::kBadRegister;
}

bool Cpu12EvaluateValue(std::string_view text, std::uint32_t& value) {
  return EvaluateOperandValue(text, value);
}

bool Cpu12StripPrefix(std::string& field, char prefix, OperandFieldSpan& span) {
  return StripOperandPrefix(field, prefix, span);
}
