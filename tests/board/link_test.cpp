/*
 * Checks the serial link to the 9S12 monitor command by command: the bytes it sends, the result
 * code it leaves and the running and breakpoint flags it derives from the status. One fixture
 * talks to a simulated board over a pseudo-terminal, the other to the same monitor model in
 * process, where a false clock makes time-outs instant. CommandCases is the table shared by the
 * success, missing-reply and wrong-status tests. Both fixtures open port 1 and then discard the
 * traffic of opening, so recorded bytes belong to the test alone.
 */
#include "board/c9s12_link.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine_state.h"
#include "engine/execution.h"
#include "engine/settings.h"
#include "platform/monotonic_clock.h"
#include "tests/board/support/model_port.h"
#include "tests/board/support/simulated_board.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using namespace linkcode;

// The link on a pseudo-terminal with the simulated board answering from its thread.
class LinkOnPty : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetEngineState();
    ASSERT_TRUE(board.Ok());
    board.Start();
    // Port 1 must lead to the board's device before Open, which is given just the number.
    platform::SetSerialPortPath(1, board.DevicePath());
    link.SetTimeout(1000);
    ASSERT_EQ(link.Open(1, 115200), 1u) << link.Result();
    board.ClearReceived();
  }
  // The port paths are shared by the whole process, so the path of this board must not stay behind
  // for a later test.
  void TearDown() override { platform::ResetSerialPortPaths(); }

  // Declared before the link, so the link is destroyed first, while the board is still there.
  SimulatedBoard board;
  C9S12Link link;
};

// The link on the monitor model in the same process, with a clock that moves one millisecond
// each time it is read: time-outs pass without real waiting.
class LinkOnModel : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetEngineState();
    platform::SetClockSource([this] { return ++now; });
    // The link takes ownership of the port. The raw pointer kept here stays valid as long as the
    // link lives and gives the tests access to the sent bytes and the injected errors.
    auto owned = std::make_unique<ModelPort>(model);
    port = owned.get();
    link = std::make_unique<C9S12Link>(std::move(owned));
    link->SetTimeout(100);
    ASSERT_EQ(link->Open(1, 115200), 1u);
    port->sent.clear();
  }
  // The clock function captures this fixture, so it has to be removed before the fixture is
  // destroyed.
  void TearDown() override { platform::SetClockSource(nullptr); }

  std::uint32_t now = 0;
  // The port works on this very model, so it is declared before the link that owns the port and
  // outlives both.
  MonitorModel model;
  ModelPort* port = nullptr;
  std::unique_ptr<C9S12Link> link;
};

// One command with the exact bytes it must send and what it reports when the status stays away.
// The number of data bytes decides which failure is noticed first when the whole reply is missing.
struct CommandCase {
  const char* name;
  std::function<std::uint32_t(C9S12Link&)> call;
  Bytes request;
  std::uint32_t noStatusCode;
  std::uint32_t dataBytes;  // reply bytes before the status
};

// The buffers are static because the lambdas refer to them after this function has returned. The
// cases share them, so the table serves to check requests and results, not the data received.
std::vector<CommandCase> CommandCases() {
  static std::uint8_t byte = 0;
  static std::uint8_t word[2] = {};
  static std::uint8_t block[4] = {};
  static BoardRegisterBlock regs{};
  static std::uint8_t info[5] = {};
  static const std::uint8_t data[4] = {0x11, 0x22, 0x33, 0x44};
  using L = C9S12Link;
  // Addresses and words go out with the high byte first. A block command carries its count less
  // one, so 4 bytes are sent as 03 and 256 as FF. Code 13 is shared by the commands that have no
  // missing-status code of their own. Device info is two commands in one call: B7, then a word
  // read at $001C.
  return {
      {"read byte", [](L& l) { return l.CmdReadByte(0x1234, byte); }, {0xA1, 0x12, 0x34}, 33, 1},
      {"write byte", [](L& l) { return l.CmdWriteByte(0x1234, 0x56); }, {0xA2, 0x12, 0x34, 0x56}, 13, 0},
      {"read word", [](L& l) { return l.CmdReadWord(0x2000, word); }, {0xA3, 0x20, 0x00}, 34, 2},
      {"write word", [](L& l) { return l.CmdWriteWord(0x2000, data); }, {0xA4, 0x20, 0x00, 0x11, 0x22}, 32, 0},
      {"read block", [](L& l) { return l.CmdReadBlock(0x3000, 4, block); }, {0xA7, 0x30, 0x00, 0x03}, 38, 4},
      {"write block", [](L& l) { return l.CmdWriteBlock(0x3000, 4, data); },
       {0xA8, 0x30, 0x00, 0x03, 0x11, 0x22, 0x33, 0x44}, 46, 0},
      {"read registers", [](L& l) { return l.CmdReadRegisters(regs); }, {0xA9}, 13, 11},
      {"write SP", [](L& l) { return l.CmdWriteRegister(BoardRegister::SP, 0x3C00); }, {0xAA, 0x3C, 0x00}, 67, 0},
      {"write PC", [](L& l) { return l.CmdWriteRegister(BoardRegister::PC, 0xC012); }, {0xAB, 0xC0, 0x12}, 68, 0},
      {"write Y", [](L& l) { return l.CmdWriteRegister(BoardRegister::Y, 0x0102); }, {0xAC, 0x01, 0x02}, 13, 0},
      {"write X", [](L& l) { return l.CmdWriteRegister(BoardRegister::X, 0x0304); }, {0xAD, 0x03, 0x04}, 13, 0},
      {"write D", [](L& l) { return l.CmdWriteRegister(BoardRegister::D, 0x0506); }, {0xAE, 0x05, 0x06}, 13, 0},
      {"write CCR", [](L& l) { return l.CmdWriteRegister(BoardRegister::CCR, 0xC4); }, {0xAF, 0xC4}, 72, 0},
      {"trace", [](L& l) { return l.CmdTrace(); }, {0xB2}, 29, 0},
      {"halt", [](L& l) { return l.CmdHalt(); }, {0xB3}, 30, 0},
      {"device info", [](L& l) { return l.CmdDeviceInfo(info); }, {0xB7, 0xA3, 0x00, 0x1C}, 27, 3},
  };
}

// The commands run in table order on one board, so the final state shows the sum of them: the
// later trace, for example, moves the PC that an earlier case wrote.
TEST_F(LinkOnPty, EachCommandSendsItsBytesAndSucceeds) {
  for (const CommandCase& c : CommandCases()) {
    board.ClearReceived();
    EXPECT_EQ(c.call(link), 1u) << c.name << " result " << link.Result();
    EXPECT_EQ(link.Result(), kSuccess) << c.name;
    // The comparison is exact, so an extra byte sent by a command fails it just as a missing one
    // does.
    EXPECT_EQ(board.ReceivedBytes(), c.request) << c.name;
    EXPECT_EQ(link.Status(), 0xE0) << c.name;
    EXPECT_EQ(link.RunState(), 0) << c.name;
    EXPECT_EQ(link.Prompt(), '>') << c.name;
  }
  const SimulatedBoardState s = board.Snapshot();
  EXPECT_EQ(s.memory[0x1234], 0x56);
  EXPECT_EQ(s.memory[0x3003], 0x44);
  EXPECT_EQ(s.sp, 0x3C00);
  EXPECT_EQ(s.pc, 0xC012 + 1);  // the trace moved it on
  // The D write of $0506 puts its high byte in A.
  EXPECT_EQ(s.a, 0x05);
  EXPECT_EQ(s.ccr, 0xC4);
}

TEST_F(LinkOnPty, RepliesReachTheCaller) {
  board.With([](MonitorModel& m) {
    m.state.sp = 0x3BFE; m.state.pc = 0xC100; m.state.y = 0x1122; m.state.x = 0x3344;
    m.state.a = 0x55; m.state.b = 0x66; m.state.ccr = 0x77; m.state.partId = 0x35;
    m.state.memory[0x0800] = 0xAB; m.state.memory[0x0801] = 0xCD;
  });
  BoardRegisterBlock regs{};
  ASSERT_EQ(link.CmdReadRegisters(regs), 1u);
  // The block holds SP, PC, Y and X with the high byte first, then A, B and CCR: 11 bytes.
  EXPECT_EQ(regs, (BoardRegisterBlock{0x3B, 0xFE, 0xC1, 0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77}));
  std::uint8_t word[2] = {};
  ASSERT_EQ(link.CmdReadWord(0x0800, word), 1u);
  EXPECT_EQ(word[0], 0xAB);
  EXPECT_EQ(word[1], 0xCD);
  std::uint8_t info[5] = {};
  ASSERT_EQ(link.CmdDeviceInfo(info), 1u);
  EXPECT_EQ(info[1], 0x35);
  // The last two bytes come from the word read at $001C, where the board holds 0A 00.
  EXPECT_EQ(info[3], 0x0A);
  EXPECT_EQ(info[4], 0x00);
}

// Follows the flags through a session: arming, go, a status that says running, halt, reset and
// erase.
TEST_F(LinkOnPty, GoResetAndEraseChangeTheRunState) {
  ASSERT_EQ(link.SetBreakpoint(0xC001), 1u);
  EXPECT_EQ(link.BreakpointArmed(), 1u);
  board.ClearReceived();
  ASSERT_EQ(link.CmdGo(), 1u);
  EXPECT_EQ(link.IsTargetRunning(), 1u);
  // A status with run state 1 sets the engine's running flag and drops a stale Step Out limit.
  SetInstructionCountdown(3);
  BoardRegisterBlock regs{};
  ASSERT_EQ(link.CmdReadRegisters(regs), 1u);
  EXPECT_EQ(link.RunState(), 1);
  EXPECT_EQ(IsRunning(), 1u);
  // All ones is the countdown's value when no limit is set; the 3 set above is gone.
  EXPECT_EQ(GetInstructionCountdown(), static_cast<std::uint32_t>(-1));
  ASSERT_EQ(link.CmdHalt(), 1u);
  EXPECT_EQ(link.IsTargetRunning(), 0u);
  EXPECT_EQ(link.BreakpointArmed(), 0u);  // run state 0 disarms
  board.ClearReceived();
  ASSERT_EQ(link.CmdReset(), 1u);
  EXPECT_EQ(board.ReceivedBytes(), (Bytes{0xB4, 0x0D}));
  // Reset succeeds with E1, a status that an ordinary command such as halt rejects.
  EXPECT_EQ(link.Status(), 0xE1);
  board.ClearReceived();
  ASSERT_EQ(link.CmdErase(0x3F), 1u);
  // An erase is two commands: the page is written to $0030, then B8 erases it.
  EXPECT_EQ(board.ReceivedBytes(), (Bytes{0xA2, 0x00, 0x30, 0x3F, 0xB8}));
  EXPECT_EQ(board.Snapshot().erasedPages, (Bytes{0x3F}));
}

TEST_F(LinkOnPty, BytesAfterGoAndGarbageAreNotReadAsReplies) {
  // These bytes look like a status, a run state and a prompt, followed by rubbish, so a link that
  // read them would find a plausible answer to the next command.
  board.With([](MonitorModel& m) { m.afterGo = {0xE0, 0x00, '>', 'x', 'y'}; });
  ASSERT_EQ(link.CmdGo(), 1u);
  board.StopAt(0xC050);
  // Give the unasked bytes time to arrive; the next command must not take them for its reply.
  std::uint8_t byte = 0;
  board.SendRaw({0x12, 0x34, 0x56});
  ::usleep(50000);
  // The 0x99 occurs nowhere among the unasked bytes, so a stale byte taken for the reply would
  // show.
  board.With([](MonitorModel& m) { m.state.memory[0x0900] = 0x99; });
  ASSERT_EQ(link.CmdReadByte(0x0900, byte), 1u);
  EXPECT_EQ(byte, 0x99);
}

TEST_F(LinkOnPty, MemoryTransfersSplitIntoBlocksWordsAndBytes) {
  // A transfer is cut into blocks of 256, and the rest goes as a byte if it is 1, as a word if it
  // is 2 and as a further block from 3 on. So 257 is A7 and A1, 258 is A7 and A3, and 259 is A7
  // twice.
  struct Case {
    std::uint32_t count;
    Bytes commands;  // the command bytes sent, in order
  } cases[] = {{1, {0xA1}},         {2, {0xA3}},       {3, {0xA7}},
               {256, {0xA7}},       {257, {0xA7, 0xA1}}, {258, {0xA7, 0xA3}},
               {259, {0xA7, 0xA7}}, {512, {0xA7, 0xA7}}, {513, {0xA7, 0xA7, 0xA1}}};
  board.With([](MonitorModel& m) {
    for (std::uint32_t a = 0; a < 0x400; ++a) m.state.memory[0x1000 + a] = static_cast<std::uint8_t>(a * 7);
  });
  for (const Case& c : cases) {
    // One byte more than requested: the 0xEE at the end shows a read that runs past its count.
    std::vector<std::uint8_t> buffer(c.count + 1, 0xEE);
    board.ClearReceived();
    ASSERT_EQ(link.ReadMemory(0x1000, c.count, buffer.data()), 1u) << c.count;
    for (std::uint32_t i = 0; i < c.count; ++i) {
      ASSERT_EQ(buffer[i], static_cast<std::uint8_t>(i * 7)) << c.count << " at " << i;
    }
    EXPECT_EQ(buffer[c.count], 0xEE);
    // The command codes are the first bytes of each request; a block read is 4 bytes long.
    Bytes sent = board.ReceivedBytes();
    Bytes codes;
    for (std::size_t i = 0; i < sent.size();) {
      // Stepping by the length of each request keeps the loop on command bytes: 4 for a block
      // read, 3 for a byte or word read.
      codes.push_back(sent[i]);
      i += sent[i] == 0xA7 ? 4 : 3;
    }
    EXPECT_EQ(codes, c.commands) << c.count;
    // Writes split the same way.
    for (std::uint32_t i = 0; i < c.count; ++i) buffer[i] = static_cast<std::uint8_t>(i ^ 0x5A);
    board.ClearReceived();
    ASSERT_EQ(link.WriteMemory(0x2000, c.count, buffer.data()), 1u) << c.count;
    const SimulatedBoardState s = board.Snapshot();
    for (std::uint32_t i = 0; i < c.count; ++i) {
      ASSERT_EQ(s.memory[0x2000 + i], static_cast<std::uint8_t>(i ^ 0x5A)) << c.count;
    }
  }
  // The 258-byte write's last word goes to start + 256 from buffer position 256.
  Bytes buffer(258);
  buffer[256] = 0x12;
  buffer[257] = 0x34;
  board.ClearReceived();
  ASSERT_EQ(link.WriteMemory(0x2000, 258, buffer.data()), 1u);
  const Bytes sent = board.ReceivedBytes();
  // The block write has a header of 4 bytes and 256 of data, and the word write has 5 bytes, 265
  // in all.
  ASSERT_EQ(sent.size(), 4u + 256u + 5u);
  EXPECT_EQ(Bytes(sent.end() - 5, sent.end()), (Bytes{0xA4, 0x21, 0x00, 0x12, 0x34}));
}

TEST_F(LinkOnPty, DisconnectAndReconnect) {
  ASSERT_EQ(link.Disconnect(), 1u);
  EXPECT_EQ(link.Status(), 0);
  // With no connection there is no run state, and 0xFF marks that; it differs from the states 0, 1
  // and 2 that a status brings.
  EXPECT_EQ(link.RunState(), 0xFF);
  EXPECT_EQ(link.Prompt(), '>');
  EXPECT_FALSE(link.SerialPort().IsOpen());
  ASSERT_EQ(link.Connect(), 1u);
  // The record was last cleared in SetUp, so this also shows that Disconnect sends nothing and
  // that Connect needs just one carriage return.
  EXPECT_EQ(board.ReceivedBytes(), (Bytes{0x0D}));
  ASSERT_EQ(link.Reconnect(), 1u);
  // A read with a known answer shows that requests and replies are still in step after
  // reconnecting.
  std::uint8_t byte = 0;
  EXPECT_EQ(link.CmdReadByte(0x0030, byte), 1u);
  EXPECT_EQ(byte, 0x3C);
}

// A command with data waits for the data first, so a missing reply is a plain time-out there; one
// without data is already waiting for its status and gives its own code. Read byte therefore gives
// the time-out and then 33, while write byte gives 13 both times.
TEST_F(LinkOnModel, MissingDataAndMissingStatus) {
  for (const CommandCase& c : CommandCases()) {
    model.dropReplies = 1;
    EXPECT_EQ(c.call(*link), 0u) << c.name;
    const std::uint32_t expected = c.dataBytes ? kReceiveTimeout : c.noStatusCode;
    EXPECT_EQ(link->Result(), expected) << c.name;
    model.dropReplies = 0;
    model.dropStatus = 1;
    EXPECT_EQ(c.call(*link), 0u) << c.name;
    EXPECT_EQ(link->Result(), c.noStatusCode) << c.name;
    model.dropStatus = 0;
  }
}

// A status that arrives but is not accepted gives the same code for all the commands in the table,
// whatever code they have for a missing one.
TEST_F(LinkOnModel, OtherStatusBytesGiveFiftyEight) {
  for (const CommandCase& c : CommandCases()) {
    model.wrongStatus = 1;
    model.wrongStatusValue = 0xE3;
    EXPECT_EQ(c.call(*link), 0u) << c.name;
    EXPECT_EQ(link->Result(), kWrongStatus) << c.name;
  }
}

// Shows which status bytes count as success: connect, reset and erase also take E1, halt does not,
// and E6 is refused by connect and erase.
TEST_F(LinkOnModel, StatusAcceptedPerCommand) {
  using Setup = std::function<void(SimulatedBoardState&, std::uint8_t)>;
  const Setup connect = [](SimulatedBoardState& s, std::uint8_t v) { s.connectStatus = v; };
  const Setup reset = [](SimulatedBoardState& s, std::uint8_t v) { s.resetStatus = v; };
  const Setup erase = [](SimulatedBoardState& s, std::uint8_t v) { s.eraseStatus = v; };
  const Setup any = [](SimulatedBoardState& s, std::uint8_t v) { s.status = v; };
  const auto reconnect = [](C9S12Link& l) { return l.Reconnect(); };
  const auto doReset = [](C9S12Link& l) { return l.CmdReset(); };
  const auto doErase = [](C9S12Link& l) { return l.CmdErase(0x3E); };
  const auto doHalt = [](C9S12Link& l) { return l.CmdHalt(); };
  struct Case {
    const char* name;
    Setup setup;
    std::uint8_t status;
    std::function<std::uint32_t(C9S12Link&)> call;
    std::uint32_t result;
  } cases[] = {
      {"connect E0", connect, 0xE0, reconnect, kSuccess},
      {"connect E1", connect, 0xE1, reconnect, kSuccess},
      {"connect E6", connect, 0xE6, reconnect, kWrongStatus},
      {"reset E0", reset, 0xE0, doReset, kSuccess},
      {"reset E1", reset, 0xE1, doReset, kSuccess},
      {"reset E2", reset, 0xE2, doReset, kWrongStatus},
      {"halt E1", any, 0xE1, doHalt, kWrongStatus},
      {"erase E1", erase, 0xE1, doErase, kSuccess},
      {"erase E6", erase, 0xE6, doErase, kWrongStatus},
  };
  for (const Case& c : cases) {
    // A fresh state removes the status that the case before had set.
    model.state = SimulatedBoardState{};
    c.setup(model.state, c.status);
    c.call(*link);
    EXPECT_EQ(link->Result(), c.result) << c.name;
  }
  // The last case left a refused status behind, so the model and the link start anew before
  // replies are dropped.
  model.state = SimulatedBoardState{};
  ASSERT_EQ(link->Reconnect(), 1u);
  // Without a status the reset gives its own code; without its one-byte reply, the time-out.
  model.dropStatus = 1;
  EXPECT_EQ(link->CmdReset(), 0u);
  EXPECT_EQ(link->Result(), kNoStatusReset);
  model.dropReplies = 1;
  EXPECT_EQ(link->CmdReset(), 0u);
  EXPECT_EQ(link->Result(), kReceiveTimeout);
  // The erase: the page write unanswered leaves its own code; the erase unanswered gives 54.
  model.dropReplies = 1;
  EXPECT_EQ(link->CmdErase(0x3E), 0u);
  EXPECT_EQ(link->Result(), kNoStatusGeneral);
  // The erase command's first reply, to the page write, is let through and the second is dropped,
  // so the failure falls on the erase itself.
  model.passBeforeDrop = 1;
  model.dropReplies = 1;
  EXPECT_EQ(link->CmdErase(0x3E), 0u);
  EXPECT_EQ(link->Result(), kNoStatusErase);
}

// Run state 0 clears the running and the armed flag, 1 sets running and keeps armed, and 2 keeps
// both as they were. The engine counts as running for state 1 alone, even where the link's own
// flag stays set in state 2.
TEST_F(LinkOnModel, RunStatesOfTheStatus) {
  struct Case {
    int runState;
    std::uint32_t runningBefore;
    std::uint32_t armedBefore;
    std::uint32_t runningAfter;
    std::uint32_t armedAfter;
    std::uint32_t engineRunning;
  } cases[] = {
      {0, 1, 1, 0, 0, 0},
      {1, 0, 1, 1, 1, 1},
      {2, 1, 1, 1, 1, 0},
      {2, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // The engine's flag is cleared for each case, so that the final check sees the effect of this
    // status and not of an earlier one.
    ResetEngineState();
    model.state.running = false;
    if (c.runningBefore) {
      ASSERT_EQ(link->CmdGo(), 1u);
    }
    if (c.armedBefore) {
      model.state.runState = 2;  // keeps the flags while arming
      ASSERT_EQ(link->SetBreakpoint(0xC000), 1u);
    }
    model.state.runState = c.runState;
    BoardRegisterBlock regs{};
    ASSERT_EQ(link->CmdReadRegisters(regs), 1u);
    EXPECT_EQ(link->RunState(), c.runState);
    EXPECT_EQ(link->IsTargetRunning(), c.runningAfter) << c.runState;
    EXPECT_EQ(link->BreakpointArmed(), c.armedAfter) << c.runState;
    EXPECT_EQ(IsRunning(), c.engineRunning) << c.runState;
    // Ends the forced run state, so the halt brings a status that clears both flags. The last case
    // depends on it: it expects 0 from a state that changes nothing.
    model.state.runState = -1;
    ASSERT_EQ(link->CmdHalt(), 1u);
  }
}

// The status of a word write has a longer limit than the link's 100 ms: 1500 ms is still accepted,
// 2100 ms is not. The clock moves as it is read, so the test does not really wait.
TEST_F(LinkOnModel, WriteWordStatusAfterFifteenHundredMillisecondsIsAccepted) {
  const std::uint8_t data[2] = {1, 2};
  model.delayMs = 1500;
  EXPECT_EQ(link->CmdWriteWord(0x1000, data), 1u) << link->Result();
  model.delayMs = 2100;
  EXPECT_EQ(link->CmdWriteWord(0x1000, data), 0u);
  EXPECT_EQ(link->Result(), kNoStatusWriteWord);
  now += 1000;  // its status arrives in the meantime and is dropped before the next command
  // A late answer to a read is a time-out at the link's own time-out.
  model.delayMs = 150;
  std::uint8_t byte = 0;
  EXPECT_EQ(link->CmdReadByte(0x1000, byte), 0u);
  EXPECT_EQ(link->Result(), kReceiveTimeout);
  // And the late bytes are not taken for the next reply.
  now += 1000;
  // The late reply carries the 1 written to $1000 above, so 0x42 at another address proves that
  // the answer belongs to this read.
  model.state.memory[0x1001] = 0x42;
  EXPECT_EQ(link->CmdReadByte(0x1001, byte), 1u);
  EXPECT_EQ(byte, 0x42);
}

// Bad arguments must be refused before anything reaches the board. A range may end at $FFFF but
// not go past it: two bytes from $FFFF would end at $10000. A block holds 1 to 256 bytes, so both
// 0 and 257 are tried.
TEST_F(LinkOnModel, RangeAndCountErrorsSendNothing) {
  std::uint8_t buffer[300] = {};
  struct Case {
    const char* name;
    std::function<std::uint32_t()> call;
    std::uint32_t code;
  } cases[] = {
      {"read 0", [&] { return link->ReadMemory(0x1000, 0, buffer); }, kReadRange},
      {"read past $FFFF", [&] { return link->ReadMemory(0xFFFF, 2, buffer); }, kReadRange},
      {"write 0", [&] { return link->WriteMemory(0x1000, 0, buffer); }, kWriteRange},
      {"write past $FFFF", [&] { return link->WriteMemory(0xFF00, 257, buffer); }, kWriteRange},
      {"block read 0", [&] { return link->CmdReadBlock(0x1000, 0, buffer); }, kReadBlockCount},
      {"block read 257", [&] { return link->CmdReadBlock(0x1000, 257, buffer); }, kReadBlockCount},
      {"block write 0", [&] { return link->CmdWriteBlock(0x1000, 0, buffer); }, kWriteBlockCount},
      {"block write 257", [&] { return link->CmdWriteBlock(0x1000, 257, buffer); }, kWriteBlockCount},
      {"program $3FFE/2", [&] { return link->WriteProgramMemory(0x3FFE, 2, buffer); }, kProgramRangeRefused},
      {"program $F700..$F7FF", [&] { return link->WriteProgramMemory(0xF700, 256, buffer); }, kProgramRangeRefused},
  };
  for (const Case& c : cases) {
    // Cleared before the call, so an empty record afterwards shows that this call sent nothing.
    port->sent.clear();
    EXPECT_EQ(c.call(), 0u) << c.name;
    EXPECT_EQ(link->Result(), c.code) << c.name;
    EXPECT_TRUE(port->sent.empty()) << c.name;
  }
}

// Programming works on whole words, so an odd start or end is filled up with the byte already in
// memory. Three bytes at $4001 need $4000 read first and go out as A0 11 22 33; two bytes there
// need $4000 and $4003 and go out as A0 11 22 A3.
TEST_F(LinkOnModel, ProgrammingAlignsToWordsWithoutTouchingTheCallersBuffer) {
  for (std::uint32_t a = 0x4000; a < 0x4004; ++a) model.state.memory[a] = static_cast<std::uint8_t>(0xA0 + a - 0x4000);
  struct Case {
    std::uint32_t address;
    std::uint32_t count;
    Bytes expected;  // bytes sent
  } cases[] = {
      {0x4001, 3, {0xA1, 0x40, 0x00, 0xA7, 0x40, 0x00, 0x03, 0xA0, 0x11, 0x22, 0x33}},
      {0x4001, 2, {0xA1, 0x40, 0x00, 0xA1, 0x40, 0x03, 0xA7, 0x40, 0x00, 0x03, 0xA0, 0x11, 0x22, 0xA3}},
  };
  for (const Case& c : cases) {
    // The model stores writes: set the neighbour bytes back each time.
    model.state.memory[0x4000] = 0xA0;
    model.state.memory[0x4003] = 0xA3;
    // The 0x77 lies behind the bytes to be programmed and must not be sent; where the end needs
    // filling, the byte comes from the board and not from here.
    const std::uint8_t source[4] = {0x11, 0x22, 0x33, 0x77};
    std::uint8_t copy[4];
    std::copy(source, source + 4, copy);
    port->sent.clear();
    ASSERT_EQ(link->WriteProgramMemory(c.address, c.count, copy), 1u) << link->Result();
    // Block writes carry A8; the expected list names the read block code for brevity.
    Bytes sent = port->sent;
    for (std::uint8_t& b : sent) {
      if (b == 0xA8) b = 0xA7;
    }
    EXPECT_EQ(sent, c.expected) << c.count;
    // All four bytes are compared, as aligning inside the caller's buffer would have shifted or
    // overwritten them.
    EXPECT_TRUE(std::equal(source, source + 4, copy));
  }
  Bytes vectors(128, 0x5A);
  // These 128 bytes end exactly at $FFFF, the highest address, and start on a word, so they are
  // accepted.
  EXPECT_EQ(link->WriteProgramMemory(0xFF80, 128, vectors.data()), 1u);
  EXPECT_EQ(model.state.memory[0xFFFF], 0x5A);
  // The first reply is that to the read of the neighbour byte at $4000. Its loss is reported as an
  // alignment failure, not as the time-out underneath.
  model.dropReplies = 1;
  std::uint8_t one = 1;
  EXPECT_EQ(link->WriteProgramMemory(0x4001, 1, &one), 0u);
  EXPECT_EQ(link->Result(), kAlignmentReadFailed);
}

// A breakpoint is a page and an address, written to $2A to $2C and again to $2D to $2F; a single
// one fills both places. The address is made even, so $C001 goes out as C0 00 and $9233 as 92 32.
// For $9233 and $9000 the page is first read from $0030, while $1000, $5000 and $C001 have the
// fixed pages 3D, 3E and 3F. The write to $28 comes last, after both addresses are complete.
TEST_F(LinkOnModel, BreakpointsWriteTheModuleRegisters) {
  struct Case {
    const char* name;
    std::function<std::uint32_t()> call;
    Bytes sent;
  } cases[] = {
      {"$C001", [&] { return link->SetBreakpoint(0xC001); },
       {0xA2, 0x00, 0x2A, 0x3F, 0xA2, 0x00, 0x2B, 0xC0, 0xA2, 0x00, 0x2C, 0x00,
        0xA2, 0x00, 0x2D, 0x3F, 0xA2, 0x00, 0x2E, 0xC0, 0xA2, 0x00, 0x2F, 0x00,
        0xA2, 0x00, 0x28, 0x80}},
      {"odd in the paged window", [&] { return link->SetBreakpoint(0x9233); },
       {0xA1, 0x00, 0x30,
        0xA2, 0x00, 0x2A, 0x3C, 0xA2, 0x00, 0x2B, 0x92, 0xA2, 0x00, 0x2C, 0x32,
        0xA2, 0x00, 0x2D, 0x3C, 0xA2, 0x00, 0x2E, 0x92, 0xA2, 0x00, 0x2F, 0x32,
        0xA2, 0x00, 0x28, 0x80}},
      {"$5000 and $9000", [&] { return link->SetBreakpoints(0x5000, 0x9000); },
       {0xA1, 0x00, 0x30,
        0xA2, 0x00, 0x2A, 0x3E, 0xA2, 0x00, 0x2B, 0x50, 0xA2, 0x00, 0x2C, 0x00,
        0xA2, 0x00, 0x2D, 0x3C, 0xA2, 0x00, 0x2E, 0x90, 0xA2, 0x00, 0x2F, 0x00,
        0xA2, 0x00, 0x28, 0x80}},
      {"below $4000", [&] { return link->SetBreakpoint(0x1000); },
       {0xA2, 0x00, 0x2A, 0x3D, 0xA2, 0x00, 0x2B, 0x10, 0xA2, 0x00, 0x2C, 0x00,
        0xA2, 0x00, 0x2D, 0x3D, 0xA2, 0x00, 0x2E, 0x10, 0xA2, 0x00, 0x2F, 0x00,
        0xA2, 0x00, 0x28, 0x80}},
  };
  for (const Case& c : cases) {
    port->sent.clear();
    ASSERT_EQ(c.call(), 1u) << c.name;
    EXPECT_EQ(port->sent, c.sent) << c.name;
    EXPECT_EQ(link->BreakpointArmed(), 1u);
    // The status of the trace has run state 0 and disarms, so the next case has to set the flag
    // itself.
    ASSERT_EQ(link->CmdTrace(), 1u);
    EXPECT_EQ(link->BreakpointArmed(), 0u);
  }
}

TEST_F(LinkOnModel, OpenKeepsNameAndRateOnBadArguments) {
  EXPECT_EQ(link->PortName(), "COM1");
  EXPECT_EQ(link->Baud(), 115200u);
  // Port numbers 10 and 0 are refused before anything is stored: the 9600 asked for along with
  // them does not become the rate.
  EXPECT_EQ(link->Open(10, 9600), 0u);
  EXPECT_EQ(link->Result(), kBadPortNumber);
  EXPECT_EQ(link->Open(0, 9600), 0u);
  EXPECT_EQ(link->PortName(), "COM1");
  EXPECT_EQ(link->Baud(), 115200u);
  ASSERT_EQ(link->Disconnect(), 1u);
  // Asking for 100000 leaves the rate at 115200 and still opens the port.
  EXPECT_EQ(link->Open(2, 100000), 1u);
  EXPECT_EQ(link->PortName(), "COM2");
  EXPECT_EQ(link->Baud(), 115200u);
  // Opening an open port fails the set-up.
  EXPECT_EQ(link->Open(2, 9600), 0u);
  EXPECT_EQ(link->Result(), kPortSetupFailed);
  // Unlike a bad port number, a failed set-up does store the new rate.
  EXPECT_EQ(link->Baud(), 9600u);
  ASSERT_EQ(link->Disconnect(), 1u);
  port->openError = platform::SerialSystemError(13);
  EXPECT_EQ(link->Open(3, 115200), 0u);
  EXPECT_EQ(link->Result(), kPortSetupFailed);
  // The link reports its general set-up failure and keeps the system's own error separately, so
  // the cause is not lost.
  EXPECT_EQ(link->PortResult(), platform::SerialSystemError(13));
}

// The monitor writes A and B together as D, so setting one of them reads the registers first and
// sends the other half back unchanged: with $1122, setting A to $99 writes $9922.
TEST_F(LinkOnModel, PurgeAndSettingOneAccumulator) {
  EXPECT_EQ(link->PurgeLink(), 1u);
  port->purgeFailures = 1;
  EXPECT_EQ(link->PurgeLink(), 0u);
  EXPECT_EQ(link->Result(), kPurgeFailed);
  model.state.a = 0x11;
  model.state.b = 0x22;
  ASSERT_EQ(link->SetRegisterA(0x99), 1u);
  EXPECT_EQ(model.state.a, 0x99);
  EXPECT_EQ(model.state.b, 0x22);
  ASSERT_EQ(link->SetRegisterB(0x77), 1u);
  EXPECT_EQ(model.state.a, 0x99);
  EXPECT_EQ(model.state.b, 0x77);
  port->sent.clear();
  model.dropReplies = 1;
  EXPECT_EQ(link->SetRegisterA(1), 0u);
  EXPECT_EQ(link->Result(), kSetAFailed);
  EXPECT_EQ(port->sent, (Bytes{0xA9}));  // no write after a failed read
  // Here the register read succeeds and the write goes unanswered. The caller still gets the code
  // of the whole operation, as with the failed read above.
  model.passBeforeDrop = 1;
  model.dropReplies = 1;
  EXPECT_EQ(link->SetRegisterB(1), 0u);
  EXPECT_EQ(link->Result(), kSetBFailed);
}

}  // namespace
