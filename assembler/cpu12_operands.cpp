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
        return 8;
      }
    }
    if (r1 == "[d") {
      s1.fieldClass = kFieldRegister;
      if (const Cpu12IndexRegister* reg = FindCpu12IndirectRegister(r2)) {
        bytes[0] = reg->indirectD;
        s2.fieldClass = kFieldRegister;
        return 13;
      }
      s2.fieldClass = kFieldBadRegister;
      return -13;
    }
    if (loopRegister >= 0) {
      // Loop primitive: register, target.
      s1.fieldClass = kFieldRegister;
      if (!Cpu12EvaluateValue(f[1], value)) {
        s2.fieldClass = kFieldBadValue;
        return -26;
      }
      bytes[0] = static_cast<std::uint8_t>(loopRegister);
      bytes[1] = Cpu12HighByte(value);
      bytes[2] = Cpu12LowByte(value);
      s2.fieldClass = kFieldValue;
      return 26;
    }
    if (f[0].front() == '[') {
      if (const Cpu12IndexRegister* reg = FindCpu12IndirectRegister(r2)) {
        std::string field = f[0];
        Cpu12StripPrefix(field, '[', s1);
        s2.fieldClass = kFieldRegister;
        if (!Cpu12EvaluateValue(field, value)) {
          s1.fieldClass = kFieldBadValue;
          return -14;
        }
        bytes[0] = reg->indirect16;
        bytes[1] = Cpu12HighByte(value);
        bytes[2] = Cpu12LowByte(value);
        s1.fieldClass = kFieldValue;
        return 14;
      }
    }
    if (f[1].front() == '#') {
      // Bit manipulation addr,#mask.
      std::string maskField = f[1];
      Cpu12StripPrefix(maskField, '#', s2);
      std::uint32_t mask = 0;
      if (!Cpu12EvaluateValue(maskField, mask)) {
        s1.fieldClass = s2.fieldClass = kFieldBadValue;
        return -16;
      }
      std::string field = f[0];
      const bool forcedDirect = Cpu12StripPrefix(field, '<', s1);
      const bool forcedExtended = !forcedDirect && Cpu12StripPrefix(field, '>', s1);
      s2.fieldClass = kFieldValue;
      if (!Cpu12EvaluateValue(field, value)) {
        s1.fieldClass = kFieldBadValue;
        return forcedDirect ? -15 : -16;
      }
      const bool direct = forcedDirect || (!forcedExtended && IsDirectValue(value));
      const std::size_t next = PutAddress(bytes, 0, direct, value);
      bytes[next] = Cpu12LowByte(mask);
      s1.fieldClass = kFieldValue;
      return direct ? 15 : 16;
    }
    // General n,r.
    if (!Cpu12EvaluateValue(f[0], value)) {
      s1.fieldClass = kFieldBadValue;
      if (r2 == "pcr") {
        s2.fieldClass = kFieldRegister;
        return -10;
      }
      s2.fieldClass = kFieldBadRegister;
      return -8;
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
        return -8;
      case Cpu12IndexedStatus::kBadRegister:
        break;
    }
    s1.fieldClass = kFieldBadValue;
    s2.fieldClass = kFieldBadRegister;
    return -8;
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
        return -17;
      }
      s3.fieldClass = kFieldValue;
      const std::int32_t accumulator = Cpu12AccumulatorOffset(r1);
      if (accumulator >= 0) {
        s1.fieldClass = kFieldRegister;
        if (const Cpu12IndexRegister* reg = FindCpu12IndexRegister(r2)) {
          bytes[0] = static_cast<std::uint8_t>(reg->accumulatorA + accumulator);
          bytes[1] = Cpu12LowByte(mask);
          s2.fieldClass = kFieldRegister;
          return 17;
        }
        s2.fieldClass = kFieldBadRegister;
        return -17;
      }
      if (!Cpu12EvaluateValue(f[0], value)) {
        s1.fieldClass = kFieldBadValue;
        if (r2 == "pcr") {
          s2.fieldClass = kFieldRegister;
          return -19;
        }
        s2.fieldClass = kFieldBadRegister;
        return -17;
      }
      s1.fieldClass = kFieldValue;
      Cpu12IndexedBytes indexed;
      switch (Cpu12EncodeIndexed(r2, value, LocationCounter, 3, indexed)) {
        case Cpu12IndexedStatus::kEncoded: {
          const std::size_t next = PutIndexed(bytes, 0, indexed);
          bytes[next] = Cpu12LowByte(mask);
          s2.fieldClass = kFieldRegister;
          return indexed.mode + 9;  // 17, 18, 19
        }
        case Cpu12IndexedStatus::kBadCount:
          s1.fieldClass = kFieldBadValue;
          s2.fieldClass = kFieldRegister;
          return -17;
        case Cpu12IndexedStatus::kBadRegister:
          break;
      }
      s1.fieldClass = kFieldBadValue;
      s2.fieldClass = kFieldBadRegister;
      return -17;
    }
    if (f[1].size() <= 1 || f[1].front() != '#') {
      s1.fieldClass = s2.fieldClass = s3.fieldClass = kFieldBadValue;
      return -1;
    }
    // Bit test and branch addr,#mask,label.
    std::string maskField = f[1];
    Cpu12StripPrefix(maskField, '#', s2);
    std::uint32_t mask = 0;
    if (!Cpu12EvaluateValue(maskField, mask)) {
      s1.fieldClass = s2.fieldClass = s3.fieldClass = kFieldBadValue;
      return -22;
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
      return forcedDirect ? -21 : -22;
    }
    s1.fieldClass = kFieldValue;
    const bool direct = forcedDirect || (!forcedExtended && IsDirectValue(value));
    std::size_t next = PutAddress(bytes, 0, direct, value);
    bytes[next++] = Cpu12LowByte(mask);
    bytes[next++] = Cpu12HighByte(target);
    bytes[next] = Cpu12LowByte(target);
    const std::int32_t mode = direct ? 21 : 22;
    return targetOk ? mode : -mode;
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
      return -23;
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
      return -23;
    }
    s2.fieldClass = kFieldRegister;
    return -(indexed.mode + 15);  // -23, -24, -25
  }
  s4.fieldClass = kFieldValue;
  std::string maskField = f[2];
  Cpu12StripPrefix(maskField, '#', s3);
  std::uint32_t mask = 0;
  if (!Cpu12EvaluateValue(maskField, mask)) {
    s1.fieldClass = kFieldBadValue;
    s2.fieldClass = kFieldBadRegister;
    s3.fieldClass = kFieldBadValue;
    return -23;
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
      return 23;
    }
    s2.fieldClass = kFieldBadRegister;
    return -23;
  }
  if (!Cpu12EvaluateValue(f[0], value)) {
    s1.fieldClass = kFieldBadValue;
    if (r2 == "pcr") {
      s2.fieldClass = kFieldRegister;
      return -25;
    }
    s2.fieldClass = kFieldBadRegister;
    return -23;
  }
  s1.fieldClass = kFieldValue;
  Cpu12IndexedBytes indexed;
  switch (Cpu12EncodeIndexed(r2, value, LocationCounter, 4, indexed)) {
    case Cpu12IndexedStatus::kEncoded:
      putTail(PutIndexed(bytes, 0, indexed));
      s2.fieldClass = kFieldRegister;
      return indexed.mode + 15;  // 23, 24, 25
    case Cpu12IndexedStatus::kBadCount:
      s1.fieldClass = kFieldBadValue;
      s2.fieldClass = kFieldRegister;
      return -23;
    case Cpu12IndexedStatus::kBadRegister:
      break;
  }
  s1.fieldClass = kFieldBadValue;
  s2.fieldClass = kFieldBadRegister;
  return -23;
}
