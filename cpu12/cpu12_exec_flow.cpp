#include "cpu12/cpu12_exec_flow.h"

#include "cpu12/cpu12_operands.h"
#include "cpu12/cpu12_state.h"
#include "cpu12/cpu12_vectors.h"
#include "engine/chip_description.h"
#include "engine/execution.h"
#include "engine/interrupts.h"
#include "engine/markers.h"
#include "engine/memory.h"
#include "engine/front_end_values.h"
#include "engine/settings.h"
#include "engine/tables.h"

namespace {

void PushWord(std::uint32_t value) {
  SetRegSP(GetRegSP() - 2);
  StackStore16(static_cast<std::uint16_t>(value));
}

void PushByte(std::uint8_t value) {
  SetRegSP(GetRegSP() - 1);
  StackStore(value);
}

std::uint8_t PullByte() {
  std::uint8_t value = 0;
  StackRead(value);
  SetRegSP(GetRegSP() + 1);
  return value;
}

std::uint32_t PullWord() {
  std::uint16_t value = 0;
  StackRead16(value);
  SetRegSP(GetRegSP() + 2);
  return value;
}

// swi and trap: frame, I set, vector; the cycles follow the bus cycles.
void SoftwareInterrupt(std::uint32_t vector, std::uint32_t cycles) {
  StackCpu12Frame(GetRegCCR());
  SetRegCCR(GetRegCCR() | alu::kI);
  SetRegEAR(vector);
  std::uint16_t target = 0;
  Fetch16UsingEar(target);
  SetOperandText("");
  Cpu12AddCycles(cycles);
  SetRegPC(target);
}

void SetCcrFromData(std::uint8_t data) { SetRegCCR(Cpu12CcrFromData(GetRegCCR(), data)); }

// EAR holds the target and the page has been fetched: return address, old page, new page, jump.
void EnterBank(std::uint8_t page) {
  AppendOperandPage(page);
  const std::uint32_t target = GetRegEAR();
  PushWord(GetRegPC());
  PushByte(Cpu12ReadPageRegister());
  Cpu12WritePageRegister(page);
  SetRegPC(target);
}

// The indirect postbytes [n,r] and [D,r]: $E3, $E7, $EB, $EF, $F3, $F7, $FB, $FF.
constexpr bool IsIndirectPostbyte(std::uint8_t postbyte) { return (postbyte & 0xE3u) == 0xE3u; }

}  // namespace

std::uint8_t Cpu12CcrFromData(std::uint8_t current, std::uint8_t data) {
  return (current & alu::kX) ? data : static_cast<std::uint8_t>(data & ~alu::kX);
}

// The part's PPAGE register when it has one, else the page kept in the CPU.
std::uint8_t Cpu12ReadPageRegister() {
  const std::uint32_t ppage = Chip().programPageRegister;
  if (ppage != kNoRegister) return BusReadIo(ppage);
  return Cpu12().programPage;
}

void Cpu12WritePageRegister(std::uint8_t page) {
  const std::uint32_t ppage = Chip().programPageRegister;
  if (ppage != kNoRegister) {
    BusWriteIo(ppage, page);
  } else {
    Cpu12().programPage = page;
  }
}

// $07 BSR rel  no flags
void Cpu12Bsr() {
  std::uint8_t offset = 0;
  OperandFetch(offset);
  const std::uint32_t returnAddress = GetRegPC();
  PushWord(returnAddress);
  const std::uint32_t target = (returnAddress + static_cast<std::int8_t>(offset)) & 0xFFFFu;
  SetOperandAddr16(static_cast<std::int32_t>(target));
  Cpu12AddCycles(4);
  SetRegPC(target);
}

// $17 JSR dir  no flags
void Cpu12JsrDir() {
  cpu12::DirAddress(4);
  PushWord(GetRegPC());
  SetRegPC(GetRegEAR());
}

// $16 JSR ext  no flags
void Cpu12JsrExt() {
  cpu12::ExtAddress(4);
  PushWord(GetRegPC());
  SetRegPC(GetRegEAR());
}

// $15 JSR idx  no flags (a refused form leaves EAR = 0, and the call goes there)
void Cpu12JsrIdx() {
  Cpu12IndexedAddress(kCpu12ClassJsrMinMax);
  PushWord(GetRegPC());
  SetRegPC(GetRegEAR());
}

// $06 JMP ext  no flags
void Cpu12JmpExt() {
  cpu12::ExtAddress(3);
  SetRegPC(GetRegEAR());
}

// $05 JMP idx  no flags
void Cpu12JmpIdx() {
  Cpu12IndexedAddress(kCpu12ClassReadOperand);
  SetRegPC(GetRegEAR());
}

// $3D RTS  no flags
void Cpu12Rts() {
  cpu12::Inherent(5);
  SetRegPC(PullWord());
}

// $4A CALL ext,page  no flags
void Cpu12CallExt() {
  cpu12::ExtAddress(8);
  std::uint8_t page = 0;
  OperandFetch(page);
  EnterBank(page);
}

// $4B CALL idx,page  no flags; an indirect form takes the page from the pointer record
void Cpu12CallIdx() {
  std::uint8_t postbyte = 0;
  PeekByte(GetRegPC(), postbyte);
  Cpu12IndexedAddress(kCpu12ClassCall);
  std::uint8_t page = 0;
  if (IsIndirectPostbyte(postbyte)) {
    const std::uint32_t target = GetRegEAR();
    SetRegEAR((GetIndirectPointerAddress() + 2) & 0xFFFFu);
    FetchUsingEar(page);
    SetRegEAR(target);
  } else {
    OperandFetch(page);
  }
  EnterBank(page);
}

// $0A RTC  no flags
void Cpu12Rtc() {
  cpu12::Inherent(6);
  Cpu12WritePageRegister(PullByte());
  SetRegPC(PullWord());
}

// $0B RTI  all flags from the stack (X can only be cleared)
void Cpu12Rti() {
  cpu12::Inherent(8);
  SetCcrFromData(PullByte());
  SetRegB(PullByte());
  SetRegA(PullByte());
  SetRegX(PullWord());
  SetRegY(PullWord());
  SetRegPC(PullWord());
}

// $3F SWI  I set
void Cpu12Swi() { SoftwareInterrupt(kCpu12SwiVector, 9); }

// $18 $30-$39, $40-$FF TRAP  I set
void Cpu12Trap() {
  SetMnemonicText("trap");
  SoftwareInterrupt(kCpu12TrapVector, 11);
}

// $18 $3E STOP  no flags; ends the run, PC already on the next instruction
void Cpu12Stop() {
  SetMnemonicText("stop");
  Cpu12AddCycles(8);
  HaltSimulation();
  SetOperandText("");
  MarkPcInListing(1);
  RefreshUCDoc();
}

// $3E WAI  no flags; stacks once, then repeats itself until an interrupt is taken
void Cpu12Wai() {
  cpu12::Inherent(1);
  if (!IsWaitStacked()) {
    SetWaitStacked(1);
    StackCpu12Frame(GetRegCCR());
    Cpu12AddCycles(6);
  }
  SetRegPC(GetRegPC() - 1);
}
