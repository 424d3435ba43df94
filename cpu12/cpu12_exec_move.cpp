#include "cpu12/cpu12_exec_move.h"

#include <cstdint>

#include "cpu12/cpu12_operands.h"
#include "engine/tables.h"

namespace {

// The two widths differ only in their name, their accesses, their classes and two cycle counts.
struct Width {
  const char* mnemonic;
  TraceNumber immediateForm;
  std::uint32_t immToExtCycles;
  Cpu12IndexedClass immToIdx;
  Cpu12IndexedClass extToIdx;
  Cpu12IndexedClass idxToExt;
  Cpu12IndexedClass idxSource;
  Cpu12IndexedClass idxDestination;
  bool wide;
};

constexpr Width kByte = {"movb",
                         TraceNumber::kImm8,
                         4,
                         kCpu12ClassMovbImmToIdx,
                         kCpu12ClassMovbExtToIdx,
                         kCpu12ClassMovbIdxToExt,
                         kCpu12ClassMovbIdxSource,
                         kCpu12ClassMovbIdxDestination,
                         false};
constexpr Width kWord = {"movw",
                         TraceNumber::kImm16,
                         5,
                         kCpu12ClassMovwImmToIdx,
                         kCpu12ClassMovwExtToIdx,
                         kCpu12ClassMovwIdxToExt,
                         kCpu12ClassMovwIdxSource,
                         kCpu12ClassMovwIdxDestination,
                         true};

constexpr std::uint32_t kExtToExtCycles = 6;

std::uint32_t FetchImmediate(const Width& width) {
  std::uint8_t high = 0;
  OperandFetch(high);
  if (!width.wide) return high;
  std::uint8_t low = 0;
  OperandFetch(low);
  return high * 256u + low;
}

std::uint32_t FetchAddress() { return OperandFetchWord(); }

std::uint32_t Read(const Width& width) { return width.wide ? cpu12::Read16() : cpu12::Read8(); }

void Store(const Width& width, std::uint32_t value) {
  if (width.wide) {
    Store16UsingEar(static_cast<std::uint16_t>(value));
  } else {
    StoreUsingEar(static_cast<std::uint8_t>(value));
  }
}

void ImmToExt(const Width& width) {
  SetMnemonicText(width.mnemonic);
  Cpu12AddCycles(width.immToExtCycles);
  const std::uint32_t value = FetchImmediate(width);
  if (width.wide) {
    SetOperandImm16(static_cast<std::int32_t>(value));
  } else {
    SetOperandImm8(static_cast<std::int32_t>(value));
  }
  const std::uint32_t destination = FetchAddress();
  SetRegEAR(destination);
  AppendOperandAddr16(static_cast<std::int32_t>(destination));
  Store(width, value);
}

// The immediate goes into the mnemonic ("movb #$05,"), so the line reads movb #$05, 5,X.
void ImmToIdx(const Width& width) {
  SetMnemonicText(width.mnemonic);
  if (!Cpu12IndexedAddress(width.immToIdx)) return;
  const std::uint32_t value = FetchImmediate(width);
  TraceText mnemonic(width.mnemonic);
  mnemonic.Append(" ");
  mnemonic.AppendNumber(width.immediateForm, static_cast<std::int32_t>(value));
  mnemonic.Append(",");
  SetMnemonicText(mnemonic);
  Store(width, value);
}

void ExtToExt(const Width& width) {
  SetMnemonicText(width.mnemonic);
  Cpu12AddCycles(kExtToExtCycles);
  const std::uint32_t source = FetchAddress();
  SetRegEAR(source);
  SetOperandAddr16(static_cast<std::int32_t>(source));
  const std::uint32_t value = Read(width);
  const std::uint32_t destination = FetchAddress();
  SetRegEAR(destination);
  AppendOperandAddr16(static_cast<std::int32_t>(destination));
  Store(width, value);
}

// The postbyte comes first but names the destination: its address and text wait until the
// source has been read.
void ExtToIdx(const Width& width) {
  SetMnemonicText(width.mnemonic);
  if (!Cpu12IndexedAddress(width.extToIdx)) return;
  const std::uint32_t destination = GetRegEAR();
  TraceText destinationText(",");
  destinationText.Append(GetOperandText().WithoutFinalNewline());
  const std::uint32_t source = FetchAddress();
  SetRegEAR(source);
  SetOperandAddr16(static_cast<std::int32_t>(source));
  const std::uint32_t value = Read(width);
  AppendOperandText(destinationText);
  SetRegEAR(destination);
  Store(width, value);
}

void IdxToExt(const Width& width) {
  SetMnemonicText(width.mnemonic);
  if (!Cpu12IndexedAddress(width.idxToExt)) return;
  const std::uint32_t value = Read(width);
  const std::uint32_t destination = FetchAddress();
  AppendOperandAddr16(static_cast<std::int32_t>(destination));
  SetRegEAR(destination);
  Store(width, value);
}

// The source is read (and its register stepped) before the destination postbyte is fetched.
void IdxToIdx(const Width& width) {
  SetMnemonicText(width.mnemonic);
  if (!Cpu12IndexedAddress(width.idxSource)) return;
  const std::uint32_t value = Read(width);
  TraceText operand = GetOperandText().WithoutFinalNewline();
  if (!Cpu12IndexedAddress(width.idxDestination)) return;
  operand.Append(",");
  operand.Append(GetOperandText().WithoutFinalNewline());
  SetOperandText(operand);
  Store(width, value);
}

}  // namespace

// $18 $0B MOVB #,ext  no flags
void Cpu12MovbImmExt() { ImmToExt(kByte); }
// $18 $08 MOVB #,idx  no flags
void Cpu12MovbImmIdx() { ImmToIdx(kByte); }
// $18 $0C MOVB ext,ext  no flags
void Cpu12MovbExtExt() { ExtToExt(kByte); }
// $18 $09 MOVB ext,idx  no flags
void Cpu12MovbExtIdx() { ExtToIdx(kByte); }
// $18 $0D MOVB idx,ext  no flags
void Cpu12MovbIdxExt() { IdxToExt(kByte); }
// $18 $0A MOVB idx,idx  no flags
void Cpu12MovbIdxIdx() { IdxToIdx(kByte); }
// $18 $03 MOVW #,ext  no flags
void Cpu12MovwImmExt() { ImmToExt(kWord); }
// $18 $00 MOVW #,idx  no flags
void Cpu12MovwImmIdx() { ImmToIdx(kWord); }
// $18 $04 MOVW ext,ext  no flags
void Cpu12MovwExtExt() { ExtToExt(kWord); }
// $18 $01 MOVW ext,idx  no flags
void Cpu12MovwExtIdx() { ExtToIdx(kWord); }
// $18 $05 MOVW idx,ext  no flags
void Cpu12MovwIdxExt() { IdxToExt(kWord); }
// $18 $02 MOVW idx,idx  no flags
void Cpu12MovwIdxIdx() { IdxToIdx(kWord); }
