// Rebuilds the symbol table from a listing shown in the listing window (an outside tool's
// listing, imported with its S19 file).
#pragma once

// Without a listing window nothing happens. Otherwise the table is emptied, the register names
// of the selected microcomputer are defined, and every listing line with four hex digits at the
// address column defines the label at the label column (and a label that stood alone on an
// earlier line) with that address.
void RebuildSymbolTable();
