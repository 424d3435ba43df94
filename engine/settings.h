// The selected microcomputer, the run and assembly options, the listing/map import settings and
// the character classes shared by the assembler and the listing import. One shared copy, read
// by the CPU families, the assembler and the front end.
#pragma once

#include <cstdint>
#include <span>
#include <string>

// Microcomputer codes of the derivatives; the CPU family is the code modulo 100.
enum MicrocomputerCodes : std::uint32_t {
  kMc68hc705j1a = 705,
  kMc68hc05c8 = 5,
  kMc68hc708xl36 = 708,
  kMc68hc08ab32 = 8,
  kMc68hc812a4 = 812,
  kMc68hc912b32 = 912,
  kMc68hc912d60 = 512,
  kMc9s12c32 = 612,
  kMc9s12dp512 = 712,
};
enum CpuFamilies : std::uint32_t {
  kFamily6805 = 5,
  kFamily6808 = 8,
  kFamily6811 = 11,
  kFamilyCpu12 = 12,
};

// Erases ROM and EEPROM, then selects the derivative (even when it is already selected) and
// installs its chip description (engine/chip_description.h).
void SetMicrocomputer(std::uint32_t code);
std::uint32_t GetMicrocomputer();
std::uint32_t GetCpuFamily();

// Run options (non-zero = on).
void SetFollowPc(std::uint32_t value);
std::uint32_t GetFollowPc();
void SetColorByExecutionCount(std::uint32_t value);
std::uint32_t GetColorByExecutionCount();
void SetHaltOnError(std::uint32_t value);
std::uint32_t GetHaltOnError();
void SetHaltOnUninitializedRamRead(std::uint32_t value);
std::uint32_t GetHaltOnUninitializedRamRead();
void SetHaltOnUnprogrammedRomRead(std::uint32_t value);
std::uint32_t GetHaltOnUnprogrammedRomRead();
void SetHaltOnRomWrite(std::uint32_t value);
std::uint32_t GetHaltOnRomWrite();
void SetHaltOnUnimplementedIo(std::uint32_t value);
std::uint32_t GetHaltOnUnimplementedIo();
void SetClearRamOnReset(std::uint32_t value);
std::uint32_t GetClearRamOnReset();
void SetHaltOnIllegalInstruction(std::uint32_t value);
std::uint32_t GetHaltOnIllegalInstruction();
void SetCycleView(std::uint32_t value);
std::uint32_t GetCycleView();
void SetInstructionView(std::uint32_t value);
std::uint32_t GetInstructionView();
void SetLogRecord(std::uint32_t value);
std::uint32_t GetLogRecord();
void SetBreakMode(std::uint32_t value);
std::uint32_t GetBreakMode();

// Assembly options.
void SetShowCycleCount(std::uint32_t value);
std::uint32_t GetShowCycleCount();
void SetShowCycleTypes(std::uint32_t value);
std::uint32_t GetShowCycleTypes();
void SetShowCycleTotal(std::uint32_t value);
std::uint32_t GetShowCycleTotal();
void SetAutoCreateS19(std::uint32_t value);
std::uint32_t GetAutoCreateS19();
void SetVerboseErrors(std::uint32_t value);
std::uint32_t GetVerboseErrors();
void SetColorAfterAssembly(std::uint32_t value);
std::uint32_t GetColorAfterAssembly();
void SetSaveOnAssemble(std::uint32_t value);
std::uint32_t GetSaveOnAssemble();
void SetDiscardTempFiles(std::uint32_t value);
std::uint32_t GetDiscardTempFiles();
void SetMaxErrors(std::uint32_t value);
std::uint32_t GetMaxErrors();
void SetAutoColorMode(std::uint32_t value);
std::uint32_t GetAutoColorMode();

// Counters.
void SetInstructionCountdown(std::uint32_t value);
std::uint32_t GetInstructionCountdown();
void SetTimerPrescaler(std::uint32_t value);
std::uint32_t GetTimerPrescaler();

// Listing and map import settings. Strings are passed and returned as copies.
// The columns are held to 0..kMaxImportColumn (the Open S19 Mode dialog's range) wherever they
// are read from a file.
inline constexpr std::uint32_t kMaxImportColumn = 100;
void SetListingExtension(const std::string& value);
std::string GetListingExtension();
void SetListingAbsoluteAddresses(std::uint32_t value);
std::uint32_t GetListingAbsoluteAddresses();
void SetListingAddressColumn(std::uint32_t value);
std::uint32_t GetListingAddressColumn();
void SetListingLabelColumn(std::uint32_t value);
std::uint32_t GetListingLabelColumn();
void SetAsmListingAddressColumn(std::uint32_t value);
std::uint32_t GetAsmListingAddressColumn();
void SetAsmListingLabelColumn(std::uint32_t value);
std::uint32_t GetAsmListingLabelColumn();
void SetMapExtension(const std::string& value);
std::string GetMapExtension();
void SetMapAddressColumn(std::uint32_t value);
std::uint32_t GetMapAddressColumn();
void SetMapSymbolColumn(std::uint32_t value);
std::uint32_t GetMapSymbolColumn();
void SetMapPrimarySearchString(const std::string& value);
std::string GetMapPrimarySearchString();
void SetMapSecondarySearchString(const std::string& value);
std::string GetMapSecondarySearchString();

// The option values that the application's start-up sets, in start-up order, with the erasure
// of ROM and EEPROM and the clearing of RAM between the two groups. The settings reader (the
// derivative, AutoColorMode and the import settings) runs before it.
void ApplyStartupOptions();
// What the settings reader gives for an empty profile: AutoColorMode and every import setting
// at its profile default. The desktop's reader starts from these and reads each key over them;
// a program without a profile (murgo-headless, the examples' maker) takes them as they are, so
// that its new microcomputer files hold what a new profile gives.
void ApplyProfileDefaults();
// The options that a new microcomputer document turns on.
void ApplyNewMicrocomputerDocumentOptions();

// Character classes: c is an unsigned byte value. The assembler asks for every character of a
// line, so the delimiter test is inline.
inline bool IsDelimiter(unsigned char c) {
  return c == 0 || c == '\r' || c == '\n' || c == ':' || c == ' ' || c == '\t';
}
bool IsSymbolChar(unsigned char c);

// Profile keys read by the settings reader and written by the settings writer.
inline constexpr char kMicrocomputerSection[] = "Microcomputer";
inline constexpr char kDefaultMicrocomputerTypeKey[] = "Default Microcomputer Type";
inline constexpr std::uint32_t kDefaultMicrocomputerType = kMc68hc812a4;
inline constexpr char kGeneralInformationSection[] = "General Information";
inline constexpr char kAutomaticColoringKey[] = "Automatic Coloring";
inline constexpr std::uint32_t kDefaultAutomaticColoring = 1;
inline constexpr char kOpenS19ModeSection[] = "Open S19 Mode";

// One key of section "Open S19 Mode": a number or a text. The defaults make what an empty
// profile gives; the desktop's profile reader and writer take the keys in the table's order.
struct ImportSetting {
  const char* key;
  // A number: its default, the highest value a profile may give it (the Open S19 Mode dialog's
  // range) and its accessors.
  std::uint32_t numberDefault = 0;
  std::uint32_t highest = 0;
  void (*setNumber)(std::uint32_t) = nullptr;
  std::uint32_t (*getNumber)() = nullptr;
  // A text (empty by default): its accessors, and whether it is kept in capitals.
  void (*setText)(const std::string&) = nullptr;
  std::string (*getText)() = nullptr;
  bool upperCase = false;

  bool IsText() const { return setText != nullptr; }
};
// Every key of the section, in the profile's order.
std::span<const ImportSetting> ImportSettings();
