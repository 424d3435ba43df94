// The instruction rows of the four CPU families in one shape, for the help's op-code tables,
// and the condition-code flags each mnemonic changes.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/addressing_mode.h"

struct OpcodeHelpRow {
  std::string_view mnemonic;
  AddressingMode mode;
  std::uint8_t opcode[3];
  std::uint32_t opcodeLength;  // bytes of `opcode`
  std::uint32_t totalBytes;    // with the operand bytes
  bool lastByteFromOperand;    // the operand's byte is ORed into the last opcode byte
  std::uint32_t cycles;
  std::string_view cyclePattern;
};

// Every instruction row of a family (kFamily6805, kFamily6808, kFamily6811 or kFamilyCpu12), in
// the family's row order.
std::vector<OpcodeHelpRow> OpcodeHelpRows(std::uint32_t family);

// The condition-code bits of a family, high to low ("SXHINZVC", "VHINZC", "HINZC").
std::string_view FlagLetters(std::uint32_t family);
// What a mnemonic does to each flag of FlagLetters, one character per flag: "-" unchanged,
// "*" set or cleared by the result, "0" cleared, "1" set, "?" left undefined. Empty for a
// mnemonic the table lacks.
std::string_view FlagEffects(std::uint32_t family, std::string_view mnemonic);

// The mnemonic that loads accumulator A as the family's manuals write it ("lda" or "ldaa"); empty
// for no family.
std::string_view LoadMnemonic(std::uint32_t family);

// The addressing mode's name as the family's manuals call it.
std::string_view ModeName(std::uint32_t family, AddressingMode mode);
