// Sample encodings of the CPU12 instruction rows for the table tests: one instance of each
// mnemonic and mode with a fixed operand, as the CPU fetches it, and the same operand in the
// syntax of the GNU assembler for the 68HC12.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cpu12/cpu12_instruction_rows.h"

namespace cpu12test {

struct RowSample {
  std::vector<std::uint8_t> bytes;  // opcode bytes (movb/movw with their second byte) and operand
  std::string gnuLine;              // mnemonic and operand; "{next}" stands for the next label
};

// Operands: #$12, #$1234, direct $12, extended $1234, 5,X, 100,X, 1000,X, [D,X], [1000,X], mask
// #$01, page 3 (5 for extended call), branch offsets 0 (to the next instruction), trap $30.
// The register-pair and loop-primitive postbytes are the row's base (the byte the record holds);
// their GNU operands are X,Y (A,X for the 8-to-16-bit pairs) and counter A, so the assembled
// postbyte adds the register codes to that base. The indirect call forms carry no page byte.
RowSample SampleRow(const Cpu12InstructionRow& row);

// The GNU assembler's name for a mnemonic that it spells differently (lda is ldaa).
std::string GnuMnemonic(const char* mnemonic);

}  // namespace cpu12test
