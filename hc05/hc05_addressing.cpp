/*
 * Pairs the shared indexed-address steps with the 6805's extra null cycle, which comes before the
 * address step without an offset and after it with one. Hc05Address picks the step for a mode and
 * passes H:X as the base.
 */
#include "hc05/hc05_addressing.h"

#include "engine/alu.h"
#include "engine/alu_hc05_hc08.h"
#include "engine/bus_cycles.h"
#include "engine/registers.h"
#include "engine/time_base.h"
#include "engine/trace_text.h"

void Hc05AddressIndexed(std::uint32_t base) {
  Hc05NullCycle();
  Hc05AddressIndexedNoNull(base);
}

void Hc05AddressIndexed8(std::uint32_t base) {
  Hc08AddressIndexed8(base);
  Hc05NullCycle();
}

void Hc05AddressIndexed16(std::uint32_t base) {
  Hc08AddressIndexed16(base);
  Hc05NullCycle();
}

void Hc05Address(Hc05Mode mode) {
  switch (mode) {
    case Hc05Mode::kDir:
      FetchDirectAddress();
      break;
    case Hc05Mode::kExt:
      FetchExtendedAddress();
      break;
    case Hc05Mode::kIx:
      Hc05AddressIndexed(GetRegHX());
      break;
    case Hc05Mode::kIx1:
      Hc05AddressIndexed8(GetRegHX());
      break;
    case Hc05Mode::kIx2:
      Hc05AddressIndexed16(GetRegHX());
      break;
    // No address step runs, so EAR stays as it was.
    case Hc05Mode::kImm:
      break;
  }
}
