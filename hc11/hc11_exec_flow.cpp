#include "hc11/hc11_exec_flow.h"

#include "engine/execution.h"
#include "engine/interrupts.h"
#include "engine/markers.h"
#include "engine/front_end_values.h"
#include "hc11/hc11_operands.h"
#include "hc11/hc11_vectors.h"

using hc11::Flag;

namespace {

// Offset byte and null cycle; the target counts from the byte after the offset.
std::uint32_t RelativeTarget() {
  std::uint8_t offset = 0;
  OperandFetch(offset);
  NullCycle();
  const std::uint32_t target = (GetRegPC() + static_cast<std::int8_t>(offset)) & 0xFFFFu;
  SetOperandAddr16(static_cast<std::int32_t>(target));
  return target;
}

// Return address onto the stack: low byte at SP, high byte below it, SP two lower.
void PushReturnAddress(std::uint32_t address) {
  SetRegSP(GetRegSP() - 1);
  StackStore16(static_cast<std::uint16_t>(address));
  SetRegSP(GetRegSP() - 1);
}

// PC is the address of the instruction's destination in EAR; the return address is PC.
void CallEar() {
  PushReturnAddress(GetRegPC());
  SetRegPC(GetRegEAR());
}

std::uint8_t PullByte() {
  SetRegSP(GetRegSP() + 1);
  std::uint8_t value = 0;
  StackRead(value);
  return value;
}

// swi and the trap: frame, I set, vector; the cycles follow the bus cycles.
void SoftwareInterrupt(std::uint32_t vector, std::uint32_t cycles) {
  const std::uint8_t ccr = GetRegCCR();
  StackHc11InterruptFrame(ccr);
  SetRegCCR(ccr | alu::kI);
  SetRegEAR(vector);
  std::uint16_t target = 0;
  Fetch16UsingEar(target);
  SetOperandText("");
  Hc11AddCycles(cycles);
  SetRegPC(target);
}

void NullCycles(int count) {
  for (int i = 0; i < count; ++i) NullCycle();
}

}  // namespace

void Hc11Branch(std::uint32_t taken) {
  const std::uint32_t target = RelativeTarget();
  Hc11AddCycles(3);
  if (taken) SetRegPC(target);
}

// $8D BSR rel  no flags
void Hc11Bsr() {
  const std::uint32_t target = RelativeTarget();
  const std::uint32_t returnAddress = GetRegPC();
  Hc11AddCycles(6);
  SetRegPC(target);
  DummyPcFetch();
  PushReturnAddress(returnAddress);
}

// $7E JMP ext  no flags
void Hc11JmpExt() {
  Hc11AddCycles(3);
  FetchExtendedAddress();
  SetRegPC(GetRegEAR());
}

// $6E JMP ind,X  no flags
void Hc11JmpIndX() {
  Hc11AddCycles(3);
  Hc11AddressIndexedXNoCycles(GetRegX());
  SetRegPC(GetRegEAR());
}

// $18 $6E JMP ind,Y  no flags
void Hc11JmpIndY() {
  SetMnemonicText("jmp ");
  Hc11AddCycles(4);
  Hc11AddressIndexedYNoCycles(GetRegY());
  SetRegPC(GetRegEAR());
}

// $9D JSR dir  no flags
void Hc11JsrDir() {
  Hc11AddCycles(5);
  FetchDirectAddress();
  CallEar();
}

// $BD JSR ext  no flags
void Hc11JsrExt() {
  Hc11AddCycles(6);
  FetchExtendedAddress();
  CallEar();
}

// $AD JSR ind,X  no flags
void Hc11JsrIndX() {
  Hc11AddCycles(6);
  Hc11AddressIndexedXNoCycles(GetRegX());
  CallEar();
}

// $18 $AD JSR ind,Y  no flags
void Hc11JsrIndY() {
  SetMnemonicText("jsr ");
  Hc11AddCycles(7);
  Hc11AddressIndexedYNoCycles(GetRegY());
  CallEar();
}

// $39 RTS  no flags
void Hc11Rts() {
  Hc11AddCycles(5);
  DummyPcFetch();
  DummySpRead();
  SetRegSP(GetRegSP() + 1);
  std::uint16_t target = 0;
  StackRead16(target);
  SetRegSP(GetRegSP() + 1);
  SetRegPC(target);
  SetOperandText("");
}

// $3B RTI  all flags from the stack; X can be cleared, never set
void Hc11Rti() {
  Hc11AddCycles(12);
  DummyPcFetch();
  DummySpRead();
  SetRegCCR(hc11::CcrFromData(GetRegCCR(), PullByte()));
  SetRegB(PullByte());
  SetRegA(PullByte());
  std::uint16_t word = 0;
  SetRegSP(GetRegSP() + 1);
  StackRead16(word);
  SetRegX(word);
  SetRegSP(GetRegSP() + 2);
  word = 0;
  StackRead16(word);
  SetRegY(word);
  SetRegSP(GetRegSP() + 2);
  word = 0;
  StackRead16(word);
  SetRegSP(GetRegSP() + 1);
  SetRegPC(word);
  SetOperandText("");
}

// $3F SWI  I set
void Hc11Swi() { SoftwareInterrupt(kHc11SwiVector, 14); }

// Every empty slot while illegal opcodes trap  I set
void Hc11IllegalOpcode() {
  SetMnemonicText("trap");
  SoftwareInterrupt(kHc11IllegalOpcodeVector, 15);
}

// $3E WAI  no flags; stacks once, then repeats itself until an interrupt is taken
void Hc11Wai() {
  Hc11AddCycles(1);
  SetOperandText("");
  if (!IsWaitStacked()) {
    SetWaitStacked(1);
    StackHc11InterruptFrame(GetRegCCR());
    Hc11AddCycles(8);
  }
  SetRegPC(GetRegPC() - 1);
}

// $00 TEST, $CF STOP  no flags; ends the run with PC after the opcode
void Hc11Stop() {
  Hc11AddCycles(2);
  DummyPcFetch();
  HaltSimulation();
  SetOperandText("");
  MarkPcInListing(1);
  RefreshUCDoc();
}

// $3D MUL  C = bit 7 of the product
void Hc11Mul() {
  Hc11AddCycles(10);
  const std::uint32_t product = GetRegA() * GetRegB();
  NullCycles(8);
  SetRegCCR(alu::detail::With(GetRegCCR(), alu::kC, (product & 0x80u) != 0));
  SetRegD(product);
  SetOperandText("");
}

// $02 IDIV  Z V C; by zero, as the CPU does: X = $FFFF, so Z and V clear and C set; D kept
// (the CPU leaves the remainder undefined)
void Hc11Idiv() {
  const std::uint32_t dividend = GetRegD();
  const std::uint32_t divisor = GetRegX();
  Hc11AddCycles(41);
  NullCycles(39);
  SetOperandText("");
  std::uint8_t ccr = GetRegCCR();
  if (divisor == 0) {
    ccr = alu::detail::With(ccr, alu::kZ | alu::kV, false);
    SetRegCCR(ccr | alu::kC);
    SetRegX(0xFFFF);
    return;
  }
  const std::uint32_t quotient = dividend / divisor;
  ccr = alu::detail::With(ccr, alu::kC | alu::kV, false);
  SetRegCCR(alu::detail::With(ccr, alu::kZ, quotient == 0));
  SetRegD(dividend % divisor);
  SetRegX(quotient);
}

// $03 FDIV  Z V C; by zero, as the CPU does: X = $FFFF, Z clear, V and C set, D kept;
// quotient over $FFFF: V set, X = $FFFF
void Hc11Fdiv() {
  const std::uint64_t dividend = static_cast<std::uint64_t>(GetRegD()) << 16;
  const std::uint32_t divisor = GetRegX();
  Hc11AddCycles(41);
  DummyPcFetch();
  NullCycles(39);
  SetOperandText("");
  std::uint8_t ccr = GetRegCCR();
  if (divisor == 0) {
    ccr = alu::detail::With(ccr, alu::kZ, false);
    SetRegCCR(ccr | alu::kV | alu::kC);
    SetRegX(0xFFFF);
    return;
  }
  ccr = alu::detail::With(ccr, alu::kC, false);
  const std::uint64_t quotient = dividend / divisor;
  if (quotient > 0xFFFF) {
    SetRegCCR(ccr | alu::kV);
    SetRegX(0xFFFF);
    return;
  }
  ccr = alu::detail::With(ccr, alu::kV, false);
  SetRegCCR(alu::detail::With(ccr, alu::kZ, quotient == 0));
  SetRegD(static_cast<std::uint32_t>(dividend % divisor));
  SetRegX(static_cast<std::uint32_t>(quotient));
}

// $20 BRA rel  no flags
void Hc11Bra() { Hc11Branch(true); }

// $21 BRN rel  no flags
void Hc11Brn() { Hc11Branch(false); }

// $22 BHI rel  no flags
void Hc11Bhi() { Hc11Branch(!Flag(alu::kC) && !Flag(alu::kZ)); }

// $23 BLS rel  no flags
void Hc11Bls() { Hc11Branch(Flag(alu::kC) || Flag(alu::kZ)); }

// $24 BCC rel  no flags
void Hc11Bcc() { Hc11Branch(!Flag(alu::kC)); }

// $25 BCS rel  no flags
void Hc11Bcs() { Hc11Branch(Flag(alu::kC)); }

// $26 BNE rel  no flags
void Hc11Bne() { Hc11Branch(!Flag(alu::kZ)); }

// $27 BEQ rel  no flags
void Hc11Beq() { Hc11Branch(Flag(alu::kZ)); }

// $28 BVC rel  no flags
void Hc11Bvc() { Hc11Branch(!Flag(alu::kV)); }

// $29 BVS rel  no flags
void Hc11Bvs() { Hc11Branch(Flag(alu::kV)); }

// $2A BPL rel  no flags
void Hc11Bpl() { Hc11Branch(!Flag(alu::kN)); }

// $2B BMI rel  no flags
void Hc11Bmi() { Hc11Branch(Flag(alu::kN)); }

// $2C BGE rel  no flags
void Hc11Bge() { Hc11Branch(Flag(alu::kN) == Flag(alu::kV)); }

// $2D BLT rel  no flags
void Hc11Blt() { Hc11Branch(Flag(alu::kN) != Flag(alu::kV)); }

// $2E BGT rel  no flags
void Hc11Bgt() { Hc11Branch(!Flag(alu::kZ) && Flag(alu::kN) == Flag(alu::kV)); }

// $2F BLE rel  no flags
void Hc11Ble() { Hc11Branch(Flag(alu::kZ) || Flag(alu::kN) != Flag(alu::kV)); }
