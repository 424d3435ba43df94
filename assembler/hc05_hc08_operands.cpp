// The 6805 and 6808 operand parsers: the general one (the 6808's adds the stack-pointer forms),
// and the 6808's move and loop operands, which parse their fields one at a time through the
// general one. Branch targets stay absolute addresses; pass 2 makes the offsets.
#include <cstdint>
#include <string>

#include "assembler/asm_errors.h"
#include "assembler/murgo_doc.h"
#include "assembler/operand_frame.h"

namespace {

bool IsStackRegister(const std::string& lower) { return lower == "s" || lower == "sp"; }

// A bit number before a direct address (bset and bclr, n,addr or #n,addr), after n evaluated
// as bitNumber (or failed, evaluated = false) and F1's '#' seen or not.
std::int32_t ParseBitDirect(std::string addressField, bool hashed, bool evaluated,
                            std::uint32_t bitNumber, OperandFieldSpans& spans,
                            OperandBytes& bytes) {
  OperandFieldSpan& s1 = spans[0];
  OperandFieldSpan& s2 = spans[1];
  const bool forced = StripOperandPrefix(addressField, '<', s2);
  std::uint32_t address = 0;
  const bool addressOk = EvaluateOperandValue(addressField, address);
  const bool bitOk = evaluated && bitNumber <= 7;
  const auto bitMode = static_cast<std::int32_t>(44 + bitNumber);
  if (hashed) {
    if (!evaluated) {
      s1.fieldClass = kFieldBadValue;
      s2.fieldClass = kFieldBadValue;
      return -44;
    }
    if (!addressOk) {
      s2.fieldClass = kFieldBadValue;
      s1.fieldClass = bitOk ? kFieldValue : kFieldBadValue;
      return -44;
    }
    bytes[0] = OperandLowByte(address);
    s1.fieldClass = kFieldValue;
    if (forced || IsDirectAddress(address)) {
      s2.fieldClass = kFieldValue;
      if (bitOk) return bitMode;
      s1.fieldClass = kFieldBadValue;
      return -44;
    }
    s2.fieldClass = kFieldBadValue;
    if (bitOk) return -bitMode;
    s1.fieldClass = kFieldBadValue;
    return -44;
  }
  s1.fieldClass = bitOk ? kFieldValue : kFieldBadValue;
  if (!addressOk) {
    s2.fieldClass = kFieldBadValue;
    return bitOk ? -44 : -9;
  }
  if (forced || IsDirectAddress(address)) {
    s2.fieldClass = kFieldValue;
    if (!bitOk) return -9;
    bytes[0] = OperandLowByte(address);
    return bitMode;
  }
  s2.fieldClass = kFieldBadValue;
  return bitOk ? -bitMode : -9;
}

// Two fields: #n,addr, offset,x, offset,sp (6808) or n,addr.
std::int32_t ParseTwoFields(OperandFields& f, OperandFieldSpans& spans, OperandBytes& bytes,
                            bool stackForms) {
  OperandFieldSpan& s1 = spans[0];
  OperandFieldSpan& s2 = spans[1];
  std::string first = f[0];
  std::uint32_t value = 0;
  if (StripOperandPrefix(first, '#', s1)) {
    const bool ok = EvaluateOperandValue(first, value);
    return ParseBitDirect(f[1], true, ok, value, spans, bytes);
  }
  const std::string r2 = LowerOperandField(f[1]);
  const bool ok = EvaluateOperandValue(first, value);
  if (r2 == "x") {
    s2.fieldClass = kFieldRegister;
    if (!ok) {
      s1.fieldClass = kFieldBadValue;
      return -9;
    }
    s1.fieldClass = kFieldValue;
    if (value == 0) return 8;
    if (value <= 255) {
      bytes[0] = OperandLowByte(value);
      return 9;
    }
    bytes[0] = OperandHighByte(value);
    bytes[1] = OperandLowByte(value);
    return 10;
  }
  if (IsStackRegister(r2)) {
    s2.fieldClass = stackForms ? kFieldRegister : kFieldBadRegister;
    if (!ok) {
      s1.fieldClass = kFieldBadValue;
      return -42;
    }
    s1.fieldClass = kFieldValue;
    const std::int32_t mode = value <= 255 ? 42 : 43;
    if (!stackForms) return -mode;
    if (mode == 42) {
      bytes[0] = OperandLowByte(value);
    } else {
      bytes[0] = OperandHighByte(value);
      bytes[1] = OperandLowByte(value);
    }
    return mode;
  }
  if (!ok) {
    s1.fieldClass = kFieldBadValue;
    s2.fieldClass = kFieldBadRegister;
    return -9;
  }
  return ParseBitDirect(f[1], false, true, value, spans, bytes);
}

// Three fields: n,addr,target (brset, brclr).
std::int32_t ParseBitBranch(OperandFields& f, OperandFieldSpans& spans, OperandBytes& bytes) {
  std::string bitField = f[0];
  std::string addressField = f[1];
  StripOperandPrefix(bitField, '#', spans[0]);
  StripOperandPrefix(addressField, '<', spans[1]);
  std::uint32_t bitNumber = 0;
  const bool bitEvaluated = EvaluateOperandValue(bitField, bitNumber);
  spans[0].fieldClass = bitEvaluated && bitNumber <= 7 ? kFieldValue : kFieldBadValue;
  std::uint32_t address = 0;
  if (EvaluateOperandValue(addressField, address) && IsDirectAddress(address)) {
    spans[1].fieldClass = kFieldValue;
    bytes[0] = OperandLowByte(address);
  } else {
    spans[1].fieldClass = kFieldBadValue;
  }
  std::uint32_t target = 0;
  if (EvaluateOperandValue(f[2], target)) {
    spans[2].fieldClass = kFieldValue;
    bytes[1] = OperandHighByte(target);
    bytes[2] = OperandLowByte(target);
  } else {
    spans[2].fieldClass = kFieldBadValue;
  }
  const bool allGood = spans[0].fieldClass == kFieldValue && spans[1].fieldClass == kFieldValue &&
                       spans[2].fieldClass == kFieldValue;
  if (allGood) return static_cast<std::int32_t>(52 + bitNumber);
  return bitEvaluated && bitNumber <= 6 ? -static_cast<std::int32_t>(52 + bitNumber) : -59;
}

std::int32_t ParseGeneral(const std::string& operand, OperandFieldSpans& spans,
                          OperandBytes& bytes, bool stackForms) {
  OperandFields f;
  if (const auto early = BeginOperandParse(operand, spans, f)) return *early;
  if (f[1].empty()) return ParseOneFieldOperand(f[0], spans[0], bytes);
  if (f[2].empty()) return ParseTwoFields(f, spans, bytes, stackForms);
  if (f[3].empty()) return ParseBitBranch(f, spans, bytes);
  spans[0].fieldClass = kFieldBadValue;
  spans[1].fieldClass = kFieldBadRegister;
  spans[2].fieldClass = kFieldBadValue;
  spans[3].fieldClass = kFieldBadValue;
  return -23;
}

// One field of a move or loop operand through the general 6808 parser, on its own.
struct FieldParse {
  std::int32_t mode = 0;
  OperandBytes bytes{};
  OperandFieldSpans spans{};
};

FieldParse ParseField(CMurgoDoc& doc, const std::string& field) {
  FieldParse parse;
  parse.mode = doc.ParseOperand6808(parse.bytes, field, parse.spans);
  return parse;
}

// Takes the class of a field parsed on its own, its start moved on by a dropped prefix.
void TakeFieldClass(OperandFieldSpan& span, const FieldParse& parse) {
  span.fieldClass = parse.spans[0].fieldClass;
  span.start += parse.spans[0].start;
}

// The two target bytes of a loop operand from the target's own parse (direct or extended).
void PutTarget(OperandBytes& bytes, const FieldParse& target) {
  const bool direct = target.mode == 6 || target.mode == -6;
  bytes[1] = direct ? 0 : target.bytes[0];
  bytes[2] = direct ? target.bytes[0] : target.bytes[1];
}

bool IsAddressMode(std::int32_t mode) { return mode == 6 || mode == 7; }
bool IsBadAddressMode(std::int32_t mode) { return mode == -6 || mode == -7; }

}  // namespace

std::int32_t CMurgoDoc::ParseOperand6805(OperandBytes& bytes, const std::string& operand,
                                         OperandFieldSpans& spans) {
  return ParseGeneral(operand, spans, bytes, false);
}

std::int32_t CMurgoDoc::ParseOperand6808(OperandBytes& bytes, const std::string& operand,
                                         OperandFieldSpans& spans) {
  return ParseGeneral(operand, spans, bytes, true);
}

std::int32_t CMurgoDoc::ParseMovOperand6808(OperandBytes& bytes, const std::string& operand,
                                            OperandFieldSpans& spans) {
  ClearAsmErrors();
  for (OperandFieldSpan& span : spans) span.fieldClass = kFieldNotSet;
  if (operand.empty()) return -60;
  OperandFields f;
  SplitOperandFields(operand, spans, f);
  if (f[0].empty() || f[1].empty() || !f[2].empty() || !f[3].empty()) return -60;

  const FieldParse source = ParseField(*this, f[0]);
  const FieldParse destination = ParseField(*this, f[1]);
  TakeFieldClass(spans[0], source);
  TakeFieldClass(spans[1], destination);
  const std::int32_t code1 = source.mode;
  const std::int32_t code2 = destination.mode;
  const std::string r1 = LowerOperandField(f[0]);
  const std::string r2 = LowerOperandField(f[1]);

  if (code1 == 3 && code2 == 7) return -60;
  if (code1 == 3 && code2 == 6) {
    bytes[0] = source.bytes[1];
    bytes[1] = destination.bytes[0];
    return 60;
  }
  if (code1 == 6 && code2 == 6) {
    bytes[0] = source.bytes[0];
    bytes[1] = destination.bytes[0];
    return 61;
  }
  if ((code1 == 6 && code2 == 7) || (code1 == 7 && (code2 == 6 || code2 == 7))) return -61;
  if (code2 == 3) spans[1].fieldClass = kFieldBadValue;
  if (code1 == -3) return -60;
  if (r1 == "x+" && code2 == 6) {
    bytes[0] = destination.bytes[0];
    spans[0].fieldClass = kFieldRegister;
    return 62;
  }
  if (code1 == 6 && r2 == "x+") {
    bytes[0] = source.bytes[0];
    spans[1].fieldClass = kFieldRegister;
    ClearAsmErrors();
    return 63;
  }
  // A forward reference in pass 1 does not evaluate; beside x+ the line still has the size of
  // the form it will be in pass 2 (two bytes), so no phasing error follows.
  if (r1 == "x+" && IsBadAddressMode(code2)) {
    spans[0].fieldClass = kFieldRegister;
    return -62;
  }
  if (r2 == "x+" && IsBadAddressMode(code1)) {
    spans[1].fieldClass = kFieldRegister;
    return -63;
  }
  return -61;
}

std::int32_t CMurgoDoc::ParseLoopOperand6808(OperandBytes& bytes, const std::string& operand,
                                             OperandFieldSpans& spans) {
  ClearAsmErrors();
  for (OperandFieldSpan& span : spans) span.fieldClass = kFieldNotSet;
  if (operand.empty()) return -60;
  OperandFields f;
  SplitOperandFields(operand, spans, f);
  if (f[0].empty() || f[1].empty() || !f[3].empty()) return -60;

  const FieldParse first = ParseField(*this, f[0]);
  const std::string r1 = LowerOperandField(f[0]);
  if (f[2].empty()) {
    const FieldParse target = ParseField(*this, f[1]);
    const std::int32_t code1 = first.mode;
    const std::int32_t code2 = target.mode;
    if (!IsAddressMode(code2)) spans[1].fieldClass = kFieldBadValue;
    TakeFieldClass(spans[0], first);
    if ((r1 == "x+" || r1 == "x") && (IsAddressMode(code2) || IsBadAddressMode(code2))) {
      PutTarget(bytes, target);
      spans[0].fieldClass = kFieldRegister;
      const std::int32_t mode = r1 == "x+" ? 65 : 68;
      return IsAddressMode(code2) ? mode : -mode;
    }
    if (code1 == 3 && IsAddressMode(code2)) {
      bytes[0] = first.bytes[1];
      PutTarget(bytes, target);
      return 67;
    }
    if (code1 == 6 && IsAddressMode(code2)) {
      bytes[0] = first.bytes[0];
      PutTarget(bytes, target);
      return 64;
    }
    if (code1 == 3 || code1 == -3) return -67;
    return -64;
  }

  const FieldParse target = ParseField(*this, f[2]);
  TakeFieldClass(spans[0], first);
  const std::string r2 = LowerOperandField(f[1]);
  spans[1].fieldClass = r2 == "x" || r2 == "x+" || r2 == "sp" ? kFieldRegister : kFieldBadRegister;
  if (!IsAddressMode(target.mode)) spans[2].fieldClass = kFieldBadValue;
  if (first.mode != 6) {
    spans[0].fieldClass = kFieldBadValue;
    return r2 == "sp" ? -70 : r2 == "x" ? -69 : -66;
  }
  bytes[0] = first.bytes[0];
  PutTarget(bytes, target);
  if (IsAddressMode(target.mode)) {
    if (r2 == "x+") return 66;
    if (r2 == "x") return 69;
    if (r2 == "sp") return 70;
  } else if (IsBadAddressMode(target.mode)) {
    if (r2 == "sp") return -70;
    if (r2 == "x") return -69;
  }
  return -66;
}
