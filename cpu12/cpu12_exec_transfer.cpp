#include "cpu12/cpu12_exec_transfer.h"

#include <array>

#include "cpu12/cpu12_exec_flow.h"
#include "cpu12/cpu12_operands.h"
#include "engine/tables.h"

namespace {

// Register codes of the postbyte fields.
enum Code : std::uint32_t { kA = 0, kB = 1, kCcr = 2, kTmp = 3, kD = 4, kX = 5, kY = 6, kSp = 7 };

// Code 3 is a placeholder register: it reads as 0 and drops what is written to it. Its name
// differs by field.
constexpr std::array<const char*, 8> kSourceNames = {"A", "B", "CCR", "TMP3", "D", "X", "Y", "SP"};
constexpr std::array<const char*, 8> kDestinationNames = {"A", "B", "CCR", "TMP2",
                                                          "D", "X", "Y",   "SP"};

constexpr bool IsWide(std::uint32_t code) { return code >= kD; }

std::uint32_t Read(std::uint32_t code) {
  switch (code) {
    case kA:
      return GetRegA();
    case kB:
      return GetRegB();
    case kCcr:
      return GetRegCCR();
    case kD:
      return GetRegD();
    case kX:
      return GetRegX();
    case kY:
      return GetRegY();
    case kSp:
      return GetRegSP();
    default:
      return 0;
  }
}

// 8-bit registers take the low byte; CCR keeps its X bit rule. SP is written without moving the
// stack window's bottom.
void Write(std::uint32_t code, std::uint32_t value) {
  switch (code) {
    case kA:
      SetRegA(static_cast<std::uint8_t>(value));
      break;
    case kB:
      SetRegB(static_cast<std::uint8_t>(value));
      break;
    case kCcr:
      SetRegCCR(Cpu12CcrFromData(GetRegCCR(), static_cast<std::uint8_t>(value)));
      break;
    case kD:
      SetRegD(value);
      break;
    case kX:
      SetRegX(value);
      break;
    case kY:
      SetRegY(value);
      break;
    case kSp:
      SetRegSP(value);
      break;
    default:
      break;
  }
}

void SetPairText(const char* source, const char* destination) {
  SetOperandText(source);
  AppendOperandText(",");
  AppendOperandText(destination);
}

void Transfer(std::uint32_t postbyte, std::uint32_t source, std::uint32_t destination) {
  SetMnemonicText(postbyte < 0x30 && destination >= kTmp ? "sex " : "tfr ");
  std::uint32_t value = Read(source);
  if (!IsWide(source) && IsWide(destination)) value = Cpu12SignExtend(value);
  Write(destination, value);
  SetPairText(kSourceNames[source], kDestinationNames[destination]);
}

// The old destination's 16-bit value: A zero-extended, B and CCR with $FF above.
std::uint32_t OldDestinationWord(std::uint32_t code) {
  const std::uint32_t value = Read(code);
  if (code == kB || code == kCcr) return 0xFF00u | value;
  return value;
}

void Exchange(std::uint32_t postbyte, std::uint32_t source, std::uint32_t destination) {
  SetMnemonicText("exg ");
  if (postbyte == 0x84) {
    SetRegB(GetRegA());
    SetRegA(0);
    SetPairText("A", "D");
    return;
  }
  if (postbyte == 0xC0) {
    const std::uint8_t a = GetRegA();
    SetRegA(GetRegB());
    SetRegB(a);
    SetPairText("D", "A");
    return;
  }
  const std::uint32_t sourceWord = Read(source);
  const std::uint32_t oldDestination = OldDestinationWord(destination);
  Write(destination, sourceWord);
  Write(source, oldDestination);
  SetPairText(kSourceNames[source], kDestinationNames[destination]);
}

}  // namespace

std::uint32_t Cpu12SignExtend(std::uint32_t value) {
  value &= 0xFFu;
  return (value & 0x80u) ? (value | 0xFF00u) : value;
}

// $B7 TFR EXG SEX  no flags, unless CCR is a register of the pair
void Cpu12TransferExchange() {
  std::uint8_t fetched = 0;
  OperandFetch(fetched);
  Cpu12AddCycles(1);
  // Bit 3 takes no part in the decoding.
  const std::uint32_t postbyte = fetched & 0xF7u;
  const std::uint32_t source = (postbyte >> 4) & 7u;
  const std::uint32_t destination = postbyte & 7u;
  if (postbyte & 0x80u) {
    Exchange(postbyte, source, destination);
  } else {
    Transfer(postbyte, source, destination);
  }
}
