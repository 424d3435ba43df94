// The link against the simulated board with scripted faults: a whole 64 KB read in blocks the
// monitor takes, a board that goes quiet or is pulled out in the middle of it, one that never
// answers and one that answers slowly. Waiting for an answer blocks in poll(2): the process uses
// next to no processor time while it waits (a check that nothing spins, not a speed test).
#include <gtest/gtest.h>
#include <time.h>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "board/c9s12_link.h"
#include "engine/engine_state.h"
#include "platform/serial_port.h"
#include "tests/board/support/simulated_board.h"

namespace {

using namespace linkcode;

double ProcessCpuSeconds() {
  timespec t{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

class BoardFaultOnPty : public ::testing::Test {
 protected:
  void SetUp() override { Connect(); }
  void TearDown() override { platform::ResetSerialPortPaths(); }

  // A new board on a new line, and the link connected to it.
  void Connect() {
    ResetEngineState();
    link_ = std::make_unique<C9S12Link>();
    board_ = std::make_unique<SimulatedBoard>();
    ASSERT_TRUE(board_->Ok());
    board_->Start();
    platform::SetSerialPortPath(1, board_->DevicePath());
    link_->SetTimeout(200);
    ASSERT_EQ(link_->Open(1, 115200), 1u) << link_->Result();
    board_->ClearReceived();
  }

  // The block reads the board received: start address of each, and the count byte.
  std::vector<std::pair<std::uint16_t, std::uint8_t>> BlockReads() {
    const std::vector<std::uint8_t> bytes = board().ReceivedBytes();
    std::vector<std::pair<std::uint16_t, std::uint8_t>> reads;
    for (std::size_t i = 0; i + 3 < bytes.size(); ++i) {
      if (bytes[i] != 0xA7) continue;
      reads.emplace_back(static_cast<std::uint16_t>(bytes[i + 1] << 8 | bytes[i + 2]), bytes[i + 3]);
      i += 3;
    }
    return reads;
  }

  std::unique_ptr<SimulatedBoard> board_;
  std::unique_ptr<C9S12Link> link_;
  SimulatedBoard& board() { return *board_; }
  C9S12Link& link() { return *link_; }
};

TEST_F(BoardFaultOnPty, AllSixtyFourKilobytesAreReadInBlocksOf256) {
  board().With([](MonitorModel& m) {
    for (std::uint32_t a = 0; a < 0x10000; ++a)
      m.state.memory[a] = static_cast<std::uint8_t>(a * 7 + (a >> 8));
  });
  std::vector<std::uint8_t> bytes(0x10000, 0);
  ASSERT_EQ(link().ReadMemory(0x0000, 0x10000, bytes.data()), 1u) << link().Result();
  const SimulatedBoardState state = board().Snapshot();
  EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), state.memory.begin()));
  const auto reads = BlockReads();
  ASSERT_EQ(reads.size(), 256u);
  for (std::size_t i = 0; i < reads.size(); ++i) {
    EXPECT_EQ(reads[i].first, i * 256) << i;
    EXPECT_EQ(reads[i].second, 0xFF) << i;  // 256 bytes
  }
}

struct ReadFault {
  const char* name;
  std::function<void(MonitorModel&)> fault;
  std::uint32_t result;
  bool boardDidNotAnswer;
};

TEST_F(BoardFaultOnPty, AFaultInTheMiddleOfAReadEndsItWithItsCode) {
  const ReadFault cases[] = {
      {"goes quiet at the 100th block", [](MonitorModel& m) { m.silentFrom = {0xA7, 100}; },
       kReceiveTimeout, true},
      {"is pulled out at the 100th block", [](MonitorModel& m) { m.hangUpFrom = {0xA7, 100}; },
       kReceiveError, true},
      {"answers with a wrong status",
       [](MonitorModel& m) {
         m.wrongStatus = 1;
         m.wrongStatusValue = 0xE3;
       },
       kWrongStatus, false},
  };
  for (const ReadFault& c : cases) {
    SCOPED_TRACE(c.name);
    Connect();
    board().With(c.fault);
    std::vector<std::uint8_t> bytes(0x10000, 0);
    EXPECT_EQ(link().ReadMemory(0x0000, 0x10000, bytes.data()), 0u);
    EXPECT_EQ(link().Result(), c.result);
    EXPECT_EQ(link().BoardDidNotAnswer(), c.boardDidNotAnswer);
  }
}

struct WaitCase {
  const char* name;
  std::function<void(MonitorModel&)> fault;
  std::uint32_t timeoutMs;
  int reads;
  std::uint32_t result;
};

TEST_F(BoardFaultOnPty, WaitingForASlowOrSilentBoardTakesNoProcessorTime) {
  const WaitCase cases[] = {
      {"answers slowly", [](MonitorModel& m) { m.slowMs = 150; }, 1000, 4, kSuccess},
      {"never answers", [](MonitorModel& m) { m.silent = true; }, 300, 2, kReceiveTimeout},
  };
  for (const WaitCase& c : cases) {
    SCOPED_TRACE(c.name);
    board().With(c.fault);
    link().SetTimeout(c.timeoutMs);
    const double cpu0 = ProcessCpuSeconds();
    const double wall0 = WallSeconds();
    for (int i = 0; i < c.reads; ++i) {
      BoardRegisterBlock block{};
      link().CmdReadRegisters(block);
      EXPECT_EQ(link().Result(), c.result);
    }
    const double cpu = ProcessCpuSeconds() - cpu0;
    const double wall = WallSeconds() - wall0;
    // The waits themselves take the time: the board's delay or the time-out.
    EXPECT_GT(wall, 0.5);
    // A link that asks the port again and again keeps a core busy for all of it.
    EXPECT_LT(cpu, 0.1 * wall) << "processor " << cpu << " s in " << wall << " s";
    board().With([](MonitorModel& m) {
      m.slowMs = 0;
      m.silent = false;
    });
  }
}

}  // namespace
