/*
 * Writes to the serial, converter and option registers are checked before anything changes: a
 * refused one reports an error and returns 0, an accepted one is stored and, where needed, passed
 * to the engine's models. Some refusals depend on the halt setting, while the read-only registers
 * refuse every write. OPTION also acts on ADCTL, because its bit 7 decides whether a conversion
 * starts.
 */
#include "hc11/hc11_sci_atd_regs.h"

#include "engine/atd.h"
#include "engine/memory.h"
#include "engine/messages.h"
#include "engine/sci.h"
#include "engine/settings.h"
#include "hc11/hc11_vectors.h"

namespace {

constexpr std::uint32_t kOptionHigh = 0x1039;
constexpr std::uint32_t kOptionPage0 = 0x0039;

bool Refusing() { return GetHaltOnUnimplementedIo() != 0; }

std::uint32_t WriteAdctl(std::uint32_t address, std::uint8_t value, std::uint32_t option) {
  if ((value & 0x20) && Refusing()) {
    SetSimError("MC68HC11 ATDCTL scan mode not implemented");
    return 0;
  }
  // OPTION bit 7 must be set before this write, or the value is stored without a conversion. The
  // converter gets the full value, while the stored copy has bit 7 clear.
  if (ReadIO(option) & 0x80) AtdStartConversion(value);
  WriteIO(address, static_cast<std::uint8_t>(value & 0x7F));
  return 1;
}

}  // namespace

std::uint32_t Hc11SciBitCycles(std::uint8_t baud) {
  static constexpr std::uint32_t kPrescale[4] = {1, 3, 4, 13};
  // Bits 5-4 pick the prescale and bits 2-0 the power of two: $30 gives 16 x 13 x 1 = 208 cycles,
  // $02 gives 16 x 1 x 4 = 64.
  return 16u * kPrescale[(baud >> 4) & 3] * (1u << (baud & 7));
}

std::uint32_t Hc11WriteBaud(std::uint32_t address, std::uint8_t value) {
  if ((value & 0xC8) && Refusing()) {
    SetSimError("MC68HC11 BAUD bits 7,6,3 are not implemented");
    return 0;
  }
  WriteIO(address, value);
  SetSciBitCycles(Hc11SciBitCycles(value));
  return 1;
}

std::uint32_t Hc11WriteSccr2(std::uint32_t address, std::uint8_t value) {
  if ((value & 0x53) && Refusing()) {
    SetSimError("6811 TCIE, ILIE, RWU, SBK not implemented");
    return 0;
  }
  // Receiver and transmitter are given the same vector, so one interrupt routine serves both.
  SetSciReceiverControl(value & 0x04u, value & 0x20u, kHc11SciVector);
  SetSciTransmitterControl(value & 0x08u, value & 0x80u, kHc11SciVector);
  WriteIO(address, value);
  return 1;
}

std::uint32_t Hc11WriteScsr(std::uint32_t, std::uint8_t) {
  SetSimError("6811 SCSR is read only");
  return 0;
}

std::uint32_t Hc11WriteAdctl(std::uint32_t address, std::uint8_t value) {
  return WriteAdctl(address, value, kOptionHigh);
}
std::uint32_t Hc11WriteAdctlPage0(std::uint32_t address, std::uint8_t value) {
  return WriteAdctl(address, value, kOptionPage0);
}

std::uint32_t Hc11WriteAdr(std::uint32_t, std::uint8_t) {
  SetSimError("MC68HC11 ADR's are read only");
  return 0;
}

std::uint32_t Hc11WriteOption(std::uint32_t address, std::uint8_t value) {
  if ((value & 0x7F) && Refusing()) {
    SetSimError("MC68HC11 OPTION bits 6-0 are not implemented");
    return 0;
  }
  // With the halt setting off, bits 6-0 are dropped instead of refused.
  WriteIO(address, static_cast<std::uint8_t>(value & 0x80));
  return 1;
}
