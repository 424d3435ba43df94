// Simulated cycles and instructions per second of an assembled CPU12 program run through the
// real tables on the MC68HC812A4, logging off: a loop of indexed loads, adds, indexed stores, a
// subroutine call and a loop primitive.
//   NoListing:       the engine's run as murgo-headless makes it, no listing window;
//   ListingFollowPc: the same with the listing of a 5,000-line source open and Follow PC and
//                    colouring by execution count on (the desktop program's defaults);
//   DesktopRunLoop:  the desktop program's idle-time run loop on the same listing, Simulation
//                    Speed 1000, the microcomputer form offscreen, the three log options off and
//                    no log window;
//   DesktopStartupOptions: the same with a new microcomputer document's options (Cycle View,
//                    Instruction View, Log Record) and View Box, the log and listing windows
//                    shown offscreen;
//   DesktopLedWindow: DesktopRunLoop with the loop also writing its counter to port T, where an
//                    I/O window (shown offscreen) has eight LEDs;
//   BusyTimer:       NoListing with the timer busy: an output compare toggling its pin and the
//                    real-time interrupt's flag every 4,096 cycles (no interrupts enabled).
//   DesktopLogRuns:  resident memory after 2 or 20 runs of DesktopStartupOptions, each of 40,000
//                    steps stopped by Stop, the log window (shown offscreen) taking each run's
//                    last 100,000 lines, and a second of idle time: the window holds at most its
//                    200,000 lines (run each case alone to compare,
//                    --benchmark_filter=DesktopLogRuns/runs:2/); also the longest Stop and the
//                    most pages one Stop took from the system.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "bench/qt_bench_main.h"
#include <QCoreApplication>
#include <chrono>
#include <memory>

#include "iodevices/io_doc.h"
#include "iodevices/io_split_frame.h"
#include "iodevices/pin_names.h"
#include "output/window_roles.h"
#include "platform/widgets/rich_edit_widget.h"
#include "app/run_loop.h"
#include "app/uc_doc.h"
#include "app/uc_form_view.h"
#include "assembler/assemble_command.h"
#include "assembler/assembler_state.h"
#include "assembler/murgo_doc.h"
#include "cpu12/cpu12_reset.h"
#include "cpu12/cpu12_setup.h"
#include "engine/engine_state.h"
#include "engine/execution.h"
#include "engine/markers.h"
#include "engine/memory.h"
#include "engine/messages.h"
#include "engine/log_and_history.h"
#include "engine/settings.h"
#include "engine/time_base.h"
#include "platform/idle_hook.h"
#include "platform/rich_edit_view.h"

namespace {

constexpr long kStepsPerIteration = 10000;
constexpr int kListingLines = 5000;

// The loop (the end-to-end test program), behind filler lines (comments and nop) that make the
// listing fillerLines longer; empty when the file cannot be read. With portWrites the loop also
// makes port T an output and writes its counter there once a turn (every 9 instructions).
std::string LoopSource(int fillerLines, bool portWrites = false) {
  std::ifstream file(MURGO_SOURCE_DIR "/tests/assembler/data/e2e/indexed_loop.asm");
  std::string loop((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const std::size_t main = loop.find("main ");
  if (main == std::string::npos) return "";
  if (portWrites) {
    const std::size_t outer = loop.find("outer ");
    const std::size_t store = loop.find("        bsr  sub");
    if (outer == std::string::npos || store == std::string::npos) return "";
    loop.insert(store, "        stab $AE\n");
    loop.insert(outer, "        movb #$FF,$AF\n");
  }
  std::string filler;
  for (int i = 0; i < fillerLines; ++i)
    filler += i % 2 ? "        nop\n" : "; filler " + std::to_string(i) + "\n";
  return loop.insert(main, filler);
}

struct OutputWindow {
  CMurgoDoc doc;
  platform::RichEditView view;
  OutputWindow() { doc.AddView(&view); }
};

// A fresh MC68HC812A4 with the options the program starts with and the profile's listing
// columns.
void FreshMachine() {
  ResetEngineState();
  ResetAssemblerState();
  ApplyStartupOptions();
  SetListingAddressColumn(1);
  Cpu12SetupDerivative(kMc68hc812a4);
}

// The loop assembled with its listing in listing, logging off.
bool AssembleLoop(OutputWindow& listing, int fillerLines, bool portWrites = false) {
  RegisterListingView(&listing.doc);
  OutputWindow program;
  program.view.ReplaceSel(LoopSource(fillerLines, portWrites), false);
  const bool assembled = AssembleProgram(program.doc, "") == 1;
  SetCycleView(0);
  SetInstructionView(0);
  SetLogRecord(0);
  return assembled;
}

// MURGO_BENCH_ITERATIONS=n runs every case n times exactly, so that two runs under an
// instruction counter (callgrind) differ by a known number of steps.
void FixedIterations(benchmark::internal::Benchmark* benchmark) {
  const char* iterations = std::getenv("MURGO_BENCH_ITERATIONS");
  if (iterations != nullptr && std::atoi(iterations) > 0) benchmark->Iterations(std::atoi(iterations));
}

// With MURGO_BENCH_PICTURES=DIR, the window's picture after the run goes to DIR/name.png.
void SavePicture(QWidget* window, const std::string& name) {
  const char* dir = std::getenv("MURGO_BENCH_PICTURES");
  if (window == nullptr || dir == nullptr) return;
  window->grab().save(QString::fromStdString(std::string(dir) + "/" + name + ".png"));
}

// The process's resident memory now and at its peak, in megabytes.
double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}
double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024;
}
// The pages the process has been given so far (minor page faults): memory taken from the system
// costs a fault a page, whatever the load, where memory the heap kept costs none.
long PagesFaulted() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

void ReportRates(benchmark::State& state, double cycles, double instructions) {
  state.counters["cycles/s"] = benchmark::Counter(cycles, benchmark::Counter::kIsRate);
  state.counters["instructions/s"] = benchmark::Counter(instructions, benchmark::Counter::kIsRate);
}

// Output compare 2 toggles PT2 once per turn of the counter, and the real-time interrupt sets
// its flag every 4,096 cycles, as the program's register writes would set them.
bool StartBusyTimer() {
  const std::pair<std::uint32_t, std::uint8_t> writes[] = {
      {0x0086, 0x80},                  // TSCR: TEN
      {0x00AF, 0x04},                  // DDRT: PT2 an output
      {0x0089, 0x10},                  // TCTL2: OM2:OL2 = 01, toggle
      {0x0094, 0x12}, {0x0095, 0x34},  // TC2
      {0x0080, 0x04},                  // TIOS: channel 2 compares
      {0x0014, 0x01},                  // RTICTL: 4,096 cycles, RTIE clear
  };
  for (const auto& [address, value] : writes) {
    if (WriteByte(address, value) != 1) return false;
  }
  return true;
}

enum class Load { kNoListing, kListing, kBusyTimer };

void EngineRun(benchmark::State& state, Load load) {
  const bool withListing = load == Load::kListing;
  FreshMachine();
  OutputWindow listing;
  if (!AssembleLoop(listing, withListing ? kListingLines : 0)) {
    state.SkipWithError("the loop did not assemble");
    return;
  }
  if (!withListing) UnregisterListingView(&listing.doc);
  ResetSimulation();
  Cpu12Reset();
  if (load == Load::kBusyTimer && !StartBusyTimer()) {
    state.SkipWithError("the timer registers refused a write");
    return;
  }
  MarkPcInListing(0);
  StartRun(0, -1);
  double cycles = 0;
  double instructions = 0;
  for (auto _ : state) {
    const std::uint32_t before = GetCycleCounter();
    for (int i = 0; i < kStepsPerIteration; ++i) {
      ExecuteInstruction();
      if (HasSimError() || HasBreakMessage()) state.SkipWithError("the loop stopped");
    }
    cycles += static_cast<std::uint32_t>(GetCycleCounter() - before);
    instructions += kStepsPerIteration;
  }
  if (!IsRunning()) state.SkipWithError("the run ended");
  StopRunning();
  ReportRates(state, cycles, instructions);
  UnregisterListingView(nullptr);
}

void NoListing(benchmark::State& state) { EngineRun(state, Load::kNoListing); }
void ListingFollowPc(benchmark::State& state) { EngineRun(state, Load::kListing); }
void BusyTimer(benchmark::State& state) { EngineRun(state, Load::kBusyTimer); }
BENCHMARK(NoListing)->Apply(FixedIterations);
BENCHMARK(ListingFollowPc)->Apply(FixedIterations);
BENCHMARK(BusyTimer)->Apply(FixedIterations);

enum class Desktop { kLogOff, kStartupOptions, kLedWindow };
constexpr const char* kDesktopNames[] = {"DesktopRunLoop", "DesktopStartupOptions",
                                         "DesktopLedWindow"};

// A window showing a rich-text document, offscreen, as the desktop shows the log and listing.
std::unique_ptr<platform::RichEditWidget> ShowOffscreen(platform::RichEditView& view) {
  auto window = std::make_unique<platform::RichEditWidget>(&view);
  window->resize(700, 500);
  window->show();
  return window;
}

// The desktop's run: slices of idle calls as the idle hook makes them, each ended after about
// 10 ms by the screen refresh and the windows' events (painting what changed).
void DesktopRun(benchmark::State& state, Desktop load) {
  FreshMachine();
  OutputWindow listing;
  // The log window: its lines with the start-up options; the other two cases run without one,
  // as the engine's run does.
  OutputWindow log;
  if (load == Desktop::kStartupOptions) RegisterLogView(&log.doc);
  {
    CUCDoc doc;
    doc.OnNewDocument();  // erases ROM and EEPROM: the program comes after
    if (!AssembleLoop(listing, kListingLines, load == Desktop::kLedWindow))
      state.SkipWithError("the loop did not assemble");
    CUCView form(&doc);
    std::unique_ptr<platform::RichEditWidget> logWindow;
    std::unique_ptr<platform::RichEditWidget> listingWindow;
    if (load == Desktop::kStartupOptions) {
      ApplyNewMicrocomputerDocumentOptions();
      logWindow = ShowOffscreen(log.view);
      listingWindow = ShowOffscreen(listing.view);
    } else {
      doc.ViewBox.clear();
    }
    CIODoc io;
    std::unique_ptr<CIOSplitFrame> ioWindow;
    if (load == Desktop::kLedWindow) {
      io.OnNewDocument();
      for (std::size_t i = 0; i < io.Devices.leds.size(); ++i) {
        PinBinding& pin = io.Devices.leds[i].pin;
        pin.name = "PT" + std::to_string(i);
        ResolvePinName(pin.name, pin.address, pin.mask);
      }
      ioWindow = std::make_unique<CIOSplitFrame>(&io);
      ioWindow->resize(700, 500);
      ioWindow->show();
    }
    QCoreApplication::processEvents();
    doc.OnReset();
    SetProgramReady();
    doc.InstructionsPerUpdate = 1000;
    doc.OnStart();
    using Clock = std::chrono::steady_clock;
    constexpr auto kSlice = std::chrono::milliseconds(10);
    Clock::time_point sliceEnd = Clock::now() + kSlice;
    long idleCount = 2;
    double cycles = 0;
    double instructions = 0;
    for (auto _ : state) {
      const std::uint32_t before = GetCycleCounter();
      // The idle calls as the program's idle handler makes them, several in one go.
      for (long calls = 0; calls < kStepsPerIteration;) {
        long made = 1;
        RunLoopOnIdleCalls(idleCount, std::min(kIdleCallsAtOnce, kStepsPerIteration - calls), made);
        idleCount += made;
        calls += made;
      }
      cycles += static_cast<std::uint32_t>(GetCycleCounter() - before);
      instructions += kStepsPerIteration;
      if (Clock::now() >= sliceEnd) {
        RefreshAtSliceEnd();
        QCoreApplication::processEvents();
        sliceEnd = Clock::now() + kSlice;
      }
    }
    if (!IsRunning()) state.SkipWithError("the run stopped");
    ReportRates(state, cycles, instructions);
    state.counters["resident MB"] = ResidentMegabytes();
    const auto ms = [](Clock::duration d) {
      return std::chrono::duration<double, std::milli>(d).count();
    };
    // The program's own idle slices for a while: the longest time from one screen refresh to
    // the next, the windows' events between them included.
    {
      Clock::time_point lastRefresh = Clock::now();
      Clock::duration longestSlice{};
      platform::IdleHook hook([](long count) { return RunLoopIdleHandler(count); },
                              [&] {
                                RefreshAtSliceEnd();
                                const Clock::time_point now = Clock::now();
                                longestSlice = std::max(longestSlice, now - lastRefresh);
                                lastRefresh = now;
                              });
      const Clock::time_point end = Clock::now() + std::chrono::milliseconds(300);
      while (Clock::now() < end && IsRunning()) QCoreApplication::processEvents();
      state.counters["longest slice ms"] = ms(longestSlice);
    }
    // Stopping hands the lines the log kept to its window, which takes them a few at a time
    // while the program goes on answering events.
    const long faultsBefore = PagesFaulted();
    const Clock::time_point stopStart = Clock::now();
    HaltSimulation();
    QCoreApplication::processEvents();
    state.counters["stop ms"] = ms(Clock::now() - stopStart);
    state.counters["stop faults"] = static_cast<double>(PagesFaulted() - faultsBefore);
    Clock::duration longest{};
    while (log.view.IsWritingLater()) {
      const Clock::time_point turn = Clock::now();
      QCoreApplication::processEvents();
      longest = std::max(longest, Clock::now() - turn);
    }
    state.counters["log written ms"] = ms(Clock::now() - stopStart);
    state.counters["longest turn ms"] = ms(longest);
    state.counters["peak MB"] = PeakMegabytes();
    QCoreApplication::processEvents();
    const std::string name = kDesktopNames[static_cast<int>(load)];
    SavePicture(logWindow.get(), name + "_log");
    SavePicture(listingWindow.get(), name + "_listing");
    SavePicture(ioWindow.get(), name + "_io");
    if (load == Desktop::kLedWindow) {
      ioWindow.reset();
      io.OnCloseDocument();
    }
    doc.OnCloseDocument();
  }
  UnregisterListingView(nullptr);
  UnregisterLogView(nullptr);
}

// Runs of the loop with a new document's options, each stopped and its lines taken by the shown
// log window before the next starts; the resident memory after the last.
void DesktopLogRuns(benchmark::State& state) {
  constexpr long kStepsPerRun = 40000;
  FreshMachine();
  OutputWindow listing;
  OutputWindow log;
  RegisterLogView(&log.doc);
  {
    CUCDoc doc;
    doc.OnNewDocument();
    if (!AssembleLoop(listing, kListingLines)) state.SkipWithError("the loop did not assemble");
    CUCView form(&doc);
    ApplyNewMicrocomputerDocumentOptions();
    std::unique_ptr<platform::RichEditWidget> logWindow = ShowOffscreen(log.view);
    std::unique_ptr<platform::RichEditWidget> listingWindow = ShowOffscreen(listing.view);
    QCoreApplication::processEvents();
    doc.OnReset();
    SetProgramReady();
    doc.InstructionsPerUpdate = 1000;
    std::chrono::steady_clock::duration lastWritten{};
    std::chrono::steady_clock::duration longestTurn{};
    std::chrono::steady_clock::duration longestStop{};
    long mostStopFaults = 0;
    for (auto _ : state) {
      for (long run = 0; run < state.range(0); ++run) {
        doc.OnStart();
        long idleCount = 2;
        for (long calls = 0; calls < kStepsPerRun;) {
          long made = 1;
          RunLoopOnIdleCalls(idleCount, std::min(kIdleCallsAtOnce, kStepsPerRun - calls), made);
          idleCount += made;
          calls += made;
          if (calls % 4096 < made) {
            RefreshAtSliceEnd();
            QCoreApplication::processEvents();
          }
        }
        // Stop and one pass of the events, as in DesktopStartupOptions.
        const long faultsBefore = PagesFaulted();
        const auto stop = std::chrono::steady_clock::now();
        doc.OnStop();
        const auto pass = std::chrono::steady_clock::now();
        QCoreApplication::processEvents();
        const auto stopped = std::chrono::steady_clock::now();
        longestStop = std::max(longestStop, stopped - stop);
        longestTurn = std::max(longestTurn, stopped - pass);
        mostStopFaults = std::max(mostStopFaults, PagesFaulted() - faultsBefore);
        while (log.view.IsWritingLater()) {
          const auto turn = std::chrono::steady_clock::now();
          QCoreApplication::processEvents();
          longestTurn = std::max(longestTurn, std::chrono::steady_clock::now() - turn);
        }
        lastWritten = std::chrono::steady_clock::now() - stop;
      }
    }
    // The program idles a second, as after a Stop: the window lays the last lines out and the
    // memory they left free goes back to the system.
    const auto idleEnd = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (std::chrono::steady_clock::now() < idleEnd) QCoreApplication::processEvents();
    const auto ms = [](std::chrono::steady_clock::duration d) {
      return std::chrono::duration<double, std::milli>(d).count();
    };
    // The last run's lines are the ones that push the oldest out of the window.
    state.counters["last log written ms"] = ms(lastWritten);
    state.counters["longest turn ms"] = ms(longestTurn);
    state.counters["longest stop ms"] = ms(longestStop);
    state.counters["most stop faults"] = static_cast<double>(mostStopFaults);
    state.counters["log lines"] = static_cast<double>(log.view.GetLineCount());
    state.counters["resident MB"] = ResidentMegabytes();
    state.counters["peak MB"] = PeakMegabytes();
    SavePicture(logWindow.get(), "DesktopLogRuns_log");
    doc.OnCloseDocument();
  }
  UnregisterListingView(nullptr);
  UnregisterLogView(nullptr);
}
BENCHMARK(DesktopLogRuns)->Arg(2)->Arg(20)->ArgName("runs")->Iterations(1)->Unit(benchmark::kSecond);

void DesktopRunLoop(benchmark::State& state) { DesktopRun(state, Desktop::kLogOff); }
void DesktopStartupOptions(benchmark::State& state) {
  DesktopRun(state, Desktop::kStartupOptions);
}
void DesktopLedWindow(benchmark::State& state) { DesktopRun(state, Desktop::kLedWindow); }
BENCHMARK(DesktopRunLoop)->Apply(FixedIterations);
BENCHMARK(DesktopStartupOptions)->Apply(FixedIterations);
BENCHMARK(DesktopLedWindow)->Apply(FixedIterations);

}  // namespace

int main(int argc, char** argv) { return RunBenchmarksInApplication(argc, argv); }
