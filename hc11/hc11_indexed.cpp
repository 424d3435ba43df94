/*
 * Each routine supplies a text formatter, and two of them a cycle charge, to one shared sequence
 * that ends with the effective address in EAR.
 */
#include "hc11/hc11_indexed.h"

#include "engine/bus_cycles.h"
#include "engine/registers.h"
#include "engine/time_base.h"
#include "engine/trace_text.h"

namespace {

using OperandFormatter = void (*)(std::int32_t);

void Indexed(std::uint32_t base, OperandFormatter format) {
  std::uint8_t offset = 0;
  OperandFetch(offset);
  format(offset);
  NullCycle();
  // The mask wraps the sum to 16 bits: base $FFF0 with offset $20 gives $0010.
  SetRegEAR((base + offset) & 0xFFFFu);
}

}  // namespace

void Hc11AddressIndexedX(std::uint32_t base) {
  Hc11AddCycles(4);
  Indexed(base, SetOperandIndexedX);
}

void Hc11AddressIndexedY(std::uint32_t base) {
  Hc11AddCycles(5);
  Indexed(base, SetOperandIndexedY);
}

void Hc11AddressIndexedXNoCycles(std::uint32_t base) { Indexed(base, SetOperandIndexedX); }

void Hc11AddressIndexedYNoCycles(std::uint32_t base) { Indexed(base, SetOperandIndexedY); }
