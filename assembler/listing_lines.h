// One listing line of pass 2 (address and code, the optional cycle columns, the source) and the
// error reports written after it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class AsmTextSink;
struct AssemblyIo;

class ListingLine {
 public:
  // Without a window to take it, a line counts its code slots and makes no text.
  void SetWritten(bool written) { written_ = written; }

  // Address-and-code column, 22 characters unless a data line overruns its 8 slots.
  void StartCode(std::uint32_t address);  // "$%04X " of an instruction or data line
  // Appends listed code, the low 2, 4 or 8 hex digits of value ("%02X", "%04X", "%08X"), that
  // fills slotCount slots of the 8.
  void AppendCode(std::uint32_t value, int digits, std::uint32_t slotCount);
  std::uint32_t Slots() const { return slots_; }
  void FinishCode();                                 // "  " for each empty slot
  void ValueColumn(std::uint32_t value);             // "$%04X" and 17 blanks
  void BlankColumn();                                // comment or blank line
  void UnencodedInstruction(std::uint32_t address);  // "$%04X " and 16 blanks

  // The cycle columns of an instruction line; each shown only when its option is on.
  void InstructionCycles(std::uint32_t cycles, std::uint32_t runningTotal,
                         const char (&pattern)[10]);
  // The blank fillers of those columns on every other line.
  void CycleFillers();
  void Source(std::string_view sourceLine);

  bool Empty() const { return text_.empty(); }
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
  std::uint32_t slots_ = 0;
  bool written_ = true;
};

// Writes the listing line in black into the listing; nothing without one.
void WriteListingLine(AsmTextSink* listing, const ListingLine& line);

// The reports of one erroneous line: its own message (blue) and the operand or expression error
// in the assembler's error texts (purple), in the listing, or in the log when there is no
// listing. lineIndex counts from 0. Nothing is written while colouring.
void WriteLineReports(const AssemblyIo& io, std::string_view sourceLine, std::string_view message,
                      std::uint32_t lineIndex, bool coloring);
