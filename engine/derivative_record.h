// One record per derivative: everything the program knows of a microcomputer part, as plain
// data that every layer reads. The engine takes its chip description, the family set-ups their
// memory map, cycle time, register map and reset, the assembler its register names, the I/O
// devices its pin names, and the application its names, selection button and help entries.
//
// How to add a part: write its record in the family's engine/derivatives_*.cpp (reusing the
// family's chip helper, pin rows and register names where they fit); where its registers
// differ from every map of its family, add a register map in the family folder and its id
// below. Nothing else names the part.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "engine/chip_description.h"
#include "engine/memory_state.h"
#include "engine/pin_table.h"

// An on-chip register name as the assembler predefines it.
struct RegisterName {
  const char* name;
  std::uint32_t address;
};

// A part's register names: every name of `names` (its address plus `offset`) that `omitted`
// does not list, then `added`.
struct RegisterNameSet {
  std::span<const RegisterName> names = {};
  std::uint32_t offset = 0;
  std::span<const std::string_view> omitted = {};
  std::span<const RegisterName> added = {};
};

// A Help menu item for one microcomputer: its topic (none: the item does nothing), its text
// (null: the text stays as it is) and whether it is enabled.
struct HelpItem {
  std::optional<unsigned> topic;
  const char* text;
  bool enabled;
};

struct DerivativeHelp {
  HelpItem memoryMap;
  HelpItem ioMap;
  HelpItem interruptVectors;
};

// Which of its family's register maps a part's set-up installs; the family folder holds the
// maps themselves.
enum class RegisterMapId : std::uint8_t {
  kHc11,            // $1000 block, every register
  kHc11E2,          // the same map under the MC68HC811E2's own entry
  kHc11A1,          // $1000 block, PORTA and PACTL without DDRA3
  kHc11Expanded,    // $1000 block without the single-chip ports B and C
  kHc11D3,          // $0000 block, no PORTE, no A/D
  kHc11D3Expanded,  // the D3 map without the single-chip ports B and C
  kHc11E0,          // $0000 block without ports B and C, with PORTE and A/D
  kMc68hc812a4,
  kMc68hc912b32,
  kMc68hc912d60,
  kMc9s12c32,
  kMc9s12dp512,
  kMc68hc705j1a,
  kMc68hc05c8a,
  kMc68hc708xl36,
  kMc68hc08ab32,
};

// The regions a set-up lays out; an absent region has its start above its end.
struct DerivativeMemory {
  MemoryRegion io;
  MemoryRegion ram;
  MemoryRegion rom;
  MemoryRegion eeprom;
  MemoryRegion extRam;
  // The bits of the program counter (6805: the part's address width; every other part 16).
  std::uint32_t pcMask = 0xFFFF;
};

inline constexpr MemoryRegion kNoRegion = {1, 0};

// A register and the value a reset leaves in it.
struct RegisterValue {
  std::uint32_t address;
  std::uint8_t value;
};

// What the CPU resets read of the part. The 6805 and 6808 resets take the vector and the port
// latch rule (the 6811 and CPU12 resets take the vector at $FFFE for every part of their
// family); the CPU12 reset takes the A/D resolution and the register values.
struct DerivativeReset {
  std::uint32_t vector = 0xFFFE;   // the reset vector's address
  bool clearsPortLatches = false;  // 6808: the port latches are cleared (else they are kept)
  std::uint32_t swiVector = 0xFFFC;   // 6805: the SWI vector's address, the word below reset's
  std::uint32_t atdResolutionBits = 8;  // CPU12: bits of an A/D result after reset
  // CPU12: registers the reset sets after the CPU's (the 9S12's clock flags and A/D control).
  std::span<const RegisterValue> registerValues = {};
};

struct DerivativeRecord {
  std::uint32_t code = 0;    // microcomputer code; the family is the code modulo 100
  std::uint32_t family = 0;  // kFamily6805, kFamily6808, kFamily6811 or kFamilyCpu12
  // The part's name as the Select Microcomputer dialog and the log show it, and as the
  // microcomputer document records it (the two differ for the boards: "MC68HC711E0
  // (Pelm-372)" is recorded "MC68HC711E0/Pelm-372").
  const char* selectionName = "";
  const char* documentName = "";
  unsigned selectionButton = 0;   // radio button of the Select Microcomputer dialog
  std::uint32_t cycleTimeNs = 0;  // E period of the set-up, and the one the dialog proposes
  std::uint32_t stackTopOffset = 0;
  bool runsOnRealBoard = false;  // real 9S12 mode can run it on the board
  DerivativeMemory memory = {};
  RegisterMapId registerMap = RegisterMapId::kHc11;
  DerivativeReset reset = {};
  ChipDescription chip = {};  // peripheral addresses for the engine's models
  PinTable pins = {};
  RegisterNameSet registerNames = {};
  DerivativeHelp help = {};
};

// Every part, family by family (6805, 6808, CPU12, 6811).
std::span<const DerivativeRecord> DerivativeRecords();
// The record of a code; null for a code that no part has.
const DerivativeRecord* FindDerivativeRecord(std::uint32_t code);
// The record of a code, else the default of its family (a 6811 code without a record keeps its
// registers and their names at $1000 and has no pin names; a 6808 code keeps the 6808 SCI
// pins), else an empty record.
const DerivativeRecord& DerivativeRecordOrDefault(std::uint32_t code);

// Each family's records, in the order DerivativeRecords lists them.
std::span<const DerivativeRecord> Hc05Derivatives();
std::span<const DerivativeRecord> Hc08Derivatives();
std::span<const DerivativeRecord> Cpu12Derivatives();
std::span<const DerivativeRecord> Hc11Derivatives();
// The 6811 and 6808 families' defaults.
const DerivativeRecord& Hc11DefaultDerivative();
const DerivativeRecord& Hc08DefaultDerivative();

// True when real 9S12 mode can run the code's part on the board.
bool RunsOnRealBoard(std::uint32_t code);
// The record of a code of the family; null for any other code.
const DerivativeRecord* FindDerivativeOfFamily(std::uint32_t code, std::uint32_t family);
// The engine's share of every set-up: lays out the record's memory regions, records its code
// (which installs its chip description), lets the engine's models choose their register
// addresses again and sets its cycle time. The family then builds its tables, installs the
// register map and resets the CPU.
void ApplyDerivativeRecord(const DerivativeRecord& record);
