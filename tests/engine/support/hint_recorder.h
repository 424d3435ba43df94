// An I/O-device window for register tests: records the hint of every update it is sent.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/document.h"

namespace benchtest {

struct HintRecorder : platform::View {
  std::vector<std::uint32_t> hints;
  void OnUpdate(platform::View*, long, const std::uint32_t* object) override {
    hints.push_back(object ? *object : 0xFFFFFFFFu);
  }
};

}  // namespace benchtest
