// Instructions per second of a CPU12 loop run by the desktop program's idle-time run loop
// (Simulation Speed 1000, Cycle View, Instruction View and Log Record off, the microcomputer
// form as the document's view, offscreen), against the plain engine step loop of murgo-headless.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/run_loop.h"
#include "app/uc_doc.h"
#include "app/uc_form_view.h"
#include "assembler/assembler_state.h"
#include "engine/engine_state.h"
#include "engine/execution.h"
#include "engine/markers.h"
#include "engine/memory.h"
#include "engine/messages.h"
#include "engine/log_and_history.h"
#include "engine/registers.h"
#include "engine/front_end_values.h"
#include "engine/settings.h"
#include "output/editor_colors.h"

namespace {

// $F000 ldaa #1 / $F002 inca / $F003 staa $0800 / $F006 bra $F002
const std::vector<std::uint8_t> kCountLoop = {0x86, 0x01, 0x42, 0x7A, 0x08, 0x00, 0x20, 0xFA};

void EnsureApplication() {
  static int argc = 1;
  static char name[] = "run_loop_bench";
  static char* argv[] = {name, nullptr};
  static std::unique_ptr<QApplication> app;
  if (!app) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    app = std::make_unique<QApplication>(argc, argv);
  }
}

// A fresh MC68HC812A4 with the loop in EEPROM, the options the program starts with, and the
// three logging options off.
void FreshMachine() {
  ResetEngineState();
  ResetAssemblerState();
  SetMicrocomputer(kMc68hc812a4);
  SetDefaultEditorColors();
  SetStackFormat("H");
  SetMemoryBoxFormat("h");
  ApplyProfileDefaults();
  ApplyStartupOptions();
  SetVersionNumber(137);
}

void LoadLoop() {
  std::uint32_t address = 0xF000;
  for (std::uint8_t byte : kCountLoop) StoreEeprom(address++, byte);
  StoreEeprom(0xFFFE, 0xF0);
  StoreEeprom(0xFFFF, 0x00);
  SetProgramReady();
  SetCycleView(0);
  SetInstructionView(0);
  SetLogRecord(0);
}

// The headless driver's loop: step, then look at the break and error reports.
void HeadlessLoop(benchmark::State& state) {
  FreshMachine();
  CUCDoc doc;
  doc.OnNewDocument();
  LoadLoop();
  doc.OnReset();
  std::int64_t executed = 0;
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      const std::uint32_t fetched = ExecuteInstruction();
      if (HasBreakMessage() || !fetched) state.SkipWithError("the loop stopped");
      if (HasSimError()) ClearSimError();
    }
    executed += 1000;
  }
  state.counters["instructions/s"] =
      benchmark::Counter(static_cast<double>(executed), benchmark::Counter::kIsRate);
  doc.OnCloseDocument();
}
BENCHMARK(HeadlessLoop);

// The desktop run loop, idle calls made as the program's idle handler makes them (several in one
// go); range(0) View Box entries (0: empty, 8: the registers A, B, D, X, Y, SP, PC, CCR).
void DesktopRunLoop(benchmark::State& state) {
  EnsureApplication();
  FreshMachine();
  {
    CUCDoc doc;
    doc.OnNewDocument();
    LoadLoop();
    CUCView form(&doc);
    doc.OnReset();
    doc.InstructionsPerUpdate = 1000;
    doc.ViewBox.clear();
    const char* registers[] = {"A", "B", "D", "X", "Y", "SP", "PC", "CCR"};
    for (int i = 0; i < state.range(0) && i < 8; ++i) doc.ViewBox[registers[i]] = "h";
    SetFollowPc(state.range(1));
    doc.OnStart();
    long idleCount = 2;
    std::int64_t executed = 0;
    for (auto _ : state) {
      for (long calls = 0; calls < 1000;) {
        long made = 1;
        RunLoopOnIdleCalls(idleCount, std::min(kIdleCallsAtOnce, 1000 - calls), made);
        idleCount += made;
        calls += made;
      }
      executed += 1000;
    }
    if (!IsRunning()) state.SkipWithError("the run stopped");
    state.counters["instructions/s"] =
        benchmark::Counter(static_cast<double>(executed), benchmark::Counter::kIsRate);
    HaltSimulation();
    doc.OnCloseDocument();
  }
}
BENCHMARK(DesktopRunLoop)->ArgsProduct({{0, 8}, {0, 1}})->ArgNames({"viewbox", "followpc"});

}  // namespace
