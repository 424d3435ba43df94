// Shared set-up of the CPU12 derivative tests: a fresh machine with one derivative selected,
// and a registered I/O document whose view records every hint it is sent.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "cpu12/cpu12_derivative_state.h"
#include "cpu12/cpu12_setup.h"
#include "cpu12/cpu12_state.h"
#include "engine/engine_state.h"
#include "engine/memory.h"
#include "engine/messages.h"
#include "engine/front_end_values.h"
#include "engine/tables.h"
#include "tests/engine/support/register_test.h"

namespace cpu12test {

// Fresh engine and CPU12 state; the derivative selected; an I/O document registered.
inline void SelectFresh(std::uint32_t code) {
  ResetEngineState();
  ResetCpu12State();
  ResetCpu12DerivativeState();
  SetBuilderFaultsAbort(false);
  Cpu12SetupDerivative(code);
}

class DerivativeTest : public benchtest::RegisterTest {
 protected:
  void Select(std::uint32_t code) {
    SelectFresh(code);
    RegisterIo();
  }
};

}  // namespace cpu12test
