// The operand parser of an instruction line, chosen by the document's CPU family and the
// mnemonic. Both passes call it, so that they size and encode every line alike.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "assembler/operand_fields.h"

class CMurgoDoc;

// The family's general parser, replaced for the mnemonics with a grammar of their own (CPU12:
// tfr exg sex call movb movw). op is lower case. A CPU12 pc-relative (pcr) offset counts every
// opcode byte of the instruction, the $18 prefix included.
// The parser is the family's row's (assembler/asm_families.h).
std::int32_t ParseInstructionOperand(CMurgoDoc& doc, const std::string& op,
                                     const std::string& operand, OperandBytes& bytes,
                                     OperandFieldSpans& spans);

// The families' parsers: each family's general parser, then the forms of its own mnemonics.
// CPU12: tfr exg sex call movb movw, parsed with the location counter past the $18 prefix; a
// trap number the CPU12 does not trap on is refused.
std::int32_t ParseCpu12Operand(CMurgoDoc& doc, std::string_view op, const std::string& operand,
                               OperandBytes& bytes, OperandFieldSpans& spans);
// 6811: a trap number that is a page-3 opcode is refused.
std::int32_t ParseHc11Operand(CMurgoDoc& doc, std::string_view op, const std::string& operand,
                              OperandBytes& bytes, OperandFieldSpans& spans);
// 6808: mov and the loop mnemonics (cbeq cbeqa cbeqx dbnz).
std::int32_t ParseHc08Operand(CMurgoDoc& doc, std::string_view op, const std::string& operand,
                              OperandBytes& bytes, OperandFieldSpans& spans);
std::int32_t ParseHc05Operand(CMurgoDoc& doc, std::string_view op, const std::string& operand,
                              OperandBytes& bytes, OperandFieldSpans& spans);
// No family selected: no operand form, every field unmarked.
std::int32_t ParseNoFamilyOperand(CMurgoDoc& doc, std::string_view op, const std::string& operand,
                                  OperandBytes& bytes, OperandFieldSpans& spans);

// The modes the passes derive from the mnemonic's records: an 8-bit immediate becomes 16-bit
// when the mnemonic has a 16-bit immediate record, an address becomes a relative branch (8-bit,
// then 16-bit) when it has such a record. With bytes, a direct address (one byte) is widened to
// the 16-bit destination a branch reads.
std::int32_t PromoteModeByRecords(const std::string& op, std::int32_t mode,
                                  OperandBytes* bytes = nullptr);
