// The log of a run kept in the ring: the same RTF as the log written line by line for a run
// shorter than the ring (every log option, an error, a break and a scan point, with and without
// refreshes showing the tail on the way), the line that counts the lines not kept, a Stop that
// ends a run with the start-up options within one slice of the idle hook, and a long run's lines
// going into a shown log window a few at a time after the run, Stop, Go and other commands
// served meanwhile.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "app/run_loop.h"
#include "assembler/assemble_command.h"
#include "assembler/murgo_doc.h"
#include "engine/engine_state.h"
#include "engine/execution.h"
#include "engine/memory.h"
#include "engine/messages.h"
#include "engine/log_and_history.h"
#include "engine/registers.h"
#include "engine/settings.h"
#include "engine/time_base.h"
#include "platform/idle_hook.h"
#include "output/window_output.h"
#include "platform/program_text.h"
#include "platform/rtf_reader.h"
#include "platform/rtf_writer.h"
#include "platform/widgets/rich_edit_widget.h"
#include "tests/app/support/uc_bench.h"

namespace {

// $F000 lds #$0BFF / $F003 jsr $F010 / $F006 ldaa #5 / $F008 bra * /
// $F010 ldaa $0800 / $F013 rts
const std::vector<std::uint8_t> kMain = {0xCF, 0x0B, 0xFF, 0x16, 0xF0,
                                         0x10, 0x86, 0x05, 0x20, 0xFE};
const std::vector<std::uint8_t> kSubroutine = {0xB6, 0x08, 0x00, 0x3D};
// $F030 inca / $F031 bra $F030
const std::vector<std::uint8_t> kCountLoop = {0x42, 0x20, 0xFD};

std::size_t CountLines(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

class RunLog : public uctest::UcBench {
 protected:
  static void SetRegPCForLoop() { SetRegPC(0xF030); }
  void SetUp() override {
    UcBench::SetUp();
    NewDoc();
    Program(0xF000, kMain);
    Program(0xF010, kSubroutine);
    Program(0xF030, kCountLoop);
    Program(0xFFFE, {0xF0, 0x00});
    SetProgramReady();
    SetCycleView(1);
    SetInstructionView(1);
    SetLogRecord(1);
  }
  void TearDown() override {
    SetKeepRunLogInRing(true);
    UcBench::TearDown();
  }

  // The run loop's idle calls until the run ends; with showEvery, a screen refresh after every
  // that many calls.
  // A run of the count loop for that many idle calls with the three log options on (5 lines
  // for every two steps), a refresh every 100 calls; ended by Stop.
  void CountLoopRun(int calls) {
    doc_->InstructionsPerUpdate = 1000;
    doc_->ViewBox.clear();
    doc_->OnStart();
    long count = 2;
    for (int i = 0; i < calls && IsRunning(); ++i) {
      RunLoopOnIdle(count++);
      if (i % 100 == 99) RefreshAtSliceEnd();
    }
    doc_->OnStop();
  }

  // Two runs of the count loop, the second started at once after the first ends.
  std::string TwoLongRuns() {
    log_->View().Clear();
    LogText("Before the runs\n");
    SetCycleView(1);
    SetInstructionView(1);
    SetLogRecord(0);
    doc_->OnReset();
    SetRegPCForLoop();
    CountLoopRun(4000);
    CountLoopRun(3000);
    LogText("After the runs\n");
    return platform::WriteRtf(*log_->View().TextDocument());
  }

  // A window showing the log, offscreen.
  std::unique_ptr<platform::RichEditWidget> ShowLog() {
    auto window = std::make_unique<platform::RichEditWidget>(&log_->View());
    window->resize(600, 400);
    window->show();
    QCoreApplication::processEvents();
    return window;
  }

  // The idle calls until the run ends, atOnce of them at most in one go (RunLoopOnIdleCalls);
  // with showEvery, a screen refresh after every that many goes.
  void RunToEnd(int showEvery, long atOnce) {
    long count = 2;
    for (int calls = 1; calls < 10000; ++calls) {
      long made = 1;
      const bool more = atOnce == 1 ? RunLoopOnIdle(count) : RunLoopOnIdleCalls(count, atOnce, made);
      count += made;
      if (!more || !IsRunning()) break;
      if (showEvery != 0 && calls % showEvery == 0) RefreshAtSliceEnd();
    }
  }

  // Three runs from reset: an error (a read of RAM never written) ends the first; the second
  // stops at a breakpoint; the third passes the same point as a scan point (its View Box record
  // in the log) and ends when its count runs out. The View Box record goes into the log at
  // every refresh (one every 2 steps, or every `every`); atOnce idle calls at most in one go.
  std::string Scenario(int showEvery, long atOnce = 1, std::uint32_t every = 2,
                       const std::map<std::string, std::string>& viewBox = {{"A", "h"},
                                                                           {"PC", "h"}}) {
    ClearRam();
    doc_->OnReset();
    log_->View().Clear();
    LogText("Before the runs\n");
    doc_->InstructionsPerUpdate = every;
    doc_->ViewBox = viewBox;
    doc_->OnStart();
    RunToEnd(showEvery, atOnce);
    Program(0x0800, {0x42});
    SetBreakMode(1);
    doc_->BreakScanPoints = {"$F006"};
    doc_->ResolveBreakpoints();
    doc_->OnStart();
    RunToEnd(showEvery, atOnce);
    SetBreakMode(0);
    doc_->OnReset();
    Program(0x0800, {0x42});  // the reset cleared RAM
    doc_->FewCount = 9;
    doc_->OnAFew();
    RunToEnd(showEvery, atOnce);
    doc_->BreakScanPoints.clear();
    doc_->ResolveBreakpoints();
    LogText("After the runs\n");
    return platform::WriteRtf(*log_->View().TextDocument());
  }
};

TEST_F(RunLog, AShortRunWritesTheSameLogAsLineByLine) {
  SetKeepRunLogInRing(false);
  const std::string lineByLine = Scenario(0);
  const std::string text = log_->Text();
  // The scenario's reports and records are all there.
  EXPECT_NE(text.find("Read from uninitialized RAM address 0x0800."), std::string::npos) << text;
  EXPECT_NE(text.find("Read breakpoint at address 0xF006."), std::string::npos) << text;
  EXPECT_NE(text.find("A=$05 PC=$F008 \n"), std::string::npos) << text;
  EXPECT_NE(text.find("0xF006  ldaa #$05\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Operand fetch  R 0xF001 0x0B from EEPROM\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("earlier lines"), std::string::npos);

  SetKeepRunLogInRing(true);
  EXPECT_EQ(Scenario(0), lineByLine);
  // Refreshes that show the newest lines on the way leave the same log at the end.
  EXPECT_EQ(Scenario(1), lineByLine);
  EXPECT_EQ(Scenario(3), lineByLine);
}

// The instruction history, oldest line first.
std::vector<std::string> History() {
  std::vector<std::string> lines;
  for (std::size_t back = kHistoryLines; back >= 1; --back) lines.push_back(HistoryLineText(back));
  return lines;
}

TEST_F(RunLog, IdleCallsMadeInOneGoLeaveTheSameLogHistoryAndRefreshes) {
  struct Case {
    std::uint32_t every;
    std::map<std::string, std::string> viewBox;
  } cases[] = {
      {2, {{"A", "h"}, {"PC", "h"}}},
      {7, {{"A", "h"}, {"PC", "h"}}},
      {1000, {}},
      {5, {{"X", "d"}, {"CCR", ""}, {"SP", "H"}}},
      // Memory is read at the step: every call is made on its own.
      {3, {{"A", "h"}, {"$0800", "h"}}},
  };
  for (const Case& c : cases) {
    const int updatesBefore = view_.updates;
    const std::string oneByOne = Scenario(0, 1, c.every, c.viewBox);
    const std::vector<std::string> history = History();
    const int updates = view_.updates - updatesBefore;
    for (long atOnce : {2L, 5L, kIdleCallsAtOnce}) {
      for (int showEvery : {0, 3}) {
        const int before = view_.updates;
        EXPECT_EQ(Scenario(showEvery, atOnce, c.every, c.viewBox), oneByOne)
            << "every " << c.every << ", " << atOnce << " at once";
        EXPECT_EQ(History(), history) << "every " << c.every << ", " << atOnce << " at once";
        EXPECT_EQ(view_.updates - before, updates)
            << "every " << c.every << ", " << atOnce << " at once";
      }
    }
  }
}

TEST_F(RunLog, WithoutALogWindowIdleCallsMadeInOneGoLeaveTheSameHistory) {
  log_.reset();
  // Runs of the count loop with the View Box given, one after the other from a reset.
  auto runs = [this](long atOnce, int steps) {
    doc_->OnReset();
    SetRegPCForLoop();
    doc_->InstructionsPerUpdate = 1000;
    const std::pair<std::map<std::string, std::string>, int> phases[] = {
        {{{"A", "h"}}, 150}, {{}, steps}, {{{"A", "d"}}, 30}, {{}, steps}, {{}, 3}};
    for (const auto& [viewBox, count] : phases) {
      doc_->ViewBox = viewBox;
      doc_->FewCount = static_cast<std::uint32_t>(count);
      doc_->OnAFew();
      RunToEnd(0, atOnce);
    }
    return History();
  };
  for (int steps : {1, 50, 199, 200, 201, 450, 2000}) {
    const std::vector<std::string> oneByOne = runs(1, steps);
    for (long atOnce : {2L, 7L, kIdleCallsAtOnce})
      EXPECT_EQ(runs(atOnce, steps), oneByOne) << steps << " steps, " << atOnce << " at once";
  }
}

TEST_F(RunLog, ARefreshShowsTheNewestLinesWhileTheRunGoesOn) {
  LogText("Before the run\n");
  doc_->OnReset();
  SetRegPCForLoop();
  doc_->OnStart();
  long count = 2;
  for (int i = 0; i < 500; ++i) RunLoopOnIdle(count++);
  ASSERT_TRUE(IsRunning());
  RefreshAtSliceEnd();
  const std::string shown = log_->Text();
  EXPECT_EQ(shown.rfind("Before the run\n", 0), 0u) << shown;
  // The header line, then the newest lines.
  const std::size_t header = shown.find(" earlier lines of this run not shown while it runs]\n");
  ASSERT_NE(header, std::string::npos) << shown;
  EXPECT_EQ(CountLines(shown.substr(shown.find('\n', header) + 1)), kRunLogShownLines);
  doc_->OnStop();
  EXPECT_EQ(log_->Text().find("not shown while it runs"), std::string::npos);
}

TEST_F(RunLog, ALongRunKeepsItsLastLinesAfterALineCountingTheOthers) {
  SetInstructionView(1);
  SetCycleView(1);
  SetLogRecord(0);
  LogText("Before the run\n");
  doc_->OnReset();
  SetRegPCForLoop();
  doc_->InstructionsPerUpdate = 1000;
  doc_->ViewBox.clear();
  doc_->OnStart();
  // inca: opcode fetch and trace; bra: opcode fetch, operand fetch and trace.
  constexpr int kSteps = 50000;
  long count = 2;
  for (int i = 0; i < kSteps; ++i) RunLoopOnIdle(count++);
  ASSERT_TRUE(IsRunning());
  doc_->OnStop();
  const std::string text = log_->Text();
  const std::uint64_t lines = kSteps / 2 * 5;
  const std::string header = RunLogNotKeptLine(lines - kLogRingLines);
  ASSERT_EQ(text.rfind("Before the run\n" + header, 0), 0u) << text.substr(0, 200);
  const std::string kept = text.substr(std::string("Before the run\n").size() + header.size());
  EXPECT_EQ(CountLines(kept), kLogRingLines);
  // The last step executed the bra.
  const std::string lastTrace = "0xF031  bra  $F030\n";
  EXPECT_EQ(kept.substr(kept.size() - lastTrace.size()), lastTrace);
  // The header is black, not bold; the last trace line purple.
  platform::RichEditView& log = log_->View();
  const long headerStart = static_cast<long>(std::string("Before the run\n").size());
  log.SetSel(headerStart, headerStart + static_cast<long>(header.size()) - 1);
  platform::CharFormat format = log.GetSelectionCharFormat();
  EXPECT_EQ(format.crTextColor, 0x000000u);
  EXPECT_EQ(format.dwEffects & platform::kEffectBold, 0u);
  const long end = static_cast<long>(text.size());
  log.SetSel(end - static_cast<long>(lastTrace.size()), end - 1);
  format = log.GetSelectionCharFormat();
  EXPECT_EQ(format.crTextColor, 0x800080u);
}

TEST_F(RunLog, StopEndsARunWithTheStartupOptionsWithinOneSlice) {
  ApplyNewMicrocomputerDocumentOptions();
  ASSERT_TRUE(GetCycleView() && GetInstructionView() && GetLogRecord());
  // One idle call a step, and the program's handler making several in one go.
  const platform::IdleHook::Handler handlers[] = {
      [](long idleCount) { return RunLoopOnIdle(idleCount); }, RunLoopIdleHandler};
  for (const platform::IdleHook::Handler& handler : handlers) {
    doc_->OnReset();
    SetRegPCForLoop();
    int slices = 0;
    platform::IdleHook hook(handler, [&slices] {
      ++slices;
      RefreshAtSliceEnd();
    });
    doc_->OnStart();
    hook.Wake();
    while (slices < 3) QCoreApplication::processEvents();
    ASSERT_TRUE(IsRunning());
    // The Stop command arrives as an event: it is served between two slices.
    int slicesAtStop = -1;
    QMetaObject::invokeMethod(
        &hook,
        [&] {
          slicesAtStop = slices;
          doc_->OnStop();
        },
        Qt::QueuedConnection);
    for (int i = 0; i < 1000 && IsRunning(); ++i) QCoreApplication::processEvents();
    EXPECT_FALSE(IsRunning());
    ASSERT_GE(slicesAtStop, 3);
    EXPECT_LE(slices - slicesAtStop, 1);
    for (int i = 0; i < 100000 && log_->View().IsWritingLater(); ++i)
      QCoreApplication::processEvents();
  }
}

TEST_F(RunLog, AShownLogTakesALongRunsLinesAFewAtATimeWithTheSameResult) {
  const std::string atOnce = TwoLongRuns();
  ASSERT_NE(atOnce.find("0xF031  bra  $F030"), std::string::npos);
  auto window = ShowLog();
  // Stop leaves most of the lines to the event loop; the next run starts at once, its refreshes
  // show nothing until those lines are in, and its own lines queue behind them. Whatever reads
  // the log or writes to it afterwards finds every line in place.
  log_->View().Clear();
  LogText("Before the runs\n");
  doc_->OnReset();
  SetRegPCForLoop();
  CountLoopRun(4000);
  EXPECT_TRUE(log_->View().IsWritingLater());
  CountLoopRun(3000);
  EXPECT_TRUE(log_->View().IsWritingLater());
  for (int i = 0; i < 100000 && log_->View().IsWritingLater(); ++i)
    QCoreApplication::processEvents();
  EXPECT_FALSE(log_->View().IsWritingLater());
  LogText("After the runs\n");
  EXPECT_EQ(platform::WriteRtf(*log_->View().TextDocument()), atOnce);
  // Written before the window drew anything, the same.
  EXPECT_EQ(TwoLongRuns(), atOnce);
}

// Stop hands a long run's ring to the shown log, not a copy of it: the run log has no ring while
// the lines go in, and once they are in it has the same room back for the next run.
TEST_F(RunLog, StopHandsALongRunsRingToTheShownLogAndGetsItsRoomBack) {
  auto window = ShowLog();
  const LogRing& ring = Engine().logAndHistory.runLog.ring;
  doc_->OnReset();
  SetRegPCForLoop();
  CountLoopRun(4000);
  ASSERT_TRUE(log_->View().IsWritingLater());
  EXPECT_FALSE(ring.HasRoom());
  EXPECT_EQ(ring.Added(), 0u);
  for (int i = 0; i < 100000 && log_->View().IsWritingLater(); ++i)
    QCoreApplication::processEvents();
  ASSERT_FALSE(log_->View().IsWritingLater());
  EXPECT_TRUE(ring.HasRoom());
  EXPECT_EQ(ring.Added(), 0u);
  EXPECT_NE(log_->Text().find("0xF031  bra  $F030"), std::string::npos);
  // The next run's lines go into that room.
  CountLoopRun(50);
  EXPECT_TRUE(ring.HasRoom());
}

// A shown log that is full makes room for a long run's lines after the Stop, not in it: the
// Stop only hands the lines over (the window would lay out the whole log again), and once they
// are in the log is within its bound, its first line counting the lines that left.
TEST_F(RunLog, AFullLogMakesRoomForALongRunsLinesAfterTheStopNotInIt) {
  constexpr std::size_t kBound = 2000;
  Windows().logLineBound = kBound;
  auto window = ShowLog();
  auto waitForLog = [this] {
    for (int i = 0; i < 100000 && log_->View().IsWritingLater(); ++i)
      QCoreApplication::processEvents();
  };
  log_->View().Clear();
  LogText("Before the runs\n");
  SetLogRecord(0);
  doc_->OnReset();
  SetRegPCForLoop();
  CountLoopRun(600);
  waitForLog();
  const std::string before = log_->Text();
  ASSERT_GT(CountLines(before), kBound / 2);
  ASSERT_LE(CountLines(before), kBound);
  // The second run as CountLoopRun makes it; its Stop timed.
  doc_->OnStart();
  for (long count = 2; count < 602 && IsRunning(); ++count) {
    RunLoopOnIdle(count);
    if (count % 100 == 1) RefreshAtSliceEnd();
  }
  const auto stop = std::chrono::steady_clock::now();
  doc_->OnStop();
  QCoreApplication::processEvents();
  // After the Stop and the events right after it, the window still shows every line there was
  // before the run (reading the view's text would let the writing finish first); the room is
  // made a quarter second after the Stop, which a machine busy enough may have reached.
  ASSERT_TRUE(log_->View().IsWritingLater());
  const std::string shown = platform::ToProgramText(window->document()->toPlainText());
  EXPECT_GT(shown.size(), before.size());
  if (std::chrono::steady_clock::now() - stop < std::chrono::milliseconds(200)) {
    EXPECT_EQ(shown.substr(0, before.size()), before);
  }
  waitForLog();
  const std::string after = log_->Text();
  EXPECT_LE(CountLines(after), kBound);
  EXPECT_EQ(after.find("Before the runs"), std::string::npos);
  EXPECT_EQ(after.rfind("[", 0), 0u);
  EXPECT_NE(after.find(" earlier lines removed from the log]\n"), std::string::npos);
  Windows().logLineBound = kLogWindowLines;
}

// Runs of the count loop, each adding 250 lines to a log window that holds 400: after every run
// the window holds no more, its first line counts every line that has left, and the lines it
// holds are the newest, in their colours; what is saved is what the window holds.
TEST_F(RunLog, TheLogWindowHoldsItsNewestLinesWithinItsBoundAcrossRuns) {
  constexpr std::size_t kBound = 400;
  constexpr int kRuns = 12;
  struct Case {
    const char* name;
    bool shown;     // a window shows the log: the lines go in from the event loop
    bool waitEach;  // each run's lines are in before the next run starts
  };
  const Case cases[] = {
      {"no window", false, true},
      {"a window shows the log", true, true},
      {"the next run starts while the lines go in", true, false},
  };
  auto waitForLog = [this] {
    for (int i = 0; i < 100000 && log_->View().IsWritingLater(); ++i)
      QCoreApplication::processEvents();
  };
  // The runs; the lines the log holds after each.
  auto runs = [&](const Case& c, std::size_t bound) {
    Windows().logLineBound = bound;
    std::unique_ptr<platform::RichEditWidget> window;
    if (c.shown) window = ShowLog();
    log_->View().Clear();
    LogText("Before the runs\n");
    SetLogRecord(0);
    doc_->OnReset();
    SetRegPCForLoop();
    std::vector<std::size_t> held;
    for (int run = 0; run < kRuns; ++run) {
      CountLoopRun(100);
      if (c.waitEach) waitForLog();
      held.push_back(CountLines(log_->Text()));
    }
    waitForLog();
    return held;
  };
  // The whole log, without a bound (the same with and without a window).
  runs(cases[0], SIZE_MAX);
  const std::string all = log_->Text();
  const std::size_t lines = CountLines(all);
  ASSERT_GT(lines, 7 * kBound);
  ASSERT_EQ(all.find("earlier lines removed"), std::string::npos);
  // The newest n lines of the whole log.
  auto newest = [&all](std::size_t n) {
    std::size_t start = all.size() - 1;
    for (std::size_t i = 0; i < n; ++i) start = all.rfind('\n', start - 1);
    return all.substr(start + 1);
  };
  EXPECT_EQ(LogLinesRemovedLine(12345), "[12345 earlier lines removed from the log]\n");

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::size_t> held = runs(c, kBound);
    if (c.waitEach) {
      for (std::size_t n : held) EXPECT_LE(n, kBound);
    }
    // The counting line, then the newest lines: most of the bound, the oldest of them gone.
    const std::string text = log_->Text();
    const std::size_t kept = CountLines(text) - 1;
    EXPECT_LE(kept, kBound - 1);
    EXPECT_GE(kept, kBound / 2);
    const std::string counting = LogLinesRemovedLine(lines - kept);
    EXPECT_EQ(text, counting + newest(kept));
    // The counting line is black and not bold; the lines kept keep their colours.
    const std::vector<uctest::TextRun> runsOfText = log_->Runs();
    ASSERT_GE(runsOfText.size(), 2u);
    EXPECT_EQ(runsOfText.front().text.substr(0, runsOfText.front().text.find('\n') + 1),
              counting);
    EXPECT_EQ(runsOfText.front().color, kColorBlack);
    EXPECT_FALSE(runsOfText.front().bold);
    EXPECT_EQ(runsOfText.back().color, kColorPurple);
    // Saved, the log holds what the window holds.
    QTextDocument saved;
    ASSERT_TRUE(platform::ReadRtf(platform::WriteRtf(*log_->View().TextDocument()), saved));
    EXPECT_EQ(platform::ToProgramText(saved.toPlainText()), text);
  }
  Windows().logLineBound = kLogWindowLines;
}

TEST_F(RunLog, WritesToTheLogWhileItTakesALongRunsLinesGoInBehindThem) {
  // A long logged run, then BackDump, a single step and an assembly at once after Stop.
  auto commandsAfterRun = [this](bool shown) {
    std::unique_ptr<platform::RichEditWidget> window;
    if (shown) window = ShowLog();
    log_->View().Clear();
    LogText("Before the run\n");
    SetLogRecord(1);
    doc_->OnReset();
    SetRegPCForLoop();
    CountLoopRun(4000);
    EXPECT_EQ(log_->View().IsWritingLater(), shown);
    doc_->BackDumpCount = 20;
    doc_->OnBackDump();
    EXPECT_EQ(log_->View().IsWritingLater(), shown);
    doc_->OnStep();
    EXPECT_EQ(log_->View().IsWritingLater(), shown);
    CMurgoDoc program;
    platform::RichEditView programView;
    program.AddView(&programView);
    programView.ReplaceSel("        org  $0900\nhere    ldaa #1\n        bra  here\n", false);
    EXPECT_EQ(AssembleProgram(program, ""), 1);
    program.RemoveView(&programView);
    EXPECT_EQ(log_->View().IsWritingLater(), shown);
    LogText("After the commands\n");
    for (int i = 0; i < 100000 && log_->View().IsWritingLater(); ++i)
      QCoreApplication::processEvents();
    // The assembly's line tells the time.
    return std::regex_replace(platform::WriteRtf(*log_->View().TextDocument()),
                              std::regex("[0-9][0-9]:[0-9][0-9]:[0-9][0-9]"), "hh:mm:ss");
  };
  const std::string atOnce = commandsAfterRun(false);
  const std::string text = log_->Text();
  EXPECT_NE(text.find("Simulate one instruction\n"), std::string::npos);
  EXPECT_NE(text.find("Assembly successful\n"), std::string::npos);
  EXPECT_NE(text.find("After the commands\n"), std::string::npos);
  EXPECT_EQ(commandsAfterRun(true), atOnce);
}

TEST_F(RunLog, StopAndOtherEventsAreServedWhileTheLogTakesTheLines) {
  ApplyNewMicrocomputerDocumentOptions();
  auto window = ShowLog();
  doc_->OnReset();
  SetRegPCForLoop();
  int slices = 0;
  platform::IdleHook hook([](long idleCount) { return RunLoopOnIdle(idleCount); },
                          [&slices] {
                            ++slices;
                            RefreshAtSliceEnd();
                          });
  doc_->OnStart();
  hook.Wake();
  while (IsRunning() && (slices < 3 || GetCycleCounter() < 20000))
    QCoreApplication::processEvents();
  ASSERT_TRUE(IsRunning());
  doc_->OnStop();
  ASSERT_FALSE(IsRunning());
  ASSERT_TRUE(log_->View().IsWritingLater());
  // A command arriving now is served between two turns of the writing, and a second Stop
  // changes nothing.
  bool served = false;
  QMetaObject::invokeMethod(
      &hook,
      [&] {
        served = true;
        EXPECT_TRUE(log_->View().IsWritingLater());
        doc_->OnStop();
      },
      Qt::QueuedConnection);
  for (int i = 0; i < 100000 && log_->View().IsWritingLater(); ++i)
    QCoreApplication::processEvents();
  EXPECT_TRUE(served);
  EXPECT_FALSE(log_->View().IsWritingLater());
  const std::string text = log_->Text();
  EXPECT_EQ(text.find("not shown while it runs"), std::string::npos);
  EXPECT_NE(text.find("0xF031  bra  $F030\n"), std::string::npos);
}

}  // namespace
