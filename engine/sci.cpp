#include "engine/sci.h"

#include "engine/engine_state.h"
#include "engine/settings.h"

namespace {

SciState& Sci() { return Engine().sci; }

struct SciRegisters {
  std::uint32_t status, status2, data;
};

SciRegisters RegistersFor(std::uint32_t code, std::uint8_t pinMask) {
  switch (code) {
    case kMc68hc705j1a:
    case kMc68hc05c8:
      return {0x0010, 0, 0x0011};
    case kMc68hc708xl36:
    case kMc68hc08ab32:
      return {0x0016, 0, 0x0018};
    case 211:
    case 411:
    case 611:
      return {0x002E, 0, 0x002F};
    case kMc9s12c32:
      return {0x00CC, 0x00CD, 0x00CF};
    case kMc9s12dp512:
      if (pinMask == 4 || pinMask == 8) return {0x00D4, 0x00D5, 0x00D7};  // SCI1
      if (pinMask == 1 || pinMask == 2) return {0x00CC, 0x00CD, 0x00CF};  // SCI0
      return {0x00C4, 0x00C5, 0x00C7};
    case kMc68hc812a4:
    case kMc68hc912b32:
    case kMc68hc912d60:
      return {0x00C4, 0x00C5, 0x00C7};
    default:  // the other 6811 parts
      return {0x102E, 0, 0x102F};
  }
}

}  // namespace

void SetSciBitCycles(std::uint32_t cycles) { Sci().sciBitCycles = cycles; }
std::uint32_t GetSciBitCycles() { return Sci().sciBitCycles; }

void SelectSciRegisterAddresses(std::uint8_t pinMask) {
  SciState& sci = Sci();
  sci.terminalPinMask = pinMask;
  const SciRegisters registers = RegistersFor(GetMicrocomputer(), pinMask);
  sci.statusAddress = registers.status;
  sci.status2Address = registers.status2;
  sci.dataAddress = registers.data;
}

void UpdateSciRegisterAddresses() { SelectSciRegisterAddresses(Sci().terminalPinMask); }

std::uint32_t GetSciStatusAddress() { return Sci().statusAddress; }
std::uint32_t GetSciStatus2Address() { return Sci().status2Address; }
std::uint32_t GetSciDataAddress() { return Sci().dataAddress; }
