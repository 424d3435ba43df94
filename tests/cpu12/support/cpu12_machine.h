// The CPU12 test bench over the shared vector bench: a fresh machine with the CPU12 tables, RAM
// at $0000-$7BFF, the on-chip register block at $7C00-$7FFF and ROM at $8000-$FFFF
// (MC68HC812A4 selected, 125 ns), CCR $00 and SP $0C00.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tests/engine/support/vector_bench.h"

namespace cpu12test {

inline constexpr std::uint32_t kRamStart = 0x0000;
inline constexpr std::uint32_t kRamEnd = 0x7BFF;
inline constexpr std::uint32_t kIoStart = 0x7C00;
inline constexpr std::uint32_t kIoEnd = 0x7FFF;
inline constexpr std::uint32_t kRomStart = 0x8000;
inline constexpr std::uint32_t kRomEnd = 0xFFFF;
inline constexpr std::uint32_t kCodeAddress = 0x1000;

using benchtest::ApplyAssignments;
using benchtest::Bytes;
using benchtest::InstructionVector;
using benchtest::StepResult;

class Cpu12Machine : public benchtest::VectorBench {
 public:
  Cpu12Machine();
};

// "operand 1001 05" is "Operand fetch  R 0x1001 0x05 from RAM" (benchtest::ExpandBusLine).
std::string ExpandBusLine(std::string_view shortLine);

// Runs the vector on a fresh machine and reports every difference through gtest.
void RunVector(const InstructionVector& vector);

}  // namespace cpu12test
