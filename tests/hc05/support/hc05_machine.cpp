/*
 * Turns each Bench value into a layout for the shared vector bench, which builds the machine and
 * runs the vectors. The layouts have the same start registers, code address and bus map and differ
 * in their set-up function. Each set-up resets the derivative state before it configures memory
 * and part, because a reset afterwards would undo derivative state the configuration had just
 * made.
 */
#include "tests/hc05/support/hc05_machine.h"

#include "engine/memory.h"
#include "engine/registers.h"
#include "engine/settings.h"
#include "engine/tables.h"
#include "hc05/hc05_derivative_state.h"
#include "hc05/hc05_setup.h"
#include "hc05/hc05_tables.h"

namespace hc05test {

namespace {

void SetUpVectorMap() {
  SetBuilderFaultsAbort(false);
  ResetHc05DerivativeState();
  // A start above the end is an empty range: this map has no external RAM, and the EEPROM range is
  // emptied the same way.
  SetExtRamRange(1, 0);
  SetIORange(0x0000, 0x001F);
  SetRamRange(0x0020, 0x0FFF);
  SetRomRange(0x1000, 0x1FFF);
  SetEepromRange(1, 0);
  SetMicrocomputer(kMc68hc05c8);
  SetBaseCycleTime(500);
  Hc05BuildTables();
  InitIoHandlers();
}

void SetUpJ1a() {
  SetBuilderFaultsAbort(false);
  ResetHc05DerivativeState();
  Hc05SetupDerivative(kMc68hc705j1a);
}

void SetUpC8a() {
  SetBuilderFaultsAbort(false);
  ResetHc05DerivativeState();
  Hc05SetupDerivative(kMc68hc05c8);
}

// Registers $0000-$001F, ROM from $1000; the null cycle reads $1FFF.
constexpr benchtest::BenchMap kMap = {0x0000, 0x001F, 1, 0, 0x1000, 0x1FFF};

constexpr benchtest::BenchLayout Layout(void (*setUp)()) {
  return {setUp, "CCR=$E0 SP=$FF PC=$1000", kCodeAddress, kMap, false, false};
}

constexpr benchtest::BenchLayout kVectorLayout = Layout(&SetUpVectorMap);

benchtest::BenchLayout LayoutOf(Bench bench) {
  switch (bench) {
    case Bench::kJ1a: return Layout(&SetUpJ1a);
    case Bench::kC8a: return Layout(&SetUpC8a);
    default: return kVectorLayout;
  }
}

}  // namespace

Hc05Machine::Hc05Machine(Bench bench) : VectorBench(LayoutOf(bench)) {}

std::string ExpandBusLine(std::string_view shortLine) {
  return benchtest::ExpandBusLine(shortLine, kMap);
}

void RunVector(const InstructionVector& vector) { benchtest::RunVector(vector, kVectorLayout); }

}  // namespace hc05test
