/*
 * Runs one 6808 instruction per call against the shared register file, where EAR carries the
 * operand address from the addressing step to the bus access. The usual path charges cycles, forms
 * EAR, moves the data byte and updates flags and result. EAR must be set before a fetch or store
 * through it, and a read-modify-write uses one EAR for both accesses. Compare and decrement forms
 * finish by handing a 0 or 1 condition to the branch step.
 */
#include "hc08/hc08_exec_steps.h"

#include "engine/alu.h"
#include "engine/alu_hc05_hc08.h"
#include "engine/bus_cycles.h"
#include "engine/hc05_hc08_flow.h"
#include "engine/registers.h"
#include "engine/time_base.h"
#include "engine/trace_text.h"
#include "hc08/hc08_addressing.h"
#include "hc08/hc08_alu.h"

namespace hc08 {

namespace {

// IMM, DIR, EXT, IX2, IX1, IX, SP1, SP2, in the order of Mode.
constexpr std::uint32_t kReadCycles[] = {2, 3, 4, 4, 3, 2, 4, 5};

// Mode values subscript kReadCycles directly, so reordering the enum means reordering the table.
constexpr std::uint32_t Index(Mode mode) { return static_cast<std::uint32_t>(mode); }

std::uint8_t Get(Reg reg) {
  switch (reg) {
    case Reg::kA: return GetRegA();
    case Reg::kX: return static_cast<std::uint8_t>(GetRegX());
    case Reg::kH: return GetRegH();
  }
  // Reached only by a value outside the enum.
  return 0;
}

void Put(Reg reg, std::uint8_t value) {
  switch (reg) {
    case Reg::kA: SetRegA(value); break;
    case Reg::kX: SetRegX(value); break;
    case Reg::kH: SetRegH(value); break;
  }
}

// A null mnemonic leaves the trace text as it stands, which is how the forms without a name call
// it.
void Charge(std::uint32_t cycles, Named name) {
  Hc08AddCycles(cycles);
  if (name.mnemonic != nullptr) SetMnemonicText(name.mnemonic);
}

void Address(Mode mode) {
  switch (mode) {
    case Mode::kDir: FetchDirectAddress(); break;
    case Mode::kExt: FetchExtendedAddress(); break;
    case Mode::kIx2: Hc08AddressIndexed16(GetRegHX()); break;
    case Mode::kIx1: Hc08AddressIndexed8(GetRegHX()); break;
    case Mode::kIx: Hc05AddressIndexedNoNull(GetRegHX()); break;
    case Mode::kSp1: Hc08AddressStack8(GetRegSP()); break;
    case Mode::kSp2: Hc08AddressStack16(GetRegSP()); break;
    // Immediate leaves EAR as it was, so the store and memory bodies must not be given kImm.
    case Mode::kImm: break;
  }
}

std::uint8_t ReadOperand(Mode mode, Named name) {
  Charge(kReadCycles[Index(mode)], name);
  std::uint8_t m = 0;
  if (mode == Mode::kImm) {
    OperandFetch(m);
    SetOperandImm8(m);
  } else {
    Address(mode);
    FetchUsingEar(m);
  }
  return m;
}

// The memory forms of the read-modify-write family: DIR and IX1 4, IX 3, SP1 5 (TST and CLR one
// less).
constexpr std::uint32_t ModifyCycles(Mode mode) {
  return mode == Mode::kIx ? 3 : mode == Mode::kSp1 ? 5 : 4;
}

// Gives the flags of a zero result without an ALU call: Z set, N and V cleared, the other bits, C
// among them, kept.
void SetClearFlags() {
  SetRegCCR(static_cast<std::uint8_t>((GetRegCCR() & ~(alu08::kN | alu08::kV)) | alu08::kZ));
}

}  // namespace

void ReadIntoA(Mode mode, Binary op, Named name) {
  const std::uint8_t m = ReadOperand(mode, name);
  // The register goes in as the left operand, which matters for SUB and SBC: A - m, not m - A.
  SetRegA(op(GetRegA(), m));
}

void ReadAndCompare(Mode mode, Reg reg, Binary op, Named name) {
  const std::uint8_t m = ReadOperand(mode, name);
  op(Get(reg), m);
}

void Load(Mode mode, Reg reg, Named name) {
  const std::uint8_t m = ReadOperand(mode, name);
  Hc08FlagsLoad8(m);
  Put(reg, m);
}

void Store(Mode mode, Reg reg, Named name) {
  // Stores share the read table, so STA ix2 costs 4 and STA ix costs 2.
  Charge(kReadCycles[Index(mode)], name);
  Address(mode);
  const std::uint8_t value = Get(reg);
  Hc08FlagsLoad8(value);
  StoreUsingEar(value);
}

void ModifyRegister(Reg reg, Unary op) {
  Hc08AddCycles(1);
  Put(reg, op(Get(reg)));
  SetOperandText("");
}

void ModifyMemory(Mode mode, Unary op, Named name) {
  Charge(ModifyCycles(mode), name);
  Address(mode);
  std::uint8_t d = 0;
  FetchUsingEar(d);
  // The op runs before the write, so flags are settled by the time the result reaches the bus.
  StoreUsingEar(op(d));
}

void TestRegister(Reg reg) {
  Hc08AddCycles(1);
  Hc08FlagsTest8(Get(reg));
  SetOperandText("");
}

void TestMemory(Mode mode, Named name) {
  // One cycle under the read-modify-write cost, as nothing is written back: IX 3 - 1 = 2, SP1 5 -
  // 1 = 4.
  Charge(ModifyCycles(mode) - 1, name);
  Address(mode);
  std::uint8_t d = 0;
  FetchUsingEar(d);
  Hc08FlagsTest8(d);
}

void ClearRegister(Reg reg) {
  Hc08AddCycles(1);
  SetClearFlags();
  Put(reg, 0);
  SetOperandText("");
}

void ClearMemory(Mode mode, Named name) {
  Charge(ModifyCycles(mode) - 1, name);
  Address(mode);
  // The old byte is never read, only overwritten with 0.
  SetClearFlags();
  StoreUsingEar(0);
}

namespace {

// Needs EAR already set. The equality is tested here directly, so no flags change in this step.
void CompareAtEarAndBranch() {
  std::uint8_t m = 0;
  FetchUsingEar(m);
  TrailingBranch(GetRegA() == m ? 1 : 0);
}

// EAR = base; H:X moves on by one.
void PostIncrement(std::uint32_t offset) {
  const std::uint32_t hx = GetRegHX();
  // The offset goes into the address only, and both sums wrap at 16 bits: H:X = $FFFF with offset
  // 2 gives EAR = $0001 and leaves H:X = $0000.
  SetRegEAR((hx + offset) & 0xFFFFu);
  SetRegHX((hx + 1) & 0xFFFFu);
}

}  // namespace

void CompareDirectAndBranch() {
  Hc08AddCycles(5);
  FetchDirectAddress();
  CompareAtEarAndBranch();
}

void CompareImmediateAndBranch(Reg reg) {
  Hc08AddCycles(4);
  std::uint8_t m = 0;
  OperandFetch(m);
  SetOperandImm8(m);
  TrailingBranch(Get(reg) == m ? 1 : 0);
}

void ComparePostIncrementAndBranch() {
  Hc08AddCycles(4);
  PostIncrement(0);
  BeginOperandText("X+");
  CompareAtEarAndBranch();
}

void CompareOffsetPostIncrementAndBranch() {
  Hc08AddCycles(5);
  std::uint8_t offset = 0;
  // The offset byte must be taken from the instruction stream before the branch step runs.
  OperandFetch(offset);
  PostIncrement(offset);
  SetOperandDecimal(offset);
  AppendOperandText(",X+");
  CompareAtEarAndBranch();
}

void CompareStackAndBranch() {
  SetMnemonicText("cbeq");
  Hc08AddCycles(6);
  std::uint8_t offset = 0;
  OperandFetch(offset);
  // SP is only read; the sum wraps within 16 bits.
  SetRegEAR((GetRegSP() + offset) & 0xFFFFu);
  SetOperandDecimal(offset);
  AppendOperandText(",SP");
  CompareAtEarAndBranch();
}

void DecrementRegisterAndBranch(Reg reg) {
  // The cast wraps 0 to $FF, which branches; only a start value of 1 reaches 0 and falls through.
  // CCR is not written here.
  const auto value = static_cast<std::uint8_t>(Get(reg) - 1);
  Put(reg, value);
  hc05_hc08::Branch<hc05_hc08::Hc08Core>(value != 0);
}

void DecrementMemoryAndBranch(Mode mode, Named name) {
  // DIR 5, IX 4, IX1 5, SP1 6
  const std::uint32_t cycles = mode == Mode::kIx ? 4 : mode == Mode::kSp1 ? 6 : 5;
  Charge(cycles, name);
  if (mode == Mode::kIx) {
    SetRegEAR(GetRegHX());
    BeginOperandText("X");
  } else {
    Address(mode);
  }
  std::uint8_t d = 0;
  FetchUsingEar(d);
  const auto value = static_cast<std::uint8_t>(d - 1);
  // The decremented byte is stored whether or not the branch is taken.
  StoreUsingEar(value);
  TrailingBranchNoNullCycle(value != 0 ? 1 : 0);
}

void OneCycleInherent() {
  Hc08AddCycles(1);
  SetOperandText("");
}

}  // namespace hc08
