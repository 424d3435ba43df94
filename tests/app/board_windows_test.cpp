// Real 9S12 mode from the microcomputer window, against the simulated board on a
// pseudo-terminal: connect and reset, Assemble's download, Go and the run loop's polls until the
// board stops at a breakpoint, a scan point or the run-to-cursor address, Step, A Few and Stop.
#include <gtest/gtest.h>

#include <QDir>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <unistd.h>
#include <memory>
#include <string>

#include "app/assemble_commands.h"
#include "app/program_doc.h"
#include "app/real_board_link.h"
#include "app/run_loop.h"
#include "app/uc_form_view.h"
#include "engine/engine_state.h"
#include "engine/execution.h"
#include "engine/markers.h"
#include "engine/memory.h"
#include "engine/log_and_history.h"
#include "engine/registers.h"
#include "engine/front_end_values.h"
#include "engine/settings.h"
#include "platform/monotonic_clock.h"
#include "platform/serial_port.h"
#include "platform/wait_cursor.h"
#include "tests/app/support/uc_bench.h"
#include "tests/board/support/simulated_board.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kProgram =
    "        org  $C000\n"
    "main    ldaa #$55\n"
    "loop    inca\n"
    "        bra  loop\n"
    "        org  $FFFE\n"
    "        fdb  main\n";

class RealBoardWindows : public uctest::UcBench {
 protected:
  void SetUp() override {
    UcBench::SetUp();
    ASSERT_TRUE(board_.Ok());
    board_.Start();
    platform::SetSerialPortPath(1, board_.DevicePath());
    // The real clock, moved on by hand to bring the run loop's next poll.
    platform::SetClockSource([this] { return RealMs() + offset_; });
    link_ = std::make_unique<RealBoardLink>();
    link_->SetComPort(1);
    link_->SetBoardTimeout(1000);
    NewDoc(*link_);
    doc_->SelectDerivative(612);
    doc_->RemoveView(&view_);
    form_ = std::make_unique<CUCView>(doc_.get());
    SetReal9S12Mode(1);
    SetFollowPc(0);
    SetLogRecord(0);
    dir_ = fs::temp_directory_path() / ("murgo_board_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    form_.reset();
    UcBench::TearDown();  // the document goes before the link it drives
    link_.reset();
    board_.Stop();
    platform::SetClockSource(nullptr);
    platform::ResetSerialPortPaths();
    fs::remove_all(dir_);
  }

  static std::uint32_t RealMs() {
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
  }
  // One idle call of the run loop after the poll period.
  void Poll() {
    offset_ += kBoardPollPeriodMs + 1;
    RunLoopOnIdle(2);
  }
  void ResetAndDownload() {
    doc_->OnReset();
    CProgramDoc source;
    source.Editor().ReplaceSel(kProgram, false);
    ASSERT_TRUE(source.OnSaveDocument((dir_ / "lab.rtf").string()));
    OnAssemble(source);
    source.OnCloseDocument();
  }
  // The board takes Go from the line in its own time (nothing answers it): wait for it.
  bool WaitForBoard(const std::function<bool(const SimulatedBoardState&)>& ready) {
    for (int i = 0; i < 400; ++i) {
      if (ready(board_.Snapshot())) return true;
      ::usleep(5000);
    }
    return false;
  }
  static bool Running(const SimulatedBoardState& s) { return s.running; }
  void StopBoardAt(std::uint16_t address) {
    ASSERT_TRUE(WaitForBoard(Running));
    board_.StopAt(address);
  }
  std::string Log() const { return log_->Text(); }
  bool LogHas(const std::string& text) const { return Log().find(text) != std::string::npos; }

  SimulatedBoard board_;
  std::unique_ptr<RealBoardLink> link_;
  std::unique_ptr<CUCView> form_;
  std::uint32_t offset_ = 0;
  fs::path dir_;
};

TEST_F(RealBoardWindows, ResetConnectsAndAssembleDownloads) {
  ResetAndDownload();
  EXPECT_TRUE(LogHas("Device is a 9S12C\nRegisters are 1K, $0000-$03FF\n")) << Log();
  EXPECT_TRUE(LogHas("The 9S12 is reset\n")) << Log();
  EXPECT_TRUE(LogHas("The 9S12 EEPROM is erased\n")) << Log();
  EXPECT_TRUE(LogHas("2 bytes programmed at $FFFE\n")) << Log();
  EXPECT_TRUE(LogHas("Object code downloaded to the 9S12\n")) << Log();
  EXPECT_EQ(IsProgramReady(), 1u);
  const SimulatedBoardState s = board_.Snapshot();
  EXPECT_EQ(s.erasedPages, (std::vector<std::uint8_t>{0x3F}));
  EXPECT_EQ(s.memory[0xC000], 0x86);
  EXPECT_EQ(s.memory[0xC001], 0x55);
  EXPECT_EQ(s.pc, 0xC000);
  EXPECT_EQ(GetRegPC(), 0xC000u);
}

TEST_F(RealBoardWindows, GoPollsUntilTheBoardStopsAtTheBreakpoint) {
  ResetAndDownload();
  SetBreakMode(1);
  AddBreakpointAddress(0xC002);
  doc_->OnStart();
  EXPECT_TRUE(LogHas("Breakpoint at $C002 is active.\n")) << Log();
  EXPECT_TRUE(LogHas("The 9S12 is started\n")) << Log();
  EXPECT_EQ(IsRunning(), 1u);
  const std::size_t received = board_.Received().size();
  Poll();
  EXPECT_EQ(IsRunning(), 1u);
  EXPECT_GT(board_.Received().size(), received);  // the poll read the registers
  // The View Box reads its words from the board; they are kept from breakpoints.
  doc_->ViewBox = {{"main", "2h"}, {"pc", "H"}};
  form_->OnUpdate(nullptr, 0, nullptr);
  EXPECT_EQ(form_->Lines(ucform::kViewBoxList).size(), 2u);
  EXPECT_TRUE(LogHas("2 bytes read from $C000\n")) << Log();
  form_->grab().save(QDir::current().absoluteFilePath("real_9s12_running.png"));
  StopBoardAt(0xC002);
  Poll();
  EXPECT_EQ(IsRunning(), 0u);
  EXPECT_TRUE(LogHas("Breakpoint has occurred\n")) << Log();
  EXPECT_EQ(GetRegPC(), 0xC002u);
}

TEST_F(RealBoardWindows, AScanPointRecordsAndStartsAgain) {
  ResetAndDownload();
  SetBreakMode(0);
  AddBreakpointAddress(0xC002);
  doc_->ViewBox = {{"pc", "H"}};
  doc_->OnStart();
  ASSERT_EQ(IsRunning(), 1u);
  StopBoardAt(0xC002);
  const SimulatedBoardState before = board_.Snapshot();
  const std::uint32_t traffic = GetShowLinkTraffic();
  Poll();
  EXPECT_EQ(GetShowLinkTraffic(), traffic);
  EXPECT_TRUE(WaitForBoard([&](const SimulatedBoardState& s) { return s.goes > before.goes; }));
  const SimulatedBoardState after = board_.Snapshot();
  EXPECT_EQ(IsRunning(), 1u);
  EXPECT_TRUE(after.running);
  EXPECT_EQ(after.goes, before.goes + 1);
  EXPECT_EQ(after.traces, before.traces + 2 + 3);  // two past the point, three before arming
  EXPECT_FALSE(LogHas("Breakpoint has occurred\n"));
  EXPECT_TRUE(LogHas("pc=$C002 \n")) << Log();  // the View Box record at the scan point
}

TEST_F(RealBoardWindows, RunToCursorCompletesNearItsAddress) {
  ResetAndDownload();
  SetBreakMode(0);
  Engine().markers.runToCursorAddress = 0xC004;
  ASSERT_TRUE(link_->RunBoard());
  StartRun(0, -1);
  EXPECT_TRUE(LogHas("Breakpoint at $C004 is active.\n")) << Log();
  StopBoardAt(0xC004);
  Poll();
  EXPECT_EQ(IsRunning(), 0u);
  EXPECT_TRUE(LogHas("Run to cursor has completed\n")) << Log();
}

TEST_F(RealBoardWindows, StepAFewAndStop) {
  ResetAndDownload();
  const int traces = board_.Snapshot().traces;
  doc_->OnStep();
  EXPECT_TRUE(LogHas("Execute one instruction\n")) << Log();
  EXPECT_EQ(board_.Snapshot().traces, traces + 1);
  EXPECT_EQ(GetRegPC(), 0xC001u);  // the simulated board moves its PC on by one per trace
  doc_->FewCount = 2;
  doc_->OnAFew();
  ASSERT_EQ(IsRunning(), 1u);
  for (int i = 0; i < 5 && IsRunning(); ++i) RunLoopOnIdle(2);
  EXPECT_EQ(IsRunning(), 0u);
  EXPECT_EQ(board_.Snapshot().traces, traces + 3);
  EXPECT_TRUE(LogHas("Executed a few instructions\n")) << Log();
  doc_->OnStart();
  ASSERT_TRUE(WaitForBoard(Running));
  doc_->OnStop();
  EXPECT_FALSE(board_.Snapshot().running);
  EXPECT_TRUE(LogHas("The 9S12 is stopped\n")) << Log();
  EXPECT_EQ(IsRunning(), 0u);
}

TEST_F(RealBoardWindows, StepOutTracesUntilTheStackRises) {
  ResetAndDownload();
  // The board's stack rises by two at the fourth trace, as after a return.
  board_.With([](MonitorModel& m) {
    m.state.onTrace = [](SimulatedBoardState& s) {
      ++s.pc;
      if (s.traces == 4) s.sp = static_cast<std::uint16_t>(s.sp + 2);
    };
  });
  const int traces = board_.Snapshot().traces;
  doc_->OnStepOut();
  ASSERT_EQ(IsRunning(), 1u);
  for (int i = 0; i < 10 && IsRunning(); ++i) RunLoopOnIdle(2);
  EXPECT_EQ(IsRunning(), 0u);
  EXPECT_EQ(board_.Snapshot().traces, 4);
  EXPECT_GT(board_.Snapshot().traces, traces);
  EXPECT_EQ(GetRegSP(), 0x3C02u);
}

TEST_F(RealBoardWindows, TheDownloadShowsTheWaitCursor) {
  platform::CapturedWaitCursor wait;
  ResetAndDownload();
  EXPECT_TRUE(LogHas("Object code downloaded to the 9S12\n")) << Log();
  // Assemble's own wait, the connect's (by Reset) and the download's.
  EXPECT_GE(wait.begun, 3);
  EXPECT_EQ(wait.depth, 0);
}

}  // namespace
