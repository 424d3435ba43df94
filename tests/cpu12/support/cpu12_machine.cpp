/*
 * Sets up a fresh MC68HC812A4 machine for the CPU12 tests and describes it to the shared vector
 * bench, so that stepping, bus line expansion and vector runs all use one address map.
 */
#include "tests/cpu12/support/cpu12_machine.h"

#include "cpu12/cpu12_state.h"
#include "cpu12/cpu12_tables.h"
#include "engine/memory.h"
#include "engine/registers.h"
#include "engine/settings.h"
#include "engine/time_base.h"

namespace cpu12test {

namespace {

void LayOutCpu12Machine() {
  ResetCpu12State();
  SetMicrocomputer(kMc68hc812a4);
  SetIORange(kIoStart, kIoEnd);
  SetRamRange(kRamStart, kRamEnd);
  SetRomRange(kRomStart, kRomEnd);
  // Start above end makes the range empty: no EEPROM here, and no external RAM below.
  SetEepromRange(1, 0);
  SetExtRamRange(1, 0);
  ClearRam();
  EraseRomEeprom();
  InitIoHandlers();
  SetBaseCycleTime(125);
  Cpu12BuildTables();
}

constexpr benchtest::BenchLayout kLayout = {
    &LayOutCpu12Machine, "CCR=$00 SP=$0C00", kCodeAddress,
    {kIoStart, kIoEnd, 1, 0, kRomStart, kRomEnd}, true, false};

}  // namespace

Cpu12Machine::Cpu12Machine() : VectorBench(kLayout) {}

std::string ExpandBusLine(std::string_view shortLine) {
  return benchtest::ExpandBusLine(shortLine, kLayout.map);
}

void RunVector(const InstructionVector& vector) { benchtest::RunVector(vector, kLayout); }

}  // namespace cpu12test
