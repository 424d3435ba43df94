// What the step benches share: a program stored in ROM and the timed loop of single steps.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>

#include "engine/execution.h"
#include "engine/memory.h"
#include "engine/time_base.h"

template <std::size_t N>
void StoreRomProgram(std::uint32_t start, const std::uint8_t (&program)[N]) {
  for (std::uint32_t i = 0; i < N; ++i) StoreRom(start + i, program[i]);
}

// Starts an endless run and makes one step an iteration; reports the steps and the simulated
// cycles they took.
inline void TimeSingleSteps(benchmark::State& state) {
  StartRun(0, -1);
  for (auto _ : state) {
    benchmark::DoNotOptimize(ExecuteInstruction());
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["cycles"] = GetCycleCounter();
}
