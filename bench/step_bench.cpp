// The overhead of the simulation step per instruction, with logging off (no log window): a tight
// loop of small executors run through the real ExecuteInstruction, the real bus cycles and the
// real time base.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "bench/fixed_iterations.h"
#include "bench/step_loop.h"
#include "engine/bus_cycles.h"
#include "engine/engine_state.h"
#include "engine/execution.h"
#include "engine/interrupts.h"
#include "engine/memory.h"
#include "engine/registers.h"
#include "engine/settings.h"
#include "engine/tables.h"
#include "engine/time_base.h"
#include "engine/trace_text.h"

namespace {

std::uint16_t FetchWord() {
  std::uint8_t high = 0;
  std::uint8_t low = 0;
  OperandFetch(high);
  OperandFetch(low);
  return static_cast<std::uint16_t>(high << 8 | low);
}

// $86 ldaa #imm
void BenchLdaaImm() {
  Cpu12AddCycles(1);
  std::uint8_t value = 0;
  OperandFetch(value);
  SetRegA(value);
  SetOperandImm8(value);
}

// $7A staa ext
void BenchStaaExt() {
  Cpu12AddCycles(3);
  const std::uint16_t address = FetchWord();
  SetRegEAR(address);
  StoreUsingEar(GetRegA());
  SetOperandAddr16(address);
}

// $A7 nop
void BenchNop() {
  Cpu12AddCycles(1);
  SetOperandText("");
}

// $06 jmp ext
void BenchJmpExt() {
  Cpu12AddCycles(3);
  const std::uint16_t target = FetchWord();
  SetRegPC(target);
  SetOperandAddr16(target);
}

constexpr std::array<OpcodeRow, 4> kRows{{
    {0x06, "jmp", BenchJmpExt},
    {0x7A, "staa", BenchStaaExt},
    {0x86, "ldaa", BenchLdaaImm},
    {0xA7, "nop", BenchNop},
}};

// ldaa #$12; staa $0900; nop; jmp $4000
void SetUpMachine() {
  ResetEngineState();
  SetMicrocomputer(kMc68hc812a4);
  SetIORange(0x0000, 0x03FF);
  SetRamRange(0x0800, 0x3FFF);
  SetRomRange(0x4000, 0xFFFF);
  SetEepromRange(1, 0);
  SetExtRamRange(1, 0);
  InitIoHandlers();
  ClearRam();
  EraseRomEeprom();
  InitOpcodeTables();
  SetOpcodeRows(1, kRows);
  const std::uint8_t program[] = {0x86, 0x12, 0x7A, 0x09, 0x00, 0xA7, 0x06, 0x40, 0x00};
  StoreRomProgram(0x4000, program);
  SetBaseCycleTime(125);
  SetRegCCR(0x10);
  SetRegSP(0x0C00);
  SetRegPC(0x4000);
}

void BM_StepLoggingOff(benchmark::State& state) {
  SetUpMachine();
  TimeSingleSteps(state);
}
BENCHMARK(BM_StepLoggingOff)->Apply(FixedIterations);

// The same with the timer overflow interrupt enabled but masked: the pending-summary test of
// every step and the overflow path of the timer.
void BM_StepWithMaskedOverflowPending(benchmark::State& state) {
  SetUpMachine();
  Engine().interrupts.timerOverflowEnabled = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ExecuteInstruction());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StepWithMaskedOverflowPending)->Apply(FixedIterations);

// One charge of the CPU12 time base with a prescaler, every device idle.
void BM_Cpu12AddCycles(benchmark::State& state) {
  SetUpMachine();
  SetTimerPrescaler(3);
  for (auto _ : state) Cpu12AddCycles(3);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Cpu12AddCycles)->Apply(FixedIterations);

}  // namespace
