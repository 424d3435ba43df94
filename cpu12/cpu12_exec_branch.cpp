#include "cpu12/cpu12_exec_branch.h"

#include <array>
#include <string_view>

#include "cpu12/cpu12_operands.h"
#include "engine/messages.h"
#include "engine/tables.h"

namespace {

constexpr bool Flag(std::uint8_t ccr, std::uint8_t bit) { return (ccr & bit) != 0; }

// The 9-bit signed loop offset and the 8-bit branch offsets both wrap modulo $10000.
std::uint32_t RelativeTarget(std::uint32_t pc, std::int32_t offset) {
  return (pc + static_cast<std::uint32_t>(offset)) & 0xFFFFu;
}

void ShortBranchOn(std::uint32_t condition) {
  Cpu12ShortBranch(Cpu12BranchTaken(condition, GetRegCCR()) ? 1 : 0);
}

void LongBranchOn(std::uint32_t condition, const char* mnemonic) {
  SetMnemonicText(mnemonic);
  Cpu12LongBranch(Cpu12BranchTaken(condition, GetRegCCR()) ? 1 : 0);
}

// --- Bit instructions --------------------------------------------------------------------------

enum class BitOp { kClear, kSet };

// EAR holds the address: mask, quiet read (its warning is dropped, since the byte is about to be
// rewritten), N Z V0 of the result, store.
void ModifyBits(BitOp op) {
  std::uint8_t mask = 0;
  OperandFetch(mask);
  AppendOperandImm8(mask);
  std::uint8_t byte = 0;
  FetchUsingEarQuiet(byte);
  const std::uint8_t result =
      op == BitOp::kClear ? AluAnd8(static_cast<std::uint8_t>(~mask), byte) : AluOr8(byte, mask);
  StoreUsingEar(result);
}

enum class BitTest { kAllClear, kAllSet };

// EAR holds the address: mask, read, then the branch offset. The outcome costs no cycles.
void BranchOnBits(BitTest test) {
  std::uint8_t mask = 0;
  OperandFetch(mask);
  AppendOperandImm8(mask);
  std::uint8_t byte = 0;
  FetchUsingEar(byte);
  const std::uint8_t tested = test == BitTest::kAllClear ? byte : static_cast<std::uint8_t>(~byte);
  TrailingBranchNoNullCycle((tested & mask) == 0 ? 1 : 0);
}

// --- Loop primitives ---------------------------------------------------------------------------

constexpr char kUnimplementedLoopPrimitive[] =
    "Attempt to execute an unimplemented loop primitive postbyte 0x%02X at 0x%04X.\n";

struct LoopOperation {
  std::string_view onNonZero;  // the mnemonic that branches on a counter not 0; empty: no
                               // operation has these bits
  std::string_view onZero;
  std::int32_t step;
};
// Postbyte bits 7-6.
constexpr std::array<LoopOperation, 4> kLoopOperations = {{
    {"dbne", "dbeq", -1},
    {"tbne", "tbeq", 0},
    {"ibne", "ibeq", +1},
    {"", "", 0},
}};

struct LoopCounter {
  std::string_view name;  // empty: no register has this code
  bool wide;
};
// Postbyte bits 2-0.
constexpr std::array<LoopCounter, 8> kLoopCounters = {{
    {"A", false},
    {"B", false},
    {"", false},
    {"", false},
    {"D", true},
    {"X", true},
    {"Y", true},
    {"SP", true},
}};

// A postbyte decoded once, with its trace texts ready to store.
struct LoopPrimitive {
  bool valid;
  bool branchOnZero;
  std::uint8_t code;  // the counter: postbyte bits 2-0
  std::int32_t step;
  std::uint32_t mask;
  TraceText::Short mnemonic;
  TraceText::Short counterName;
};

constexpr std::array<LoopPrimitive, 256> MakeLoopPrimitives() {
  std::array<LoopPrimitive, 256> table{};
  for (std::uint32_t postbyte = 0; postbyte < 256; ++postbyte) {
    const LoopOperation& operation = kLoopOperations[postbyte >> 6];
    const std::uint32_t code = postbyte & 0x07u;
    const LoopCounter& counter = kLoopCounters[code];
    LoopPrimitive& entry = table[postbyte];
    entry.valid = !operation.onZero.empty() && !counter.name.empty();
    entry.branchOnZero = (postbyte & 0x20u) == 0;
    entry.code = static_cast<std::uint8_t>(code);
    entry.step = operation.step;
    entry.mask = counter.wide ? 0xFFFFu : 0xFFu;
    entry.mnemonic =
        TraceText::MakeShort(entry.branchOnZero ? operation.onZero : operation.onNonZero);
    entry.counterName = TraceText::MakeShort(counter.name);
  }
  return table;
}

constexpr std::array<LoopPrimitive, 256> kLoopPrimitives = MakeLoopPrimitives();

std::uint32_t ReadCounter(std::uint32_t code) {
  switch (code) {
    case 0:
      return GetRegA();
    case 1:
      return GetRegB();
    case 4:
      return GetRegD();
    case 5:
      return GetRegX();
    case 6:
      return GetRegY();
    default:
      return GetRegSP();
  }
}

void WriteCounter(std::uint32_t code, std::uint32_t value) {
  switch (code) {
    case 0:
      SetRegA(static_cast<std::uint8_t>(value));
      break;
    case 1:
      SetRegB(static_cast<std::uint8_t>(value));
      break;
    case 4:
      SetRegD(value);
      break;
    case 5:
      SetRegX(value);
      break;
    case 6:
      SetRegY(value);
      break;
    default:
      SetRegSP(value);
      break;
  }
}

}  // namespace

bool Cpu12BranchTaken(std::uint32_t condition, std::uint8_t ccr) {
  const bool c = Flag(ccr, alu::kC);
  const bool v = Flag(ccr, alu::kV);
  const bool z = Flag(ccr, alu::kZ);
  const bool n = Flag(ccr, alu::kN);
  switch (condition & 0x0Fu) {
    case 0x0:
      return true;  // bra
    case 0x1:
      return false;  // brn
    case 0x2:
      return !c && !z;  // bhi
    case 0x3:
      return c || z;  // bls
    case 0x4:
      return !c;  // bcc
    case 0x5:
      return c;  // bcs
    case 0x6:
      return !z;  // bne
    case 0x7:
      return z;  // beq
    case 0x8:
      return !v;  // bvc
    case 0x9:
      return v;  // bvs
    case 0xA:
      return !n;  // bpl
    case 0xB:
      return n;  // bmi
    case 0xC:
      return n == v;  // bge
    case 0xD:
      return n != v;  // blt
    case 0xE:
      return !z && n == v;  // bgt
    default:
      return z || n != v;  // ble
  }
}

// The cycles are charged after the offset fetch, so the log shows the fetch first.
void Cpu12ShortBranch(std::uint32_t taken) {
  std::uint8_t offset = 0;
  OperandFetch(offset);
  const std::uint32_t target = RelativeTarget(GetRegPC(), static_cast<std::int8_t>(offset));
  SetOperandAddr16(static_cast<std::int32_t>(target));
  if (taken) {
    Cpu12AddCycles(3);
    SetRegPC(target);
  } else {
    Cpu12AddCycles(1);
  }
}

void Cpu12LongBranch(std::uint32_t taken) {
  const std::uint32_t offset = OperandFetchWord();
  const std::uint32_t target = (GetRegPC() + offset) & 0xFFFFu;
  SetOperandAddr16(static_cast<std::int32_t>(target));
  if (taken) {
    Cpu12AddCycles(4);
    SetRegPC(target);
  } else {
    Cpu12AddCycles(3);
  }
}

// $20..$2F short branches  no flags
void Cpu12Bra() { ShortBranchOn(0x0); }
void Cpu12Brn() { ShortBranchOn(0x1); }
void Cpu12Bhi() { ShortBranchOn(0x2); }
void Cpu12Bls() { ShortBranchOn(0x3); }
void Cpu12Bcc() { ShortBranchOn(0x4); }
void Cpu12Bcs() { ShortBranchOn(0x5); }
void Cpu12Bne() { ShortBranchOn(0x6); }
void Cpu12Beq() { ShortBranchOn(0x7); }
void Cpu12Bvc() { ShortBranchOn(0x8); }
void Cpu12Bvs() { ShortBranchOn(0x9); }
void Cpu12Bpl() { ShortBranchOn(0xA); }
void Cpu12Bmi() { ShortBranchOn(0xB); }
void Cpu12Bge() { ShortBranchOn(0xC); }
void Cpu12Blt() { ShortBranchOn(0xD); }
void Cpu12Bgt() { ShortBranchOn(0xE); }
void Cpu12Ble() { ShortBranchOn(0xF); }

// $18 $20..$2F long branches  no flags
void Cpu12Lbra() { LongBranchOn(0x0, "lbra"); }
void Cpu12Lbrn() { LongBranchOn(0x1, "lbrn"); }
void Cpu12Lbhi() { LongBranchOn(0x2, "lbhi"); }
void Cpu12Lbls() { LongBranchOn(0x3, "lbls"); }
void Cpu12Lbcc() { LongBranchOn(0x4, "lbcc"); }
void Cpu12Lbcs() { LongBranchOn(0x5, "lbcs"); }
void Cpu12Lbne() { LongBranchOn(0x6, "lbne"); }
void Cpu12Lbeq() { LongBranchOn(0x7, "lbeq"); }
void Cpu12Lbvc() { LongBranchOn(0x8, "lbvc"); }
void Cpu12Lbvs() { LongBranchOn(0x9, "lbvs"); }
void Cpu12Lbpl() { LongBranchOn(0xA, "lbpl"); }
void Cpu12Lbmi() { LongBranchOn(0xB, "lbmi"); }
void Cpu12Lbge() { LongBranchOn(0xC, "lbge"); }
void Cpu12Lblt() { LongBranchOn(0xD, "lblt"); }
void Cpu12Lbgt() { LongBranchOn(0xE, "lbgt"); }
void Cpu12Lble() { LongBranchOn(0xF, "lble"); }

// $4D BCLR dir  N Z V0
void Cpu12BclrDir() {
  cpu12::DirAddress(4);
  ModifyBits(BitOp::kClear);
}

// $1D BCLR ext  N Z V0
void Cpu12BclrExt() {
  cpu12::ExtAddress(4);
  ModifyBits(BitOp::kClear);
}

// $0D BCLR idx  N Z V0
void Cpu12BclrIdx() {
  if (Cpu12IndexedAddress(kCpu12ClassBitSetClear)) ModifyBits(BitOp::kClear);
}

// $4C BSET dir  N Z V0
void Cpu12BsetDir() {
  cpu12::DirAddress(4);
  ModifyBits(BitOp::kSet);
}

// $1C BSET ext  N Z V0
void Cpu12BsetExt() {
  cpu12::ExtAddress(4);
  ModifyBits(BitOp::kSet);
}

// $0C BSET idx  N Z V0
void Cpu12BsetIdx() {
  if (Cpu12IndexedAddress(kCpu12ClassBitSetClear)) ModifyBits(BitOp::kSet);
}

// $4F BRCLR dir  no flags
void Cpu12BrclrDir() {
  cpu12::DirAddress(4);
  BranchOnBits(BitTest::kAllClear);
}

// $1F BRCLR ext  no flags
void Cpu12BrclrExt() {
  cpu12::ExtAddress(5);
  BranchOnBits(BitTest::kAllClear);
}

// $0F BRCLR idx  no flags
void Cpu12BrclrIdx() {
  if (Cpu12IndexedAddress(kCpu12ClassBitBranch)) BranchOnBits(BitTest::kAllClear);
}

// $4E BRSET dir  no flags
void Cpu12BrsetDir() {
  cpu12::DirAddress(4);
  BranchOnBits(BitTest::kAllSet);
}

// $1E BRSET ext  no flags
void Cpu12BrsetExt() {
  cpu12::ExtAddress(5);
  BranchOnBits(BitTest::kAllSet);
}

// $0E BRSET idx  no flags
void Cpu12BrsetIdx() {
  if (Cpu12IndexedAddress(kCpu12ClassBitBranch)) BranchOnBits(BitTest::kAllSet);
}

// $04 DBEQ DBNE TBEQ TBNE IBEQ IBNE  no flags
void Cpu12LoopPrimitive() {
  std::uint8_t fetched = 0;
  OperandFetch(fetched);
  // Bit 3 takes no part in the decoding.
  const std::uint32_t postbyte = fetched & 0xF7u;
  const LoopPrimitive& primitive = kLoopPrimitives[postbyte];
  if (!primitive.valid) {
    // No such instruction: stop the run the way an unimplemented opcode does, with nothing
    // changed and no cycle charged.
    SetMnemonicText("??? ");
    SetOperandText("error");
    FormatSimError(kUnimplementedLoopPrimitive, fetched, (GetRegPC() - 2) & 0xFFFFu);
    return;
  }
  Cpu12AddCycles(3);
  const std::uint32_t value =
      (ReadCounter(primitive.code) + static_cast<std::uint32_t>(primitive.step)) & primitive.mask;

  std::uint8_t offset = 0;
  OperandFetch(offset);
  const std::int32_t displacement = (postbyte & 0x10u) ? offset - 256 : offset;
  const std::uint32_t target = RelativeTarget(GetRegPC(), displacement);

  SetShortMnemonicText(primitive.mnemonic);
  SetShortOperandAndBranchTarget(primitive.counterName, static_cast<std::int32_t>(target));

  if (primitive.step != 0) WriteCounter(primitive.code, value);
  if ((value == 0) == primitive.branchOnZero) SetRegPC(target);
}
