#include "hc08/hc08_exec_core.h"

#include <cstdint>

#include "engine/alu_hc05_hc08.h"
#include "engine/bus_cycles.h"
#include "engine/execution.h"
#include "engine/hc05_hc08_flow.h"
#include "engine/interrupts.h"
#include "engine/markers.h"
#include "engine/registers.h"
#include "engine/front_end_values.h"
#include "engine/time_base.h"
#include "engine/trace_text.h"
#include "hc08/hc08_vectors.h"

namespace {

constexpr std::uint8_t kTapForcedBits = 0x60;  // bits 6 and 5 always read 1

void SetCcrBits(std::uint8_t bits, bool on) {
  const std::uint8_t ccr = GetRegCCR();
  SetRegCCR(static_cast<std::uint8_t>(on ? (ccr | bits) : (ccr & ~bits)));
}

void NullCycles(int count) {
  for (int i = 0; i < count; ++i) NullCycle();
}

std::int32_t FetchSignedImmediate() {
  std::uint8_t value = 0;
  OperandFetch(value);
  const std::int32_t signedValue = value >= 0x80 ? value - 256 : value;
  SetOperandImmDecimal(signedValue);
  return signedValue;
}

}  // namespace

// $72 DAA  N Z C (C only set)
void Hc08Daa() {
  const alu::Result adjusted = alu08::DecimalAdjust(GetRegA(), GetRegCCR());
  Hc08AddCycles(2);
  DummyPcFetch();
  SetRegA(static_cast<std::uint8_t>(adjusted.value));
  SetRegCCR(adjusted.ccr);
  SetOperandText("");
}

// $62 NSA  no flags
void Hc08Nsa() {
  Hc08AddCycles(3);
  const std::uint8_t a = GetRegA();
  SetRegA(static_cast<std::uint8_t>((a >> 4) | (a << 4)));
  NullCycles(2);
  SetOperandText("");
}

// $42 MUL  H C cleared
void Hc08Mul() {
  Hc08AddCycles(5);
  const std::uint32_t product = (GetRegX() & 0xFFu) * GetRegA();
  NullCycles(4);
  SetCcrBits(alu08::kC | alu08::kH, false);
  SetRegX(product >> 8);
  SetRegA(static_cast<std::uint8_t>(product));
  SetOperandText("");
}

// $52 DIV  Z C; H:A / X, quotient in A, remainder in H
void Hc08Div() {
  const std::uint32_t dividend = GetRegH() * 256u + GetRegA();
  const std::uint32_t divisor = GetRegX() & 0xFFu;
  Hc08AddCycles(7);
  NullCycles(6);
  SetOperandText("");
  if (divisor == 0) {
    SetCcrBits(alu08::kC, true);
    return;
  }
  const std::uint32_t quotient = dividend / divisor;
  SetCcrBits(alu08::kC, quotient > 255);
  SetCcrBits(alu08::kZ, quotient == 0);
  SetRegH(static_cast<std::uint8_t>(dividend % divisor));
  SetRegA(static_cast<std::uint8_t>(quotient));
}

// $83 SWI  I set
void Hc08Swi() {
  DummyPcFetch();
  Hc05PushWord(static_cast<std::uint16_t>(GetRegPC()));
  Hc05PushByte(static_cast<std::uint8_t>(GetRegX()));
  Hc05PushByte(GetRegA());
  Hc05PushByte(GetRegCCR());
  SetCcrBits(alu08::kI, true);
  SetRegEAR(kHc08SwiVector);
  std::uint16_t vector = 0;
  Fetch16UsingEar(vector);
  SetOperandText("");
  Hc08AddCycles(9);
  SetRegPC(vector);
}

// $8F WAIT  I cleared; stacks once (7 cycles), then repeats one cycle a step until an interrupt
void Hc08Wait() {
  Hc08AddCycles(1);
  SetOperandText("");
  if (!IsWaitStacked()) {
    StackHc05Hc08Frame(GetRegCCR());
    Hc08AddCycles(6);
    SetWaitStacked(1);
    SetCcrBits(alu08::kI, false);
  }
  SetRegPC(GetRegPC() - 1);
}

// $8E STOP  I cleared; ends the run with PC on the next instruction
void Hc08Stop() {
  Hc08AddCycles(1);
  SetCcrBits(alu08::kI, false);
  HaltSimulation();
  SetOperandText("");
  MarkPcInListing(1);
  RefreshUCDoc();
}

// $80 RTI  all flags from the stack, bits 6 and 5 forced
void Hc08Rti() {
  Hc08AddCycles(7);
  DummyPcFetch();
  SetRegCCR(static_cast<std::uint8_t>(Hc05PullByte() | kTapForcedBits));
  SetRegA(Hc05PullByte());
  SetRegX(Hc05PullByte());
  SetRegPC(Hc05PullWord());
  SetOperandText("");
}

// $81 RTS
void Hc08Rts() {
  Hc08AddCycles(4);
  DummyPcFetch();
  SetRegPC(Hc05PullWord());
  SetOperandText("");
}

// $95 TSX  no flags; H:X = SP + 1
void Hc08Tsx() {
  Hc08AddCycles(2);
  DummyPcFetch();
  SetRegHX((GetRegSP() + 1) & 0xFFFFu);
  SetOperandText("");
}

// $94 TXS  no flags; SP = H:X - 1
void Hc08Txs() {
  Hc08AddCycles(2);
  DummyPcFetch();
  SetRegSP((GetRegHX() - 1) & 0xFFFFu);
  SetOperandText("");
}

// $9C RSP  SP low byte $FF
void Hc08Rsp() { hc05_hc08::ResetStackPointer<hc05_hc08::Hc08Core>(1); }

// $A7 AIS imm  no flags; the byte taken as signed
void Hc08Ais() {
  Hc08AddCycles(2);
  const std::int32_t value = FetchSignedImmediate();
  SetRegSP((GetRegSP() + static_cast<std::uint32_t>(value)) & 0xFFFFu);
}

// $AF AIX imm  no flags; the byte taken as signed
void Hc08Aix() {
  Hc08AddCycles(2);
  const std::int32_t value = FetchSignedImmediate();
  SetRegHX((GetRegHX() + static_cast<std::uint32_t>(value)) & 0xFFFFu);
}
