// The set-up of the register tests of every family: a registered I/O-device document whose view
// records every hint it is sent, and reads and writes through the register handlers.
// MachineRegisterTest adds a family's bench, made fresh by Select.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "engine/memory.h"
#include "engine/front_end_values.h"
#include "output/document_registry.h"
#include "platform/document.h"
#include "tests/engine/support/hint_recorder.h"

namespace benchtest {

class RegisterTest : public ::testing::Test {
 protected:
  RegisterTest() { ioDoc_.AddView(&io); }
  // After the machine is set up: the I/O document registered, no hint recorded yet.
  void RegisterIo() {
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

template <typename Machine>
class MachineRegisterTest : public RegisterTest {
 protected:
  // A fresh bench made with the arguments, then the I/O document registered.
  template <typename... Args>
  void Select(Args... args) {
    machine_ = std::make_unique<Machine>(args...);
    RegisterIo();
  }

  std::unique_ptr<Machine> machine_;
};

}  // namespace benchtest
