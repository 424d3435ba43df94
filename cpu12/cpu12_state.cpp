#include "cpu12/cpu12_state.h"

#include <memory>

#include "cpu12/cpu12_indexed.h"

Cpu12State::Cpu12State() { postbyteTable.fill(&Cpu12RefuseIndexedMode); }

namespace {
std::unique_ptr<Cpu12State> g_owned = std::make_unique<Cpu12State>();
}

Cpu12State* g_cpu12State = g_owned.get();

void ResetCpu12State() {
  g_owned = std::make_unique<Cpu12State>();
  g_cpu12State = g_owned.get();
}
