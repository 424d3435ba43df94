/*
 * Turns the postbyte of an indexed operand into an effective address. Cpu12IndexedAddress fetches
 * the postbyte and calls its entry in the postbyte table of the CPU state; the handler charges the
 * cycles, fetches offset bytes, steps the base register, writes the operand text and returns the
 * address, which ends up in EAR. The instruction class passed along selects the cycle count and
 * the PC adjustment. A refusal travels back through the indexedModeRefused flag: PC is then moved
 * past the rest of the instruction and the caller gets false.
 */
#include "cpu12/cpu12_indexed.h"

#include <cassert>
#include <utility>

#include "engine/bus_cycles.h"
#include "engine/memory.h"
#include "engine/registers.h"
#include "engine/tables.h"
#include "engine/time_base.h"
#include "engine/trace_text.h"

namespace {

// The order counts: BaseOf maps register codes 0 to 3 onto it, and AccumulatorText uses the value
// as a column index.
enum class Base { kX, kY, kSP, kPC };

enum class Kind {
  kOffset5,       // constant offset from the postbyte
  kPreStep,       // r = r + step, then r
  kPostStep,      // r, then r = r + step
  kOffset9,       // one offset byte, sign from the postbyte
  kOffset16,      // two offset bytes
  kIndirect16,    // [n,r]
  kAccumulatorA,  // r + A
  kAccumulatorB,  // r + B
  kAccumulatorD,  // r + D
  kIndirectD,     // [D,r]
};

// What the postbyte alone tells. For forms with offset bytes or an accumulator, constant is 0 and
// the handler supplies the real offset.
struct Decoded {
  Base base;
  Kind kind;
  Cpu12IndexedForm form;
  std::int32_t constant;  // 5-bit offset or auto step
  bool negative;          // 9-bit offset taken as b - 256
};

constexpr Base BaseOf(std::uint32_t code) {
  return code == 0 ? Base::kX : code == 1 ? Base::kY : code == 2 ? Base::kSP : Base::kPC;
}

// The postbyte map of the CPU12: r in bits 7..6 below $E0, in bits 4..3 from $E0 on.
constexpr Decoded Decode(std::uint8_t p) {
  if (p < 0xE0) {
    const Base base = BaseOf(p >> 6);
    // Bit 5 clear is the 5-bit offset. PC as base below $E0 means $C0 to $DF, where bit 5 is
    // clear, so an auto step on PC cannot be decoded.
    if ((p & 0x20) == 0) {
      // Bit 4 is the sign: $0F gives 15, $10 gives -16 and $1F gives -1.
      const std::int32_t n = (p & 0x10) ? static_cast<std::int32_t>(p & 0x1F) - 32 : p & 0x0F;
      return {base, Kind::kOffset5, kCpu12FormIdx, n, false};
    }
    // There is no step of 0: low digits 0 to 7 give +1 to +8, and 8 to 15 give -8 to -1. So $21 is
    // a pre-increment of X by 2, and $3F a post-decrement of X by 1.
    const std::int32_t step = (p & 0x08) ? static_cast<std::int32_t>(p & 0x0F) - 16 : (p & 7) + 1;
    return {base, (p & 0x10) ? Kind::kPostStep : Kind::kPreStep, kCpu12FormIdx, step, false};
  }
  const Base base = BaseOf((p >> 3) & 3);
  switch (p & 7) {
    case 0:
      return {base, Kind::kOffset9, kCpu12FormIdx1, 0, false};
    case 1:
      // Bit 0 of the postbyte is the ninth, sign bit of the offset: after $E1 an offset byte of
      // $F0 means -16, and $00 means -256.
      return {base, Kind::kOffset9, kCpu12FormIdx1, 0, true};
    case 2:
      return {base, Kind::kOffset16, kCpu12FormIdx2, 0, false};
    case 3:
      return {base, Kind::kIndirect16, kCpu12FormIndirectIdx2, 0, false};
    case 4:
      return {base, Kind::kAccumulatorA, kCpu12FormIdx, 0, false};
    case 5:
      return {base, Kind::kAccumulatorB, kCpu12FormIdx, 0, false};
    case 6:
      return {base, Kind::kAccumulatorD, kCpu12FormIdx, 0, false};
    default:
      return {base, Kind::kIndirectD, kCpu12FormIndirectD, 0, false};
  }
}

template <Base R>
std::uint32_t GetBase() {
  if constexpr (R == Base::kX) {
    return GetRegX();
  } else if constexpr (R == Base::kY) {
    return GetRegY();
  } else if constexpr (R == Base::kSP) {
    return GetRegSP();
  } else {
    return GetRegPC();
  }
}

template <Base R>
void SetBase(std::uint32_t value) {
  static_assert(R != Base::kPC, "PC has no auto increment or decrement");
  if constexpr (R == Base::kX) SetRegX(value);
  if constexpr (R == Base::kY) SetRegY(value);
  if constexpr (R == Base::kSP) SetRegSP(value);
}

template <Base R>
void SetOffsetText(std::int32_t n) {
  if constexpr (R == Base::kX) SetOperandIndexedX(n);
  if constexpr (R == Base::kY) SetOperandIndexedY(n);
  if constexpr (R == Base::kSP) SetOperandIndexedSP(n);
  if constexpr (R == Base::kPC) SetOperandIndexedPC(n);
}

template <Base R>
void SetIndirectText(std::int32_t n) {
  if constexpr (R == Base::kX) SetOperandIndirectX(n);
  if constexpr (R == Base::kY) SetOperandIndirectY(n);
  if constexpr (R == Base::kSP) SetOperandIndirectSP(n);
  if constexpr (R == Base::kPC) SetOperandIndirectPC(n);
}

template <Base R>
void SetPreStepText(std::int32_t step) {
  if constexpr (R == Base::kX) SetOperandPreIncDecX(step);
  if constexpr (R == Base::kY) SetOperandPreIncDecY(step);
  if constexpr (R == Base::kSP) SetOperandPreIncDecSP(step);
}

template <Base R>
void SetPostStepText(std::int32_t step) {
  if constexpr (R == Base::kX) SetOperandPostIncDecX(step);
  if constexpr (R == Base::kY) SetOperandPostIncDecY(step);
  if constexpr (R == Base::kSP) SetOperandPostIncDecSP(step);
}

// "A,X", "B,SP", "[D,PC]" and so on.
constexpr const char* AccumulatorText(Kind kind, Base base) {
  constexpr const char* kTexts[4][4] = {
      {"A,X", "A,Y", "A,SP", "A,PC"},
      {"B,X", "B,Y", "B,SP", "B,PC"},
      {"D,X", "D,Y", "D,SP", "D,PC"},
      {"[D,X]", "[D,Y]", "[D,SP]", "[D,PC]"},
  };
  const int row = kind == Kind::kAccumulatorA   ? 0
                  : kind == Kind::kAccumulatorB ? 1
                  : kind == Kind::kAccumulatorD ? 2
                                                : 3;
  return kTexts[row][static_cast<int>(base)];
}

std::uint32_t FetchOffset16() { return OperandFetchWord(); }

// Reads the 16-bit pointer of an indirect form at the given address.
std::uint32_t ReadPointer(std::uint32_t pointerAddress) {
  pointerAddress &= 0xFFFFu;
  SetRegEAR(pointerAddress);
  // Kept apart because EAR is overwritten with the final address once the handler returns.
  Cpu12().indirectPointerAddress = pointerAddress;
  std::uint16_t pointer = 0;
  Fetch16UsingEar(pointer);
  return pointer;
}

// One instance per postbyte value, so the form is decoded at compile time and only its own branch
// remains in the handler.
template <std::uint8_t P>
std::uint32_t Cpu12PostbyteHandler(std::uint32_t instructionClass) {
  constexpr Decoded d = Decode(P);
  constexpr Base R = d.base;
  constexpr bool kIndirect = d.kind == Kind::kIndirect16 || d.kind == Kind::kIndirectD;
  assert(instructionClass < kCpu12IndexedClassCount);
  const std::uint32_t cycles = IndexedCycleTable[instructionClass][d.form];
  if constexpr (kIndirect) {
    // A cycle count of 0 marks a class without this indirect form. The refusal must come before
    // any offset byte is fetched, since SkipRestOfInstruction counts from a PC just behind the
    // postbyte.
    if (cycles == 0) return Cpu12RefuseIndexedMode(instructionClass);
  }
  Cpu12AddCycles(cycles);

  std::int32_t offset = d.constant;
  if constexpr (d.kind == Kind::kOffset9) {
    std::uint8_t b = 0;
    OperandFetch(b);
    offset = d.negative ? b - 256 : b;
  }
  if constexpr (d.kind == Kind::kOffset16 || d.kind == Kind::kIndirect16) {
    const std::uint32_t n = FetchOffset16();
    // $FFFE becomes -2. The sign shows in the operand text; the address is the same either way
    // once cut to 16 bits.
    offset = n > 0x7FFF ? static_cast<std::int32_t>(n) - 65536 : static_cast<std::int32_t>(n);
  }

  // PC-relative forms count from the end of the postbyte and offset bytes, plus the class's
  // adjustment for what follows the operand.
  std::uint32_t base = GetBase<R>();
  if constexpr (R == Base::kPC) base += PcOffsetTable[instructionClass];

  std::uint32_t address = 0;
  if constexpr (d.kind == Kind::kOffset5 || d.kind == Kind::kOffset9 || d.kind == Kind::kOffset16) {
    address = base + static_cast<std::uint32_t>(offset);
    SetOffsetText<R>(offset);
  } else if constexpr (d.kind == Kind::kPreStep) {
    address = base + static_cast<std::uint32_t>(offset);
    SetBase<R>(address);
    SetPreStepText<R>(offset);
  } else if constexpr (d.kind == Kind::kPostStep) {
    // The address is the old value, yet the register has already moved when the caller makes its
    // access: with X = $1000 and a step of 2, the operand is at $1000 and X holds $1002.
    address = base;
    SetBase<R>(base + static_cast<std::uint32_t>(offset));
    SetPostStepText<R>(offset);
  } else if constexpr (d.kind == Kind::kIndirect16) {
    address = ReadPointer(base + static_cast<std::uint32_t>(offset));
    SetIndirectText<R>(offset);
  } else {
    std::uint32_t accumulator = 0;
    if constexpr (d.kind == Kind::kAccumulatorA) accumulator = GetRegA();
    if constexpr (d.kind == Kind::kAccumulatorB) accumulator = GetRegB();
    if constexpr (d.kind == Kind::kAccumulatorD || d.kind == Kind::kIndirectD) {
      accumulator = GetRegD();
    }
    address = base + accumulator;
    // D is added before the indirection, so the sum locates the pointer and not the operand.
    if constexpr (d.kind == Kind::kIndirectD) address = ReadPointer(address);
    BeginOperandText(AccumulatorText(d.kind, R));
  }
  return address & 0xFFFFu;
}

template <std::size_t... P>
constexpr std::array<Cpu12PostbyteEntry, kCpu12PostbyteCount> MakePostbyteHandlers(
    std::index_sequence<P...>) {
  return {&Cpu12PostbyteHandler<static_cast<std::uint8_t>(P)>...};
}

constexpr std::array<Cpu12PostbyteEntry, kCpu12PostbyteCount> kPostbyteHandlers =
    MakePostbyteHandlers(std::make_index_sequence<kCpu12PostbyteCount>{});

// Bytes after the indexed operand, per class: mask, mask and branch offset, page, immediate or
// address. kSecondOperand: the destination operand of an indexed-to-indexed move follows.
constexpr std::uint32_t kSecondOperand = 0xFF;
// Entries follow the numbering of the classes. A class added without an entry here would silently
// get 0 for the last one.
constexpr std::array<std::uint32_t, kCpu12IndexedClassCount> kBytesAfterOperand = {
    0, 0, 1, 2, 1, 0, 0, 0, 0, 0, 1, 2, 2, 2, 2, 2, kSecondOperand, 0, kSecondOperand, 0, 0};

// A refused form still leaves PC on the next instruction: its offset bytes and whatever follows
// the operand are passed over without any access (no bus cycle, no cycle charged).
void SkipRestOfInstruction(std::uint8_t postbyte, std::uint32_t instructionClass) {
  std::uint32_t pc = GetRegPC() + Cpu12PostbyteExtraBytes(postbyte);
  const std::uint32_t after = kBytesAfterOperand[instructionClass % kCpu12IndexedClassCount];
  if (after == kSecondOperand) {
    std::uint8_t destination = 0;
    PeekByte(pc & 0xFFFFu, destination);
    // The 1 is the destination postbyte itself. With PC at $1000, a refused $E3 passes two offset
    // bytes to $1002, and a destination postbyte of $E2 with its two bytes brings PC to $1005.
    pc += 1 + Cpu12PostbyteExtraBytes(destination);
  } else {
    pc += after;
  }
  SetRegPC(pc & 0xFFFFu);
}

}  // namespace

// Has the signature of a handler, so it can also stand in the table for postbytes that have none.
std::uint32_t Cpu12RefuseIndexedMode(std::uint32_t instructionClass) {
  Cpu12().indexedModeRefused = true;
  return TrapUnimplementedIndexedMode(instructionClass);
}

// Afterwards every postbyte is refused, whatever its form, until Cpu12SetPostbyteHandler fills its
// slot.
void Cpu12ClearPostbyteTable() { Cpu12().postbyteTable.fill(&Cpu12RefuseIndexedMode); }

// The handler is called without a check, so it must not be null.
void Cpu12SetPostbyteHandler(std::uint32_t postbyte, Cpu12PostbyteEntry handler) {
  Cpu12().postbyteTable[postbyte & 0xFFu] = handler;
}

// On false the caller must leave without touching the operand or fetching more bytes, as PC is
// already on the next instruction.
bool Cpu12IndexedAddress(std::uint32_t instructionClass) {
  std::uint8_t postbyte = 0;
  OperandFetch(postbyte);
  Cpu12State& state = Cpu12();
  // Cleared before the call, or an earlier refusal would make this operand fail too.
  state.indexedModeRefused = false;
  const std::uint32_t address = state.postbyteTable[postbyte](instructionClass);
  // Needed even for indirect forms, where ReadPointer has left the address of the pointer in EAR.
  SetRegEAR(address & 0xFFFFu);
  if (!state.indexedModeRefused) return true;
  SkipRestOfInstruction(postbyte, instructionClass);
  return false;
}

Cpu12PostbyteEntry Cpu12PostbyteHandlerFor(std::uint8_t postbyte) {
  return kPostbyteHandlers[postbyte];
}

// Set by the indirect forms; the other forms leave the last value in place.
std::uint32_t GetIndirectPointerAddress() { return Cpu12().indirectPointerAddress; }

Cpu12IndexedForm Cpu12PostbyteForm(std::uint8_t postbyte) { return Decode(postbyte).form; }

// Must agree with the offset bytes Cpu12PostbyteHandler fetches, or a refused instruction would
// leave PC in the wrong place.
std::uint32_t Cpu12PostbyteExtraBytes(std::uint8_t postbyte) {
  switch (Decode(postbyte).kind) {
    case Kind::kOffset9:
      return 1;
    case Kind::kOffset16:
    case Kind::kIndirect16:
      return 2;
    default:
      return 0;
  }
}
