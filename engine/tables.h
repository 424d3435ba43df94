// The dispatch pages, the assembler's instruction records and the editor's keyword records of
// the selected CPU family.
//
// A family builder runs when a derivative is selected: InitOpcodeTables first, then the page
// entries (rows of data, usually through SetOpcodeRows), then the instruction records in
// ascending sort-key order beginning with the placeholder "aaaaaa", then (CPU12) the keywords
// in ascending key order. A builder that breaks a table's bounds or order is reported loudly
// (see ReportTableBuilderFault), since a record out of order would silently break lookups.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/engine_state.h"
#include "engine/table_records.h"

// --- Building -------------------------------------------------------------------------------

// Every page slot back to its trap with an empty name; instruction and keyword tables emptied.
void InitOpcodeTables();

// Copies the entry's handler and name into slot `opcode` (0..255) of the page. A later call for
// the same slot replaces the earlier one.
void SetOpcodeEntryPage1(std::uint32_t opcode, const OpcodeEntry& entry);
void SetOpcodeEntryPage2(std::uint32_t opcode, const OpcodeEntry& entry);
void SetOpcodeEntryPage3(std::uint32_t opcode, const OpcodeEntry& entry);
void SetOpcodeEntryPage4(std::uint32_t opcode, const OpcodeEntry& entry);
// The same for page 1 to 4 given by number.
void SetOpcodeEntryOnPage(std::uint32_t page, std::uint32_t opcode, const OpcodeEntry& entry);

// One dispatch slot as a builder's data row.
struct OpcodeRow {
  std::uint8_t opcode;
  const char* name;  // trace mnemonic, at most 9 characters; "" when the executor sets it
  OpcodeHandler handler;
};
// page: 1 to 4.
void SetOpcodeRows(std::uint32_t page, std::span<const OpcodeRow> rows);
// Slots first..last of the page get an empty name and the handler: a family's illegal-opcode
// trap, when the family takes it in place of the unimplemented-opcode report.
void FillOpcodeRange(std::uint32_t page, std::uint32_t first, std::uint32_t last,
                     OpcodeHandler handler);

// The first seven characters of name (up to its first NUL) packed in order from bits 63..56
// down, as signed 8-bit codes, plus the low byte of mode.
std::int64_t MakeSortKey(const char* name, std::uint32_t mode);

// Appends a copy into the next slot with its sortKey computed (the caller's is ignored). A
// first record other than the placeholder "aaaaaa" is a builder fault too (the searches never
// probe slot 0), but it is stored.
void AddInstructionRecord(const InstructionRecord& record);

// One instruction record as a builder's data row.
struct InstructionRow {
  const char* mnemonic;  // at most 9 characters
  std::uint32_t mode;
  std::array<std::uint8_t, 4> opcode;
  std::uint32_t opcodeLength;
  std::uint8_t cycles;
  const char* cyclePattern;  // at most 10 letters; padded with blanks
};
// The record of a row: the mnemonic cut to 9 characters, the cycle letters blank-padded to 10; a
// longer mnemonic, pattern or opcode is reported as a builder fault.
void AddInstructionRow(const InstructionRow& row);
void AddInstructionRows(std::span<const InstructionRow> rows);
// The row of a family whose rows hold up to two opcode bytes (prebyte first) in `opcode`, their
// count in `opcodeLength`, and the other fields under the same names.
template <class FamilyRow>
InstructionRow InstructionRowOf(const FamilyRow& row) {
  return {row.mnemonic,     row.mode,   {row.opcode[0], row.opcode[1]},
          row.opcodeLength, row.cycles, row.cyclePattern};
}

// The trace name of a dispatch slot: the mnemonic cut to 9 characters and blank-padded to 4,
// NUL-filled after (name holds 10 characters).
void PadTraceName(const char* mnemonic, char* name);
// The same for the 6805 and 6808, whose RORX keeps a trailing blank as the 6805's own listing
// shows it.
void PadHc05TraceName(const char* mnemonic, char* name);

// Zero-fills record.name after its first NUL (the caller's record is modified), then appends a
// copy with its sortKey computed.
void AddKeyword(KeywordRecord& record);

// One keyword record as a builder's data row.
struct KeywordRow {
  const char* name;          // at most 9 characters
  const char* classLetters;  // at most 9 letters
  std::uint32_t tokenId;
  const char* description;  // at most 99 characters
};
void AddKeywordRows(std::span<const KeywordRow> rows);

// --- Dispatch -------------------------------------------------------------------------------

// The slot of an opcode byte; its handler is never null.
inline const OpcodeEntry& GetOpcodeEntryPage1(std::uint8_t opcode) {
  return Engine().tables.opcodeTable.pages[0][opcode];
}
inline const OpcodeEntry& GetOpcodeEntryPage2(std::uint8_t opcode) {
  return Engine().tables.opcodeTable.pages[1][opcode];
}
inline const OpcodeEntry& GetOpcodeEntryPage3(std::uint8_t opcode) {
  return Engine().tables.opcodeTable.pages[2][opcode];
}
inline const OpcodeEntry& GetOpcodeEntryPage4(std::uint8_t opcode) {
  return Engine().tables.opcodeTable.pages[3][opcode];
}

// --- Searching ------------------------------------------------------------------------------

// 1 and the record (all but sortKey) copied into out when a record with exactly the key of
// (the first 9 characters of) name and mode exists; else 0 and out untouched. Slot 0, the
// placeholder, is never found.
std::uint32_t FindInstructionRecord(std::string_view name, std::uint32_t mode,
                                    InstructionRecord& out);
// As FindInstructionRecord, but a record of any mode of the mnemonic matches.
std::uint32_t FindInstructionByMnemonic(std::string_view name, InstructionRecord& out);
std::uint32_t GetInstructionCount();
// The record in a slot; an empty record for an index beyond the table.
InstructionRecord GetInstructionRecord(std::uint32_t index);

// 1 and tokenId, name, classLetters and description copied into out when a keyword with the
// word's key exists (slot 0 included); else 0 and out untouched.
std::uint32_t FindKeyword(std::string_view word, KeywordRecord& out);
std::uint32_t GetKeywordCount();

// --- Traps: the handlers of every slot that no builder filled ---------------------------------

// "??? ", "error" and "Attempt to execute an unimplemented opcode 0x%02X at 0x%04X.\n"
// with IR and the address of the opcode.
void TrapUnimplementedOpcode();
// The same with "0x%04X" of prefix and opcode, at the address of the prefix byte.
void TrapUnimplementedPrefixedOpcode();
// The CPU12 postbyte handlers' default: posts the unimplemented-indexed-mode error, operand
// "??,??", effective address 0. The class is that of the postbyte handlers and unused.
std::uint32_t TrapUnimplementedIndexedMode(std::uint32_t instructionClass);

// --- Builder faults -------------------------------------------------------------------------

// Reports a builder that broke a table's bounds or order: the text goes to stderr and is kept
// for GetLastBuilderFault; with builder faults set to abort (the default of debug builds) the
// program stops there. A store out of bounds or out of order is not made.
void ReportTableBuilderFault(const char* format, ...) __attribute__((format(printf, 1, 2)));
void SetBuilderFaultsAbort(bool abort);
std::uint32_t GetBuilderFaultCount();
std::string GetLastBuilderFault();
