/*
 * Carries out one 6805 instruction per call: charge the cycles, form the operand address, run the
 * bus cycles, then pass the byte through the caller's ALU function. The forms that only read a
 * byte into a register or comparison share ReadOperand. The memory forms set EAR once through
 * Hc05Address, so a later store goes back to the byte that was fetched. Operands and flags live in
 * the engine's register file, and the ALU functions read and write CCR there.
 */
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

// Returns the operand byte with its cycles already charged, so callers add none; IX1, for example,
// costs 4. Immediate mode takes the byte from the instruction stream and leaves EAR alone.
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

// Clears N and sets Z, as for a zero result, and leaves the other CCR bits, carry included, as
// they were.
void SetClearFlags() {
  SetRegCCR(static_cast<std::uint8_t>((GetRegCCR() & ~alu08::kN) | alu08::kZ));
}

}  // namespace

void ReadIntoA(Hc05Mode mode, Binary op) {
  const std::uint8_t m = ReadOperand(mode);
  SetRegA(op(GetRegA(), m));
}

// The returned value is dropped, so the register stays unchanged.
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
  // A store costs one cycle more than a read in the same mode: direct is 3 + 1 = 4.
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
  // The op runs while the argument is evaluated, so the flags are set before the write cycle.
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
  // TST has no write-back and saves a cycle: IX1 takes 6 - 1 = 5.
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
  // The old byte is fetched to keep the read cycle of the family, then ignored.
  FetchUsingEarQuiet(dropped);
  Hc05NullCycle();
  StoreUsingEar(0);
}

void TwoCycleInherent() {
  Hc05AddCycles(2);
  Hc05NullCycle();
  SetOperandText("");
}

}  // namespace hc05
