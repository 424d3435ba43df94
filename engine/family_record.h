// One record per CPU family: what differs between the 6805, 6808, 6811 and CPU12 beyond their
// instruction rows and their parts' records (engine/derivative_record.h), as plain data that
// every layer reads: the opcodes Step Over runs over, the CPU registers the View Box knows and
// the sets its buttons enter, the condition-code letters, the interrupt entry, the help's
// op-code items and pages, the editor's op-code help, the A/D converter's rules, the keypad's
// wired-or port, the attach sheet's title and the illegal-instruction rule. No code outside the
// family's own folder compares family numbers; it reads the selected family's record.
//
// How to add a family: its record in engine/family_records.cpp, before the record of no family
// (kNoFamilyIndex in engine/settings_state.h one higher), its row in assembler/asm_families.cpp
// and in app/derivative_setup.cpp, app/help_opcode_rows.cpp and kFamilyVectors of
// app/help_part_pages.cpp, and its instruction rows and part records.
#pragma once

#include <cstdint>
#include <span>

#include "engine/derivative_record.h"

// A run of opcodes, first to last inclusive.
struct OpcodeRange {
  std::uint8_t first;
  std::uint8_t last;
};

inline constexpr std::uint32_t kNoPrefix = 0x100;

// The help topics of the 6811's and the CPU12's op-code tables, as their records' Op codes items
// name them (the other families' tables go by their address, app/help_code_pages.cpp).
inline constexpr unsigned kTopicOpcodes6811 = 34;
inline constexpr unsigned kTopicOpcodes6812 = 35;

// The opcodes of one page that call a subroutine or trap, which Step Over runs over as one step:
// those in `ranges`, or with `allBut` every opcode outside them. The page of the one-byte
// opcodes has no prefix; a prefixed page's opcodes are the byte after the prefix.
struct CallOpcodes {
  std::uint32_t prefix = kNoPrefix;
  std::span<const OpcodeRange> ranges = {};
  bool allBut = false;
};

// A register that the View Box's "Registers" or "D,X,Y" button enters, with the display format
// it takes from the format code typed with the button.
struct RegisterSetEntry {
  const char* name;
  enum Kind { Present, Bits3, Bits4, Word } kind;
};

// The CPU registers a family has, as the View Box, the stack window and typed values name them
// (the 6811 and the CPU12 share theirs).
enum class CpuRegisters : std::uint8_t { kNone, k6805, k6808, k6811 };

// The family's A/D converter (none: conversionCycles 0).
struct FamilyAtd {
  std::uint32_t conversionCycles = 0;  // from a start to a result, and between results
  bool oneConversionPerStart = false;  // 6808: one result per start, then the complete flag
  bool selectableLength = false;       // CPU12 before the 9S12: S8CM picks 8 or 4 conversions
  // CPU12: a flag per result, the status register counting the conversions and written with
  // the complete flag alone at the end (16-bit results on the 9S12); else the complete flag is
  // set among the status register's bits.
  bool resultFlags = false;
};

// A port whose wired-or mode keeps a keypad line from driving high: the offsets of its
// direction register and of the control register holding the mode bit in the register block
// (6811: DDRC, and PIOC's CWOM). None when modeBit is 0.
struct WiredOrPort {
  std::uint8_t directionOffset = 0;
  std::uint8_t controlOffset = 0;
  std::uint8_t modeBit = 0;
};

// What the 6805 and 6808 say when asked not to halt on an illegal opcode.
inline constexpr const char* k6805IllegalInstruction =
    "The 6805 will reset on an illegal instruction.\nIt does not have an illegal instruction "
    "trap like the 6811 and 6812.\nTherefore Murgo will always halt a 6805 on an illegal "
    "instruction.";
inline constexpr const char* k6808IllegalInstruction =
    "The 6808 will reset on an illegal instruction.\nIt does not have an illegal instruction "
    "trap like the 6811 and 6812.\nTherefore Murgo will always halt a 6808 on an illegal "
    "instruction.";

struct FamilyRecord {
  std::uint32_t family = 0;  // kFamily6805, kFamily6808, kFamily6811 or kFamilyCpu12
  std::span<const CallOpcodes> callOpcodes = {};
  CpuRegisters cpuRegisters = CpuRegisters::kNone;
  std::span<const RegisterSetEntry> registerSet = {};       // "Registers"
  std::span<const RegisterSetEntry> indexRegisterSet = {};  // "D,X,Y"
  // The condition-code register's letters from bit 7 down; '1' marks a bit that always reads 1.
  const char* ccrLetters = "";
  std::uint8_t interruptMask = 0x08;  // the CCR's I bit
  HelpItem opcodesHelp = {std::nullopt, nullptr, false};  // "Help/Op codes"
  FamilyAtd atd = {};
  // Set when the family has no illegal-opcode trap (the part resets), so the simulation always
  // halts on an illegal opcode: what the Run Mode dialog and murgo-headless say when asked not to.
  const char* alwaysHaltsOnIllegalOpcode = nullptr;
  // The interrupt entry (engine/interrupts.h): stacks the frame unless a wait did, sets the I
  // bit and charges the entry's cycles.
  void (*enterInterrupt)(std::uint8_t ccr, bool stack) = nullptr;
  // The family's name in the help's op-code table ("<name> op codes").
  const char* opcodesPageName = "";
  // Set when the CPU12 keyword table describes the family's mnemonics: the editor's Op code
  // help and Operand help serve it, and its op-code table links each mnemonic to its keyword
  // page and to the operand examples.
  bool keywordHelp = false;
  WiredOrPort keypadWiredOrPort = {};
  // The title of the Attach I/O devices sheet.
  const char* attachSheetTitle = "";
  // The record that serves a code of the family that no part's record has (6811, 6808); none
  // when null.
  const DerivativeRecord& (*otherPart)() = nullptr;
};

// The families, 6805, 6808, 6811, CPU12.
std::span<const FamilyRecord> FamilyRecords();
// The record of a family number; for any other number the record of no family (before a
// microcomputer is selected): no registers, no help, no A/D; interrupts enter as the 6805's and
// the attach sheet is titled as the CPU12's.
const FamilyRecord& FamilyRecordOf(std::uint32_t family);
// The index of a family number's record, which SetMicrocomputer keeps (kNoFamilyIndex for any
// other number).
std::uint8_t FamilyIndexOf(std::uint32_t family);
// The selected microcomputer's family, read by that index without a search.
const FamilyRecord& SelectedFamily();
