/*
 * Holds the simulator's options in the engine state and gives each a setter and a getter. Most
 * pairs come from two macros; the setters written out by hand also tell another part of the engine
 * that something derived from the value is out of date. Choosing a microcomputer does more than
 * store a code: it erases ROM and EEPROM, selects the CPU family and installs the chip
 * description. Three functions apply groups of defaults through the same setters, so their side
 * effects run as well. A table describes the import settings for listing and map files, so that
 * callers can loop over them.
 */
#include "engine/settings.h"

#include "engine/chip_description.h"
#include "engine/engine_state.h"
#include "engine/family_record.h"
#include "engine/markers.h"
#include "engine/memory.h"
#include "engine/time_base.h"

namespace {
SettingsState& State() { return Engine().settings; }
}  // namespace

void SetMicrocomputer(std::uint32_t code) {
  // The erase runs while the previous code and family are still stored.
  EraseRomEeprom();
  State().microcomputerCode = code;
  // The last two decimal digits of the code select the family: a code of 1205 would give 1205 %
  // 100 = 5. GetCpuFamily uses the same split.
  State().familyIndex = FamilyIndexOf(code % 100);
  // Read after familyIndex is stored, so that the mask belongs to the newly chosen family.
  State().interruptMaskBit = SelectedFamily().interruptMask;
  InstallChipDescription(ChipDescriptionFor(code));
}
std::uint32_t GetMicrocomputer() { return State().microcomputerCode; }
std::uint32_t GetCpuFamily() { return State().microcomputerCode % 100; }

// Plain store-and-return accessors: the options are taken as given, without a range check.
#define MURGO_U32_OPTION(Name, member)                            \
  void Set##Name(std::uint32_t value) { State().member = value; } \
  std::uint32_t Get##Name() { return State().member; }
// The getter returns a copy, so a caller may keep the string while the option changes.
#define MURGO_TEXT_OPTION(Name, member)                                \
  void Set##Name(const std::string& value) { State().member = value; } \
  std::string Get##Name() { return State().member; }

MURGO_U32_OPTION(FollowPc, followPc)
void SetColorByExecutionCount(std::uint32_t value) {
  State().colorByExecutionCount = value;
  // The lane is closed on every call, even when the value stays the same. SetListingAddressColumn
  // does likewise.
  CloseListingLane();
}
std::uint32_t GetColorByExecutionCount() { return State().colorByExecutionCount; }
MURGO_U32_OPTION(HaltOnError, haltOnError)
MURGO_U32_OPTION(HaltOnUninitializedRamRead, haltOnUninitializedRamRead)
MURGO_U32_OPTION(HaltOnUnprogrammedRomRead, haltOnUnprogrammedRomRead)
MURGO_U32_OPTION(HaltOnRomWrite, haltOnRomWrite)
MURGO_U32_OPTION(HaltOnUnimplementedIo, haltOnUnimplementedIo)
MURGO_U32_OPTION(ClearRamOnReset, clearRamOnReset)
MURGO_U32_OPTION(HaltOnIllegalInstruction, haltOnIllegalInstruction)
void SetCycleView(std::uint32_t value) {
  State().cycleView = value;
  CycleLogChanged();
}
std::uint32_t GetCycleView() { return State().cycleView; }
MURGO_U32_OPTION(InstructionView, instructionView)
MURGO_U32_OPTION(LogRecord, logRecord)
MURGO_U32_OPTION(BreakMode, breakMode)
MURGO_U32_OPTION(ShowCycleCount, showCycleCount)
MURGO_U32_OPTION(ShowCycleTypes, showCycleTypes)
MURGO_U32_OPTION(ShowCycleTotal, showCycleTotal)
MURGO_U32_OPTION(AutoCreateS19, autoCreateS19)
MURGO_U32_OPTION(VerboseErrors, verboseErrors)
MURGO_U32_OPTION(ColorAfterAssembly, colorAfterAssembly)
MURGO_U32_OPTION(SaveOnAssemble, saveOnAssemble)
MURGO_U32_OPTION(DiscardTempFiles, discardTempFiles)
MURGO_U32_OPTION(MaxErrors, maxErrors)
MURGO_U32_OPTION(AutoColorMode, autoColorMode)
MURGO_U32_OPTION(InstructionCountdown, instructionCountdown)
void SetTimerPrescaler(std::uint32_t value) {
  State().timerPrescaler = value;
  // The notification follows the store, so that code it runs can already read the new prescaler.
  TimerSettingsChanged();
}
std::uint32_t GetTimerPrescaler() { return State().timerPrescaler; }
MURGO_U32_OPTION(ListingAbsoluteAddresses, listingAbsoluteAddresses)
void SetListingAddressColumn(std::uint32_t value) {
  State().listingAddressColumn = value;
  CloseListingLane();
}
std::uint32_t GetListingAddressColumn() { return State().listingAddressColumn; }
MURGO_U32_OPTION(ListingLabelColumn, listingLabelColumn)
MURGO_U32_OPTION(AsmListingAddressColumn, asmListingAddressColumn)
MURGO_U32_OPTION(AsmListingLabelColumn, asmListingLabelColumn)
MURGO_U32_OPTION(MapAddressColumn, mapAddressColumn)
MURGO_U32_OPTION(MapSymbolColumn, mapSymbolColumn)
MURGO_TEXT_OPTION(ListingExtension, listingExtension)
MURGO_TEXT_OPTION(MapExtension, mapExtension)
MURGO_TEXT_OPTION(MapPrimarySearchString, mapPrimarySearchString)
MURGO_TEXT_OPTION(MapSecondarySearchString, mapSecondarySearchString)

#undef MURGO_TEXT_OPTION
#undef MURGO_U32_OPTION

void ApplyStartupOptions() {
  // Break mode, S19 creation, automatic colouring, the instruction countdown and the import
  // settings are not touched here; ApplyProfileDefaults covers the colouring and the import
  // settings.
  SetFollowPc(1);
  SetColorByExecutionCount(1);
  SetHaltOnError(1);
  SetHaltOnUninitializedRamRead(1);
  SetHaltOnUnprogrammedRomRead(1);
  SetHaltOnRomWrite(1);
  SetHaltOnUnimplementedIo(1);
  SetClearRamOnReset(1);
  // Not just an option: the memory contents are cleared here too, so calling this later would
  // discard a loaded program.
  EraseRomEeprom();
  ClearRam();
  SetHaltOnIllegalInstruction(1);
  SetCycleView(1);
  SetInstructionView(1);
  SetLogRecord(1);
  SetShowCycleTotal(1);
  SetShowCycleCount(1);
  SetShowCycleTypes(1);
  SetColorAfterAssembly(1);
  SetSaveOnAssemble(1);
  SetDiscardTempFiles(1);
  SetVerboseErrors(1);
  SetMaxErrors(5);
  SetTimerPrescaler(0);
}

void ApplyNewMicrocomputerDocumentOptions() {
  // A smaller group than at startup, plus the break mode. Memory, colouring, cycle display and the
  // ROM and RAM access halts keep their current state.
  SetFollowPc(1);
  SetHaltOnError(1);
  SetCycleView(1);
  SetInstructionView(1);
  SetHaltOnUnimplementedIo(1);
  SetBreakMode(1);
  SetClearRamOnReset(1);
  SetHaltOnIllegalInstruction(1);
}

bool IsSymbolChar(unsigned char c) {
  switch (c) {
    // The terminating zero counts as a separator, so a scan over a C string stops at its end.
    // Characters not listed belong to a symbol, including commas, parentheses and bytes from 0x80
    // up: "LOOP:" ends at the colon, but "A,B" is a single symbol.
    case 0:
    case '\t':
    case '\n':
    case '\r':
    case ' ':
    case '*':
    case '+':
    case '-':
    case '/':
    case ':':
    case ';':
      return false;
    default:
      return true;
  }
}

namespace {
// Builds a numeric entry and leaves its text accessors at their defaults. The upper limit is only
// data for the table's users, because the setters themselves check no range.
constexpr ImportSetting Column(const char* key, std::uint32_t numberDefault,
                               void (*set)(std::uint32_t), std::uint32_t (*get)()) {
  return {.key = key,
          .numberDefault = numberDefault,
          .highest = kMaxImportColumn,
          .setNumber = set,
          .getNumber = get};
}

constexpr ImportSetting kImportSettings[] = {
    {.key = "Listing File Extension",
     .setText = SetListingExtension,
     .getText = GetListingExtension,
     .upperCase = true},
    {.key = "Listing File Contains Absolute Addresses",
     .numberDefault = 1,
     .highest = 1,
     .setNumber = SetListingAbsoluteAddresses,
     .getNumber = GetListingAbsoluteAddresses},
    Column("Column containing the address in the Listing File", 1, SetListingAddressColumn,
           GetListingAddressColumn),
    Column("Column containing the label in the Listing File", 43, SetListingLabelColumn,
           GetListingLabelColumn),
    Column("Column containing the address in the Assembly Listing File", 15,
           SetAsmListingAddressColumn, GetAsmListingAddressColumn),
    Column("Column containing the label in the Assembly Listing File", 32,
           SetAsmListingLabelColumn, GetAsmListingLabelColumn),
    {.key = "Map File Extension",
     .setText = SetMapExtension,
     .getText = GetMapExtension,
     .upperCase = true},
    Column("Column containing the address in the Map File", 0, SetMapAddressColumn,
           GetMapAddressColumn),
    Column("Column containing the symbol in the Map File", 0, SetMapSymbolColumn,
           GetMapSymbolColumn),
    {.key = "Primary string right before symbols in the Map File",
     .setText = SetMapPrimarySearchString,
     .getText = GetMapPrimarySearchString},
    {.key = "Secondary string right before symbols in the Map File",
     .setText = SetMapSecondarySearchString,
     .getText = GetMapSecondarySearchString},
};
}  // namespace

// The table has static storage, so the span stays valid for the whole run.
std::span<const ImportSetting> ImportSettings() { return kImportSettings; }

void ApplyProfileDefaults() {
  SetAutoColorMode(kDefaultAutomaticColoring);
  for (const ImportSetting& s : kImportSettings) {
    if (s.IsText()) {
      s.setText("");
    } else {
      // Each number goes through its ordinary setter: the listing label column becomes 43, and
      // setting the listing address column to 1 also closes the listing lane.
      s.setNumber(s.numberDefault);
    }
  }
}
