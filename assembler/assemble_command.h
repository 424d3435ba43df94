// The assembler's part of the program window's Assemble command, in the command's order: the
// front end and the headless driver both run it, so that what they produce is the same.
#pragma once

#include <cstdint>
#include <string>

class CMurgoDoc;
struct AssemblyIo;

// The files of one assembly.
struct AssemblyFiles {
  std::string s19BasePath;  // the S19 target's base path; the S19 file is this + "s19"
  std::string s19File;      // a name for the S19 file in place of that rule, or empty
  std::string source;       // the source's own file (empty when it has none): never an output
  std::string listing;      // a file the caller writes the listing into afterwards, or empty
};

// The output of an assembly that would replace its own source: its name, or empty when none
// would (S19 only when automatic S19 output is on).
std::string OutputOverSource(const AssemblyFiles& files);
// The refusal of such an assembly, as the listing and the log show it.
std::string OutputOverSourceText(const std::string& output);

// Stops a run, records the document and the S19 base path as the S19 target, empties the symbol
// table, opens the S19 file when automatic S19 output is on, takes the CPU family of the
// selected microcomputer, runs pass 1 and pass 2 and closes the S19 file with the verdict (a
// failed assembly leaves it empty). Returns AssembleAll's result: 1 without errors. An assembly
// whose S19 or listing file is its source is not run (a red line says so; the result is 0); one
// whose S19 file cannot be written fails, and the S19 file that was there stays. With io the
// passes read and write there instead of the document's editor and windows, and its record
// sink, when it has one, takes the S19 records in place of the file.
std::int32_t AssembleProgram(CMurgoDoc& doc, const AssemblyFiles& files, AssemblyIo* io = nullptr);
std::int32_t AssembleProgram(CMurgoDoc& doc, const std::string& s19BasePath,
                             AssemblyIo* io = nullptr);
