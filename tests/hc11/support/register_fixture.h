// Shared set-up of the 6811 register and derivative tests: a fresh engine and 6811 state with
// one derivative selected, and a registered I/O document whose view records every hint.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/engine_state.h"
#include "engine/memory.h"
#include "engine/messages.h"
#include "engine/front_end_values.h"
#include "engine/settings.h"
#include "hc11/hc11_setup.h"
#include "hc11/hc11_state.h"
#include "tests/engine/support/register_test.h"

namespace hc11test {

class RegisterTest : public benchtest::RegisterTest {
 protected:
  // Fresh engine and 6811 state; HaltOnUnimplementedIo as given; the derivative selected.
  void Select(std::uint32_t code, std::uint32_t haltOnUnimplementedIo = 0) {
    ResetEngineState();
    ResetHc11State();
    SetHaltOnUnimplementedIo(haltOnUnimplementedIo);
    Hc11SetupDerivative(code);
    RegisterIo();
    ClearSimError();
  }
};

}  // namespace hc11test
