// MURGO_BENCH_ITERATIONS=n runs a case exactly n iterations (one step each in the step benches),
// so that two runs under an instruction counter (callgrind) differ by a known number of steps.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>

inline void FixedIterations(benchmark::internal::Benchmark* benchmark) {
  const char* iterations = std::getenv("MURGO_BENCH_ITERATIONS");
  if (iterations != nullptr && std::atoi(iterations) > 0) {
    benchmark->Iterations(std::atoi(iterations));
  }
}
