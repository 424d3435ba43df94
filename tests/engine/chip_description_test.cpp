/*
 * Checks the table of chip descriptions and the description installed in the engine. The first
 * tests look rows up by code and compare register addresses, without selecting a chip. The last
 * test goes through the engine's shared state: SetMicrocomputer or InstallChipDescription changes
 * what Chip() returns afterwards, so the order of its calls matters.
 */
#include "engine/chip_description.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/engine_state.h"
#include "engine/settings.h"

namespace {

class ChipDescriptionTest : public testing::Test {
 protected:
  // The installed chip outlives a test. Without this reset, repeating the tests in one process
  // would start the last one with the $0184 description it installed before, and its check made
  // before any selection would fail.
  void SetUp() override { ResetEngineState(); }
};

TEST_F(ChipDescriptionTest, EveryCodeHasOneRowAndFindsIt) {
  std::set<std::uint32_t> codes;
  for (const ChipDescription& row : ChipDescriptionRows()) {
    EXPECT_TRUE(codes.insert(row.code).second) << row.code;
    // Compares addresses, not contents: the lookup must return the table's own row, and a second
    // row with the same code could not pass.
    EXPECT_EQ(&ChipDescriptionFor(row.code), &row) << row.code;
  }
  // The match is exact, so adding or removing a row means changing this set too.
  const std::set<std::uint32_t> expected = {705, 5,   708, 8,   11,  211, 311, 411, 511,
                                            611, 711, 811, 812, 912, 512, 612, 712};
  EXPECT_EQ(codes, expected);
}

// The 6811 parts 211, 411 and 611 keep their registers at $0000, the others (and any 6811 code
// without a row) at $1000; every 6811 register a model uses moves with the block.
TEST_F(ChipDescriptionTest, The6811RegisterBlockFollowsThePart) {
  struct Case {
    std::uint32_t code;
    std::uint32_t base;
  };
  // 911 is not among the row codes listed in the test above, so its entry covers the fallback to
  // $1000.
  const Case cases[] = {{11, 0x1000},  {211, 0x0000}, {311, 0x1000}, {411, 0x0000}, {511, 0x1000},
                        {611, 0x0000}, {711, 0x1000}, {811, 0x1000}, {911, 0x1000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const ChipDescription& chip = ChipDescriptionFor(c.code);
    EXPECT_EQ(chip.registerBase, c.base);
    // For example, TCNT is expected at $000E on the 211 and at $100E on the 11.
    EXPECT_EQ(chip.timer.counterHigh, c.base + 0x0E);           // TCNT
    EXPECT_EQ(chip.timer.overflowFlagRegister, c.base + 0x25);  // TFLG2
    EXPECT_EQ(chip.comparePortAction.port, c.base);             // PORTA
    EXPECT_EQ(chip.sci.first.status, c.base + 0x2E);            // SCSR
    EXPECT_EQ(chip.sci.pinPort, c.base + 0x08);                 // PORTD
    EXPECT_EQ(chip.atd.firstResult, c.base + 0x31);             // ADR1
    EXPECT_EQ(chip.atd.sequenceStatus, c.base + 0x30);          // ADCTL
    EXPECT_EQ(chip.strobeA.input, c.base + 0x38);
  }
}

TEST_F(ChipDescriptionTest, Cpu12PartsDifferInTheirTimerSciAndConverterBlocks) {
  struct Case {
    std::uint32_t code;
    std::uint32_t counter, counterReset, sciStatus, sciPins, firstResult;
    bool wordResults;
    std::size_t keyWakeupPorts;
  };
  // In each case the counter reset register lies 9 above the counter: $0084 gives $008D, $0044
  // gives $004D.
  const Case cases[] = {
      {kMc68hc812a4, 0x0084, 0x008D, 0x00C4, 0x00D6, 0x0070, false, 3},
      {kMc68hc912b32, 0x0084, 0x008D, 0x00C4, 0x00D6, 0x0070, false, 0},
      {kMc68hc912d60, 0x0084, 0x008D, 0x00C4, 0x00D6, 0x0070, false, 0},
      {kMc9s12c32, 0x0044, 0x004D, 0x00CC, 0x0248, 0x0090, true, 0},
      {kMc9s12dp512, 0x0044, 0x004D, 0x00CC, 0x0248, 0x0090, true, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const ChipDescription& chip = ChipDescriptionFor(c.code);
    EXPECT_EQ(chip.registerBase, 0u);
    EXPECT_EQ(chip.timer.counterHigh, c.counter);
    EXPECT_TRUE(chip.timer.overflowFlagWrittenAlone);
    EXPECT_EQ(chip.comparePortAction.channel, 7u);
    EXPECT_EQ(chip.comparePortAction.counterResetRegister, c.counterReset);
    EXPECT_EQ(chip.sci.first.status, c.sciStatus);
    EXPECT_EQ(chip.sci.pinPort, c.sciPins);
    EXPECT_EQ(chip.atd.firstResult, c.firstResult);
    EXPECT_EQ(chip.atd.wordResults, c.wordResults);
    EXPECT_EQ(chip.keyWakeupPorts.size(), c.keyWakeupPorts);
  }
  // The two 9S12 parts share the SCI values in the table above, so their second SCI is checked
  // separately.
  EXPECT_EQ(ChipDescriptionFor(kMc9s12dp512).sci.second.status, 0x00D4u);
  EXPECT_EQ(ChipDescriptionFor(kMc9s12c32).sci.secondRxdMask, 0u);
}

TEST_F(ChipDescriptionTest, SetMicrocomputerInstallsTheRowAndUnknownCodesHaveNoUnits) {
  EXPECT_EQ(Chip().timer.counterHigh, kNoRegister);  // before any selection
  SetMicrocomputer(kMc9s12c32);
  EXPECT_EQ(Chip().code, static_cast<std::uint32_t>(kMc9s12c32));
  EXPECT_EQ(Chip().timer.counterHigh, 0x0044u);
  SetMicrocomputer(kMc68hc705j1a);
  // The $0044 of the previous selection must not survive the change of chip.
  EXPECT_EQ(Chip().timer.counterHigh, kNoRegister);
  EXPECT_FALSE(Chip().sci.hasPins);
  SetMicrocomputer(999);
  EXPECT_EQ(Chip().timer.counterHigh, kNoRegister);
  EXPECT_EQ(Chip().comparePortAction.channel, kNoChannel);
  EXPECT_TRUE(Chip().keyWakeupPorts.empty());
  // A set-up may install a description of its own.
  ChipDescription custom = ChipDescriptionFor(kMc68hc812a4);
  // This edits a copy. The row itself has $0084, so reading $0184 back proves that the installed
  // description is the one in use.
  custom.timer.counterHigh = 0x0184;
  InstallChipDescription(custom);
  EXPECT_EQ(Chip().timer.counterHigh, 0x0184u);
}

}  // namespace
