// The 6811 step with logging off (no log window), beside the CPU12 one in step_bench: the real
// 6811 tables and executors on the MC68HC711E9 memory map, looping over a small program.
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
#include "hc11/hc11_tables.h"

namespace {

// ldaa #$12; std $0100; ldx 0,y; inx; nop; jmp $D000
void SetUpMachine() {
  ResetEngineState();
  SetExtRamRange(1, 0);
  SetRamRange(0x0000, 0x01FF);
  SetIORange(0x1000, 0x103F);
  SetEepromRange(0xB600, 0xB7FF);
  SetRomRange(0xD000, 0xFFFF);
  SetMicrocomputer(711);
  SetBaseCycleTime(500);
  Hc11BuildTables();
  InitIoHandlers();
  ClearRam();
  const std::uint8_t program[] = {0x86, 0x12, 0xFD, 0x01, 0x00, 0xCD, 0xEE,
                                  0x00, 0x08, 0x01, 0x7E, 0xD0, 0x00};
  StoreRomProgram(0xD000, program);
  SetRegCCR(0x50);
  SetRegSP(0x01FF);
  SetRegY(0x0100);
  SetRegPC(0xD000);
}

void BM_Hc11StepLoggingOff(benchmark::State& state) {
  SetUpMachine();
  TimeSingleSteps(state);
}
BENCHMARK(BM_Hc11StepLoggingOff)->Apply(FixedIterations);

}  // namespace
