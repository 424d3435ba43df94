// The 6811 table builder: makes the simulator and the assembler speak 6811 when a 6811
// derivative is selected.
#pragma once

#include <cstdint>

// In this order: empties the dispatch, instruction and keyword tables; when illegal opcodes
// trap (HaltOnIllegalInstruction off), puts the trap into every slot of the four pages; installs
// the executors of the instruction rows and the three prebytes; appends the placeholder "aaaaaa"
// and then the records in ascending sort-key order.
void Hc11BuildTables();

// The page-1 trace name of a mnemonic: padded with blanks to four characters ("cpx "); the
// five-letter brclr and brset as they are. Writes into name[10].
void Hc11TraceName(const char* mnemonic, char* name);
