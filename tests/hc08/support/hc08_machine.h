// The 6808 test bench over the shared vector bench: code 8, registers $0000-$003F, RAM
// $0040-$0FFF, ROM $1000-$FFFF (so the null cycle's read of $FFFF is logged from erased ROM
// and the vectors are programmable), with the 6808 tables; and the real set-ups of the
// MC68HC08AB32 and MC68HC708XL36.
#pragma once

#include <string>
#include <string_view>

#include "tests/engine/support/vector_bench.h"

namespace hc08test {

using benchtest::Bytes;
using benchtest::InstructionVector;
using benchtest::StepResult;

enum class Bench { kVectors, kAB32, kXL36 };

// Registers start at A = H = X = 0, SP = $FF, CCR = $E0, PC = $1000.
class Hc08Machine : public benchtest::VectorBench {
 public:
  explicit Hc08Machine(Bench bench = Bench::kVectors);
};

std::string ExpandBusLine(std::string_view shortLine);
void RunVector(const InstructionVector& vector);

}  // namespace hc08test
