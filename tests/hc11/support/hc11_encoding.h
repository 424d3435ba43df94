// Sample encodings of the 6811 instruction records for the table tests: one instance of each
// mnemonic and mode with a fixed operand, as the CPU fetches it, and the same instruction in the
// syntax of the GNU assembler for the 68HC11.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace hc11test {

struct RecordSample {
  std::vector<std::uint8_t> bytes;  // opcode bytes and operand
  std::uint32_t operandBytes = 0;
  std::string gnuLine;  // "{next}" stands for the label of the next line
};

// Operands: #$12, #$1234, direct $40 (written *0x40), extended $0100, offset 5 on X or Y, mask
// #$01, branch offset 0 (to the next instruction). The direct records of the memory-modify
// instructions and jmp are written as the address 0x0040, which GNU encodes alike.
RecordSample SampleRecord(const char* mnemonic, std::uint32_t mode, const std::uint8_t* opcode,
                          std::uint32_t opcodeLength);

// The GNU assembler's name for a spelling that it does not know (lda is ldaa).
std::string GnuMnemonic(const std::string& mnemonic);

// The page-1 trace name of a spelling that has no executor of its own (asl is "lsl ").
std::string CanonicalMnemonic(const std::string& mnemonic);

}  // namespace hc11test
