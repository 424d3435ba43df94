// The CPU12 table builder: makes the simulator a CPU12 when a CPU12 derivative is selected.
#pragma once

#include <cstdint>

// In this order: empties the dispatch, instruction and keyword tables; refuses every indexed
// postbyte; installs the page-1 and page-2 executors of the instruction rows and the prebyte
// $18; fills the page-2 trap range when HaltOnIllegalInstruction is off; installs the 256
// postbyte handlers; appends the placeholder "aaaaaa" and then the instruction records.
void Cpu12BuildTables();

// The trace name of a row's executor: page-1 names are the mnemonic, a three-letter one padded
// to four characters ("ldd "); page-2 executors and the opcodes whose executor names itself
// ($04 loop primitives, $18 prebyte, $B7 register transfers) have none. Writes into name[10].
void Cpu12TraceName(const char* mnemonic, std::uint32_t page, std::uint8_t opcode, char* name);
