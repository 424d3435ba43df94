/*
 * Checks the engine's global settings: their values after a reset, what start-up and a new
 * microcomputer document change, and whether setters and getters agree. Numeric options are driven
 * from the kOptions table, where a row pairs the accessors with the values expected at these
 * stages, so several tests walk the same rows. Other tests cover the memory erased as a side
 * effect, the CPU family derived from the microcomputer code, character classes, and the profile
 * keys with their defaults. The fixture resets the engine first, since settings made by one test
 * would otherwise leak into the next.
 */
#include "engine/settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine_state.h"
#include "engine/memory.h"

namespace {

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetEngineState(); }
};

constexpr std::uint32_t kNotSet = 0xFFFFFFFF;  // start-up leaves the value as it was

// One numeric option and its expected life cycle. A new option needs a row in kOptions to be
// covered by the tests that loop over the table.
struct OptionCase {
  const char* name;
  void (*set)(std::uint32_t);
  std::uint32_t (*get)();
  std::uint32_t beforeStartup;
  std::uint32_t afterStartup;  // kNotSet: unchanged by start-up
  // True if creating a microcomputer document sets the option to 1. This is independent of
  // start-up: BreakMode is left alone by start-up but turned on here.
  bool setByNewDocument;
};

// The start-up column is not just on or off: MaxErrors becomes 5, and TimerPrescaler is set to 0,
// which differs from being left unchanged.
const OptionCase kOptions[] = {
    {"FollowPc", SetFollowPc, GetFollowPc, 0, 1, true},
    {"ColorByExecutionCount", SetColorByExecutionCount, GetColorByExecutionCount, 0, 1, false},
    {"HaltOnError", SetHaltOnError, GetHaltOnError, 0, 1, true},
    {"HaltOnUninitializedRamRead", SetHaltOnUninitializedRamRead, GetHaltOnUninitializedRamRead, 0,
     1, false},
    {"HaltOnUnprogrammedRomRead", SetHaltOnUnprogrammedRomRead, GetHaltOnUnprogrammedRomRead, 0, 1,
     false},
    {"HaltOnRomWrite", SetHaltOnRomWrite, GetHaltOnRomWrite, 0, 1, false},
    {"HaltOnUnimplementedIo", SetHaltOnUnimplementedIo, GetHaltOnUnimplementedIo, 0, 1, true},
    {"ClearRamOnReset", SetClearRamOnReset, GetClearRamOnReset, 0, 1, true},
    {"HaltOnIllegalInstruction", SetHaltOnIllegalInstruction, GetHaltOnIllegalInstruction, 0, 1,
     true},
    {"CycleView", SetCycleView, GetCycleView, 0, 1, true},
    {"InstructionView", SetInstructionView, GetInstructionView, 0, 1, true},
    {"LogRecord", SetLogRecord, GetLogRecord, 1, 1, false},
    {"BreakMode", SetBreakMode, GetBreakMode, 0, kNotSet, true},
    {"ShowCycleCount", SetShowCycleCount, GetShowCycleCount, 0, 1, false},
    {"ShowCycleTypes", SetShowCycleTypes, GetShowCycleTypes, 0, 1, false},
    {"ShowCycleTotal", SetShowCycleTotal, GetShowCycleTotal, 0, 1, false},
    {"AutoCreateS19", SetAutoCreateS19, GetAutoCreateS19, 0, kNotSet, false},
    {"VerboseErrors", SetVerboseErrors, GetVerboseErrors, 0, 1, false},
    {"ColorAfterAssembly", SetColorAfterAssembly, GetColorAfterAssembly, 0, 1, false},
    {"SaveOnAssemble", SetSaveOnAssemble, GetSaveOnAssemble, 0, 1, false},
    {"DiscardTempFiles", SetDiscardTempFiles, GetDiscardTempFiles, 0, 1, false},
    {"MaxErrors", SetMaxErrors, GetMaxErrors, 0, 5, false},
    {"AutoColorMode", SetAutoColorMode, GetAutoColorMode, 0, kNotSet, false},
    {"InstructionCountdown", SetInstructionCountdown, GetInstructionCountdown, 0, kNotSet, false},
    {"TimerPrescaler", SetTimerPrescaler, GetTimerPrescaler, 0, 0, false},
    {"ListingAbsoluteAddresses", SetListingAbsoluteAddresses, GetListingAbsoluteAddresses, 0,
     kNotSet, false},
    {"ListingAddressColumn", SetListingAddressColumn, GetListingAddressColumn, 0, kNotSet, false},
    {"ListingLabelColumn", SetListingLabelColumn, GetListingLabelColumn, 0, kNotSet, false},
    {"AsmListingAddressColumn", SetAsmListingAddressColumn, GetAsmListingAddressColumn, 0, kNotSet,
     false},
    {"AsmListingLabelColumn", SetAsmListingLabelColumn, GetAsmListingLabelColumn, 0, kNotSet,
     false},
    {"MapAddressColumn", SetMapAddressColumn, GetMapAddressColumn, 0, kNotSet, false},
    {"MapSymbolColumn", SetMapSymbolColumn, GetMapSymbolColumn, 0, kNotSet, false},
};

TEST_F(SettingsTest, OptionsHoldTheirProgramImageValuesBeforeStartup) {
  for (const OptionCase& option : kOptions) {
    EXPECT_EQ(option.get(), option.beforeStartup) << option.name;
  }
  EXPECT_EQ(GetMicrocomputer(), 0u);
  EXPECT_EQ(GetListingExtension(), "");
  EXPECT_EQ(GetMapExtension(), "");
  EXPECT_EQ(GetMapPrimarySearchString(), "");
  EXPECT_EQ(GetMapSecondarySearchString(), "");
}

TEST_F(SettingsTest, StartupSetsItsValuesAndLeavesTheOthers) {
  // Values that start-up must not touch, different from anything it sets.
  for (const OptionCase& option : kOptions) {
    // 7 matches none of the values start-up assigns (0, 1 and 5), so finding it afterwards proves
    // the option was not written.
    if (option.afterStartup == kNotSet) option.set(7);
  }
  // The prescaler is 0 both before and after start-up, so only a different value set first can
  // show that start-up writes it.
  SetTimerPrescaler(3);
  ApplyStartupOptions();
  for (const OptionCase& option : kOptions) {
    const std::uint32_t expected = option.afterStartup == kNotSet ? 7 : option.afterStartup;
    EXPECT_EQ(option.get(), expected) << option.name;
  }
}

TEST_F(SettingsTest, StartupErasesRomAndEepromAndClearsRam) {
  // The ranges come before the stores so that the addresses belong to ROM, EEPROM and RAM when the
  // bytes are written and later read back.
  SetRomRange(0xF000, 0xFFFF);
  SetEepromRange(0x0D00, 0x0FFF);
  SetRamRange(0x0800, 0x0BFF);
  StoreRom(0xF000, 0x12);
  StoreEeprom(0x0D00, 0x34);
  StoreRam(0x0800, 0x56);
  ApplyStartupOptions();
  std::uint8_t byte = 0;
  ASSERT_EQ(PeekByte(0xF000, byte), 1u);
  EXPECT_EQ(byte, 0xFF);
  ASSERT_EQ(PeekByte(0x0D00, byte), 1u);
  EXPECT_EQ(byte, 0xFF);
  // The variable still holds 0xFF from the EEPROM read, so the 0x00 expected below must come from
  // RAM.
  ASSERT_EQ(PeekByte(0x0800, byte), 1u);
  EXPECT_EQ(byte, 0x00);
}

TEST_F(SettingsTest, NewMicrocomputerDocumentTurnsOnItsOptionsOnly) {
  ApplyNewMicrocomputerDocumentOptions();
  for (const OptionCase& option : kOptions) {
    // Options outside the document's set keep their reset value, which is not 0 for every row:
    // LogRecord stays 1.
    const std::uint32_t expected = option.setByNewDocument ? 1 : option.beforeStartup;
    EXPECT_EQ(option.get(), expected) << option.name;
  }
}

TEST_F(SettingsTest, SettersStoreAnyValueUnchanged) {
  for (const OptionCase& option : kOptions) {
    // A value with the top bit set and mixed digits would reveal a setter that narrows to fewer
    // bits, limits the range or reduces the value to 0 or 1.
    option.set(0x89ABCDEF);
    EXPECT_EQ(option.get(), 0x89ABCDEFu) << option.name;
  }
}

TEST_F(SettingsTest, TextSettingsAreCopies) {
  struct TextCase {
    const char* name;
    void (*set)(const std::string&);
    std::string (*get)();
  };
  const TextCase cases[] = {
      {"ListingExtension", SetListingExtension, GetListingExtension},
      {"MapExtension", SetMapExtension, GetMapExtension},
      {"MapPrimarySearchString", SetMapPrimarySearchString, GetMapPrimarySearchString},
      {"MapSecondarySearchString", SetMapSecondarySearchString, GetMapSecondarySearchString},
  };
  for (const TextCase& text : cases) {
    std::string value = "Symbols:";
    text.set(value);
    // Editing the caller's string after the call, and the returned string below, must not reach
    // the stored setting.
    value[0] = 'X';
    std::string copy = text.get();
    copy[1] = 'Y';
    EXPECT_EQ(text.get(), "Symbols:") << text.name;
  }
}

// The last two decimal digits select the family: 812 % 100 = 12 and 705 % 100 = 5, while codes
// below 100, such as 11, are their own family. The full code must still be returned by
// GetMicrocomputer.
TEST_F(SettingsTest, CpuFamilyIsTheCodeModuloHundred) {
  const struct {
    std::uint32_t code;
    std::uint32_t family;
  } cases[] = {
      {812, 12}, {912, 12}, {512, 12}, {612, 12}, {712, 12}, {11, 11},
      {211, 11}, {311, 11}, {411, 11}, {511, 11}, {611, 11}, {711, 11},
      {811, 11}, {5, 5},    {705, 5},  {8, 8},    {708, 8},  {0, 0},
  };
  for (const auto& c : cases) {
    SetMicrocomputer(c.code);
    EXPECT_EQ(GetMicrocomputer(), c.code);
    EXPECT_EQ(GetCpuFamily(), c.family) << c.code;
  }
}

TEST_F(SettingsTest, SelectingTheSameDerivativeAgainStillErasesRomAndEeprom) {
  SetRomRange(0x8000, 0xFFFF);
  SetEepromRange(0x1000, 0x1FFF);
  SetMicrocomputer(812);
  StoreRom(0x8000, 0xA5);
  StoreEeprom(0x1000, 0x5A);
  // The code does not change here, so a shortcut that skips equal values would leave 0xA5 and 0x5A
  // in place instead of erased 0xFF bytes.
  SetMicrocomputer(812);
  std::uint8_t byte = 0;
  PeekByte(0x8000, byte);
  EXPECT_EQ(byte, 0xFF);
  PeekByte(0x1000, byte);
  EXPECT_EQ(byte, 0xFF);
}

// The two classes are not complements. A semicolon ends a symbol without being a delimiter, and a
// comma is accepted as a symbol character. Each delimiter is excluded from symbols, including the
// zero byte.
TEST_F(SettingsTest, CharacterClassesOverEveryByte) {
  for (int c = 0; c < 256; ++c) {
    const bool delimiter = c == 0 || c == 13 || c == 10 || c == ':' || c == ' ' || c == 9;
    const bool notSymbol = c == 0 || c == 9 || c == 10 || c == 13 || c == ' ' || c == '*' ||
                           c == '+' || c == '-' || c == '/' || c == ':' || c == ';';
    // The cast keeps codes from 128 up positive; 0xC4, for instance, must count as a symbol
    // character.
    EXPECT_EQ(IsDelimiter(static_cast<unsigned char>(c)), delimiter) << c;
    EXPECT_EQ(IsSymbolChar(static_cast<unsigned char>(c)), !notSymbol) << c;
  }
  EXPECT_TRUE(IsSymbolChar('.'));
  EXPECT_TRUE(IsSymbolChar('_'));
  EXPECT_TRUE(IsSymbolChar('$'));
  EXPECT_TRUE(IsSymbolChar(0xC4));
  EXPECT_FALSE(IsDelimiter(';'));
  EXPECT_FALSE(IsDelimiter(','));
}

// Profile entries are looked up by their text, so changing a section or key name would cut the
// program off from values saved under the old one.
TEST_F(SettingsTest, ProfileKeysOfTheMicrocomputerAndColouring) {
  EXPECT_STREQ(kMicrocomputerSection, "Microcomputer");
  EXPECT_STREQ(kDefaultMicrocomputerTypeKey, "Default Microcomputer Type");
  EXPECT_EQ(kDefaultMicrocomputerType, 812u);
  EXPECT_STREQ(kGeneralInformationSection, "General Information");
  EXPECT_STREQ(kAutomaticColoringKey, "Automatic Coloring");
  EXPECT_EQ(kDefaultAutomaticColoring, 1u);
  EXPECT_STREQ(kOpenS19ModeSection, "Open S19 Mode");
}

TEST_F(SettingsTest, ImportNumberSettingsKeysDefaultsAndAccessors) {
  const struct {
    const char* key;
    // The default used when the profile has no entry, which can differ from the value after a
    // reset: the listing label column is 0 in kOptions but 43 here.
    std::uint32_t profileDefault;
    std::uint32_t (*get)();
  } expected[] = {
      {"Listing File Contains Absolute Addresses", 1, GetListingAbsoluteAddresses},
      {"Column containing the address in the Listing File", 1, GetListingAddressColumn},
      {"Column containing the label in the Listing File", 43, GetListingLabelColumn},
      {"Column containing the address in the Assembly Listing File", 15,
       GetAsmListingAddressColumn},
      {"Column containing the label in the Assembly Listing File", 32, GetAsmListingLabelColumn},
      {"Column containing the address in the Map File", 0, GetMapAddressColumn},
      {"Column containing the symbol in the Map File", 0, GetMapSymbolColumn},
  };
  // Filtering keeps the order of ImportSettings, so the comparison below also fixes the relative
  // order of the numeric entries.
  std::vector<ImportSetting> settings;
  for (const ImportSetting& s : ImportSettings())
    if (!s.IsText()) settings.push_back(s);
  // Must stop the test on a mismatch, because the loop indexes both lists with the same i.
  ASSERT_EQ(settings.size(), std::size(expected));
  for (std::size_t i = 0; i < settings.size(); ++i) {
    EXPECT_STREQ(settings[i].key, expected[i].key);
    EXPECT_EQ(settings[i].numberDefault, expected[i].profileDefault) << expected[i].key;
    // Values from 100 to 106 differ per entry and from the defaults. Reading them through the
    // named getter as well as the entry's own shows that the entry is wired to the right setting.
    settings[i].setNumber(100 + static_cast<std::uint32_t>(i));
    EXPECT_EQ(expected[i].get(), 100 + i) << expected[i].key;
    EXPECT_EQ(settings[i].getNumber(), 100 + i) << expected[i].key;
  }
}

TEST_F(SettingsTest, ImportTextSettingsKeysDefaultsAndAccessors) {
  const struct {
    const char* key;
    std::string (*get)();
  } expected[] = {
      {"Listing File Extension", GetListingExtension},
      {"Map File Extension", GetMapExtension},
      {"Primary string right before symbols in the Map File", GetMapPrimarySearchString},
      {"Secondary string right before symbols in the Map File", GetMapSecondarySearchString},
  };
  std::vector<ImportSetting> settings;
  for (const ImportSetting& s : ImportSettings())
    if (s.IsText()) settings.push_back(s);
  ASSERT_EQ(settings.size(), std::size(expected));
  for (std::size_t i = 0; i < settings.size(); ++i) {
    EXPECT_STREQ(settings[i].key, expected[i].key);
    // Gives ApplyProfileDefaults a text to replace, so the check after it cannot pass merely
    // because the setting was never written.
    settings[i].setText("set");
    ApplyProfileDefaults();
    EXPECT_EQ(settings[i].getText(), "");  // an empty profile gives an empty text
    const std::string value = "value " + std::to_string(i);
    settings[i].setText(value);
    EXPECT_EQ(expected[i].get(), value);
    EXPECT_EQ(settings[i].getText(), value);
  }
}

}  // namespace
