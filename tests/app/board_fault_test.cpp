// A board that stops answering, in real 9S12 mode from the microcomputer window, against the
// simulated board on a pseudo-terminal with scripted faults: a run, A Few, Step Out, a step and a
// download each end within their time-outs with one red line that names the port, the log grows
// by a few lines only, Go is no longer active and idle time stays idle.
#include <gtest/gtest.h>

#include <time.h>
#include <unistd.h>

#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/assemble_commands.h"
#include "app/program_doc.h"
#include "app/real_board_link.h"
#include "app/run_loop.h"
#include "app/uc_form_view.h"
#include "board/board_messages.h"
#include "engine/execution.h"
#include "engine/log_and_history.h"
#include "engine/registers.h"
#include "engine/front_end_values.h"
#include "engine/settings.h"
#include "platform/command_ids.h"
#include "platform/idle_hook.h"
#include "platform/monotonic_clock.h"
#include "platform/serial_port.h"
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

// Idle calls that one operation may take before it must have ended.
constexpr int kIdleCallLimit = 40;
// Log lines one operation may write when the board fails it (a download: the assembly's four,
// then the board's).
constexpr std::size_t kLogLineLimit = 12;

std::size_t CountLines(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

class BoardFaults : public uctest::UcBench {
 protected:
  void SetUp() override {
    UcBench::SetUp();
    board_ = std::make_unique<SimulatedBoard>();
    ASSERT_TRUE(board_->Ok());
    board_->Start();
    platform::SetSerialPortPath(1, board_->DevicePath());
    // The real clock, moved on by hand to bring the run loop's next poll.
    platform::SetClockSource([this] { return RealMs() + offset_; });
    link_ = std::make_unique<RealBoardLink>();
    link_->SetComPort(1);
    link_->SetBoardTimeout(100);  // what the program starts with
    NewDoc(*link_);
    doc_->SelectDerivative(612);
    doc_->RemoveView(&view_);
    form_ = std::make_unique<CUCView>(doc_.get());
    SetReal9S12Mode(1);
    SetFollowPc(0);
    SetLogRecord(0);
    dir_ = fs::temp_directory_path() / ("murgo_board_fault_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    form_.reset();
    UcBench::TearDown();  // the document goes before the link it drives
    link_.reset();
    board_.reset();
    platform::SetClockSource(nullptr);
    platform::ResetSerialPortPaths();
    fs::remove_all(dir_);
  }

  static std::uint32_t RealMs() {
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
  }

 public:
  void Reset() { doc_->OnReset(); }
  void Download() {
    CProgramDoc source;
    source.Editor().ReplaceSel(kProgram, false);
    ASSERT_TRUE(source.OnSaveDocument((dir_ / "lab.rtf").string()));
    OnAssemble(source);
    source.OnCloseDocument();
  }
  // The board takes Go from the line in its own time (nothing answers it): wait for it.
  void WaitUntilBoardRuns() {
    for (int i = 0; i < 400 && !board_->Snapshot().running; ++i) ::usleep(5000);
    ASSERT_TRUE(board_->Snapshot().running);
  }
  // Idle calls of the run loop, each after the poll period, until the run ends; the number of
  // calls made.
  int IdleUntilStopped() {
    int calls = 0;
    while (IsRunning() && calls < kIdleCallLimit) {
      offset_ += kBoardPollPeriodMs + 1;
      ++calls;
      if (!RunLoopOnIdle(2)) break;
    }
    return calls;
  }
  void Go() {
    Reset();
    Download();
    doc_->OnStart();
    WaitUntilBoardRuns();
  }
  // Three traces of an A Few of fifty, or of four (the last trace is the one to fail).
  void AFew() { AFewOf(50); }
  void AFewOfFour() { AFewOf(4); }
  void AFewOf(std::uint32_t few) {
    Reset();
    Download();
    doc_->FewCount = few;
    doc_->OnAFew();
    for (long count = 2; count < 5; ++count) RunLoopOnIdle(count);
  }
  // One trace of a Step Out.
  void StepOut() {
    Reset();
    Download();
    doc_->OnStepOut();
    RunLoopOnIdle(2);
  }
  void Step() { doc_->OnStep(); }
  void Start() { doc_->OnStart(); }
  std::string GoText() {
    platform::CommandUpdate update(cmd::kGo);
    doc_->OnUpdateCommand(update);
    return update.Text().value_or("");
  }
  std::string Log() const { return log_->Text(); }
  std::vector<std::string> RedLines() {
    std::vector<std::string> red;
    for (const uctest::TextRun& run : log_->Runs()) {
      if (run.color != kColorRed) continue;
      std::size_t start = 0;
      while (start < run.text.size()) {
        std::size_t end = run.text.find('\n', start);
        end = end == std::string::npos ? run.text.size() : end + 1;
        red.push_back(run.text.substr(start, end - start));
        start = end;
      }
    }
    return red;
  }

  std::unique_ptr<SimulatedBoard> board_;
  std::unique_ptr<RealBoardLink> link_;
  std::unique_ptr<CUCView> form_;
  std::uint32_t offset_ = 0;
  fs::path dir_;
};

enum class Fault { Quiet, PulledOut };

struct FaultCase {
  const char* name;
  // Brings the board to where the fault strikes (the download is done unless it is the case).
  std::function<void(BoardFaults&)> prepare;
  Fault fault;
  // The command that meets the fault, and the idle calls that follow it.
  std::function<void(BoardFaults&)> operation;
  // The red line that says why, after the port's text is put in; then any further red lines.
  const char* reason;
  std::vector<std::string> alsoRed;
  bool programReadyAfter;
};

std::vector<FaultCase> Cases() {
  auto downloaded = [](BoardFaults& t) {
    t.Reset();
    t.Download();
  };
  // A run ends at its first idle call after the fault.
  auto idle = [](BoardFaults& t) { EXPECT_EQ(t.IdleUntilStopped(), 1); };
  const char* runStopped = "The 9S12 does not answer on %s: the run has stopped\n";
  const char* noAnswer = "The 9S12 does not answer on %s\n";
  const std::vector<std::string> downloadFailed = {"Failed to download object code to the 9S12\n"};
  return {
      {"goes quiet during Go", &BoardFaults::Go, Fault::Quiet, idle, runStopped, {}, true},
      {"is pulled out during Go", &BoardFaults::Go, Fault::PulledOut, idle, runStopped, {}, true},
      {"goes quiet during A Few", &BoardFaults::AFew, Fault::Quiet, idle, runStopped, {}, true},
      {"is pulled out during A Few", &BoardFaults::AFew, Fault::PulledOut, idle, runStopped, {},
       true},
      // The countdown is not counted down for a trace that failed: no "Executed a few
      // instructions" after it (every row checks).
      {"goes quiet at the last trace of A Few", &BoardFaults::AFewOfFour, Fault::Quiet, idle,
       runStopped, {}, true},
      {"goes quiet during Step Out", &BoardFaults::StepOut, Fault::Quiet, idle, runStopped, {},
       true},
      {"goes quiet before a step", downloaded, Fault::Quiet, &BoardFaults::Step, noAnswer,
       {"Failed to step the 9S12\n"}, true},
      {"is pulled out before a step", downloaded, Fault::PulledOut, &BoardFaults::Step, noAnswer,
       {"The purge failed\n", "Failed to step the 9S12\n"}, true},
      {"goes quiet during the download", &BoardFaults::Reset, Fault::Quiet,
       &BoardFaults::Download, noAnswer, downloadFailed, false},
      {"is pulled out during the download", &BoardFaults::Reset, Fault::PulledOut,
       &BoardFaults::Download, noAnswer, downloadFailed, false},
      {"never answers at Go", [](BoardFaults&) {}, Fault::Quiet, &BoardFaults::Start,
       "No 9S12 was found on COM1\n", {"Failed to connect to the 9S12\n"}, false},
  };
}

TEST_F(BoardFaults, ABoardThatStopsAnsweringEndsTheOperationWithOneLine) {
  for (const FaultCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    const bool failedBefore = HasFailure();
    c.prepare(*this);
    if (HasFailure() && !failedBefore) {
      ADD_FAILURE() << "the board did not get ready:\n" << Log();
      continue;
    }
    const bool download = std::string(c.name).find("download") != std::string::npos;
    board_->With([&](MonitorModel& m) {
      if (download) {
        // The first block of program bytes: the flash is erased by then.
        auto& trigger = c.fault == Fault::Quiet ? m.silentFrom : m.hangUpFrom;
        trigger.command = 0xA8;
        trigger.occurrence = 1;
      } else if (c.fault == Fault::Quiet) {
        m.silent = true;
      } else {
        m.hungUp = true;
      }
    });
    log_->View().Clear();
    c.operation(*this);

    const std::string port = "COM1 (" + board_->DevicePath() + ")";
    char reason[160];
    std::snprintf(reason, sizeof reason, c.reason, port.c_str());
    const std::vector<std::string> red = RedLines();
    EXPECT_EQ(std::count(red.begin(), red.end(), reason), 1) << Log();
    for (const std::string& line : c.alsoRed)
      EXPECT_NE(std::find(red.begin(), red.end(), line), red.end()) << line << "in\n" << Log();
    // A run that meets the fault ends with its one line, after the link's "The purge failed"
    // when the board was pulled out (as the README's real-board section says).
    if (std::string(c.reason) == boardtext::kNoAnswerRunStopped) {
      std::vector<std::string> whole;
      if (c.fault == Fault::PulledOut) whole.push_back(boardtext::kPurgeFailed);
      whole.push_back(reason);
      EXPECT_EQ(red, whole) << Log();
    }
    EXPECT_LE(CountLines(Log()), kLogLineLimit) << Log();
    EXPECT_EQ(IsRunning(), 0u);
    EXPECT_FALSE(RunLoopOnIdle(2));  // idle time is idle again
    EXPECT_EQ(GoText(), "&Go\tF12");
    EXPECT_EQ(IsProgramReady() != 0, c.programReadyAfter);
    EXPECT_EQ(Log().find(kExecutedAFew), std::string::npos) << Log();
  }
}

}  // namespace

namespace {

// F10 in real 9S12 mode writes the View Box line (black, not bold) only for registers it read
// from the board: never after a connect, a trace or a register read that failed.
TEST_F(BoardFaults, AStepWritesARegisterLineOnlyForRegistersReadFromTheBoard) {
  struct StepCase {
    const char* name;
    bool download;  // the program on the board first (connected)
    std::function<void(MonitorModel&)> fault;
    int steps;
    bool recordLine;
    const char* red;  // a red line the last step writes
  };
  const StepCase cases[] = {
      {"the board answers", true, [](MonitorModel&) {}, 1, true, nullptr},
      {"no board answers the connect", false, [](MonitorModel& m) { m.silent = true; }, 1,
       false, "Failed to connect to the 9S12\n"},
      {"the board was pulled out", true, [](MonitorModel& m) { m.hungUp = true; }, 2, false,
       nullptr},
      {"the registers are not read after the trace", true,
       [](MonitorModel& m) {
         m.silentFrom.command = 0xA9;
         m.silentFrom.occurrence = 1;
       },
       1, false, "The 9S12 stepped, but the registers could not be read\n"},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    if (c.download) {
      Reset();
      Download();
      ASSERT_TRUE(link_->IsBoardConnected()) << Log();
    }
    SetLogRecord(1);
    doc_->ViewBox = {{"A", "h"}, {"PC", "h"}};
    board_->With(c.fault);
    log_->View().Clear();
    for (int i = 0; i < c.steps; ++i) Step();
    bool recordLine = false;
    for (const uctest::TextRun& run : log_->Runs())
      if (run.color == kColorBlack && !run.bold) recordLine = true;
    EXPECT_EQ(recordLine, c.recordLine) << Log();
    if (c.red) {
      const std::vector<std::string> red = RedLines();
      EXPECT_NE(std::find(red.begin(), red.end(), c.red), red.end()) << Log();
    }
  }
}


double ProcessCpuSeconds() {
  timespec t{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Go on a board that answers slowly, with the program's own idle time driving the run loop: the
// board is polled, and between the polls and while an answer is awaited the program sleeps. (A
// check that nothing spins, not a speed test.)
TEST_F(BoardFaults, GoOnASlowBoardLeavesTheProcessorIdle) {
  Go();
  ASSERT_FALSE(HasFailure()) << Log();
  board_->With([](MonitorModel& m) { m.slowMs = 60; });
  const std::size_t received = board_->Received().size();
  platform::IdleHook hook([](long count) { return RunLoopOnIdle(count); });
  const double cpu0 = ProcessCpuSeconds();
  const double wall0 = WallSeconds();
  QEventLoop loop;
  QTimer::singleShot(1500, &loop, &QEventLoop::quit);
  loop.exec();
  const double cpu = ProcessCpuSeconds() - cpu0;
  const double wall = WallSeconds() - wall0;
  EXPECT_EQ(IsRunning(), 1u) << Log();
  // Polls went out: each one reads the registers (one command byte).
  const std::vector<std::uint8_t> bytes = board_->ReceivedBytes();
  const auto polls = std::count(bytes.begin() + static_cast<std::ptrdiff_t>(received), bytes.end(),
                                std::uint8_t{0xA9});
  EXPECT_GE(polls, 3);
  EXPECT_LT(cpu, 0.15 * wall) << "processor " << cpu << " s in " << wall << " s";
}

}  // namespace
