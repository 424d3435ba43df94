/*
 * Supplies the engine set-ups on which 6808 test machines run and passes them to the shared vector
 * bench. Each set-up function fills in the engine's ranges, part code and tables through free
 * functions; a layout pairs one of them with the starting registers and the bus map. The machine's
 * constructor and RunVector hand over such a layout, RunVector always the one with the plain
 * vector map.
 */
#include "tests/hc08/support/hc08_machine.h"

#include "engine/execution.h"
#include "engine/memory.h"
#include "engine/registers.h"
#include "engine/settings.h"
#include "engine/tables.h"
#include "hc08/hc08_derivative_state.h"
#include "hc08/hc08_setup.h"
#include "hc08/hc08_tables.h"

namespace hc08test {

namespace {

void SetUpVectorMap() {
  SetBuilderFaultsAbort(false);
  ResetHc08DerivativeState();
  // First above last makes the range empty, so this map has no external RAM, nor any EEPROM below.
  SetExtRamRange(1, 0);
  SetIORange(0x0000, 0x003F);
  SetRamRange(0x0040, 0x0FFF);
  SetRomRange(0x1000, 0xFFFF);
  SetEepromRange(1, 0);
  SetMicrocomputer(kMc68hc08ab32);
  SetBaseCycleTime(125);
  SetTimerModulo(0x10000);
  SetTimerPrescaler(0);
  Hc08BuildTables();
  InitIoHandlers();
}

// The derivative, then the simulation reset that the document's Reset runs (timer modulo
// $10000, registers cleared).
void SetUpAB32() {
  SetBuilderFaultsAbort(false);
  ResetHc08DerivativeState();
  Hc08SetupDerivative(kMc68hc08ab32);
  ResetSimulation();
}

void SetUpXL36() {
  SetBuilderFaultsAbort(false);
  ResetHc08DerivativeState();
  Hc08SetupDerivative(kMc68hc708xl36);
  ResetSimulation();
}

// Registers $0000-$003F, ROM from $1000; the null cycle reads $FFFF.
constexpr benchtest::BenchMap kMap = {0x0000, 0x003F, 1, 0, 0x1000, 0xFFFF};

// Layouts differ only in the set-up function: the starting registers, the $1000 start and kMap are
// common to all three.
constexpr benchtest::BenchLayout Layout(void (*setUp)()) {
  return {setUp, "CCR=$E0 SP=$FF PC=$1000", 0x1000, kMap, false, false};
}

constexpr benchtest::BenchLayout kVectorLayout = Layout(&SetUpVectorMap);

benchtest::BenchLayout LayoutOf(Bench bench) {
  switch (bench) {
    case Bench::kAB32: return Layout(&SetUpAB32);
    case Bench::kXL36: return Layout(&SetUpXL36);
    default: return kVectorLayout;
  }
}

}  // namespace

Hc08Machine::Hc08Machine(Bench bench) : VectorBench(LayoutOf(bench)) {}

std::string ExpandBusLine(std::string_view shortLine) {
  return benchtest::ExpandBusLine(shortLine, kMap);
}

void RunVector(const InstructionVector& vector) { benchtest::RunVector(vector, kVectorLayout); }

}  // namespace hc08test
