// Instructions per second of the 6805 and 6808 cores through the real step, logging off: a loop
// of loads, stores, a read-modify-write, an indexed read and a branch on each.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/fixed_iterations.h"
#include "bench/step_loop.h"
#include "engine/engine_state.h"
#include "engine/execution.h"
#include "engine/memory.h"
#include "engine/registers.h"
#include "engine/settings.h"
#include "engine/time_base.h"
#include "hc05/hc05_derivative_state.h"
#include "hc05/hc05_setup.h"
#include "hc08/hc08_tables.h"

namespace {

// loop: lda #$12; sta $C0; inc $C1; ldx #$C0; lda 1,X; bra loop
void BM_Hc05Step(benchmark::State& state) {
  ResetEngineState();
  ResetHc05DerivativeState();
  Hc05SetupDerivative(kMc68hc705j1a);
  const std::uint8_t program[] = {0xA6, 0x12, 0xB7, 0xC0, 0x3C, 0xC1, 0xAE,
                                  0xC0, 0xE6, 0x01, 0x20, 0xF4};
  StoreRomProgram(0x0300, program);
  StoreRam(0xC1, 0);
  SetRegPC(0x0300);
  TimeSingleSteps(state);
}
BENCHMARK(BM_Hc05Step)->Apply(FixedIterations);

// The same loop on the 6808 tables, with an MC68HC08AB32-like map: registers $0000-$003F, RAM
// $0040-$043F, ROM $8000-$FFFF.
void BM_Hc08Step(benchmark::State& state) {
  ResetEngineState();
  SetExtRamRange(1, 0);
  SetIORange(0x0000, 0x003F);
  SetRamRange(0x0040, 0x043F);
  SetRomRange(0x8000, 0xFFFF);
  SetEepromRange(1, 0);
  SetMicrocomputer(kMc68hc08ab32);
  SetBaseCycleTime(125);
  SetTimerModulo(0x10000);
  InitIoHandlers();
  Hc08BuildTables();
  const std::uint8_t program[] = {0xA6, 0x12, 0xB7, 0xC0, 0x3C, 0xC1, 0xAE,
                                  0xC0, 0xE6, 0x01, 0x20, 0xF4};
  StoreRomProgram(0x8000, program);
  StoreRam(0xC1, 0);
  SetRegPC(0x8000);
  SetRegSP(0x00FF);
  TimeSingleSteps(state);
}
BENCHMARK(BM_Hc08Step)->Apply(FixedIterations);

}  // namespace
