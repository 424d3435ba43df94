/*
 * Checks two single-text stores of the engine, one for a simulator error and one for a break
 * message, that differ in what a second write does: a newer error replaces the older one, while
 * the first break text stays until it is cleared. The Has functions return the length of the
 * stored text, so zero means that nothing is pending. Both texts belong to the engine state, which
 * is reset before each test.
 */
#include "engine/messages.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/engine_state.h"

namespace {

class MessagesTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetEngineState(); }
};

TEST_F(MessagesTest, NothingIsPendingInAFreshMachine) {
  EXPECT_EQ(HasSimError(), 0u);
  EXPECT_EQ(GetSimError(), "");
  EXPECT_EQ(HasBreakMessage(), 0u);
  EXPECT_EQ(GetBreakMessage(), "");
}

TEST_F(MessagesTest, LaterSimErrorReplacesThePendingOne) {
  SetSimError("a");
  SetSimError("b");
  EXPECT_EQ(GetSimError(), "b");
  // The 1 is the length of "b"; a plain flag would give the same value, so the next test uses a
  // longer text.
  EXPECT_EQ(HasSimError(), 1u);
}

TEST_F(MessagesTest, HasSimErrorIsTheLengthOfTheText) {
  const std::string warning = "2Attempt to write to ROM at 0xF000.\n";
  SetSimError(warning);
  EXPECT_EQ(HasSimError(), warning.size());
  EXPECT_EQ(GetSimError(), warning);  // the class digit stays in front
}

TEST_F(MessagesTest, ClearSimErrorLeavesNothingPending) {
  SetSimError("1Read of unprogrammed ROM.\n");
  ClearSimError();
  EXPECT_EQ(HasSimError(), 0u);
  EXPECT_EQ(GetSimError(), "");
}

TEST_F(MessagesTest, ClearingOneStringLeavesTheOther) {
  SetSimError("error");
  FormatBreakMessage("break");
  ClearSimError();
  EXPECT_EQ(GetBreakMessage(), "break");
  // The error went with the clear above, so it is set again to check the opposite direction:
  // clearing the break text must spare the error.
  SetSimError("error");
  ClearBreakMessage();
  EXPECT_EQ(GetSimError(), "error");
  EXPECT_EQ(HasBreakMessage(), 0u);
}

TEST_F(MessagesTest, FormatSimErrorWritesThePrintfText) {
  FormatSimError("Attempt to execute an unimplemented opcode 0x%02X at 0x%04X.\n", 0x41, 0x8000);
  EXPECT_EQ(GetSimError(), "Attempt to execute an unimplemented opcode 0x41 at 0x8000.\n");
  FormatSimError("Attempt to execute an unimplemented opcode 0x%04X at 0x%04X.\n", 0x18FF, 0x0802);
  EXPECT_EQ(GetSimError(), "Attempt to execute an unimplemented opcode 0x18FF at 0x0802.\n");
}

TEST_F(MessagesTest, FormattedTextLongerThanTheReservedRoomIsKeptWhole) {
  const std::string longText(2000, 'x');
  // The closing mark is the last of 2001 characters, so a text cut short at any length would fail
  // the comparison.
  FormatSimError("%s!", longText.c_str());
  EXPECT_EQ(GetSimError(), longText + "!");
  FormatBreakMessage("%s?", longText.c_str());
  EXPECT_EQ(GetBreakMessage(), longText + "?");
}

TEST_F(MessagesTest, FirstBreakpointOfAStepIsKept) {
  FormatBreakMessage("Read breakpoint at 0x%04X.\n", 0x0800);
  FormatBreakMessage("Write breakpoint at 0x0801.\n");
  FormatBreakMessage("Write breakpoint at 0x%04X.\n", 0x0802);
  EXPECT_EQ(GetBreakMessage(), "Read breakpoint at 0x0800.\n");
  EXPECT_EQ(HasBreakMessage(), GetBreakMessage().size());
}

TEST_F(MessagesTest, AfterClearBreakMessageTheNextBreakpointIsReported) {
  FormatBreakMessage("first");
  ClearBreakMessage();
  EXPECT_EQ(HasBreakMessage(), 0u);
  FormatBreakMessage("second");
  EXPECT_EQ(GetBreakMessage(), "second");
}

TEST_F(MessagesTest, ResetEngineStateForgetsPendingMessages) {
  SetSimError("error");
  FormatBreakMessage("break");
  ResetEngineState();
  EXPECT_EQ(HasSimError(), 0u);
  EXPECT_EQ(HasBreakMessage(), 0u);
}

}  // namespace
