/*
 * Turns register and memory values into text according to short format codes, and answers
 * questions about the codes themselves. A code is first looked up as a shape, and the shape then
 * selects the masking, sign handling and digits. The display form and the column form share that
 * lookup and the sign helper but differ in prefixes, padding and fallback. Callers split off a
 * repeat count before formatting, because the lookup matches whole codes only.
 */
#include "app/value_formats.h"

#include <cctype>
#include <cstdio>

#include "engine/family_record.h"
#include "engine/settings.h"
#include "platform/letter_case.h"

namespace {

// The cast matters: the cctype functions are undefined for negative char values other than EOF.
bool IsLower(char c) { return std::islower(static_cast<unsigned char>(c)) != 0; }
bool IsUpper(char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The format must consume exactly one unsigned argument; the buffer has ample room for the short
// hex and decimal forms used here.
std::string Printf(const char* format, unsigned value) {
  char text[24];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// Highest bit first, with bits above the digit count dropped: value 5 with 4 digits gives "0101".
std::string Binary(std::uint32_t value, int digits) {
  std::string text;
  for (int bit = digits - 1; bit >= 0; --bit) text += (value >> bit) & 1 ? '1' : '0';
  return text;
}

// The shapes a code can take; the "+" and "-" forms of a code are one shape.
enum class Shape {
  Decimal8,
  SignedDecimal8,
  Decimal,
  SignedDecimal16,
  Hex8,
  SignedHex8,
  Hex16,
  SignedHex16,
  Binary8,
  SignedBinary8,
  Binary16,
  SignedBinary16,
  Binary4,
  Binary3,
  Character,
  ConditionCodes,
  Other,
};

struct ShapeRow {
  const char* code;
  Shape shape;
};

// Matching is exact and case-sensitive, so "h" and "H" are different shapes; a code missing from
// this table becomes Other and takes the formatter's fallback.
constexpr ShapeRow kShapes[] = {
    {"d", Shape::Decimal8},
    {"+d", Shape::SignedDecimal8},
    {"-d", Shape::SignedDecimal8},
    {"D", Shape::Decimal},
    {"+D", Shape::SignedDecimal16},
    {"-D", Shape::SignedDecimal16},
    {"h", Shape::Hex8},
    {"+h", Shape::SignedHex8},
    {"-h", Shape::SignedHex8},
    {"H", Shape::Hex16},
    {"+H", Shape::SignedHex16},
    {"-H", Shape::SignedHex16},
    {"b", Shape::Binary8},
    {"+b", Shape::SignedBinary8},
    {"-b", Shape::SignedBinary8},
    {"B", Shape::Binary16},
    {"+B", Shape::SignedBinary16},
    {"-B", Shape::SignedBinary16},
    {"b4", Shape::Binary4},
    {"b3", Shape::Binary3},
    {"c", Shape::Character},
    {"cc", Shape::ConditionCodes},
    {"CC", Shape::ConditionCodes},
};

Shape ShapeOf(std::string_view code) {
  for (const ShapeRow& row : kShapes)
    if (code == row.code) return row.shape;
  return Shape::Other;
}

// Sign and magnitude of the low 8 or 16 bits.
struct Signed {
  bool negative;
  std::uint32_t magnitude;
};
// Reads the low bits as two's complement. For 0xFF and 8 bits the mask is 0xFF and bit 7 is set,
// so the magnitude is 0x100 - 0xFF = 1, negative. 0x80 gives 128, which fits because the magnitude
// is unsigned. bits must stay below 32 for the shift to be defined.
Signed SignedOf(std::uint32_t value, int bits) {
  const std::uint32_t mask = (1u << bits) - 1;
  const std::uint32_t v = value & mask;
  const bool negative = (v >> (bits - 1)) & 1;
  return {negative, negative ? (mask + 1) - v : v};
}

std::string SignText(bool negative) { return negative ? "-" : "+"; }

// The column form of a signed decimal: "-" or a blank just before the digits, right-aligned.
std::string PaddedSignedDecimal(Signed s, int width) {
  std::string text = (s.negative ? "-" : " ") + std::to_string(s.magnitude);
  // Pads on the left only, so -5 at width 4 becomes two blanks and "-5"; longer text is never cut.
  if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
  return text;
}

}  // namespace

// Only one digit is taken as the count: "4h" gives 4 and "h", but "12h" gives 16 and "2h". A lone
// "4" stays a code with count 1.
SplitFormat SplitRepeatCount(std::string_view format) {
  SplitFormat split;
  if (format.size() > 1 && IsDigit(format[0])) {
    const int digit = format[0] - '0';
    split.count = digit == 0 ? 10 : digit == 1 ? 16 : static_cast<std::uint32_t>(digit);
    format.remove_prefix(1);
  }
  split.code.assign(format);
  return split;
}

std::string ConditionCodeLetters(std::uint8_t ccr, std::uint32_t family) {
  auto letter = [ccr](int bit, char upper) {
    return (ccr >> bit) & 1 ? upper : static_cast<char>(std::tolower(upper));
  };
  // The family's letters from bit 7 down; a bit that always reads 1 shows as '1'.
  const std::string_view letters = FamilyRecordOf(family).ccrLetters;
  // Letter i stands for bit 7 - i, so the family's string may hold at most eight letters.
  std::string text;
  for (std::size_t i = 0; i < letters.size(); ++i)
    text += letters[i] == '1' ? '1' : letter(static_cast<int>(7 - i), letters[i]);
  return text;
}

// Masks to the width of the shape before printing: 0x1FF gives "$FF" as "h" and "-$01" as "+h".
std::string FormatValue(std::uint32_t v, std::string_view code) {
  switch (ShapeOf(code)) {
    case Shape::Decimal8:
      return std::to_string(v & 0xFF);
    case Shape::SignedDecimal8: {
      const Signed s = SignedOf(v, 8);
      return SignText(s.negative) + std::to_string(s.magnitude);
    }
    case Shape::Decimal:
      // The one numeric shape without a mask: values above 65535 print in full.
      return std::to_string(v);
    case Shape::SignedDecimal16: {
      const Signed s = SignedOf(v, 16);
      return SignText(s.negative) + std::to_string(s.magnitude);
    }
    case Shape::Hex8:
      return Printf("$%02X", v & 0xFF);
    case Shape::SignedHex8: {
      const Signed s = SignedOf(v, 8);
      return SignText(s.negative) + Printf("$%02X", s.magnitude);
    }
    case Shape::SignedHex16: {
      const Signed s = SignedOf(v, 16);
      return SignText(s.negative) + Printf("$%04X", s.magnitude);
    }
    case Shape::Binary8:
      return "%" + Binary(v, 8);
    case Shape::SignedBinary8: {
      const Signed s = SignedOf(v, 8);
      // The sign goes before the "%", and the digits are the magnitude, not the raw bits: 0xFE
      // gives "-%00000010".
      return SignText(s.negative) + "%" + Binary(s.magnitude, 8);
    }
    case Shape::Binary16:
      return "%" + Binary(v, 16);
    case Shape::SignedBinary16: {
      const Signed s = SignedOf(v, 16);
      return SignText(s.negative) + "%" + Binary(s.magnitude, 16);
    }
    case Shape::Binary4:
      return "%" + Binary(v, 4);
    case Shape::Binary3:
      return "%" + Binary(v, 3);
    case Shape::Character:
      // The range test looks at the whole value, so 0x141 is not shown as a character but as its
      // low byte, "$41".
      if (v >= 0x20 && v <= 0x7F) return std::string("'") + static_cast<char>(v) + "'";
      return Printf("$%02X", v & 0xFF);
    case Shape::ConditionCodes:
      // The letters follow the currently selected CPU family, so the same value can read
      // differently after a change of family.
      return ConditionCodeLetters(static_cast<std::uint8_t>(v), GetCpuFamily());
    case Shape::Hex16:
    case Shape::Other:
      break;
  }
  // Hex16 and unknown codes end here as four hex digits.
  return Printf("$%04X", v & 0xFFFF);
}

// Drops the "$" and "%" prefixes and shows a plus sign as a blank, so that values line up in
// columns. Shapes without a column form of their own fall back to two hex digits, not the four of
// FormatValue.
std::string FormatValuePadded(std::uint32_t v, std::string_view code) {
  switch (ShapeOf(code)) {
    case Shape::Decimal8:
      return Printf("%3u", v & 0xFF);
    case Shape::SignedDecimal8:
      // Width 4 holds the longest case, "-128"; the 16-bit form below needs 6 for "-32768".
      return PaddedSignedDecimal(SignedOf(v, 8), 4);
    case Shape::Decimal:
      return Printf("%5u", v);
    case Shape::SignedDecimal16:
      return PaddedSignedDecimal(SignedOf(v, 16), 6);
    case Shape::Hex16:
      // Needs its own case, because the fallback here would keep only the low byte.
      return Printf("%04X", v & 0xFFFF);
    case Shape::SignedHex8: {
      const Signed s = SignedOf(v, 8);
      return (s.negative ? "-" : " ") + Printf("%02X", s.magnitude);
    }
    case Shape::SignedHex16: {
      const Signed s = SignedOf(v, 16);
      return (s.negative ? "-" : " ") + Printf("%04X", s.magnitude);
    }
    case Shape::Binary8:
      return Binary(v, 8);
    case Shape::SignedBinary8: {
      const Signed s = SignedOf(v, 8);
      return (s.negative ? "-" : " ") + Binary(s.magnitude, 8);
    }
    case Shape::Binary16:
      return Binary(v, 16);
    case Shape::SignedBinary16: {
      const Signed s = SignedOf(v, 16);
      return (s.negative ? "-" : " ") + Binary(s.magnitude, 16);
    }
    case Shape::Character:
      // The dot keeps an unprintable value one column wide.
      return v >= 0x20 && v <= 0x7F ? std::string(1, static_cast<char>(v)) : ".";
    case Shape::Hex8:
    case Shape::Binary4:
    case Shape::Binary3:
    case Shape::ConditionCodes:
    case Shape::Other:
      break;
  }
  return Printf("%02X", v & 0xFF);
}

// An empty span gives an empty string; 1 and 2 with "h" give "$01,$02".
std::string FormatValues(std::span<const std::uint32_t> values, std::string_view code) {
  std::string text;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i) text += ',';
    text += FormatValue(values[i], code);
  }
  return text;
}

std::string FormatValuesPadded(std::span<const std::uint32_t> values, std::string_view code) {
  std::string text;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i) text += ' ';
    text += FormatValuePadded(values[i], code);
  }
  return text;
}

// Only a bare "v" or "s" is replaced; other codes keep their sign and count, so "4H" becomes "4h".
std::string NormalizeByteFormat(std::string_view format) {
  if (format.empty() || format == "v" || format == "V" || format == "s" || format == "S")
    return "h";
  const std::string lower = platform::LowerCase(format);
  return lower;
}

// A lower-case letter at any position is enough, whereas FormatByteCount decides by the first
// letter.
bool HasByteFormat(std::string_view format) {
  for (char c : format)
    if (IsLower(c)) return true;
  return false;
}

// Signs and digits before the first letter are skipped: "+D" gives 2, "4H" gives 4 * 2 = 8 and
// "0h" gives 10. The digit in "b4" is not a leading one, so that code counts 1 byte.
std::uint32_t FormatByteCount(std::string_view format) {
  if (format.empty() || (format.size() == 1 && IsDigit(format[0]))) return 1;
  const SplitFormat split = SplitRepeatCount(format);
  for (char c : split.code) {
    if (IsUpper(c)) return split.count * 2;
    if (IsLower(c)) return split.count;
  }
  return 1;
}
