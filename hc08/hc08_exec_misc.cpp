#include "hc08/hc08_exec_misc.h"

#include <cstdint>

#include "engine/alu.h"
#include "engine/alu_hc05_hc08.h"
#include "engine/bus_cycles.h"
#include "engine/hc05_hc08_flow.h"
#include "engine/registers.h"
#include "engine/time_base.h"
#include "engine/trace_text.h"
#include "hc08/hc08_alu.h"
#include "hc08/hc08_exec_steps.h"

namespace {

constexpr std::uint8_t kTapForcedBits = 0x60;  // bits 6 and 5 always read 1

void SetCcrBits(std::uint8_t bits, bool on) {
  const std::uint8_t ccr = GetRegCCR();
  SetRegCCR(static_cast<std::uint8_t>(on ? (ccr | bits) : (ccr & ~bits)));
}

std::uint8_t ReadAtEar() {
  std::uint8_t v = 0;
  FetchUsingEar(v);
  return v;
}

// EAR = H:X, then H:X moves on by one.
void PostIncrementAddress() {
  const std::uint32_t hx = GetRegHX();
  SetRegEAR(hx);
  SetRegHX((hx + 1) & 0xFFFFu);
}

std::uint16_t FetchImmediate16() {
  std::uint8_t high = 0;
  std::uint8_t low = 0;
  OperandFetch(high);
  OperandFetch(low);
  const auto value = static_cast<std::uint16_t>(high << 8 | low);
  SetOperandImm16(value);
  return value;
}

std::uint16_t FetchDirectWord() {
  FetchDirectAddress();
  std::uint16_t value = 0;
  Fetch16UsingEar(value);
  return value;
}

void Push(std::uint8_t value) {
  Hc08AddCycles(2);
  Hc05PushByte(value);
  SetOperandText("");
}

std::uint8_t Pull() {
  Hc08AddCycles(2);
  SetOperandText("");
  return Hc05PullByte();
}

void OneCycleFlag(std::uint8_t bit, bool on) {
  hc08::OneCycleInherent();
  SetCcrBits(bit, on);
}

void TwoCycleMask(bool on) {
  Hc08AddCycles(2);
  NullCycle();
  SetCcrBits(alu08::kI, on);
  SetOperandText("");
}

}  // namespace

// $6E MOV imm,dir  N Z V
void Hc08MovImmDir() {
  Hc08AddCycles(4);
  std::uint8_t v = 0;
  OperandFetch(v);
  SetOperandImm8(v);
  Hc08FlagsLoad8(v);
  Hc08AddressBitDirect();
  StoreUsingEar(v);
}

// $4E MOV dir,dir  N Z V
void Hc08MovDirDir() {
  Hc08AddCycles(5);
  FetchDirectAddress();
  const std::uint8_t v = ReadAtEar();
  Hc08FlagsLoad8(v);
  Hc08AddressBitDirect();
  StoreUsingEar(v);
}

// $7E MOV X+,dir  N Z V
void Hc08MovPostIncDir() {
  Hc08AddCycles(4);
  PostIncrementAddress();
  BeginOperandText("X+");
  const std::uint8_t v = ReadAtEar();
  Hc08FlagsLoad8(v);
  Hc08AddressBitDirect();
  StoreUsingEar(v);
}

// $5E MOV dir,X+  N Z V
void Hc08MovDirPostInc() {
  Hc08AddCycles(4);
  FetchDirectAddress();
  const std::uint8_t v = ReadAtEar();
  Hc08FlagsLoad8(v);
  PostIncrementAddress();
  AppendOperandText(",X+");
  StoreUsingEar(v);
}

// $45 LDHX imm  N Z V
void Hc08LdhxImm() {
  Hc08AddCycles(3);
  const std::uint16_t value = FetchImmediate16();
  Hc08FlagsLoad16(value);
  SetRegHX(value);
}

// $55 LDHX dir  N Z V
void Hc08LdhxDir() {
  Hc08AddCycles(4);
  const std::uint16_t value = FetchDirectWord();
  Hc08FlagsLoad16(value);
  SetRegHX(value);
}

// $35 STHX dir  N Z V
void Hc08SthxDir() {
  Hc08AddCycles(4);
  FetchDirectAddress();
  const auto value = static_cast<std::uint16_t>(GetRegHX());
  Hc08FlagsLoad16(value);
  Store16UsingEar(value);
}

// $65 CPHX imm  N Z V C
void Hc08CphxImm() {
  Hc08AddCycles(3);
  Hc08AluSub16(GetRegHX(), FetchImmediate16());
}

// $75 CPHX dir  N Z V C
void Hc08CphxDir() {
  Hc08AddCycles(4);
  Hc08AluSub16(GetRegHX(), FetchDirectWord());
}

// $AD BSR rel
void Hc08Bsr() { hc05_hc08::BranchToSubroutine<hc05_hc08::Hc08Core>(4); }

// $87 PSHA
void Hc08Psha() { Push(GetRegA()); }
// $8B PSHH
void Hc08Pshh() { Push(GetRegH()); }
// $89 PSHX
void Hc08Pshx() { Push(static_cast<std::uint8_t>(GetRegX())); }
// $86 PULA
void Hc08Pula() { SetRegA(Pull()); }
// $8A PULH
void Hc08Pulh() { SetRegH(Pull()); }
// $88 PULX  H unchanged
void Hc08Pulx() { SetRegX(Pull()); }

// $97 TAX  no flags
void Hc08Tax() {
  hc08::OneCycleInherent();
  SetRegX(GetRegA());
}

// $9F TXA  no flags
void Hc08Txa() {
  hc08::OneCycleInherent();
  SetRegA(static_cast<std::uint8_t>(GetRegX()));
}

// $85 TPA  no flags
void Hc08Tpa() {
  hc08::OneCycleInherent();
  SetRegA(GetRegCCR());
}

// $84 TAP  all flags from A, bits 6 and 5 forced
void Hc08Tap() {
  Hc08AddCycles(2);
  DummyPcFetch();
  SetRegCCR(static_cast<std::uint8_t>(GetRegA() | kTapForcedBits));
  SetOperandText("");
}

// $98 CLC  C cleared
void Hc08Clc() { OneCycleFlag(alu08::kC, false); }
// $99 SEC  C set
void Hc08Sec() { OneCycleFlag(alu08::kC, true); }
// $9A CLI  I cleared
void Hc08Cli() { TwoCycleMask(false); }
// $9B SEI  I set
void Hc08Sei() { TwoCycleMask(true); }
// $9D NOP
void Hc08Nop() { hc08::OneCycleInherent(); }
