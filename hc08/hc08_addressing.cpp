#include "hc08/hc08_addressing.h"

#include "engine/alu_hc05_hc08.h"
#include "engine/bus_cycles.h"
#include "engine/registers.h"
#include "engine/time_base.h"
#include "engine/trace_text.h"

void Hc08AddressStack8(std::uint32_t sp) {
  std::uint8_t offset = 0;
  OperandFetch(offset);
  SetRegEAR((sp + offset) & 0xFFFFu);
  SetOperandIndexedSP(offset);
}

void Hc08AddressStack16(std::uint32_t sp) {
  std::uint8_t high = 0;
  std::uint8_t low = 0;
  OperandFetch(high);
  OperandFetch(low);
  const std::uint32_t offset = high * 256u + low;
  SetRegEAR((sp + offset) & 0xFFFFu);
  SetOperandIndexedSP(ShownOffset16(offset));
}
