/*
 * Puts the 6811 memory map and tables on the engine and ties the shared vector bench to them. The
 * machine, the bus line expansion and the vector runs all use the one constant kLayout, so they
 * agree on the address ranges.
 */
#include "tests/hc11/support/hc11_machine.h"

#include "engine/memory.h"
#include "engine/registers.h"
#include "engine/settings.h"
#include "engine/time_base.h"
#include "hc11/hc11_tables.h"

namespace hc11test {

void LayOutHc11Machine() {
  // The start lies above the end, so no address falls in this range.
  SetExtRamRange(1, 0);
  SetRamRange(kRamStart, kRamEnd);
  SetIORange(kIoStart, kIoEnd);
  SetEepromRange(kEepromStart, kEepromEnd);
  SetRomRange(kRomStart, kRomEnd);
  SetMicrocomputer(711);
  SetBaseCycleTime(500);
  Hc11BuildTables();
  InitIoHandlers();
}

namespace {

constexpr benchtest::BenchLayout kLayout = {
    &LayOutHc11Machine, "CCR=$00 SP=$01FF", kCodeAddress,
    {kIoStart, kIoEnd, kEepromStart, kEepromEnd, kRomStart, kRomEnd}, false, true};

}  // namespace

Hc11Machine::Hc11Machine() : VectorBench(kLayout) {}

std::string ExpandBusLine(std::string_view shortLine) {
  return benchtest::ExpandBusLine(shortLine, kLayout.map);
}

void RunVector(const InstructionVector& vector) { benchtest::RunVector(vector, kLayout); }

}  // namespace hc11test
