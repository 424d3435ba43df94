// The 6811 test bench over the shared vector bench: a fresh machine laid out like the
// MC68HC711E9 (RAM $0000-$01FF, register block $1000-$103F without its register map, EEPROM
// $B600-$B7FF, ROM $D000-$FFFF; code 711, 500 ns, the 6811 tables), CCR $00 and SP $01FF. The
// register block is not compared after a step (the free-running counter moves every cycle) and
// a vector without bus lines checks no log.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tests/engine/support/vector_bench.h"

namespace hc11test {

inline constexpr std::uint32_t kRamStart = 0x0000;
inline constexpr std::uint32_t kRamEnd = 0x01FF;
inline constexpr std::uint32_t kIoStart = 0x1000;
inline constexpr std::uint32_t kIoEnd = 0x103F;
inline constexpr std::uint32_t kEepromStart = 0xB600;
inline constexpr std::uint32_t kEepromEnd = 0xB7FF;
inline constexpr std::uint32_t kRomStart = 0xD000;
inline constexpr std::uint32_t kRomEnd = 0xFFFF;
inline constexpr std::uint32_t kCodeAddress = 0xD000;

using benchtest::ApplyAssignments;
using benchtest::Bytes;
using benchtest::InstructionVector;
using benchtest::StepResult;

// Lays out the memory map, selects code 711 at 500 ns and builds the 6811 tables on the engine
// as it is (the caller resets it first when it wants a fresh one).
void LayOutHc11Machine();

class Hc11Machine : public benchtest::VectorBench {
 public:
  Hc11Machine();
};

// "operand d001 05" is "Operand fetch  R 0xD001 0x05 from ROM" (benchtest::ExpandBusLine).
std::string ExpandBusLine(std::string_view shortLine);

// Runs the vector on a fresh machine and reports every difference through gtest.
void RunVector(const InstructionVector& vector);

}  // namespace hc11test
