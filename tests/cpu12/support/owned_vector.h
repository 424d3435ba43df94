// An instruction vector that owns its texts, for vectors made in a loop (one per opcode, per
// register pair...) rather than written out as constants.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/cpu12/support/cpu12_machine.h"

namespace cpu12test {

struct OwnedVector {
  std::string name;
  std::vector<std::uint8_t> code;
  std::string before;
  std::vector<Bytes> memory;
  std::string after;
  std::vector<Bytes> written;
  std::uint32_t cycles = 0;
  std::string trace;
  std::vector<std::string> busLog;
  std::string simError;

  // RunVector on the vector these texts make.
  void Run() const;
};

// printf into a std::string.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace cpu12test
