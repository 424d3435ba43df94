#include "hc05/hc05_exec_flow.h"

#include "engine/alu_hc05_hc08.h"
#include "engine/bus_cycles.h"
#include "engine/derivative_record.h"
#include "engine/execution.h"
#include "engine/hc05_hc08_flow.h"
#include "engine/interrupts.h"
#include "engine/markers.h"
#include "engine/registers.h"
#include "engine/front_end_values.h"
#include "engine/settings.h"
#include "engine/time_base.h"
#include "engine/trace_text.h"
#include "hc05/hc05_exec_steps.h"

namespace {

constexpr std::uint8_t kRtiForcedBits = 0xE0;  // bits 7..5 always read 1

void SetCcrBits(std::uint8_t bits, bool on) {
  const std::uint8_t ccr = GetRegCCR();
  SetRegCCR(static_cast<std::uint8_t>(on ? (ccr | bits) : (ccr & ~bits)));
}

// PC, X, A and the given CCR, the SWI frame.
void StackFrame(std::uint8_t ccr) {
  Hc05PushWord(static_cast<std::uint16_t>(GetRegPC()));
  Hc05PushByte(static_cast<std::uint8_t>(GetRegX()));
  Hc05PushByte(GetRegA());
  Hc05PushByte(ccr);
}

}  // namespace

using hc05_hc08::Hc05Core;
using hc05_hc08::Jump;
using hc05_hc08::JumpMode;
using hc05_hc08::JumpToSubroutine;

std::uint32_t Hc05SwiVector() {
  return DerivativeRecordOrDefault(GetMicrocomputer()).reset.swiVector;
}

// $BC JMP dir
void Hc05JmpDir() { Jump<Hc05Core>(JumpMode::kDir); }
// $CC JMP ext
void Hc05JmpExt() { Jump<Hc05Core>(JumpMode::kExt); }
// $FC JMP ix
void Hc05JmpIx() { Jump<Hc05Core>(JumpMode::kIx); }
// $EC JMP ix1
void Hc05JmpIx1() { Jump<Hc05Core>(JumpMode::kIx1); }
// $DC JMP ix2
void Hc05JmpIx2() { Jump<Hc05Core>(JumpMode::kIx2); }

// $BD JSR dir
void Hc05JsrDir() { JumpToSubroutine<Hc05Core>(JumpMode::kDir); }
// $CD JSR ext
void Hc05JsrExt() { JumpToSubroutine<Hc05Core>(JumpMode::kExt); }
// $FD JSR ix
void Hc05JsrIx() { JumpToSubroutine<Hc05Core>(JumpMode::kIx); }
// $ED JSR ix1
void Hc05JsrIx1() { JumpToSubroutine<Hc05Core>(JumpMode::kIx1); }
// $DD JSR ix2
void Hc05JsrIx2() { JumpToSubroutine<Hc05Core>(JumpMode::kIx2); }

// $AD BSR rel
void Hc05Bsr() { hc05_hc08::BranchToSubroutine<Hc05Core>(6); }

// $81 RTS
void Hc05Rts() {
  Hc05AddCycles(6);
  DummyPcFetch();
  Hc05NullCycle();
  Hc05NullCycle();
  SetRegPC(Hc05PullWord());
  SetOperandText("");
}

// $80 RTI  all flags from the stack
void Hc05Rti() {
  Hc05AddCycles(9);
  DummyPcFetch();
  Hc05NullCycle();
  Hc05NullCycle();
  SetRegCCR(static_cast<std::uint8_t>(Hc05PullByte() | kRtiForcedBits));
  SetRegA(Hc05PullByte());
  SetRegX(Hc05PullByte());
  SetRegPC(Hc05PullWord());
  SetOperandText("");
}

// $83 SWI  I set
void Hc05Swi() {
  DummyPcFetch();
  Hc05NullCycle();
  StackFrame(GetRegCCR());
  SetCcrBits(alu08::kI, true);
  SetRegEAR(Hc05SwiVector());
  std::uint16_t vector = 0;
  Fetch16UsingEar(vector);
  SetOperandText("");
  Hc05AddCycles(10);
  SetRegPC(vector);
}

// $8E STOP  I cleared; ends the run with PC on the next instruction
void Hc05Stop() {
  Hc05AddCycles(2);
  Hc05NullCycle();
  SetCcrBits(alu08::kI, false);
  HaltSimulation();
  SetOperandText("");
  MarkPcInListing(1);
  RefreshUCDoc();
}

// $8F WAIT  I cleared; stacks once, then repeats one cycle a step until an interrupt
void Hc05Wait() {
  SetOperandText("");
  if (IsWaitStacked()) {
    Hc05AddCycles(1);
    SetRegPC(GetRegPC() - 1);
    return;
  }
  StackHc05Hc08Frame(GetRegCCR());
  Hc05AddCycles(6);
  SetWaitStacked(1);
  Hc05AddCycles(2);
  Hc05NullCycle();
  SetCcrBits(alu08::kI, false);
  SetRegPC(GetRegPC() - 1);
}

// $42 MUL  H C cleared
void Hc05Mul() {
  Hc05AddCycles(11);
  const std::uint32_t product = (GetRegX() & 0xFFu) * GetRegA();
  for (int i = 0; i < 10; ++i) Hc05NullCycle();
  SetCcrBits(alu08::kC | alu08::kH, false);
  SetRegX(product >> 8);
  SetRegA(static_cast<std::uint8_t>(product));
  SetOperandText("");
}

// $9C RSP  SP low byte $FF
void Hc05Rsp() { hc05_hc08::ResetStackPointer<Hc05Core>(2); }

// $97 TAX  no flags
void Hc05Tax() {
  hc05::TwoCycleInherent();
  SetRegX(GetRegA());
}

// $9F TXA  no flags
void Hc05Txa() {
  hc05::TwoCycleInherent();
  SetRegA(static_cast<std::uint8_t>(GetRegX()));
}

// $98 CLC  C cleared
void Hc05Clc() {
  hc05::TwoCycleInherent();
  SetCcrBits(alu08::kC, false);
}

// $99 SEC  C set
void Hc05Sec() {
  hc05::TwoCycleInherent();
  SetCcrBits(alu08::kC, true);
}

// $9A CLI  I cleared
void Hc05Cli() {
  hc05::TwoCycleInherent();
  SetCcrBits(alu08::kI, false);
}

// $9B SEI  I set
void Hc05Sei() {
  hc05::TwoCycleInherent();
  SetCcrBits(alu08::kI, true);
}

// $9D NOP
void Hc05Nop() { hc05::TwoCycleInherent(); }
