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
#include "engine/registry.h"
#include "engine/tables.h"
#include "platform/document.h"

namespace cpu12test {

// The I/O-device window: records the hint value of every update.
struct HintRecorder : platform::View {
  std::vector<std::uint32_t> hints;
  void OnUpdate(platform::View*, long, const std::uint32_t* object) override {
    hints.push_back(object ? *object : 0xFFFFFFFFu);
  }
};

// Fresh engine and CPU12 state; the derivative selected; an I/O document registered.
inline void SelectFresh(std::uint32_t code) {
  ResetEngineState();
  ResetCpu12State();
  ResetCpu12DerivativeState();
  SetBuilderFaultsAbort(false);
  FindCpu12Derivative(code)->setup();
}

class DerivativeTest : public ::testing::Test {
 protected:
  DerivativeTest() { ioDoc_.AddView(&io); }
  void Select(std::uint32_t code) {
    SelectFresh(code);
    RegisterIODoc(&ioDoc_);
    io.hints.clear();
  }
  void TearDown() override { UnregisterIODoc(&ioDoc_); }

  // A CPU write through the register handlers: 1 when accepted.
  static std::uint32_t Write(std::uint32_t address, std::uint8_t value) {
    return WriteByte(address, value);
  }
  static std::uint8_t Read(std::uint32_t address) {
    std::uint8_t value = 0;
    ReadByte(address, value);
    return value;
  }

  HintRecorder io;

 private:
  platform::Document ioDoc_;
};

}  // namespace cpu12test
