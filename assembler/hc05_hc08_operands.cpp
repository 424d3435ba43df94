// The 6805 and 6808 operand parsers: the general one (the 6808's adds the stack-pointer forms),
// and the 6808's move and loop operands, which parse their fields one at a time through the
// general one. Branch targets stay absolute addresses; pass 2 makes the offsets.
#include <cstdint>
#include <string>

#include "assembler/asm_errors.h"
#include "assembler/murgo_doc.h"
#include "assembler/operand_frame.h"

namespace {

// Turns the text of an operand into a mode code, encoded bytes and one class per field for the
// caller's spans. ParseGeneral picks a parser by the number of filled fields, and the two-field
// and bit forms share ParseBitDirect. Move and loop operands are split first; each field then goes
// back through ParseOperand6808 with its own buffers, and the resulting codes are combined. A
// failure comes back as Refused of the nearest mode, so the order of the checks decides which mode
// a bad operand reports.
bool IsStackRegister(const std::string& lower) { return lower == "s" || lower == "sp"; }

// A bit number before a direct address (bset and bclr, n,addr or #n,addr), after n evaluated
// as bitNumber (or failed, evaluated = false) and F1's '#' seen or not.
std::int32_t ParseBitDirect(std::string addressField, bool hashed, bool evaluated,
                            std::uint32_t bitNumber, OperandFieldSpans& spans,
                            OperandBytes& bytes) {
  OperandFieldSpan& s1 = spans[0];
  OperandFieldSpan& s2 = spans[1];
  // The field is a by-value copy, so dropping '<' leaves the caller's split fields intact. A
  // forced address is accepted below even when IsDirectAddress says no, and its low byte is what
  // gets encoded.
  const bool forced = StripOperandPrefix(addressField, '<', s2);
  std::uint32_t address = 0;
  const bool addressOk = EvaluateOperandValue(addressField, address);
  const bool bitOk = evaluated && bitNumber <= 7;
  // Computed before the range check, so it means something only where bitOk holds; each return of
  // bitMode below is guarded by that.
  const AddressingMode bitMode = DirectBitMode(bitNumber);
  // With '#' the operand can only be a bit form, so refusals stay among the direct bit modes.
  // Without it a bad bit number is refused as kModeIndexed1, since the field could as well have
  // been an index offset.
  if (hashed) {
    if (!evaluated) {
      s1.fieldClass = kFieldBadValue;
      s2.fieldClass = kFieldBadValue;
      return Refused(kModeDirectBit0);
    }
    if (!addressOk) {
      s2.fieldClass = kFieldBadValue;
      s1.fieldClass = bitOk ? kFieldValue : kFieldBadValue;
      return Refused(kModeDirectBit0);
    }
    // Stored before the address is checked, so a refused hashed operand can still leave its low
    // byte here; the form without '#' writes the byte only on success.
    bytes[0] = OperandLowByte(address);
    s1.fieldClass = kFieldValue;
    if (forced || IsDirectAddress(address)) {
      s2.fieldClass = kFieldValue;
      if (bitOk) return bitMode;
      s1.fieldClass = kFieldBadValue;
      return Refused(kModeDirectBit0);
    }
    s2.fieldClass = kFieldBadValue;
    // The bit number is good and just the address is out of reach, so the refusal still names that
    // bit's own mode.
    if (bitOk) return Refused(bitMode);
    s1.fieldClass = kFieldBadValue;
    return Refused(kModeDirectBit0);
  }
  s1.fieldClass = bitOk ? kFieldValue : kFieldBadValue;
  if (!addressOk) {
    s2.fieldClass = kFieldBadValue;
    return bitOk ? Refused(kModeDirectBit0) : Refused(kModeIndexed1);
  }
  // For 3,$20 the byte is $20 and the result is the mode of bit 3; for 9,$20 the address is marked
  // good, the bit number bad, and kModeIndexed1 is refused.
  if (forced || IsDirectAddress(address)) {
    s2.fieldClass = kFieldValue;
    if (!bitOk) return Refused(kModeIndexed1);
    bytes[0] = OperandLowByte(address);
    return bitMode;
  }
  s2.fieldClass = kFieldBadValue;
  return bitOk ? Refused(bitMode) : Refused(kModeIndexed1);
}

// Two fields: #n,addr, offset,x, offset,sp (6808) or n,addr.
std::int32_t ParseTwoFields(OperandFields& f, OperandFieldSpans& spans, OperandBytes& bytes,
                            bool stackForms) {
  OperandFieldSpan& s1 = spans[0];
  OperandFieldSpan& s2 = spans[1];
  std::string first = f[0];
  std::uint32_t value = 0;
  // A leading '#' settles the bit form before the second field is compared with register names, so
  // #1,x treats x as an address expression.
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
      return Refused(kModeIndexed1);
    }
    s1.fieldClass = kFieldValue;
    // A zero offset takes the form without an offset and writes no byte, so 0,x is encoded like
    // plain indexed addressing.
    if (value == 0) return kModeIndexed;
    if (value <= 255) {
      bytes[0] = OperandLowByte(value);
      return kModeIndexed1;
    }
    // High byte first: 300,x is $012C and gives $01, $2C, while 5,x stays in the one-byte form
    // above.
    bytes[0] = OperandHighByte(value);
    bytes[1] = OperandLowByte(value);
    return kModeIndexed2;
  }
  if (IsStackRegister(r2)) {
    // The 6805 recognises the stack names as well, so that it can mark the register field as the
    // wrong one instead of evaluating sp as an address.
    s2.fieldClass = stackForms ? kFieldRegister : kFieldBadRegister;
    if (!ok) {
      s1.fieldClass = kFieldBadValue;
      return Refused(kModeStack1);
    }
    s1.fieldClass = kFieldValue;
    // There is no short form for zero here: 0,sp is kModeStack1 with a zero byte, unlike 0,x.
    const AddressingMode mode = value <= 255 ? kModeStack1 : kModeStack2;
    if (!stackForms) return Refused(mode);
    if (mode == kModeStack1) {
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
    return Refused(kModeIndexed1);
  }
  // The second field is no register and the first has a value, so n,addr is the one reading left.
  return ParseBitDirect(f[1], false, true, value, spans, bytes);
}

// Three fields: n,addr,target (brset, brclr).
std::int32_t ParseBitBranch(OperandFields& f, OperandFieldSpans& spans, OperandBytes& bytes) {
  std::string bitField = f[0];
  std::string addressField = f[1];
  // Both prefixes are optional and their results are ignored. Dropping '<' does not force the
  // address here: it still has to pass IsDirectAddress.
  StripOperandPrefix(bitField, '#', spans[0]);
  StripOperandPrefix(addressField, '<', spans[1]);
  std::uint32_t bitNumber = 0;
  const bool bitEvaluated = EvaluateOperandValue(bitField, bitNumber);
  spans[0].fieldClass = bitEvaluated && bitNumber <= 7 ? kFieldValue : kFieldBadValue;
  std::uint32_t address = 0;
  // Each field is evaluated whatever happened to the others, so every span gets its own class and
  // one bad field does not hide another.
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
  // For 3,$20,$1234 the bytes are $20, $12, $34; the bit number takes no byte because the mode
  // carries it.
  if (allGood) return DirectBitBranchMode(bitNumber);
  // A refusal keeps the mode of bits 0 to 6; bit 7, a larger number and one that did not evaluate
  // share kModeDirectBit7Branch.
  return bitEvaluated && bitNumber <= 6 ? Refused(DirectBitBranchMode(bitNumber))
                                        : Refused(kModeDirectBit7Branch);
}

std::int32_t ParseGeneral(const std::string& operand, OperandFieldSpans& spans,
                          OperandBytes& bytes, bool stackForms) {
  OperandFields f;
  // Fills f and may settle the operand at once, in which case its code is returned unchanged. The
  // tests below find the first empty field, so they must run in this order.
  if (const auto early = BeginOperandParse(operand, spans, f)) return *early;
  if (f[1].empty()) return ParseOneFieldOperand(f[0], spans[0], bytes);
  if (f[2].empty()) return ParseTwoFields(f, spans, bytes, stackForms);
  if (f[3].empty()) return ParseBitBranch(f, spans, bytes);
  // Four filled fields fit no form of these processors, so nothing is evaluated and the classes
  // are set by position.
  spans[0].fieldClass = kFieldBadValue;
  spans[1].fieldClass = kFieldBadRegister;
  spans[2].fieldClass = kFieldBadValue;
  spans[3].fieldClass = kFieldBadValue;
  return Refused(kModeBitBranchIndexed);
}

// One field of a move or loop operand through the general 6808 parser, on its own.
struct FieldParse {
  std::int32_t mode = 0;
  // A buffer per field, because each sub-parse writes from index 0 and would overwrite the bytes
  // of the field before it.
  OperandBytes bytes{};
  // Counted from the start of the field, not of the whole operand; the field is the entire text
  // parsed, so its result is in spans[0].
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
  // The two starts add up: a field at 4 whose own parse moved its start to 1 ends at 5.
  span.start += parse.spans[0].start;
}

// The two target bytes of a loop operand from the target's own parse (direct or extended).
void PutTarget(OperandBytes& bytes, const FieldParse& target) {
  // A refused direct target keeps the direct layout too. Targets take two bytes here, so $40
  // becomes $00, $40 and $1234 becomes $12, $34; bytes[0] is left for the caller.
  const bool direct = target.mode == kModeDirect || target.mode == Refused(kModeDirect);
  bytes[1] = direct ? 0 : target.bytes[0];
  bytes[2] = direct ? target.bytes[0] : target.bytes[1];
}

// The frame of the move and loop operands: errors and classes cleared, the fields split; false
// for an empty operand or one without two leading fields or with a fourth.
bool SplitMoveOrLoopFields(const std::string& operand, OperandFieldSpans& spans, OperandFields& f) {
  ClearAsmErrors();
  // Reset before the empty check, so a refused empty operand shows no classes from an earlier
  // parse.
  for (OperandFieldSpan& span : spans) span.fieldClass = kFieldNotSet;
  if (operand.empty()) return false;
  CMurgoDoc::SplitOperandFields(operand, spans, f);
  return !f[0].empty() && !f[1].empty() && f[3].empty();
}

// The loop form n,r,target of the register field r2 (x+ when it is neither x nor sp).
AddressingMode LoopIndexedMode(const std::string& r2) {
  if (r2 == "sp") return kModeLoopStack1;
  return r2 == "x" ? kModeLoopIndexed1 : kModeLoopIndexed1PostIncrement;
}

bool IsAddressMode(std::int32_t mode) { return mode == kModeDirect || mode == kModeExtended; }
// Lets a target that looks like an address but did not parse keep the mode its line will need.
bool IsBadAddressMode(std::int32_t mode) {
  return mode == Refused(kModeDirect) || mode == Refused(kModeExtended);
}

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
  OperandFields f;
  if (!SplitMoveOrLoopFields(operand, spans, f) || !f[2].empty()) {
    return Refused(kModeMoveImmediateToDirect);
  }

  const FieldParse source = ParseField(*this, f[0]);
  const FieldParse destination = ParseField(*this, f[1]);
  TakeFieldClass(spans[0], source);
  TakeFieldClass(spans[1], destination);
  const std::int32_t code1 = source.mode;
  const std::int32_t code2 = destination.mode;
  const std::string r1 = LowerOperandField(f[0]);
  const std::string r2 = LowerOperandField(f[1]);

  // An immediate can be moved to a direct address only, so an extended destination is refused
  // under that form's mode.
  if (code1 == kModeImmediate8 && code2 == kModeExtended)
    return Refused(kModeMoveImmediateToDirect);
  if (code1 == kModeImmediate8 && code2 == kModeDirect) {
    // The immediate is read from index 1 of its own parse and the address from index 0: #$55,$80
    // gives $55, $80.
    bytes[0] = source.bytes[1];
    bytes[1] = destination.bytes[0];
    return kModeMoveImmediateToDirect;
  }
  if (code1 == kModeDirect && code2 == kModeDirect) {
    bytes[0] = source.bytes[0];
    bytes[1] = destination.bytes[0];
    return kModeMoveDirectToDirect;
  }
  if ((code1 == kModeDirect && code2 == kModeExtended) ||
      (code1 == kModeExtended && IsAddressMode(code2))) {
    return Refused(kModeMoveDirectToDirect);
  }
  // Marks the class and goes on, since the refusal still depends on the source field.
  if (code2 == kModeImmediate8) spans[1].fieldClass = kFieldBadValue;
  if (code1 == Refused(kModeImmediate8)) return Refused(kModeMoveImmediateToDirect);
  // Post-increment is recognised from the lower-cased text, and the class taken from the sub-parse
  // is replaced by a register. The mode implies x+, so a single byte is stored.
  if (r1 == "x+" && code2 == kModeDirect) {
    bytes[0] = destination.bytes[0];
    spans[0].fieldClass = kFieldRegister;
    return kModeMovePostIncrementToDirect;
  }
  if (code1 == kModeDirect && r2 == "x+") {
    bytes[0] = source.bytes[0];
    spans[1].fieldClass = kFieldRegister;
    // The x+ field was the last one sent through the general parser, so any error it left must not
    // outlive an accepted operand.
    ClearAsmErrors();
    return kModeMoveDirectToPostIncrement;
  }
  // A forward reference in pass 1 does not evaluate; beside x+ the line still has the size of
  // the form it will be in pass 2 (two bytes), so no phasing error follows.
  if (r1 == "x+" && IsBadAddressMode(code2)) {
    spans[0].fieldClass = kFieldRegister;
    return Refused(kModeMovePostIncrementToDirect);
  }
  if (r2 == "x+" && IsBadAddressMode(code1)) {
    spans[1].fieldClass = kFieldRegister;
    return Refused(kModeMoveDirectToPostIncrement);
  }
  return Refused(kModeMoveDirectToDirect);
}

std::int32_t CMurgoDoc::ParseLoopOperand6808(OperandBytes& bytes, const std::string& operand,
                                             OperandFieldSpans& spans) {
  OperandFields f;
  // A misshapen operand is refused as the first move mode, as the move parser does.
  if (!SplitMoveOrLoopFields(operand, spans, f)) return Refused(kModeMoveImmediateToDirect);

  // Both loop shapes begin with this field, so it is parsed before the number of fields is looked
  // at.
  const FieldParse first = ParseField(*this, f[0]);
  const std::string r1 = LowerOperandField(f[0]);
  if (f[2].empty()) {
    const FieldParse target = ParseField(*this, f[1]);
    const std::int32_t code1 = first.mode;
    const std::int32_t code2 = target.mode;
    if (!IsAddressMode(code2)) spans[1].fieldClass = kFieldBadValue;
    TakeFieldClass(spans[0], first);
    // Tested ahead of the other forms; a target that failed as an address still gets its bytes and
    // the mode of its register form, then is refused.
    if ((r1 == "x+" || r1 == "x") && (IsAddressMode(code2) || IsBadAddressMode(code2))) {
      PutTarget(bytes, target);
      spans[0].fieldClass = kFieldRegister;
      const AddressingMode mode = r1 == "x+" ? kModeLoopPostIncrement : kModeLoopIndexed;
      return AcceptedIf(IsAddressMode(code2), mode);
    }
    if (code1 == kModeImmediate8 && IsAddressMode(code2)) {
      bytes[0] = first.bytes[1];
      PutTarget(bytes, target);
      return kModeLoopImmediate;
    }
    // $80,$40 gives $80, $00, $40: one byte for the compared address, two for the target.
    if (code1 == kModeDirect && IsAddressMode(code2)) {
      bytes[0] = first.bytes[0];
      PutTarget(bytes, target);
      return kModeLoopDirect;
    }
    if (code1 == kModeImmediate8 || code1 == Refused(kModeImmediate8)) {
      return Refused(kModeLoopImmediate);
    }
    return Refused(kModeLoopDirect);
  }

  const FieldParse target = ParseField(*this, f[2]);
  TakeFieldClass(spans[0], first);
  const std::string r2 = LowerOperandField(f[1]);
  spans[1].fieldClass = r2 == "x" || r2 == "x+" || r2 == "sp" ? kFieldRegister : kFieldBadRegister;
  if (!IsAddressMode(target.mode)) spans[2].fieldClass = kFieldBadValue;
  // The offset has to parse as a direct address, which is how it is held to one byte; one that
  // parses as extended is refused here.
  if (first.mode != kModeDirect) {
    spans[0].fieldClass = kFieldBadValue;
    return Refused(LoopIndexedMode(r2));
  }
  bytes[0] = first.bytes[0];
  PutTarget(bytes, target);
  // 5,sp,$1234 gives $05, $12, $34 with kModeLoopStack1. An unknown register matches none of these
  // and drops to the refusal at the end.
  if (IsAddressMode(target.mode)) {
    if (r2 == "x+") return kModeLoopIndexed1PostIncrement;
    if (r2 == "x") return kModeLoopIndexed1;
    if (r2 == "sp") return kModeLoopStack1;
  } else if (IsBadAddressMode(target.mode)) {
    if (r2 == "sp") return Refused(kModeLoopStack1);
    if (r2 == "x") return Refused(kModeLoopIndexed1);
  }
  // Reached by x+ with a bad address, by an unknown register, and by a target that is no address
  // at all, such as an immediate.
  return Refused(kModeLoopIndexed1PostIncrement);
}
