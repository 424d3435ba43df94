// The S19 output of an assembly and the store of every assembled byte: S1 records of 1 to 30
// bytes in assembly order, CR LF line ends, the end record S903F0000C, written to a record sink
// (assembler/assembly_io.h): the S19 file or the caller's.
#pragma once

#include <cstdint>
#include <string>

class AsmRecordSink;
class AsmTextSink;

// Starts the S19 output. Without a sink given, the records go to the S19 file base path + "s19"
// ("untiled.s19" without a base path, or the name given to SetS19FileName). It is written beside
// the old file, which stays until the assembly has succeeded. A failure shows "Can't create S19
// file", leaves the file closed and makes the assembly fail. Returns 1 when open.
std::uint32_t OpenS19(AsmRecordSink* records = nullptr);
// The name OpenS19 writes; an empty name brings back the base path rule.
void SetS19FileName(const std::string& path);
std::string S19OutputFileName();
// At the end of an error-free pass 2: the pending record and the end record are written and the
// sink keeps them (the file is put in place). False, with a red line naming the file and the
// reason in the listing and the log, when the file could not be created or written; the old file
// then stays as it was.
bool FinishS19Output(AsmTextSink* listing, AsmTextSink* log);
// keep nonzero: the records are completed and kept (unless FinishS19Output did so). keep 0: they
// are discarded (an empty file replaces the old one, except after a write failure, which leaves
// the old one). Returns 0 when no output was open or the file could not be written.
std::uint32_t CloseS19(std::uint32_t keep);
// "##### text" in red at the end of the listing and the log sinks given (a null sink takes nothing).
void ReportOutputFailure(const std::string& text, AsmTextSink* listing, AsmTextSink* log);
// Appends one byte to the pending record, or starts a new one; a full record goes to the sink.
void S19PutByte(std::uint32_t address, std::uint8_t byte);
// Stores one assembled byte into simulated memory and, when the option is on, the S19 output.
// Returns 1 when a memory region took it (always in the colouring pass, which stores nothing).
std::uint32_t StoreAssembledByte(std::uint16_t address, std::uint8_t byte);

// Upper-case hex digits of one nibble of a value.
char HexDigit(std::uint32_t value);        // bits 3..0
char HexDigitBits12(std::uint32_t value);  // bits 15..12
char HexDigitBits8(std::uint32_t value);   // bits 11..8
char HexDigitBits4(std::uint32_t value);   // bits 7..4
char HexDigitBits0(std::uint32_t value);   // bits 3..0

// The S19 base path of a source file: the path without the file name's own extension, ending
// with the dot ("dir.v2/prog.asm" -> "dir.v2/prog.", "dir.v2/prog" -> "dir.v2/prog.").
std::string S19BasePathOf(const std::string& sourcePath);
// The file name OpenS19 writes for a base path.
std::string S19FileNameOf(const std::string& basePath);
