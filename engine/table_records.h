// Records of the three tables that tie the engine to the selected CPU family: the dispatch
// pages, the assembler's instruction records and the editor's keyword records.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// An executor: no arguments; reached only through the dispatch pages.
using OpcodeHandler = void (*)();

// One dispatch slot. name: the trace mnemonic (at most 9 characters, NUL-terminated, trailing
// blanks kept); empty when the executor writes MnemonicText itself. cycles: the cycles of the
// instruction's row, for the executors that charge them from the row (the 6805 and 6808 bit,
// branch and jump instructions); 0 where no builder set them.
struct OpcodeEntry {
  char name[10] = {};
  OpcodeHandler handler = nullptr;
  std::uint8_t cycles = 0;
};

inline constexpr std::size_t kOpcodePageCount = 4;
inline constexpr std::size_t kOpcodePageSize = 256;

// Page 1: one-byte opcodes and the prefix bytes; pages 2 to 4: the byte after a prefix.
struct OpcodeTable {
  std::array<std::array<OpcodeEntry, kOpcodePageSize>, kOpcodePageCount> pages;
};

// Every slot of page 1 on TrapUnimplementedOpcode, of pages 2 to 4 on
// TrapUnimplementedPrefixedOpcode, all names empty.
OpcodeTable DefaultOpcodeTable();

// Greater than every key made from 7-bit characters, so empty slots sort behind all records.
inline constexpr std::int64_t kEmptySortKey = 0x7FFFFFFFFFFF00FF;
inline constexpr std::uint32_t kEmptyMode = 0xFFFFFFFF;  // -1

// One assembler record per mnemonic and addressing mode. A default record is an empty slot.
struct InstructionRecord {
  char mnemonic[10] = {};           // lower case, NUL-terminated
  std::uint32_t mode = kEmptyMode;  // the family's addressing-mode code
  std::int64_t sortKey = kEmptySortKey;
  std::uint8_t opcode[4] = {};  // prefix first
  std::uint32_t opcodeLength = 0;
  std::uint8_t cycles = 0;
  char cyclePattern[10] = {};  // one letter per bus cycle, blank-padded, no terminator
};

// One op-code help record. A default record is an empty slot.
struct KeywordRecord {
  char name[10] = {};  // zero-filled after the name
  char description[100] = {};
  std::int64_t sortKey = kEmptySortKey;
  std::uint32_t tokenId = 0;  // help-topic context number
  char classLetters[10] = {};
};

inline constexpr std::size_t kInstructionTableSize = 1024;
inline constexpr std::size_t kKeywordTableSize = 256;
