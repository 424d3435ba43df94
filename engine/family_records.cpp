/*
 * Holds one constant record per CPU family and the lookups that lead to it. A family number is
 * turned into a table index by a short search, and the selected family is read straight from the
 * index kept in the settings, so code on frequent paths does no search. A number that matches no
 * family leads to the last record, which still has an interrupt entry and a sheet title, so
 * callers get a usable record before any selection. The call pages are data for IsCallInstruction,
 * which first looks for a page whose prefix equals the byte at PC and otherwise takes the page
 * without a prefix.
 */
#include "engine/family_record.h"

#include <iterator>

#include "engine/engine_state.h"
#include "engine/interrupts.h"
#include "engine/settings.h"

namespace {

// --- Step Over: the opcodes that call a subroutine or trap.

// 6805 and 6808: swi, bsr, jsr in its five modes.
constexpr OpcodeRange kHc05Hc08Calls[] = {{0x83, 0x83}, {0xAD, 0xAD}, {0xBD, 0xBD},
                                          {0xCD, 0xCD}, {0xDD, 0xDD}, {0xED, 0xED},
                                          {0xFD, 0xFD}};
// The prefix stays kNoPrefix (0x100), which no byte can equal, so the first byte itself is tested:
// 0xCD at PC is listed and counts as a call, 0xCC does not.
constexpr CallOpcodes kHc05Hc08CallPages[] = {{.ranges = kHc05Hc08Calls}};

// 6811: swi, bsr, jsr; jsr indexed by Y after $18; after $1A anything but a page-3 opcode is a
// trap.
constexpr OpcodeRange kHc11Calls[] = {{0x3F, 0x3F}, {0x8D, 0x8D}, {0x9D, 0x9D}, {0xAD, 0xAD},
                                      {0xBD, 0xBD}};
constexpr OpcodeRange kHc11Page2Calls[] = {{0xAD, 0xAD}};
// These are the exceptions, not the calls. After $1A, 0x83 is listed and allBut is true, so the
// test gives false; 0x84 is not listed and gives true.
constexpr OpcodeRange kHc11Page3Opcodes[] = {{0x83, 0x83}, {0x93, 0x93}, {0xA3, 0xA3},
                                             {0xAC, 0xAC}, {0xB3, 0xB3}, {0xEE, 0xEF}};
// The order of the pages does not matter, because each is found by its prefix. A first byte of
// 0xCD has no page here, so it is looked up among the one-byte opcodes, where it is not listed,
// and is no call.
constexpr CallOpcodes kHc11CallPages[] = {
    {.prefix = 0x18, .ranges = kHc11Page2Calls},
    {.prefix = 0x1A, .ranges = kHc11Page3Opcodes, .allBut = true},
    {.ranges = kHc11Calls},
};

// CPU12: bsr, jsr, swi, call; after $18 the trap opcodes.
constexpr OpcodeRange kCpu12Calls[] = {{0x07, 0x07}, {0x15, 0x17}, {0x3F, 0x3F}, {0x4A, 0x4B}};
// The gap matters: 0x18 0x39 and 0x18 0x40 are stepped over as traps, while 0x18 0x3A to 0x3F are
// ordinary instructions.
constexpr OpcodeRange kCpu12TrapOpcodes[] = {{0x30, 0x39}, {0x40, 0xFF}};
constexpr CallOpcodes kCpu12CallPages[] = {
    {.prefix = 0x18, .ranges = kCpu12TrapOpcodes},
    {.ranges = kCpu12Calls},
};

// --- The View Box's register sets.

using R = RegisterSetEntry;
constexpr R k6805All[] = {{"A", R::Present}, {"CC", R::Present}, {"X", R::Present},
                          {"NZC", R::Bits3}, {"PC", R::Word},    {"SP", R::Word}};
constexpr R k6805Dxy[] = {{"A", R::Present}, {"X", R::Present}};
// Beyond the 6805's set this has H, and V joins the condition flags, hence four bits instead of
// three.
constexpr R k6808All[] = {{"A", R::Present}, {"CC", R::Present}, {"X", R::Present},
                          {"H", R::Present}, {"VNZC", R::Bits4}, {"PC", R::Word},
                          {"SP", R::Word}};
constexpr R k6808Dxy[] = {{"A", R::Present}, {"X", R::Present}, {"H", R::Present}};
// The 6811 and the CPU12 enter the same registers.
constexpr R kHc11Cpu12All[] = {{"A", R::Present},  {"CC", R::Present}, {"B", R::Present},
                               {"NZVC", R::Bits4}, {"X", R::Word},     {"Y", R::Word},
                               {"PC", R::Word},    {"SP", R::Word}};
// D is A and B taken together, so it is entered as a word here, while the full set lists the two
// halves separately.
constexpr R kHc11Cpu12Dxy[] = {{"D", R::Word}, {"X", R::Word}, {"Y", R::Word}};

constexpr const char* kAttachToCpu12 = "Attach I/O devices to the 6812";

// The four families, then no family (at kNoFamilyIndex).
constexpr FamilyRecord kRecords[] = {
    {.family = kFamily6805,
     .callOpcodes = kHc05Hc08CallPages,
     .cpuRegisters = CpuRegisters::k6805,
     .registerSet = k6805All,
     .indexRegisterSet = k6805Dxy,
     .ccrLetters = "111HINZC",
     .interruptMask = 0x08,
     .opcodesHelp = {std::nullopt, "6805 &Op codes", false},
     .atd = {},
     .alwaysHaltsOnIllegalOpcode = k6805IllegalInstruction,
     .enterInterrupt = EnterHc05Interrupt,
     .opcodesPageName = "6805",
     .attachSheetTitle = "Attach I/O devices to the 6805"},
    {.family = kFamily6808,
     .callOpcodes = kHc05Hc08CallPages,
     .cpuRegisters = CpuRegisters::k6808,
     .registerSet = k6808All,
     .indexRegisterSet = k6808Dxy,
     .ccrLetters = "V11HINZC",
     .interruptMask = 0x08,
     .opcodesHelp = {std::nullopt, "6808 &Op codes", false},
     .atd = {.conversionCycles = 16, .oneConversionPerStart = true},
     .alwaysHaltsOnIllegalOpcode = k6808IllegalInstruction,
     .enterInterrupt = EnterHc08Interrupt,
     .opcodesPageName = "6808",
     .attachSheetTitle = "Attach I/O devices to the 6808",
     .otherPart = Hc08DefaultDerivative},
    {.family = kFamily6811,
     .callOpcodes = kHc11CallPages,
     .cpuRegisters = CpuRegisters::k6811,
     .registerSet = kHc11Cpu12All,
     .indexRegisterSet = kHc11Cpu12Dxy,
     .ccrLetters = "SXHINZVC",
     .interruptMask = 0x10,
     .opcodesHelp = {kTopicOpcodes6811, "6811 &Op codes", true},
     .atd = {.conversionCycles = 32},
     .enterInterrupt = EnterHc11Interrupt,
     .opcodesPageName = "6811",
     .keypadWiredOrPort = {.directionOffset = 0x07, .controlOffset = 0x02, .modeBit = 0x20},
     .attachSheetTitle = "Attach I/O devices to the 6811",
     .otherPart = Hc11DefaultDerivative},
    {.family = kFamilyCpu12,
     .callOpcodes = kCpu12CallPages,
     .cpuRegisters = CpuRegisters::k6811,
     .registerSet = kHc11Cpu12All,
     .indexRegisterSet = kHc11Cpu12Dxy,
     .ccrLetters = "SXHINZVC",
     .interruptMask = 0x10,
     .opcodesHelp = {kTopicOpcodes6812, "6812 &Op codes", true},
     .atd = {.conversionCycles = 8, .selectableLength = true, .resultFlags = true},
     .enterInterrupt = EnterCpu12Interrupt,
     .opcodesPageName = "CPU12 (6812, 9S12)",
     .keywordHelp = true,
     .attachSheetTitle = kAttachToCpu12},
    {.enterInterrupt = EnterHc05Interrupt, .attachSheetTitle = kAttachToCpu12},
};
// Ties the table to the constant: a family added without raising kNoFamilyIndex fails to compile,
// instead of letting unknown numbers land on a real family's record.
static_assert(std::size(kRecords) == kNoFamilyIndex + 1u);

}  // namespace

// The length leaves out the last record, so a loop over the families never meets the one that
// stands for none.
std::span<const FamilyRecord> FamilyRecords() { return {kRecords, kNoFamilyIndex}; }

std::uint8_t FamilyIndexOf(std::uint32_t family) {
  for (std::uint8_t index = 0; index < kNoFamilyIndex; ++index)
    if (kRecords[index].family == family) return index;
  // Reached for 0 as for any unlisted number; the result is still a valid index into the table.
  return kNoFamilyIndex;
}

const FamilyRecord& FamilyRecordOf(std::uint32_t family) { return kRecords[FamilyIndexOf(family)]; }

// The index is not checked here, so the settings must never hold more than kNoFamilyIndex. The
// reference stays valid after another selection but then still names the earlier family.
const FamilyRecord& SelectedFamily() { return kRecords[Engine().settings.familyIndex]; }
