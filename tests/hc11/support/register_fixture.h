// Shared set-up of the 6811 register and derivative tests: a fresh engine and 6811 state with
// one derivative selected, and a registered I/O document whose view records every hint.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/engine_state.h"
#include "engine/memory.h"
#include "engine/messages.h"
#include "engine/registry.h"
#include "engine/settings.h"
#include "hc11/hc11_setup.h"
#include "hc11/hc11_state.h"
#include "platform/document.h"

namespace hc11test {

struct HintRecorder : platform::View {
  std::vector<std::uint32_t> hints;
  void OnUpdate(platform::View*, long, const std::uint32_t* object) override {
    hints.push_back(object ? *object : 0xFFFFFFFFu);
  }
};

class RegisterTest : public ::testing::Test {
 protected:
  RegisterTest() { ioDoc_.AddView(&io); }
  // Fresh engine and 6811 state; HaltOnUnimplementedIo as given; the derivative selected.
  void Select(std::uint32_t code, std::uint32_t haltOnUnimplementedIo = 0) {
    ResetEngineState();
    ResetHc11State();
    SetHaltOnUnimplementedIo(haltOnUnimplementedIo);
    FindHc11Derivative(code)->setup();
    RegisterIODoc(&ioDoc_);
    io.hints.clear();
    ClearSimError();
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

}  // namespace hc11test
