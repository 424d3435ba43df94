#include "assembler/operand_dispatch.h"

#include <cstdio>
#include <string_view>

#include "assembler/asm_errors.h"
#include "assembler/asm_families.h"
#include "assembler/murgo_doc.h"
#include "engine/tables.h"

namespace {

// Opcode bytes before the operand beyond the one the CPU12 parser counts: the $18 prefix of
// the page-2 instructions. The moves count their prefix themselves.
std::uint32_t Cpu12PrefixBytes(std::string_view op) {
  if (op == "movb" || op == "movw") return 0;
  InstructionRecord record;
  if (!FindInstructionByMnemonic(op, record) || record.opcodeLength < 2) return 0;
  return record.opcodeLength - 1;
}

// trap n emits $18 n, and the CPU12 traps only on page-2 opcodes $30-$39 and $40-$FF: any other
// number is a page-2 instruction (trap #0 would run movw), so it is refused.
std::int32_t RefuseCpu12TrapNumber(std::int32_t mode, const OperandBytes& bytes,
                                   OperandFieldSpans& spans) {
  if (mode != kModeImmediate8 && mode != kModeDirect) return mode;
  const std::uint8_t number = mode == kModeImmediate8 ? bytes[1] : bytes[0];
  if ((number >= 0x30 && number <= 0x39) || number >= 0x40) return mode;
  spans[0].fieldClass = kFieldBadValue;
  SetAsmErrorText("Trap number must be $30 to $39 or $40 to $FF");
  char detail[96];
  std::snprintf(detail, sizeof detail,
                "$18 $%02X is a CPU12 instruction, not a trap; choose another trap number\n",
                number);
  SetAsmErrorDetail(detail);
  return -mode;  // the same form, refused
}

}  // namespace

std::int32_t ParseCpu12Operand(CMurgoDoc& doc, std::string_view op, const std::string& operand,
                               OperandBytes& bytes, OperandFieldSpans& spans) {
  // The parsers place a pcr target relative to LocationCounter; a prefixed instruction ends
  // that many bytes later, so the parse sees the counter moved on by the prefix.
  const std::uint32_t location = doc.LocationCounter;
  doc.LocationCounter = location + Cpu12PrefixBytes(op);
  std::int32_t mode = doc.ParseOperand6812(bytes, operand, spans);
  if (op == "tfr" || op == "exg" || op == "sex") {
    mode = doc.ParseRegisterPair(bytes, operand, spans);
  } else if (op == "call") {
    mode = doc.ParseCallOperand(bytes, operand, spans);
  } else if (op == "movw") {
    mode = doc.ParseMovwOperand(bytes, operand, spans);
  } else if (op == "movb") {
    mode = doc.ParseMovbOperand(bytes, operand, spans);
  } else if (op == "trap") {
    mode = RefuseCpu12TrapNumber(mode, bytes, spans);
  }
  doc.LocationCounter = location;
  return mode;
}

// The general 6808 parser first; mov and the loop mnemonics then parse their own forms.
std::int32_t ParseHc08Operand(CMurgoDoc& doc, std::string_view op, const std::string& operand,
                              OperandBytes& bytes, OperandFieldSpans& spans) {
  const std::int32_t mode = doc.ParseOperand6808(bytes, operand, spans);
  if (op == "mov") return doc.ParseMovOperand6808(bytes, operand, spans);
  if (op == "cbeq" || op == "cbeqa" || op == "cbeqx" || op == "dbnz") {
    return doc.ParseLoopOperand6808(bytes, operand, spans);
  }
  return mode;
}

namespace {

// trap n emits $1A n, which the 6811 runs as page-3 opcode n: the seven page-3 opcodes would run
// cpd, cpy, ldy or sty with the following bytes as operands, so those numbers are refused.
struct Page3Opcode {
  std::uint8_t byte;
  const char* mnemonic;
};
constexpr Page3Opcode kPage3Opcodes[] = {
    {0x83, "cpd"}, {0x93, "cpd"}, {0xA3, "cpd"}, {0xB3, "cpd"},
    {0xAC, "cpy"}, {0xEE, "ldy"}, {0xEF, "sty"},
};

std::int32_t RefusePage3TrapNumber(std::int32_t mode, const OperandBytes& bytes,
                                   OperandFieldSpans& spans) {
  if (mode != kModeImmediate8 && mode != kModeDirect) return mode;
  const std::uint8_t number = mode == kModeImmediate8 ? bytes[1] : bytes[0];
  for (const Page3Opcode& opcode : kPage3Opcodes) {
    if (opcode.byte != number) continue;
    spans[0].fieldClass = kFieldBadValue;
    SetAsmErrorText("Trap number is a 6811 opcode");
    char detail[80];
    std::snprintf(detail, sizeof detail,
                  "$1A $%02X is the 6811 instruction %s; choose another trap number\n",
                  opcode.byte, opcode.mnemonic);
    SetAsmErrorDetail(detail);
    return -mode;  // the same form, refused
  }
  return mode;
}

}  // namespace

std::int32_t ParseHc11Operand(CMurgoDoc& doc, std::string_view op, const std::string& operand,
                              OperandBytes& bytes, OperandFieldSpans& spans) {
  const std::int32_t mode = doc.ParseOperand6811(bytes, operand, spans);
  return op == "trap" ? RefusePage3TrapNumber(mode, bytes, spans) : mode;
}

std::int32_t ParseHc05Operand(CMurgoDoc& doc, std::string_view, const std::string& operand,
                              OperandBytes& bytes, OperandFieldSpans& spans) {
  return doc.ParseOperand6805(bytes, operand, spans);
}

std::int32_t ParseNoFamilyOperand(CMurgoDoc&, std::string_view, const std::string&,
                                  OperandBytes&, OperandFieldSpans& spans) {
  for (OperandFieldSpan& span : spans) span.fieldClass = kFieldNotSet;
  return kModeNoForm;
}

std::int32_t ParseInstructionOperand(CMurgoDoc& doc, const std::string& op,
                                     const std::string& operand, OperandBytes& bytes,
                                     OperandFieldSpans& spans) {
  return AsmFamilyOf(doc.CpuFamily).parseOperand(doc, op, operand, bytes, spans);
}

std::int32_t PromoteModeByRecords(const std::string& op, std::int32_t mode, OperandBytes* bytes) {
  InstructionRecord record;
  const auto has = [&](AddressingMode m) { return FindInstructionRecord(op, m, record) != 0; };
  if (mode == kModeImmediate8) return has(kModeImmediate16) ? kModeImmediate16 : kModeImmediate8;
  if (mode != kModeDirect && mode != kModeExtended) return mode;
  const auto widen = [&] {
    if (bytes != nullptr && mode == kModeDirect) {
      (*bytes)[1] = (*bytes)[0];
      (*bytes)[0] = 0;
    }
  };
  std::int32_t promoted = mode;
  if (has(kModeRelative8)) {
    widen();
    promoted = kModeRelative8;
  }
  if (has(kModeRelative16)) {
    if (promoted != kModeRelative8) widen();
    promoted = kModeRelative16;
  }
  return promoted;
}
