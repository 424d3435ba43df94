// What the readers of the family records answer per family: the attach sheet's title, the
// op-code help page's title and address, the editor's op-code help, the keypad's wired-or port,
// the interrupt entry and the record of a code no part has, each as the code answered when it
// compared family numbers.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/help_map.h"
#include "app/help_opcode_rows.h"
#include "app/help_page_kit.h"
#include "app/help_pages.h"
#include "engine/derivative_record.h"
#include "engine/family_record.h"
#include "engine/interrupts.h"
#include "engine/settings.h"
#include "iodevices/attach_sheet.h"

namespace {

struct FamilyCase {
  std::uint32_t family;
  std::string attachSheetTitle;
  std::string opcodesAddress;  // empty: no op-code page
  std::string opcodesTitle;
  bool keywordHelp;  // the editor's Op code help and Operand help
  std::uint8_t wiredOrDirection, wiredOrControl, wiredOrBit;
  void (*enterInterrupt)(std::uint8_t, bool);
  const DerivativeRecord* otherPart;  // of a code of the family that no part has
};

const FamilyCase kCases[] = {
    {kFamily6805, "Attach I/O devices to the 6805", "opcodes/5", "6805 op codes", false, 0, 0, 0,
     EnterHc05Interrupt, nullptr},
    {kFamily6808, "Attach I/O devices to the 6808", "opcodes/8", "6808 op codes", false, 0, 0, 0,
     EnterHc08Interrupt, &Hc08DefaultDerivative()},
    {kFamily6811, "Attach I/O devices to the 6811", TopicAddress(34), "6811 op codes", false, 0x07,
     0x02, 0x20, EnterHc11Interrupt, &Hc11DefaultDerivative()},
    {kFamilyCpu12, "Attach I/O devices to the 6812", TopicAddress(35), "CPU12 (6812, 9S12) op codes",
     true, 0, 0, 0, EnterCpu12Interrupt, nullptr},
    // No family selected yet: the CPU12's title, the 6805's interrupt entry, no help.
    {0, "Attach I/O devices to the 6812", "", "", false, 0, 0, 0, EnterHc05Interrupt, nullptr},
};

TEST(FamilyRecordReaders, AnswerPerFamilyAsTheFamilyNumbersDid) {
  for (const FamilyCase& c : kCases) {
    SCOPED_TRACE(c.family);
    const FamilyRecord& record = FamilyRecordOf(c.family);
    EXPECT_EQ(AttachSheetTitle(c.family), c.attachSheetTitle);
    EXPECT_EQ(record.keywordHelp, c.keywordHelp);
    EXPECT_EQ(record.keypadWiredOrPort.directionOffset, c.wiredOrDirection);
    EXPECT_EQ(record.keypadWiredOrPort.controlOffset, c.wiredOrControl);
    EXPECT_EQ(record.keypadWiredOrPort.modeBit, c.wiredOrBit);
    EXPECT_EQ(record.enterInterrupt, c.enterInterrupt);
    const DerivativeRecord& other = DerivativeRecordOrDefault(9900 + c.family);
    if (c.otherPart) {
      EXPECT_EQ(&other, c.otherPart);
    } else {
      EXPECT_EQ(other.code, 0u);
      EXPECT_EQ(other.family, 0u);
    }
    if (c.opcodesAddress.empty()) {
      EXPECT_FALSE(record.opcodesHelp.topic.has_value());
      continue;
    }
    const std::optional<HelpPage> page = CodeAddressPage(c.opcodesAddress);
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(page->title, c.opcodesTitle);
    // The Op codes item opens the same page: by its topic where the record names one.
    if (const auto topic = OpcodesHelpItem(c.family).topic) {
      EXPECT_EQ(TopicAddress(*topic), c.opcodesAddress);
      EXPECT_EQ(CodeTopicPage(*topic)->title, c.opcodesTitle);
    }
  }
  // The help's topic numbers are the records' own.
  EXPECT_EQ(FamilyRecordOf(kFamily6811).opcodesHelp.topic, kTopicOpcodes6811);
  EXPECT_EQ(FamilyRecordOf(kFamilyCpu12).opcodesHelp.topic, kTopicOpcodes6812);
}

// The op-code help's flag letters and the mode names that differ between the families' manuals,
// as they were when the help compared family numbers.
TEST(FamilyRecordReaders, OpcodeHelpNamesPerFamily) {
  struct NamesCase {
    std::uint32_t family;
    const char* flags;
    const char* indexed;
    const char* indexed1;
    const char* bitIndexed;
    const char* bitBranchIndexed;
  };
  const NamesCase cases[] = {
      {kFamily6805, "HINZC", "indexed, no offset", "indexed, 8-bit offset", "bit mask, indexed",
       "branch on bit mask, indexed"},
      {kFamily6808, "VHINZC", "indexed, no offset", "indexed, 8-bit offset", "bit mask, indexed",
       "branch on bit mask, indexed"},
      {kFamily6811, "SXHINZVC", "indexed X, 8-bit offset", "indexed, 8-bit offset",
       "bit mask, indexed X", "branch on bit mask, indexed X"},
      {kFamilyCpu12, "SXHINZVC", "indexed: 5-bit offset, accumulator offset or auto inc/dec",
       "indexed, 9-bit offset", "bit mask, indexed", "branch on bit mask, indexed"},
      {0, "SXHINZVC", "indexed, no offset", "indexed, 8-bit offset", "bit mask, indexed",
       "branch on bit mask, indexed"},
  };
  for (const NamesCase& c : cases) {
    SCOPED_TRACE(c.family);
    EXPECT_EQ(FlagLetters(c.family), c.flags);
    EXPECT_EQ(ModeName(c.family, kModeIndexed), c.indexed);
    EXPECT_EQ(ModeName(c.family, kModeIndexed1), c.indexed1);
    EXPECT_EQ(ModeName(c.family, kModeBitIndexed), c.bitIndexed);
    EXPECT_EQ(ModeName(c.family, kModeBitBranchIndexed), c.bitBranchIndexed);
    EXPECT_EQ(ModeName(c.family, kModeExtended), "extended");
    EXPECT_EQ(OpcodeHelpRows(c.family).empty(), c.family == 0);
    EXPECT_EQ(FlagEffects(c.family, "nop").empty(), c.family == 0);
  }
}

// The selected family's record follows every part selected, without a search on the step.
TEST(FamilyRecordReaders, TheSelectedFamilyFollowsThePart) {
  for (const DerivativeRecord& part : DerivativeRecords()) {
    SetMicrocomputer(part.code);
    EXPECT_EQ(&SelectedFamily(), &FamilyRecordOf(part.family)) << part.code;
    EXPECT_EQ(SelectedFamily().family, GetCpuFamily()) << part.code;
  }
}

}  // namespace
