#include "tests/hc05/support/hc05_machine.h"

#include "engine/memory.h"
#include "engine/registers.h"
#include "engine/settings.h"
#include "hc05/hc05_derivative_state.h"
#include "hc05/hc05_setup.h"
#include "hc05/hc05_tables.h"

namespace hc05test {

namespace {

constexpr benchtest::BenchRegions kRegions = {0x0020, 0x1000, 0x1FFF};

void SetUpVectorMap() {
  ResetHc05DerivativeState();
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
  ResetHc05DerivativeState();
  Hc05SetupMC68HC705J1A();
}

void SetUpC8a() {
  ResetHc05DerivativeState();
  Hc05SetupMC68HC05C8A();
}

void (*SetUpOf(Bench bench))() {
  switch (bench) {
    case Bench::kJ1a: return &SetUpJ1a;
    case Bench::kC8a: return &SetUpC8a;
    default: return &SetUpVectorMap;
  }
}

}  // namespace

Hc05Machine::Hc05Machine(Bench bench) : VectorBench(SetUpOf(bench)) {}

std::string ExpandBusLine(std::string_view shortLine) {
  return benchtest::ExpandBusLine(shortLine, kRegions);
}

void RunVector(const InstructionVector& vector) {
  benchtest::RunVector(vector, &SetUpVectorMap, kRegions);
}

}  // namespace hc05test
