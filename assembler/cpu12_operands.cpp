// The general CPU12 operand parser: decides the addressing mode of an operand, encodes the
// indexed postbyte and leaves the bytes that follow the opcode, high byte first. Branch targets
// stay absolute addresses; pass 2 turns them into offsets.
#include "assembler/asm_errors.h"
#include "assembler/cpu12_operand_rules.h"
#include "assembler/expression.h"
#include "assembler/murgo_doc.h"
#include "assembler/operand_frame.h"

namespace {

bool IsDirectValue(std::uint32_t value) { return (value & 0xFF00) == 0; }

std::size_t PutAddress(OperandBytes& bytes, std::size_t at, bool direct, std::uint32_t value) {
  if (direct) {
    bytes[at] = Cpu12LowByte(value);
    return at + 1;
  }
  bytes[at] = Cpu12HighByte(value);
  bytes[at + 1] = Cpu12LowByte(value);
  return at + 2;
}

std::size_t PutIndexed(OperandBytes& bytes, std::size_t at, const Cpu12IndexedBytes& indexed) {
  for (std::size_t k = 0; k < indexed.count; ++k) bytes[at + k] = indexed.bytes[k];
  return at + indexed.count;
}

}  // namespace

std::int32_t CMurgoDoc::ParseOperand6812(OperandBytes& bytes, const std::string& operand,
                                         OperandFieldSpans& spans) {
  OperandFields f;
  if (const auto early = BeginOperandParse(operand, spans, f)) return *early;
  const std::string lower1 = Cpu12LowerField(f[0]);
  const std::string lower2 = Cpu12LowerField(f[1]);
  const std::string_view r1 = lower1;
  const std::string_view r2 = lower2;
  OperandFieldSpan& s1 = spans[0];
  OperandFieldSpan& s2 = spans[1];
  OperandFieldSpan& s3 = spans[2];
  OperandFieldSpan& s4 = spans[3];
  std::uint32_t value = 0;

  // --- One field: immediate, direct or extended.
  if (f[1].empty()) return ParseOneFieldOperand(f[0], s1, bytes);

  // --- Two fields.
  if (f[2].empty()) {
    const std::int32_t accumulator = Cpu12AccumulatorOffset(r1);
    const std::int32_t loopRegister = Cpu12LoopRegisterCode(r1);
    if (accumulator >= 0) {
      if (const Cpu12IndexRegister* reg = FindCpu12IndexRegister(r2)) {
        bytes[0] = static_cast<std::uint8_t>(reg->accumulatorA + accumulator);
        s1.fieldClass = s2.fieldClass = kFieldRegister;
        return kModeIndexed;
      }
    }
    if (r1 == "[d") {
      s1.fieldClass = kFieldRegister;
      if (const Cpu12IndexRegister* reg = FindCpu12IndirectRegister(r2)) {
        bytes[0] = reg->indirectD;
        s2.fieldClass = kFieldRegister;
        return kModeIndexedIndirectD;
      }
      s2.fieldClass = kFieldBadRegister;
      return Refused(kModeIndexedIndirectD);
    }
    if (loopRegister >= 0) {
      // Loop primitive: register, target.
      s1.fieldClass = kFieldRegister;
      if (!Cpu12EvaluateValue(f[1], value)) {
        s2.fieldClass = kFieldBadValue;
        return Refused(kModeLoopPrimitive);
      }
      bytes[0] = static_cast<std::uint8_t>(loopRegister);
      bytes[1] = Cpu12HighByte(value);
      bytes[2] = Cpu12LowByte(value);
      s2.fieldClass = kFieldValue;
      return kModeLoopPrimitive;
    }
    if (f[0].front() == '[') {
      if (const Cpu12IndexRegister* reg = FindCpu12IndirectRegister(r2)) {
        std::string field = f[0];
        Cpu12StripPrefix(field, '[', s1);
        s2.fieldClass = kFieldRegister;
        if (!Cpu12EvaluateValue(field, value)) {
          s1.fieldClass = kFieldBadValue;
          return Refused(kModeIndexedIndirect16);
        }
        bytes[0] = reg->indirect16;
        bytes[1] = Cpu12HighByte(value);
        bytes[2] = Cpu12LowByte(value);
        s1.fieldClass = kFieldValue;
        return kModeIndexedIndirect16;
      }
    }
    if (f[1].front() == '#') {
      // Bit manipulation addr,#mask.
      std::string maskField = f[1];
      Cpu12StripPrefix(maskField, '#', s2);
      std::uint32_t mask = 0;
      if (!Cpu12EvaluateValue(maskField, mask)) {
        s1.fieldClass = s2.fieldClass = kFieldBadValue;
        return Refused(kModeBitExtended);
      }
      std::string field = f[0];
      const bool forcedDirect = Cpu12StripPrefix(field, '<', s1);
      const bool forcedExtended = !forcedDirect && Cpu12StripPrefix(field, '>', s1);
      s2.fieldClass = kFieldValue;
      if (!Cpu12EvaluateValue(field, value)) {
        s1.fieldClass = kFieldBadValue;
        return Refused(forcedDirect ? kModeBitDirect : kModeBitExtended);
      }
      const bool direct = forcedDirect || (!forcedExtended && IsDirectValue(value));
      const std::size_t next = PutAddress(bytes, 0, direct, value);
      bytes[next] = Cpu12LowByte(mask);
      s1.fieldClass = kFieldValue;
      return direct ? kModeBitDirect : kModeBitExtended;
    }
    // General n,r.
    if (!Cpu12EvaluateValue(f[0], value)) {
      s1.fieldClass = kFieldBadValue;
      if (r2 == "pcr") {
        s2.fieldClass = kFieldRegister;
        return Refused(kModeIndexed2);
      }
      s2.fieldClass = kFieldBadRegister;
      return Refused(kModeIndexed);
    }
    s1.fieldClass = kFieldValue;
    Cpu12IndexedBytes indexed;
    switch (Cpu12EncodeIndexed(r2, value, LocationCounter, 2, indexed)) {
      case Cpu12IndexedStatus::kEncoded:
        PutIndexed(bytes, 0, indexed);
        s2.fieldClass = kFieldRegister;
        return indexed.mode;
      case Cpu12IndexedStatus::kBadCount:
        s1.fieldClass = kFieldBadValue;
        s2.fieldClass = kFieldRegister;
        return Refused(kModeIndexed);
      case Cpu12IndexedStatus::kBadRegister:
        break;
    }
    s1.fieldClass = kFieldBadValue;
    s2.fieldClass = kFieldBadRegister;
    return Refused(kModeIndexed);
  }

  // --- Three fields.
  if (f[3].empty()) {
    if (f[2].front() == '#') {
      // Indexed bit manipulation: indexed,#mask.
      std::string maskField = f[2];
      Cpu12StripPrefix(maskField, '#', s3);
      std::uint32_t mask = 0;
      if (!Cpu12EvaluateValue(maskField, mask)) {
        s1.fieldClass = kFieldBadValue;
        s2.fieldClass = kFieldBadRegister;
        s3.fieldClass = kFieldBadValue;
        return Refused(kModeBitIndexed);
      }
      s3.fieldClass = kFieldValue;
      const std::int32_t accumulator = Cpu12AccumulatorOffset(r1);
      if (accumulator >= 0) {
        s1.fieldClass = kFieldRegister;
        if (const Cpu12IndexRegister* reg = FindCpu12IndexRegister(r2)) {
          bytes[0] = static_cast<std::uint8_t>(reg->accumulatorA + accumulator);
          bytes[1] = Cpu12LowByte(mask);
          s2.fieldClass = kFieldRegister;
          return kModeBitIndexed;
        }
        s2.fieldClass = kFieldBadRegister;
        return Refused(kModeBitIndexed);
      }
      if (!Cpu12EvaluateValue(f[0], value)) {
        s1.fieldClass = kFieldBadValue;
        if (r2 == "pcr") {
          s2.fieldClass = kFieldRegister;
          return Refused(kModeBitIndexed2);
        }
        s2.fieldClass = kFieldBadRegister;
        return Refused(kModeBitIndexed);
      }
      s1.fieldClass = kFieldValue;
      Cpu12IndexedBytes indexed;
      switch (Cpu12EncodeIndexed(r2, value, LocationCounter, 3, indexed)) {
        case Cpu12IndexedStatus::kEncoded: {
          const std::size_t next = PutIndexed(bytes, 0, indexed);
          bytes[next] = Cpu12LowByte(mask);
          s2.fieldClass = kFieldRegister;
          return SameOffsetSize(kModeBitIndexed, indexed.mode);
        }
        case Cpu12IndexedStatus::kBadCount:
          s1.fieldClass = kFieldBadValue;
          s2.fieldClass = kFieldRegister;
          return Refused(kModeBitIndexed);
        case Cpu12IndexedStatus::kBadRegister:
          break;
      }
      s1.fieldClass = kFieldBadValue;
      s2.fieldClass = kFieldBadRegister;
      return Refused(kModeBitIndexed);
    }
    if (f[1].size() <= 1 || f[1].front() != '#') {
      s1.fieldClass = s2.fieldClass = s3.fieldClass = kFieldBadValue;
      return kModeNoForm;
    }
    // Bit test and branch addr,#mask,label.
    std::string maskField = f[1];
    Cpu12StripPrefix(maskField, '#', s2);
    std::uint32_t mask = 0;
    if (!Cpu12EvaluateValue(maskField, mask)) {
      s1.fieldClass = s2.fieldClass = s3.fieldClass = kFieldBadValue;
      return Refused(kModeBitBranchExtended);
    }
    s2.fieldClass = kFieldValue;
    std::uint32_t target = 0;
    const bool targetOk = Cpu12EvaluateValue(f[2], target);
    s3.fieldClass = targetOk ? kFieldValue : kFieldBadValue;
    std::string field = f[0];
    const bool forcedDirect = Cpu12StripPrefix(field, '<', s1);
    const bool forcedExtended = !forcedDirect && Cpu12StripPrefix(field, '>', s1);
    if (!Cpu12EvaluateValue(field, value)) {
      s1.fieldClass = kFieldBadValue;
      return Refused(forcedDirect ? kModeBitBranchDirect : kModeBitBranchExtended);
    }
    s1.fieldClass = kFieldValue;
    const bool direct = forcedDirect || (!forcedExtended && IsDirectValue(value));
    std::size_t next = PutAddress(bytes, 0, direct, value);
    bytes[next++] = Cpu12LowByte(mask);
    bytes[next++] = Cpu12HighByte(target);
    bytes[next] = Cpu12LowByte(target);
    return AcceptedIf(targetOk, direct ? kModeBitBranchDirect : kModeBitBranchExtended);
  }

  // --- Four fields: indexed,#mask,label.
  std::uint32_t target = 0;
  const bool targetOk = Cpu12EvaluateValue(f[3], target);
  if (!targetOk || f[2].empty() || f[2].front() != '#') {
    // Only the size is known.
    s3.fieldClass = s4.fieldClass = kFieldBadValue;
    if (!Cpu12EvaluateValue(f[0], value)) {
      s1.fieldClass = kFieldBadValue;
      s2.fieldClass = kFieldBadRegister;
      return Refused(kModeBitBranchIndexed);
    }
    s1.fieldClass = kFieldValue;
    Cpu12IndexedBytes indexed;
    if (const Cpu12IndexRegister* reg = FindCpu12IndexRegister(r2)) {
      indexed = Cpu12ConstantOffset(*reg, value);
    } else if (r2 == "pcr") {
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
  std::string maskField = f[2];
  Cpu12StripPrefix(maskField, '#', s3);
  std::uint32_t mask = 0;
  if (!Cpu12EvaluateValue(maskField, mask)) {
    s1.fieldClass = kFieldBadValue;
    s2.fieldClass = kFieldBadRegister;
    s3.fieldClass = kFieldBadValue;
    return Refused(kModeBitBranchIndexed);
  }
  s3.fieldClass = kFieldValue;
  const auto putTail = [&](std::size_t at) {
    bytes[at] = Cpu12LowByte(mask);
    bytes[at + 1] = Cpu12HighByte(target);
    bytes[at + 2] = Cpu12LowByte(target);
  };
  const std::int32_t accumulator = Cpu12AccumulatorOffset(r1);
  if (accumulator >= 0) {
    s1.fieldClass = kFieldRegister;
    if (const Cpu12IndexRegister* reg = FindCpu12IndexRegister(r2)) {
      bytes[0] = static_cast<std::uint8_t>(reg->accumulatorA + accumulator);
      putTail(1);
      s2.fieldClass = kFieldRegister;
      return kModeBitBranchIndexed;
    }
    s2.fieldClass = kFieldBadRegister;
    return Refused(kModeBitBranchIndexed);
  }
  if (!Cpu12EvaluateValue(f[0], value)) {
    s1.fieldClass = kFieldBadValue;
    if (r2 == "pcr") {
      s2.fieldClass = kFieldRegister;
      return Refused(kModeBitBranchIndexed2);
    }
    s2.fieldClass = kFieldBadRegister;
    return Refused(kModeBitBranchIndexed);
  }
  s1.fieldClass = kFieldValue;
  Cpu12IndexedBytes indexed;
  switch (Cpu12EncodeIndexed(r2, value, LocationCounter, 4, indexed)) {
    case Cpu12IndexedStatus::kEncoded:
      putTail(PutIndexed(bytes, 0, indexed));
      s2.fieldClass = kFieldRegister;
      return SameOffsetSize(kModeBitBranchIndexed, indexed.mode);
    case Cpu12IndexedStatus::kBadCount:
      s1.fieldClass = kFieldBadValue;
      s2.fieldClass = kFieldRegister;
      return Refused(kModeBitBranchIndexed);
    case Cpu12IndexedStatus::kBadRegister:
      break;
  }
  s1.fieldClass = kFieldBadValue;
  s2.fieldClass = kFieldBadRegister;
  return Refused(kModeBitBranchIndexed);
}
