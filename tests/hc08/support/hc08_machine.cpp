#include "tests/hc08/support/hc08_machine.h"

#include <array>

#include "engine/memory.h"
#include "engine/registers.h"
#include "engine/settings.h"
#include "engine/tables.h"
#include "hc08/hc08_exec_core.h"

namespace hc08test {

namespace {

constexpr benchtest::BenchRegions kRegions = {0x0040, 0x1000, 0xFFFF};

constexpr std::array<OpcodeRow, 14> kTestPage{{
    {0x42, "mul ", Hc08Mul},  {0x52, "div ", Hc08Div},  {0x62, "nsa ", Hc08Nsa},
    {0x72, "daa ", Hc08Daa},  {0x80, "rti ", Hc08Rti},  {0x81, "rts ", Hc08Rts},
    {0x83, "swi ", Hc08Swi},  {0x8E, "stop", Hc08Stop}, {0x8F, "wait", Hc08Wait},
    {0x94, "txs ", Hc08Txs},  {0x95, "tsx ", Hc08Tsx},  {0x9C, "rsp ", Hc08Rsp},
    {0xA7, "ais ", Hc08Ais},  {0xAF, "aix ", Hc08Aix},
}};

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
  InitOpcodeTables();
  SetOpcodeRows(1, kTestPage);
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
