/*
 * Checks a BoardSession from connecting through memory transfer and flash download to starting the
 * program, by comparing its coloured log lines, the bytes it sends and the state left on the
 * board. The SessionOnPty tests open device paths through the platform layer, while the others
 * hand the session a ModelPort that answers from an in-process MonitorModel. Settings, memory
 * images, registers and breakpoints live in a global engine state, so a test resets that state
 * first and attaches its log afterwards. Failures are injected through the model (dropped replies,
 * a script of answers, an erase status) or the port (open error, purge failures), and the log then
 * shows which try succeeded.
 */
#include "board/board_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine_state.h"
#include "engine/memory.h"
#include "engine/log_and_history.h"
#include "engine/registers.h"
#include "engine/settings.h"
#include "platform/monotonic_clock.h"
#include "tests/board/support/board_log.h"
#include "tests/board/support/model_port.h"
#include "tests/board/support/simulated_board.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Lines = std::vector<ColouredLine>;

// Expected text for part ID $33 with size bytes $0A and $00. IdentificationTexts swaps just the
// first line for an unknown ID, so the device line has to stay first.
const Lines kC32Identification = {
    {'k', "Device is a 9S12C\n"},
    {'k', "Registers are 1K, $0000-$03FF\n"},
    {'k', "no EEPROM\n"},
    {'k', "RAM is 6K bytes,  $2800-$3FFF\n"},
    {'k', "Flash <= 128K,    $4000-$FFFF\n"},
};

// Takes the first list by value, so appending to it leaves a shared constant such as
// kC32Identification untouched.
Lines Join(Lines first, const Lines& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// The memory map the download and the View Box work on: registers, RAM, flash; the EEPROM
// region of the MC9S12DP512 when asked.
void SetUpMemory(bool withEeprom) {
  SetIORange(0x0000, 0x03FF);
  // RAM starts at $3800 here, which is why the tests index ramData with address - 0x3800: $3810 is
  // element 16.
  SetRamRange(0x3800, 0x3FFF);
  SetRomRange(0x4000, 0xFFFF);
  if (withEeprom) SetEepromRange(0x0400, 0x07FF);
  MemoryState& mem = Engine().memory;
  // 0xFF stands for erased memory. The download skips words that are entirely 0xFF, so a test sees
  // programming lines just for the bytes it puts into the image.
  mem.romData.fill(0xFF);
  mem.eepromData.fill(0xFF);
}

// The board on the in-process model: every time-out passes without real waiting.
class SessionOnModel : public ::testing::Test {
 protected:
  // The order matters: the engine reset comes before everything stored in the engine state, and
  // the clock is replaced before the session first waits for an answer. A failed ASSERT here keeps
  // the test body from running, so tests can rely on a connected session.
  void SetUp() override {
    ResetEngineState();
    log.Register();  // the log role lives in the engine state
    SetShowLinkTraffic(1);
    SetUpMemory(false);
    // Each reading advances the time by one, so a time-out expires after a bounded number of
    // readings instead of after real time.
    platform::SetClockSource([this] { return ++now; });
    auto owned = std::make_unique<ModelPort>(model);
    // Keeps a plain pointer before ownership moves into the session. It is valid as long as the
    // session lives and lets tests inspect sent bytes and inject purge failures.
    port = owned.get();
    session = std::make_unique<BoardSession>(std::move(owned));
    session->SetBoardTimeout(100);
    ASSERT_EQ(session->ConnectBoard(), 1u);
    // Drops the log lines and bytes of the connect above, so that a test compares just what its
    // own calls produce.
    log.Clear();
    port->sent.clear();
  }
  // The clock function captures this fixture, so it must be removed before the fixture is
  // destroyed.
  void TearDown() override { platform::SetClockSource(nullptr); }

  std::uint32_t now = 0;
  BoardLog log;
  MonitorModel model;
  ModelPort* port = nullptr;
  // Declared last and therefore destroyed first, while the model that its port answers from still
  // exists.
  std::unique_ptr<BoardSession> session;
};

TEST(SessionOnPty, ConnectOnAFixedPortIdentifiesThePart) {
  ResetEngineState();
  BoardLog log;
  SimulatedBoard board;
  board.Start();
  platform::SetSerialPortPath(2, board.DevicePath());
  BoardSession session;
  session.SetBoardTimeout(1000);
  session.SetComPort(2);
  ASSERT_EQ(session.ConnectBoard(), 1u);
  EXPECT_EQ(session.IsBoardConnected(), 1u);
  EXPECT_EQ(log.Lines(), kC32Identification);
  // A carriage return opens the conversation. The last two bytes form the address $001C, where
  // IdentificationTexts places its two size bytes.
  EXPECT_EQ(board.ReceivedBytes(), (Bytes{0x0D, 0xB7, 0xA3, 0x00, 0x1C}));
  ASSERT_EQ(session.DisconnectBoard(), 1u);
  EXPECT_EQ(session.IsBoardConnected(), 0u);
  // The paths are held by the platform layer and not by the session, so they are put back for the
  // tests that follow.
  platform::ResetSerialPortPaths();
}

TEST(SessionOnPty, SearchFindsTheBoardOnTheThirdPort) {
  ResetEngineState();
  // The lines about skipped ports are blue link traffic and would not appear without this setting.
  SetShowLinkTraffic(1);
  BoardLog log;
  SimulatedBoard board;
  board.Start();
  platform::SetSerialPortPath(1, "/nonexistent/murgo-com1");
  platform::SetSerialPortPath(2, "/nonexistent/murgo-com2");
  platform::SetSerialPortPath(3, board.DevicePath());
  BoardSession session;
  session.SetBoardTimeout(1000);
  // Port 0 asks for a search from COM1 upwards. A port that can't be opened is then a blue remark
  // and the search goes on, whereas on a fixed port the same text is a red error.
  session.SetComPort(0);
  ASSERT_EQ(session.ConnectBoard(), 1u);
  EXPECT_EQ(log.Lines(), Join({{'b', "COM1 is /nonexistent/murgo-com1: No such file or directory\n"},
                               {'b', "COM2 is /nonexistent/murgo-com2: No such file or directory\n"},
                               {'k', "9S12 found on COM3\n"}},
                              kC32Identification));
  EXPECT_EQ(session.BoardLink().PortName(), "COM3");
  platform::ResetSerialPortPaths();
}

TEST(SessionOnPty, AMissingDeviceSaysWhichPathAndWhy) {
  ResetEngineState();
  BoardLog log;
  platform::SetSerialPortPath(1, "/nonexistent/murgo-com1");
  // Without a SetComPort call the session tries COM1 alone, so the failure ends with the red line
  // for that port.
  BoardSession session;
  ASSERT_EQ(session.ConnectBoard(), 0u);
  EXPECT_EQ(session.IsBoardConnected(), 0u);
  EXPECT_EQ(log.Lines(), (Lines{{'r', "COM1 is /nonexistent/murgo-com1: No such file or directory\n"},
                                {'r', "No 9S12 was found on COM1\n"}}));
  platform::ResetSerialPortPaths();
}

TEST(SessionOnModelPorts, AForbiddenDeviceNamesItsGroup) {
  ResetEngineState();
  BoardLog log;
  MonitorModel model;
  auto owned = std::make_unique<ModelPort>(model);
  // The error must be set before the port is moved into the session. It makes the open fail with
  // EACCES although /dev/null itself could be opened.
  owned->openError = platform::SerialSystemError(EACCES);
  platform::SetSerialPortPath(4, "/dev/null");
  BoardSession session(std::move(owned));
  session.SetComPort(4);
  ASSERT_EQ(session.ConnectBoard(), 0u);
  // The group name differs between machines, so the expected text is built from the same lookup.
  // The path has to exist for that lookup to give a name.
  const std::string group = platform::SerialDeviceGroup("/dev/null");
  ASSERT_FALSE(group.empty());
  EXPECT_EQ(log.Lines(),
            (Lines{{'r', "COM4 is /dev/null: Permission denied (the device belongs to group " + group + ")\n"},
                   {'r', "No 9S12 was found on COM4\n"}}));
  platform::ResetSerialPortPaths();
}

TEST_F(SessionOnModel, IdentificationTexts) {
  struct Case {
    std::uint8_t partId;
    std::uint8_t size0;
    std::uint8_t size1;
    Lines lines;
  } cases[] = {
      {0x33, 0x0A, 0x00, kC32Identification},
      {0x35, 0x0A, 0x00, Join({{'k', "Device is a ID = $35\n"}}, Lines(kC32Identification.begin() + 1, kC32Identification.end()))},
      {0xC4, 0xB7, 0x03, {{'k', "Device is a 9S12XA/XB/XD/XE\n"}, {'k', "Registers are 2K, $0000-$07FF\n"},
                          {'k', "EEPROM is 8K\n"}, {'k', "RAM is 16K bytes, $0400-$3FFF\n"},
                          {'k', "Flash is 1M,      $4000-$FFFF\n"}}},
  };
  for (const Case& c : cases) {
    model.state.partId = c.partId;
    // The two size bytes sit at $001C and $001D, and the register, EEPROM, RAM and flash lines
    // follow from them. The second case changes just the part ID, so only its device line differs.
    model.state.memory[0x1C] = c.size0;
    model.state.memory[0x1D] = c.size1;
    log.Clear();
    // The texts are logged while connecting, so each case has to disconnect and connect again. The
    // log is cleared before that, so the disconnect itself must log nothing.
    ASSERT_EQ(session->DisconnectBoard(), 1u);
    ASSERT_EQ(session->ConnectBoard(), 1u);
    // The cast prints the part ID as a number; a uint8_t would be streamed as a character.
    EXPECT_EQ(log.Lines(), c.lines) << int(c.partId);
  }
}

TEST_F(SessionOnModel, DeviceInformationFailingTwiceKeepsTheConnection) {
  ASSERT_EQ(session->DisconnectBoard(), 1u);
  model.passBeforeDrop = 1;  // the carriage return is answered
  // Both tries at the device ID go unanswered. The connect still returns 1, but no identification
  // lines follow the error.
  model.dropReplies = 2;
  ASSERT_EQ(session->ConnectBoard(), 1u);
  EXPECT_EQ(session->IsBoardConnected(), 1u);
  EXPECT_EQ(log.Lines(), (Lines{{'r', "Can't read Device ID\n"}}));
  // A failed purge ends it at once.
  log.Clear();
  model.dropReplies = 1;
  // One lost reply would normally lead to a second try. The purge between the tries fails, so that
  // try is not made and the purge error is the sole line.
  port->purgeFailures = 1;
  EXPECT_EQ(session->ReadDeviceId(), 0u);
  EXPECT_EQ(log.Lines(), (Lines{{'r', "The purge failed\n"}}));
}

TEST_F(SessionOnModel, RegisterReadRetries) {
  struct Case {
    // One letter per request: p is answered, d is dropped. In "dddpp" three register reads are
    // lost, the reconnect's carriage return is answered and the read after it succeeds, which is
    // the third try. Both "dp" and "ddp" count as the second try, because up to three reads are
    // sent before the reconnect.
    const char* answers;  // of the register reads and the reconnect's carriage return
    std::uint32_t result;
    Lines lines;
    int carriageReturns;  // the reconnect's
  } cases[] = {
      {"p", 1, {{'b', "Registers read\n"}}, 0},
      {"dp", 1, {{'b', "Registers read on the second try\n"}}, 0},
      {"ddp", 1, {{'b', "Registers read on the second try\n"}}, 0},
      {"dddpp", 1, {{'b', "Registers read on the third try\n"}}, 1},
      {"dddpd", 0, {{'r', "The 9S12 registers could not be read\n"}}, 1},
  };
  for (const Case& c : cases) {
    model.state.sp = 0x3BF0; model.state.pc = 0xC123; model.state.y = 0x1111; model.state.x = 0x2222;
    model.state.a = 0x33; model.state.b = 0x44; model.state.ccr = 0xC0;
    // Clears the engine's registers so that a failed read can be recognised by PC still being 0.
    // CCR is set afterwards, since this call overwrites it.
    SetRegisterFile(RegisterFile{});
    SetRegCCR(0x10);  // I set: interrupts off
    const std::uint32_t interrupts = GetInterruptsEnabled();
    model.script = c.answers;
    log.Clear();
    port->sent.clear();
    EXPECT_EQ(session->ReadBoardRegisters(), c.result) << c.answers;
    EXPECT_EQ(log.Lines(), c.lines) << c.answers;
    EXPECT_EQ(std::count(port->sent.begin(), port->sent.end(), 0x0D), c.carriageReturns);
    const RegisterFile regs = GetRegisterFile();
    if (c.result) {
      EXPECT_EQ(regs.SP, 0x3BF0u);
      EXPECT_EQ(regs.PC, 0xC123u);
      EXPECT_EQ(regs.Y, 0x1111u);
      EXPECT_EQ(regs.X, 0x2222u);
      EXPECT_EQ(regs.A, 0x33);
      EXPECT_EQ(regs.B, 0x44);
      EXPECT_EQ(regs.CCR, 0xC0);
      EXPECT_EQ(GetInterruptsEnabled(), interrupts);  // not derived from the board's CCR
    } else {
      // A failed read stores nothing: PC and CCR keep the values set before the call.
      EXPECT_EQ(regs.PC, 0u);
      EXPECT_EQ(regs.CCR, 0x10);
    }
    // Holds for the failing case too: giving up on the registers does not end the connection.
    EXPECT_EQ(session->IsBoardConnected(), 1u);
  }
}

TEST_F(SessionOnModel, MemoryTransfersLogPerTry) {
  struct Case {
    bool read;
    std::uint32_t address;
    std::uint32_t count;
    // Replies lost before the transfer succeeds: 0 gives the plain line, 1 the second try, 2 the
    // third.
    int failures;
    const char* line;
  } cases[] = {
      {true, 0x3800, 1, 0, "1 byte  read from $3800\n"},
      {true, 0x3800, 1, 1, "1 byte  read from $3800 on the second try\n"},
      {true, 0x3800, 1, 2, "1 byte  read from $3800 on the third try\n"},
      {true, 0x3800, 2, 0, "2 bytes read from $3800\n"},
      {true, 0x3810, 20, 1, "20 bytes read from $3810 on the second try\n"},
      {true, 0x3810, 20, 2, "20 bytes read from $3810 on the third try\n"},
      {false, 0x3900, 1, 0, "1 bytes written at $3900\n"},
      {false, 0x3900, 4, 1, "4 bytes written at $3900 on the second try\n"},
      {false, 0x3900, 4, 2, "4 bytes written at $3900 on the third try\n"},
  };
  for (const Case& c : cases) {
    // The board and the engine image get different values, so the check afterwards shows the
    // direction of the copy: a read brings 0x5C into the image, a write puts 0xA7 on the board.
    model.state.memory[c.address] = 0x5C;
    Engine().memory.ramData[c.address - 0x3800] = 0xA7;
    model.dropReplies = c.failures;
    log.Clear();
    const std::uint32_t ok = c.read ? session->ReadBoardMemory(c.address, c.count)
                                    : session->WriteBoardMemory(c.address, c.count);
    EXPECT_EQ(ok, 1u) << c.line;
    EXPECT_EQ(log.Lines(), (Lines{{'b', c.line}}));
    if (c.read) {
      EXPECT_EQ(Engine().memory.ramData[c.address - 0x3800], 0x5C);
    } else {
      EXPECT_EQ(model.state.memory[c.address], 0xA7);
    }
  }
  // Three failures: no line of its own.
  model.dropReplies = 3;
  log.Clear();
  EXPECT_EQ(session->ReadBoardMemory(0x3800, 1), 0u);
  EXPECT_EQ(log.Text(), "");
  // A range that leaves its region sends nothing.
  model.dropReplies = 0;
  port->sent.clear();
  // The second byte would be $4000, which already belongs to flash.
  EXPECT_EQ(session->ReadBoardMemory(0x3FFF, 2), 0u);
  // $0300 plus $200 bytes ends at $04FF, beyond the last register address $03FF.
  EXPECT_EQ(session->WriteBoardMemory(0x0300, 0x200), 0u);
  EXPECT_EQ(session->ReadBoardMemory(0x2000, 1), 0u);  // no region
  EXPECT_TRUE(port->sent.empty());
  // Without link traffic the blue lines go, the red ones stay.
  SetShowLinkTraffic(0);
  log.Clear();
  // Succeeds silently: the blue "Registers read" line is now suppressed.
  EXPECT_EQ(session->ReadBoardRegisters(), 1u);
  model.dropReplies = 1;
  port->purgeFailures = 1;
  EXPECT_EQ(session->ReadBoardMemory(0x3800, 1), 0u);
  EXPECT_EQ(log.Lines(), (Lines{{'r', "The purge failed\n"}}));
}

// Registers go out in the order SP, PC, D, X, Y, and the first one that can't be written ends the
// sequence. Those already sent stay changed on the board.
TEST_F(SessionOnModel, WritingAllRegistersStopsAtTheFirstFailure) {
  SetRegSP(0x3A00);
  SetRegPC(0xC200);
  SetRegD(0x1234);
  SetRegX(0x5678);
  SetRegY(0x9ABC);
  model.passBeforeDrop = 3;  // SP, PC and D go through; X is never answered
  model.dropReplies = 3;
  port->sent.clear();
  EXPECT_EQ(session->WriteBoardRegisters(), 0u);
  EXPECT_EQ(model.state.sp, 0x3A00);
  EXPECT_EQ(model.state.pc, 0xC200);
  // D is A and B together, so $1234 leaves the high byte $12 in A.
  EXPECT_EQ(model.state.a, 0x12);
  EXPECT_EQ(model.state.y, 0);  // nothing after X was sent
  // 0xAD begins the write of X, sent once per try, and 0xAC that of Y. None of the register values
  // above contains either byte, so the counts are not blurred by data.
  EXPECT_EQ(std::count(port->sent.begin(), port->sent.end(), 0xAD), 3);
  EXPECT_EQ(std::count(port->sent.begin(), port->sent.end(), 0xAC), 0);
  EXPECT_EQ(log.Text(), "");
  // The three drops are used up, so this call starts again from SP and gets through to Y.
  EXPECT_EQ(session->WriteBoardRegisters(), 1u);
  EXPECT_EQ(model.state.y, 0x9ABC);
  EXPECT_EQ(log.Lines(), (Lines{{'b', "Registers written\n"}}));
}

// The program bytes of the download: (address, bytes) pairs put into the flash image.
void PutImage(std::uint32_t address, const Bytes& bytes) {
  // romData starts at $4000, so address must not be lower. The reset vector at $FFFE lands at
  // index 0xBFFE.
  for (std::size_t i = 0; i < bytes.size(); ++i) Engine().memory.romData[address - 0x4000 + i] = bytes[i];
}

TEST_F(SessionOnModel, ProgramBoardDownloadsTheImage) {
  Bytes code(256);
  // The mask keeps every byte below 0x80, so no word looks erased and the 256 bytes are reported
  // as one block.
  for (std::size_t i = 0; i < code.size(); ++i) code[i] = static_cast<std::uint8_t>(i & 0x7F);
  PutImage(0xC000, code);
  PutImage(0xFFFE, {0xC0, 0x00});
  ASSERT_EQ(session->ProgramBoard(), 1u);
  // The code and the vector both lie in $C000-$FFFF, so a single erase of page 0x3F covers them.
  // Flash areas without data are not erased.
  EXPECT_EQ(model.state.erasedPages, (Bytes{0x3F}));
  EXPECT_EQ(log.Lines(), (Lines{{'b', "The 9S12 EEPROM is erased\n"},
                                {'b', "256 bytes programmed at $C000\n"},
                                {'b', "2 bytes programmed at $FFFE\n"}}));
  // After a successful download both the board and the engine have PC set to the address in the
  // reset vector.
  EXPECT_EQ(model.state.pc, 0xC000);
  EXPECT_EQ(GetRegPC(), 0xC000u);
  for (std::size_t i = 0; i < code.size(); ++i) ASSERT_EQ(model.state.memory[0xC000 + i], code[i]);
}

TEST_F(SessionOnModel, ProgramBoardRuns) {
  // A run is split after 256 bytes: 300 bytes become 256 at $4000 and 44 at $4100.
  Bytes code(300, 0x12);
  PutImage(0x4000, code);
  // The erased word at $8002 is left out, so the data around it is programmed as two separate
  // runs.
  PutImage(0x8000, {0x01, 0x02, 0xFF, 0xFF, 0x03, 0x04});
  PutImage(0xFFFE, {0x40, 0x00});
  ASSERT_EQ(session->ProgramBoard(), 1u);
  // Pages are erased in the order $4000, $C000, $8000, while programming follows rising addresses.
  EXPECT_EQ(model.state.erasedPages, (Bytes{0x3E, 0x3F, 0x3C}));
  EXPECT_EQ(log.Lines(), (Lines{{'b', "The 9S12 EEPROM is erased\n"},
                                {'b', "256 bytes programmed at $4000\n"},
                                {'b', "44 bytes programmed at $4100\n"},
                                {'b', "2 bytes programmed at $8000\n"},
                                {'b', "2 bytes programmed at $8004\n"},
                                {'b', "2 bytes programmed at $FFFE\n"}}));
}

// The reset vector is checked after programming, so those three cases return 0 although the bytes
// are already in flash. A refused erase stops before anything is programmed.
TEST_F(SessionOnModel, ProgramBoardRefusals) {
  struct Case {
    const char* name;
    std::function<void(MonitorModel&)> setup;
    Lines lines;
  } cases[] = {
      {"no vector", [](MonitorModel&) { PutImage(0xC000, {0x86, 0x01}); },
       {{'b', "The 9S12 EEPROM is erased\n"}, {'b', "2 bytes programmed at $C000\n"},
        {'r', "No reset vector\n"}}},
      {"vector at erased flash", [](MonitorModel&) { PutImage(0xFFFE, {0xD0, 0x00}); },
       {{'b', "The 9S12 EEPROM is erased\n"}, {'b', "2 bytes programmed at $FFFE\n"},
        {'r', "Reset vector points to memory not programmed with machine code. It is set to $D000\n"}}},
      {"vector outside memory", [](MonitorModel&) { PutImage(0xFFFE, {0x20, 0x00}); },
       {{'b', "The 9S12 EEPROM is erased\n"}, {'b', "2 bytes programmed at $FFFE\n"},
        {'r', "Reset vector should point into memory. It is set to $2000\n"}}},
      {"erase refused twice", [](MonitorModel& m) { PutImage(0xC000, {0x86, 0x01}); m.state.eraseStatus = 0xE6; },
       {{'r', "The 9S12 EEPROM $C000 to $FFFF could not be erased\n"}}},
  };
  for (const Case& c : cases) {
    // PutImage changes just the bytes it is given, so the image of the previous case has to be
    // wiped. The new model state below also clears the erase status.
    Engine().memory.romData.fill(0xFF);
    model.state = SimulatedBoardState{};
    c.setup(model);
    SetRegPC(0x1234);
    log.Clear();
    EXPECT_EQ(session->ProgramBoard(), 0u) << c.name;
    EXPECT_EQ(log.Lines(), c.lines) << c.name;
    // PC is taken from the vector only when the whole download succeeds, so a refusal leaves the
    // earlier value.
    EXPECT_EQ(GetRegPC(), 0x1234u) << c.name;
  }
}

TEST_F(SessionOnModel, EepromBelowFlashCannotBeProgrammed) {
  SetUpMemory(true);
  // One byte is enough to make its whole word count as data, hence the 2 bytes in the message. The
  // failure ends the download before the reset vector is looked at, so no line about it follows.
  Engine().memory.eepromData[0] = 0x42;  // $0400
  EXPECT_EQ(session->ProgramBoard(), 0u);
  EXPECT_EQ(log.Lines(), (Lines{{'b', "The 9S12 EEPROM is erased\n"},
                                {'r', "2 bytes could not be programmed at $0400\n"}}));
}

TEST_F(SessionOnModel, ViewBoxAddresses) {
  session->AddViewBoxRange(0x1000, 2);
  EXPECT_EQ(session->ViewBoxAddresses(), (std::vector<std::uint16_t>{0x1000, 0x1002}));
  // Adding the same range again changes nothing, because addresses already in the list are not
  // added twice.
  session->AddViewBoxRange(0x1000, 2);
  EXPECT_EQ(session->ViewBoxAddresses().size(), 2u);
  session->ClearViewBoxAddresses();
  // A length of 0 still adds the word at the address. Once the list is full further words are
  // dropped without an error, so the last one kept is 1998 * 2 = 3996 and not 3998.
  for (std::uint32_t w = 0; w < 2000; ++w) session->AddViewBoxRange(w * 2, 0);
  EXPECT_EQ(session->ViewBoxAddresses().size(), kMaxViewBoxAddresses);
  EXPECT_EQ(session->ViewBoxAddresses().back(), 1998 * 2);
}

// Two addresses can be armed at once. Run-to-cursor takes the first slot and leaves one for the
// newest breakpoint; without it the two newest are armed. The rest are reported in red, but the
// run still starts.
TEST_F(SessionOnModel, RunBoardArmsBreakpoints) {
  struct Case {
    std::vector<std::uint32_t> breakpoints;  // newest first
    std::uint32_t runToCursor;
    std::uint32_t breakMode;
    // From the third byte on there are two slots of page, high byte and low byte: $5000 becomes
    // 0x3E, 0x50, 0x00. A single address fills both slots.
    Bytes module;  // $0028..$002F after the run starts; empty: not armed
    Lines lines;
  } cases[] = {
      {{}, kNoRunToCursor, 1, {}, {}},
      {{0xC010}, kNoRunToCursor, 1, {0x80, 0, 0x3F, 0xC0, 0x10, 0x3F, 0xC0, 0x10},
       {{'b', "Breakpoint at $C010 is active.\n"}}},
      {{0xC010}, kNoRunToCursor, 0, {0x80, 0, 0x3F, 0xC0, 0x10, 0x3F, 0xC0, 0x10},
       {{'b', "Scanpoint at $C010 is active.\n"}}},
      {{0xC010, 0x5000}, kNoRunToCursor, 1, {0x80, 0, 0x3F, 0xC0, 0x10, 0x3E, 0x50, 0x00},
       {{'b', "Breakpoints at $C010 and $5000 are active.\n"}}},
      {{0xC010, 0x5000}, kNoRunToCursor, 0, {0x80, 0, 0x3F, 0xC0, 0x10, 0x3E, 0x50, 0x00},
       {{'b', "Scanpoints at $C010 and $5000 are active.\n"}}},
      {{0xC010, 0x5000, 0xC020}, kNoRunToCursor, 1, {0x80, 0, 0x3F, 0xC0, 0x10, 0x3E, 0x50, 0x00},
       {{'b', "Breakpoints at $C010 and $5000 are active.\n"},
        {'r', "Because of hardware limitations, a maximum of two breakpoints are allowed.\n"}}},
      {{}, 0xC100, 0, {0x80, 0, 0x3F, 0xC1, 0x00, 0x3F, 0xC1, 0x00},
       {{'b', "Breakpoint at $C100 is active.\n"}}},
      {{0xC010}, 0xC100, 1, {0x80, 0, 0x3F, 0xC1, 0x00, 0x3F, 0xC0, 0x10},
       {{'b', "Breakpoints at $C010 and $C100 are active.\n"}}},
      {{0xC010}, 0xC100, 0, {0x80, 0, 0x3F, 0xC1, 0x00, 0x3F, 0xC0, 0x10},
       {{'b', "Scanpoint at $C010 and breakpoint at $C100 are active.\n"}}},
      {{0xC010, 0x5000}, 0xC100, 1, {0x80, 0, 0x3F, 0xC1, 0x00, 0x3F, 0xC0, 0x10},
       {{'b', "Breakpoints at $C010 and $C100 are active.\n"},
        {'r', "Because one breakpoint is used for the RunToCursor command, only one other breakpoint is active\n"}}},
      {{0xC010, 0x5000, 0xC020}, 0xC100, 0, {0x80, 0, 0x3F, 0xC1, 0x00, 0x3F, 0xC0, 0x10},
       {{'b', "Scanpoint at $C010 and breakpoint at $C100 are active.\n"},
        {'r', "Because one breakpoint is used for the RunToCursor command, only one other breakpoint is active\n"}}},
  };
  for (const Case& c : cases) {
    model.state = SimulatedBoardState{};
    ClearBreakpointList();
    // Breakpoints are added oldest first, so that the engine's list ends up in the newest-first
    // order of the table. With three of them $C020 is the oldest and gets no slot.
    for (auto it = c.breakpoints.rbegin(); it != c.breakpoints.rend(); ++it) AddBreakpointAddress(*it);
    Engine().markers.runToCursorAddress = c.runToCursor;
    SetBreakMode(c.breakMode);
    log.Clear();
    port->sent.clear();
    // Puts the clock at a known value, so a poll time above 5000 must have been set by this run.
    now = 5000;
    ASSERT_EQ(session->RunBoard(), 1u) << c.lines.size();
    // The model state is new for each case, so the counts belong to this run alone.
    EXPECT_EQ(model.state.traces, 3);
    EXPECT_EQ(model.state.goes, 1);
    EXPECT_TRUE(model.state.running);
    EXPECT_EQ(port->sent.back(), 0xB1);
    EXPECT_EQ(session->IsBoardRunning(), 1u);
    EXPECT_GT(session->GetLastBoardPoll(), 5000u);
    EXPECT_EQ(session->GetLastBoardUpdate(), session->GetLastBoardPoll());
    const Bytes module(model.state.memory.begin() + 0x28, model.state.memory.begin() + 0x30);
    // A run without breakpoints must leave the eight bytes at zero, as they are in a new model
    // state.
    EXPECT_EQ(module, c.module.empty() ? Bytes(8, 0) : c.module);
    EXPECT_EQ(session->BoardLink().BreakpointArmed(), c.module.empty() ? 0u : 1u);
    EXPECT_EQ(log.Lines(), c.lines);
    // The session remembers that the board is running, and replacing the model state does not
    // change that, so each case ends with a halt.
    ASSERT_EQ(session->HaltBoard(), 1u);
  }
}

TEST_F(SessionOnModel, ABreakpointOnAViewBoxWordIsRefused) {
  ClearBreakpointList();
  AddBreakpointAddress(0x1001);
  // The odd address $1001 lies inside the word at $1000, so the conflict is found by range and not
  // by equal addresses.
  session->AddViewBoxRange(0x1000, 1);
  EXPECT_EQ(session->RunBoard(), 0u);
  EXPECT_EQ(log.Lines(),
            (Lines{{'r', "Can't set a breakpoint at $1001 because it is also included in the ViewBox/Stack window\n"},
                   {'r', "Couldn't set breakpoint at $1001.\n"}}));
  EXPECT_EQ(model.state.goes, 0);
  // 0xB1 is the last byte sent in a successful run. Its absence shows that the refusal comes
  // before the board is started.
  EXPECT_EQ(std::count(port->sent.begin(), port->sent.end(), 0xB1), 0);
}

}  // namespace
