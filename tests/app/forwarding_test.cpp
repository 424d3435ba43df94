// Simulation commands sent from the stack window and from program windows reach the one open
// microcomputer document, with its menu states, and are disabled while none is open.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/plot_window.h"
#include "app/sim_command_forwarding.h"
#include "app/stack_doc.h"
#include "engine/engine_state.h"
#include "engine/registers.h"
#include "engine/front_end_values.h"
#include "output/document_registry.h"
#include "platform/command_ids.h"
#include "platform/document.h"
#include "platform/file_document.h"
#include "platform/message_box.h"

namespace {

using platform::CommandUpdate;

// Stands in for the microcomputer document: records the commands and answers every update
// with its own state.
class SpyMicrocomputer : public platform::Document, public platform::CommandTarget {
 public:
  // The handlers cover every id from 1 to 65535, so whatever is forwarded arrives here. The check
  // mark and the text "spy" let a test tell this answer from one the sending window made itself.
  // Construction opens the microcomputer document and destruction closes it, so a test controls
  // both by scope.
  explicit SpyMicrocomputer(bool enable) {
    AddCommandRange(
        1, 65535, [this](unsigned id) { received.push_back(id); },
        [enable](CommandUpdate& u) {
          u.Enable(enable);
          u.SetCheck(true);
          u.SetText("spy");
        });
    RegisterUCDoc(this);
  }
  ~SpyMicrocomputer() override { UnregisterUCDoc(this); }
  // Ids in order of arrival, so comparing with the list sent also catches a lost, repeated or
  // reordered command.
  std::vector<unsigned> received;
};

// A program window's forwarding: cursor commands only while it is the listing.
struct ProgramWindowTarget : platform::CommandTarget {
  bool isListing = false;
  ProgramWindowTarget() {
    // The callback reads isListing each time it is asked, so a test can change the flag after
    // construction. It holds this object's address, so the target must stay where it was built.
    AddSimCommandForwarding(
        *this, {.instructionView = true, .cursorCommandsAllowed = [this] { return isListing; }});
  }
};

// Written as a number here, while the other ids in the expected table come from the cmd names.
constexpr unsigned kSymbolMode = 32815;

class Forwarding : public ::testing::Test {
 protected:
  void SetUp() override { ResetEngineState(); }
  platform::CapturedMessageBoxes boxes_;
};

// The vectors are compared element by element, so the order of the rows counts as well as their
// ids. A command added to the table needs its id at the same place in this list.
TEST_F(Forwarding, TableHoldsEveryActionAndModeCommandOnce) {
  const std::vector<unsigned> expected = {cmd::kReset,
                                          cmd::kStep,
                                          cmd::kGo,
                                          cmd::kAFew,
                                          cmd::kStepOver,
                                          cmd::kStepOut,
                                          cmd::kRunToCursor,
                                          cmd::kBreakAtCursor,
                                          cmd::kStart,
                                          cmd::kStop,
                                          cmd::kBackDump,
                                          cmd::kOpenS19,
                                          cmd::kOpenS19Again,
                                          cmd::kSimulationSpeed,
                                          cmd::kSimulateSlower,
                                          cmd::kSimulateFaster,
                                          cmd::kFollowPc,
                                          cmd::kHaltOnError,
                                          cmd::kCycleView,
                                          cmd::kBreakMode,
                                          cmd::kLogRecord,
                                          cmd::kInstructionView,
                                          cmd::kRunMode,
                                          cmd::kOpenS19Mode,
                                          kSymbolMode,
                                          cmd::kSample};
  std::vector<unsigned> ids;
  for (const ForwardedCommand& row : ForwardedSimCommands()) ids.push_back(row.id);
  EXPECT_EQ(ids, expected);
}

TEST_F(Forwarding, EveryCommandFromTheStackWindowReachesTheMicrocomputer) {
  CStackDoc stack;
  SpyMicrocomputer uc(true);
  std::vector<unsigned> sent;
  for (const ForwardedCommand& row : ForwardedSimCommands()) {
    // The stack window leaves this command unhandled, so OnCommand would return false for it and
    // the spy would not receive it.
    if (row.id == cmd::kInstructionView) continue;
    EXPECT_TRUE(stack.OnCommand(row.id)) << row.id;
    sent.push_back(row.id);
  }
  EXPECT_EQ(uc.received, sent);
}

TEST_F(Forwarding, EveryCommandFromAProgramWindowReachesTheMicrocomputer) {
  ProgramWindowTarget window;
  // Without this the two cursor commands would be held back and the spy's list would fall short of
  // the one sent.
  window.isListing = true;
  SpyMicrocomputer uc(true);
  std::vector<unsigned> sent;
  for (const ForwardedCommand& row : ForwardedSimCommands()) {
    EXPECT_TRUE(window.OnCommand(row.id)) << row.id;
    sent.push_back(row.id);
  }
  EXPECT_EQ(uc.received, sent);
}

TEST_F(Forwarding, EveryCommandFromAPlotWindowReachesTheMicrocomputer) {
  const std::unique_ptr<platform::FileDocument> plot = NewPlotDoc();
  // The factory returns a FileDocument, so the command interface has to be reached by a cast at
  // run time. It gives null if the plot document is no command target, hence the ASSERT before the
  // first use.
  auto* target = dynamic_cast<platform::CommandTarget*>(plot.get());
  ASSERT_NE(target, nullptr);
  for (const ForwardedCommand& row : ForwardedSimCommands()) {
    CommandUpdate u(row.id);
    // No microcomputer is open yet: the plot window still answers each update, which is why true
    // is expected, but the answer is disabled.
    EXPECT_TRUE(target->OnUpdateCommand(u)) << row.id;
    EXPECT_FALSE(u.IsEnabled()) << row.id;
  }
  SpyMicrocomputer uc(true);
  std::vector<unsigned> sent;
  for (const ForwardedCommand& row : ForwardedSimCommands()) {
    EXPECT_TRUE(target->OnCommand(row.id)) << row.id;
    sent.push_back(row.id);
  }
  EXPECT_EQ(uc.received, sent);
}

// Rows marked kEnabled stay enabled even when the open microcomputer says no. The others take over
// its whole answer: enabled state, check mark and text. With ucEnables false, the first kind is
// still enabled and the second is not.
TEST_F(Forwarding, UpdatesFollowTheMicrocomputerOrAreAlwaysEnabled) {
  CStackDoc stack;
  for (bool ucEnables : {true, false}) {
    // Destroyed at the end of each pass, so one spy is unregistered before the next registers.
    SpyMicrocomputer uc(ucEnables);
    for (const ForwardedCommand& row : ForwardedSimCommands()) {
      if (row.id == cmd::kInstructionView) continue;
      CommandUpdate u(row.id);
      ASSERT_TRUE(stack.OnUpdateCommand(u)) << row.id;
      if (row.update == ForwardedUpdate::kEnabled) {
        EXPECT_TRUE(u.IsEnabled()) << row.id;
      } else {
        EXPECT_EQ(u.IsEnabled(), ucEnables) << row.id;
        EXPECT_TRUE(u.IsChecked()) << row.id;
        EXPECT_EQ(u.Text(), "spy") << row.id;
      }
    }
  }
}

// Even the rows that are otherwise always enabled must be disabled when no document is open. The
// result of OnUpdateCommand is not checked, because the stack window returns false for the
// instruction view; that update must come out disabled too.
TEST_F(Forwarding, EveryCommandIsDisabledAndDoesNothingWithoutAMicrocomputer) {
  CStackDoc stack;
  ProgramWindowTarget window;
  window.isListing = true;
  for (platform::CommandTarget* target : {static_cast<platform::CommandTarget*>(&stack),
                                          static_cast<platform::CommandTarget*>(&window)}) {
    for (const ForwardedCommand& row : ForwardedSimCommands()) {
      CommandUpdate u(row.id);
      target->OnUpdateCommand(u);
      EXPECT_FALSE(u.IsEnabled()) << row.id;
      target->OnCommand(row.id);  // must be harmless
    }
  }
}

// An update holds the answer of the moment it was asked. The one taken while the spy was open
// stays enabled after the inner scope closes the spy, and only a new update shows the change.
TEST_F(Forwarding, ClosingTheMicrocomputerDisablesAtTheNextUpdate) {
  CStackDoc stack;
  CommandUpdate before(cmd::kReset);
  {
    SpyMicrocomputer uc(true);
    stack.OnUpdateCommand(before);
  }
  CommandUpdate after(cmd::kReset);
  stack.OnUpdateCommand(after);
  EXPECT_TRUE(before.IsEnabled());
  EXPECT_FALSE(after.IsEnabled());
}

// False means not handled, which differs from handled but disabled: the command is not claimed
// even though a microcomputer is open and would take it.
TEST_F(Forwarding, StackWindowDoesNotHandleInstructionView) {
  CStackDoc stack;
  SpyMicrocomputer uc(true);
  CommandUpdate u(cmd::kInstructionView);
  EXPECT_FALSE(stack.OnUpdateCommand(u));
  EXPECT_FALSE(stack.OnCommand(cmd::kInstructionView));
  EXPECT_TRUE(uc.received.empty());
}

// The spy enables everything, so the differing answers come from the window's own condition. The
// same condition also guards the command itself: sent while the window is not the listing, it
// never reaches the microcomputer.
TEST_F(Forwarding, CursorCommandsOnlyFromTheListing) {
  ProgramWindowTarget window;
  SpyMicrocomputer uc(true);
  for (unsigned id : {cmd::kRunToCursor, cmd::kBreakAtCursor}) {
    for (bool listing : {false, true}) {
      window.isListing = listing;
      CommandUpdate u(id);
      window.OnUpdateCommand(u);
      EXPECT_EQ(u.IsEnabled(), listing) << id;
    }
  }
  // The loop above ends with the flag set to true.
  window.isListing = false;
  window.OnCommand(cmd::kRunToCursor);
  EXPECT_TRUE(uc.received.empty());
}

// A registered document without handlers must count as a refusal: the update stays disabled, and
// ForwardSimCommand returns false instead of reporting the command as delivered.
TEST_F(Forwarding, CommandsTheMicrocomputerLacksStayDisabled) {
  struct Mute : platform::Document, platform::CommandTarget {};
  Mute uc;
  RegisterUCDoc(&uc);
  CStackDoc stack;
  CommandUpdate u(cmd::kFollowPc);
  stack.OnUpdateCommand(u);
  EXPECT_FALSE(u.IsEnabled());
  EXPECT_FALSE(ForwardSimCommand(cmd::kFollowPc));
  // Unlike the spy, this local type does not unregister itself, so it has to be done before the
  // object goes out of scope.
  UnregisterUCDoc(&uc);
}

TEST_F(Forwarding, DisableAlwaysDisables) {
  CommandUpdate never(1);
  // Enabled first, so that the disabled state afterwards can only be the work of DisableAlways.
  never.Enable();
  DisableAlways(never);
  EXPECT_FALSE(never.IsEnabled());
}

}  // namespace
