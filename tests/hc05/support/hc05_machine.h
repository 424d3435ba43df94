// The 6805 test benches over the shared vector bench: the vector map (code 5: registers
// $0000-$001F, RAM $0020-$0FFF, ROM $1000-$1FFF, so the null cycle's read of $1FFF is logged
// from erased ROM and the SWI vector is $1FFC) and the real MC68HC705J1A and MC68HC05C8A set-ups.
#pragma once

#include <string>
#include <string_view>

#include "tests/engine/support/vector_bench.h"

namespace hc05test {

using benchtest::ApplyAssignments;
using benchtest::Bytes;
using benchtest::InstructionVector;
using benchtest::PatternLetter;
using benchtest::StepResult;

inline constexpr std::uint32_t kCodeAddress = 0x1000;

enum class Bench { kVectors, kJ1a, kC8a };

// Registers start at A = X = 0, SP = $FF, CCR = $E0, PC = $1000.
class Hc05Machine : public benchtest::VectorBench {
 public:
  explicit Hc05Machine(Bench bench = Bench::kVectors);
};

std::string ExpandBusLine(std::string_view shortLine);
void RunVector(const InstructionVector& vector);

}  // namespace hc05test
