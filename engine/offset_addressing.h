// The offset steps of the 6805 and 6808 indexed and stack-pointer forms: the unsigned offset
// fetched after the opcode (one byte, or two high byte first), EAR = base + offset, and the
// operand text of the form (ShowOffset: "%d,X" or "%d,SP"). A 16-bit offset above 50000 shows
// as offset - 65536.
#pragma once

#include <cstdint>

#include "engine/alu_hc05_hc08.h"
#include "engine/bus_cycles.h"
#include "engine/registers.h"

using ShowOffsetFn = void (*)(std::int32_t);

template <ShowOffsetFn ShowOffset>
[[gnu::always_inline]] inline void AddressOffset8(std::uint32_t base) {
  std::uint8_t offset = 0;
  OperandFetch(offset);
  SetRegEAR((base + offset) & 0xFFFFu);
  ShowOffset(offset);
}

template <ShowOffsetFn ShowOffset>
[[gnu::always_inline]] inline void AddressOffset16(std::uint32_t base) {
  const std::uint32_t offset = OperandFetchWord();
  SetRegEAR((base + offset) & 0xFFFFu);
  ShowOffset(ShownOffset16(offset));
}
