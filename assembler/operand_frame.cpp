/*
 * Turns operand text into field classes, spans and bytes in two steps. A parser first calls
 * BeginOperandParse, which either settles the mode itself or leaves the split fields ready, and
 * can then hand a lone field to ParseOneFieldOperand. Results go into the caller's spans and
 * bytes, and stripping a prefix moves the span start along with the text so that both keep naming
 * the same characters.
 */
#include "assembler/operand_frame.h"

#include "assembler/asm_errors.h"
#include "assembler/expression.h"
#include "assembler/murgo_doc.h"

bool EvaluateOperandValue(std::string_view text, std::uint32_t& value) {
  std::int32_t signedValue = 0;
  if (!EvaluateExpression(text, signedValue, 0)) return false;
  value = static_cast<std::uint32_t>(signedValue);
  return true;
}

bool StripOperandPrefix(std::string& field, char prefix, OperandFieldSpan& span) {
  if (field.empty() || field.front() != prefix) return false;
  field.erase(0, 1);
  span.start += 1;
  return true;
}

bool StripOperandPrefix(std::string_view& field, char prefix, OperandFieldSpan& span) {
  if (field.empty() || field.front() != prefix) return false;
  field.remove_prefix(1);
  span.start += 1;
  return true;
}

std::string LowerOperandField(std::string_view field) {
  std::string lower(field);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

std::optional<std::int32_t> BeginOperandParse(const std::string& operand,
                                              OperandFieldSpans& spans, OperandFields& fields) {
  ClearAsmErrors();
  // The split never writes the classes, and the empty-operand return below skips it, so marks left
  // by an earlier parse have to be cleared here.
  for (OperandFieldSpan& span : spans) span.fieldClass = kFieldNotSet;
  if (operand.empty()) return kModeInherent;
  CMurgoDoc::SplitOperandFields(operand, spans, fields);
  if (fields[0].empty()) {
    if (fields[1].empty()) return kModeNoForm;
    // For ",x" the parser now sees "0", while the first span stays 0 to 0 because the text holds
    // no such character.
    fields[0] = "0";
  }
  return std::nullopt;
}

std::int32_t ParseOneFieldOperand(std::string_view field, OperandFieldSpan& span,
                                  OperandBytes& bytes) {
  std::uint32_t value = 0;
  AddressingMode mode = kModeExtended;
  bool ok = false;
  if (StripOperandPrefix(field, '#', span)) {
    // The mode is set before evaluation, so a failing expression is still returned as a refused
    // immediate; the bytes are then left as they were.
    mode = kModeImmediate8;
    ok = EvaluateOperandValue(field, value);
    if (ok) {
      bytes[0] = OperandHighByte(value);
      bytes[1] = OperandLowByte(value);
    }
  } else if (StripOperandPrefix(field, '<', span)) {
    mode = kModeDirect;
    ok = EvaluateOperandValue(field, value);
    if (ok) bytes[0] = OperandLowByte(value);
  } else {
    const bool forced = StripOperandPrefix(field, '>', span);
    ok = EvaluateOperandValue(field, value);
    if (ok) {
      // $0080 becomes direct with the one byte $80, and $0180 extended with $01 $80. A leading '>'
      // keeps $0080 extended, as $00 $80.
      if (!forced && IsDirectAddress(value)) {
        mode = kModeDirect;
        bytes[0] = OperandLowByte(value);
      } else {
        bytes[0] = OperandHighByte(value);
        bytes[1] = OperandLowByte(value);
      }
    }
  }
  span.fieldClass = ok ? kFieldValue : kFieldBadValue;
  return AcceptedIf(ok, mode);
}
