// Instructions per second of the 6805 core through the real step, logging off: the MC68HC705J1A
// set-up and a loop of loads, stores, a read-modify-write, an indexed read and a branch.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/engine_state.h"
#include "engine/execution.h"
#include "engine/memory.h"
#include "engine/registers.h"
#include "engine/time_base.h"
#include "hc05/hc05_derivative_state.h"
#include "hc05/hc05_setup.h"

namespace {

// loop: lda #$12; sta $C0; inc $C1; ldx #$C0; lda 1,X; bra loop
void BM_Hc05Step(benchmark::State& state) {
  ResetEngineState();
  ResetHc05DerivativeState();
  Hc05SetupMC68HC705J1A();
  const std::uint8_t program[] = {0xA6, 0x12, 0xB7, 0xC0, 0x3C, 0xC1, 0xAE,
                                  0xC0, 0xE6, 0x01, 0x20, 0xF4};
  for (std::uint32_t i = 0; i < sizeof program; ++i) StoreRom(0x0300 + i, program[i]);
  StoreRam(0xC1, 0);
  SetRegPC(0x0300);
  StartRun(0, -1);
  for (auto _ : state) {
    benchmark::DoNotOptimize(ExecuteInstruction());
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["cycles"] = GetCycleCounter();
}
BENCHMARK(BM_Hc05Step);

}  // namespace
