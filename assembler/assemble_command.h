// The assembler's part of the program window's Assemble command, in the command's order: the
// front end and the headless driver both run it, so that what they produce is the same.
#pragma once

#include <cstdint>
#include <string>

class CMurgoDoc;
struct AssemblyIo;

// Stops a run, records the document and the S19 base path as the S19 target, empties the symbol
// table, opens the S19 file when automatic S19 output is on, takes the CPU family of the
// selected microcomputer, runs pass 1 and pass 2 and closes the S19 file with the verdict (a
// failed assembly leaves it empty). Returns AssembleAll's result: 1 without errors. With io the
// passes read and write there instead of the document's editor and windows.
std::int32_t AssembleProgram(CMurgoDoc& doc, const std::string& s19BasePath,
                             AssemblyIo* io = nullptr);
