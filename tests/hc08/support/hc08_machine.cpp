#include "tests/hc08/support/hc08_machine.h"

#include "engine/memory.h"
#include "engine/registers.h"
#include "engine/settings.h"
#include "engine/tables.h"
#include "hc08/hc08_tables.h"

namespace hc08test {

namespace {

constexpr benchtest::BenchRegions kRegions = {0x0040, 0x1000, 0xFFFF};

void SetUpVectorMap() {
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

}  // namespace

Hc08Machine::Hc08Machine() : VectorBench(&SetUpVectorMap) {}

std::string ExpandBusLine(std::string_view shortLine) {
  return benchtest::ExpandBusLine(shortLine, kRegions);
}

void RunVector(const InstructionVector& vector) {
  benchtest::RunVector(vector, &SetUpVectorMap, kRegions);
}

}  // namespace hc08test
