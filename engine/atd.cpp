#include "engine/atd.h"

#include "engine/engine_state.h"
#include "engine/settings.h"

namespace {
AtdState& Atd() { return Engine().atd; }
}  // namespace

void SetAtdResolution(std::uint32_t bits) { Atd().resultBits = bits; }
std::uint32_t GetAtdResolution() { return Atd().resultBits; }
void SetAtdSequenceLength(std::uint32_t length) { Atd().sequenceLength = length; }
std::uint32_t GetAtdSequenceLength() { return Atd().sequenceLength; }

void SetAtdResultFormat(std::uint32_t rightJustified, std::uint32_t signedResult) {
  Atd().rightJustified = rightJustified;
  Atd().signedResult = signedResult;
}
std::uint32_t GetAtdRightJustified() { return Atd().rightJustified; }
std::uint32_t GetAtdSignedResult() { return Atd().signedResult; }

void SelectAtdResultRegisters() {
  auto& registers = Atd().resultRegisters;
  const std::uint32_t code = GetMicrocomputer();
  std::uint32_t first = 0;
  std::uint32_t step = 0;
  switch (GetCpuFamily()) {
    case kFamily6808:
      first = 0x0039;  // ADR for all four conversions
      break;
    case kFamily6811:
      first = (code == 211 || code == 411 || code == 611) ? 0x0031 : 0x1031;
      step = 1;
      break;
    case kFamilyCpu12:
      first = (code == kMc9s12c32 || code == kMc9s12dp512) ? 0x0090 : 0x0070;
      step = 2;
      break;
    default:
      break;
  }
  for (std::uint32_t i = 0; i < registers.size(); ++i) {
    // The 6811 has four result registers; conversions beyond them reuse the last.
    const std::uint32_t slot = (GetCpuFamily() == kFamily6811 && i > 3) ? 3 : i;
    registers[i] = first + slot * step;
  }
}

std::uint32_t GetAtdResultRegister(std::uint32_t conversion) {
  return conversion < Atd().resultRegisters.size() ? Atd().resultRegisters[conversion] : 0;
}
