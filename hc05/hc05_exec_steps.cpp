#include "hc05/hc05_exec_steps.h"

#include "engine/alu.h"
#include "engine/alu_hc05_hc08.h"
#include "engine/bus_cycles.h"
#include "engine/registers.h"
#include "engine/time_base.h"
#include "engine/trace_text.h"
#include "hc05/hc05_alu.h"

namespace hc05 {

namespace {

// IMM, DIR, EXT, IX, IX1, IX2, in the order of Hc05Mode.
constexpr std::uint32_t kReadCycles[] = {2, 3, 4, 3, 4, 5};
constexpr std::uint32_t kJumpCycles[] = {0, 2, 3, 2, 3, 4};

constexpr std::uint32_t Index(Hc05Mode mode) { return static_cast<std::uint32_t>(mode); }

// The memory forms of the read-modify-write family: DIR and IX 5, IX1 6 (TST one less).
constexpr std::uint32_t ModifyCycles(Hc05Mode mode) { return mode == Hc05Mode::kIx1 ? 6 : 5; }

std::uint8_t Get(Reg reg) {
  return reg == Reg::kA ? GetRegA() : static_cast<std::uint8_t>(GetRegX());
}

void Put(Reg reg, std::uint8_t value) {
  if (reg == Reg::kA) {
    SetRegA(value);
  } else {
    SetRegX(value);
  }
}

std::uint8_t ReadOperand(Hc05Mode mode) {
  Hc05AddCycles(kReadCycles[Index(mode)]);
  std::uint8_t m = 0;
  if (mode == Hc05Mode::kImm) {
    OperandFetch(m);
    SetOperandImm8(m);
  } else {
    Hc05Address(mode);
    FetchUsingEar(m);
  }
  return m;
}

void SetClearFlags() {
  SetRegCCR(static_cast<std::uint8_t>((GetRegCCR() & ~alu08::kN) | alu08::kZ));
}

}  // namespace

void ReadIntoA(Hc05Mode mode, Binary op) {
  const std::uint8_t m = ReadOperand(mode);
  SetRegA(op(GetRegA(), m));
}

void ReadAndCompare(Hc05Mode mode, Reg reg, Binary op) {
  const std::uint8_t m = ReadOperand(mode);
  op(Get(reg), m);
}

void Load(Hc05Mode mode, Reg reg) {
  const std::uint8_t m = ReadOperand(mode);
  Hc05FlagsLoad8(m);
  Put(reg, m);
}

void Store(Hc05Mode mode, Reg reg) {
  Hc05AddCycles(kReadCycles[Index(mode)] + 1);
  Hc05Address(mode);
  Hc05NullCycle();
  const std::uint8_t value = Get(reg);
  Hc05FlagsLoad8(value);
  StoreUsingEar(value);
}

void ModifyRegister(Reg reg, Unary op) {
  Hc05AddCycles(3);
  DummyPcFetch();
  Hc05NullCycle();
  const std::uint8_t result = op(Get(reg));
  SetOperandText("");
  Put(reg, result);
}

void ModifyMemory(Hc05Mode mode, Unary op) {
  Hc05AddCycles(ModifyCycles(mode));
  Hc05Address(mode);
  std::uint8_t m = 0;
  FetchUsingEar(m);
  Hc05NullCycle();
  StoreUsingEar(op(m));
}

void TestRegister(Reg reg) {
  Hc05AddCycles(3);
  DummyPcFetch();
  Hc05NullCycle();
  Hc05FlagsTest8(Get(reg));
  SetOperandText("");
}

void TestMemory(Hc05Mode mode) {
  Hc05AddCycles(ModifyCycles(mode) - 1);
  Hc05Address(mode);
  std::uint8_t m = 0;
  FetchUsingEar(m);
  Hc05FlagsTest8(m);
  Hc05NullCycle();
}

void ClearRegister(Reg reg) {
  Hc05AddCycles(3);
  DummyPcFetch();
  Hc05NullCycle();
  SetClearFlags();
  SetOperandText("");
  Put(reg, 0);
}

void ClearMemory(Hc05Mode mode) {
  Hc05AddCycles(ModifyCycles(mode));
  Hc05Address(mode);
  SetClearFlags();
  std::uint8_t dropped = 0;
  FetchUsingEarQuiet(dropped);
  Hc05NullCycle();
  StoreUsingEar(0);
}

namespace {

// The jump targets: direct and extended by their own steps, the indexed forms without the
// 6805's null cycle (JMP and JSR spend a dummy PC fetch in its place).
void JumpAddress(Hc05Mode mode) {
  switch (mode) {
    case Hc05Mode::kIx:
      Hc05AddressIndexedNoNull(GetRegHX());
      break;
    case Hc05Mode::kIx1:
      Hc08AddressIndexed8(GetRegHX());
      break;
    case Hc05Mode::kIx2:
      Hc08AddressIndexed16(GetRegHX());
      break;
    default:
      Hc05Address(mode);
      break;
  }
}

bool Indexed(Hc05Mode mode) {
  return mode == Hc05Mode::kIx || mode == Hc05Mode::kIx1 || mode == Hc05Mode::kIx2;
}

}  // namespace

void Jump(Hc05Mode mode) {
  Hc05AddCycles(kJumpCycles[Index(mode)]);
  JumpAddress(mode);
  if (Indexed(mode)) DummyPcFetch();
  SetRegPC(GetRegEAR());
}

void JumpToSubroutine(Hc05Mode mode) {
  Hc05AddCycles(kJumpCycles[Index(mode)] + 3);
  JumpAddress(mode);
  DummyPcFetch();
  if (Indexed(mode)) Hc05NullCycle();
  Hc05PushWord(static_cast<std::uint16_t>(GetRegPC()));
  SetRegPC(GetRegEAR());
}

namespace {

// BSET and BCLR: the read only serves the write back, so its warning is dropped.
void ChangeBit(std::uint32_t n, bool set) {
  Hc05AddCycles(5);
  SetOperandDecimal(static_cast<std::int32_t>(n));
  Hc08AddressBitDirect();
  std::uint8_t m = 0;
  FetchUsingEarQuiet(m);
  Hc05NullCycle();
  const auto bit = static_cast<std::uint8_t>(1u << n);
  StoreUsingEar(static_cast<std::uint8_t>(set ? (m | bit) : (m & ~bit)));
}

}  // namespace

void SetBit(std::uint32_t n) { ChangeBit(n, true); }

void ClearBit(std::uint32_t n) { ChangeBit(n, false); }

namespace {

bool TestBitIntoCarry(std::uint32_t n) {
  Hc05AddCycles(5);
  SetOperandDecimal(static_cast<std::int32_t>(n));
  Hc08AddressBitDirect();
  std::uint8_t m = 0;
  FetchUsingEar(m);
  const bool set = ((m >> n) & 1u) != 0;
  const std::uint8_t ccr = GetRegCCR();
  SetRegCCR(static_cast<std::uint8_t>(set ? (ccr | alu08::kC) : (ccr & ~alu08::kC)));
  return set;
}

}  // namespace

void BranchIfBitSet(std::uint32_t n) { Hc05TrailingBranch(TestBitIntoCarry(n)); }

void BranchIfBitClear(std::uint32_t n) { Hc05TrailingBranch(!TestBitIntoCarry(n)); }

void TwoCycleInherent() {
  Hc05AddCycles(2);
  Hc05NullCycle();
  SetOperandText("");
}

}  // namespace hc05
