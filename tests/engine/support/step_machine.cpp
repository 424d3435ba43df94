/*
 * Gives the step, interrupt and time-base tests a tiny CPU12 whose results are easy to predict.
 * Each test executor charges its cycles first, then moves data through the engine's fetch, store
 * and stack calls and leaves its operand text. SetUpCpu12Machine must run before code is loaded,
 * because it clears RAM and erases ROM.
 */
#include "tests/engine/support/step_machine.h"

#include <array>

#include "engine/bus_cycles.h"
#include "engine/engine_state.h"
#include "engine/execution.h"
#include "engine/interrupts.h"
#include "engine/memory.h"
#include "engine/messages.h"
#include "engine/registers.h"
#include "engine/settings.h"
#include "engine/tables.h"
#include "engine/time_base.h"
#include "engine/trace_text.h"

namespace steptest {
namespace {

std::uint16_t FetchWord() {
  std::uint8_t high = 0;
  std::uint8_t low = 0;
  OperandFetch(high);
  OperandFetch(low);
  return static_cast<std::uint16_t>(high << 8 | low);
}

void TestLdaaImm() {
  Cpu12AddCycles(1);
  std::uint8_t value = 0;
  OperandFetch(value);
  SetRegA(value);
  SetOperandImm8(value);
}

void TestStaaExt() {
  Cpu12AddCycles(3);
  const std::uint16_t address = FetchWord();
  SetRegEAR(address);
  StoreUsingEar(GetRegA());
  SetOperandAddr16(address);
}

// The target is fetched before PC is stacked, so the return address lies past the operand: a jsr
// at $4000 stacks $4003.
void TestJsrExt() {
  Cpu12AddCycles(4);
  const std::uint16_t target = FetchWord();
  SetRegSP(GetRegSP() - 2);
  StackStore16(static_cast<std::uint16_t>(GetRegPC()));
  SetRegPC(target);
  SetOperandAddr16(target);
}

void TestRts() {
  Cpu12AddCycles(5);
  std::uint16_t returnAddress = 0;
  StackRead16(returnAddress);
  SetRegSP(GetRegSP() + 2);
  SetRegPC(returnAddress);
  SetOperandText("");
}

// SP points at the last stacked byte, so a pull reads first and then moves SP up, while a push
// moves SP down first.
void PullByte(std::uint8_t& value) {
  StackRead(value);
  SetRegSP(GetRegSP() + 1);
}

void PullWord(std::uint16_t& value) {
  StackRead16(value);
  SetRegSP(GetRegSP() + 2);
}

// Pulls in the reverse of the order in which TestWai pushes, so the two must change together.
void TestRti() {
  Cpu12AddCycles(8);
  std::uint8_t ccr = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;
  std::uint16_t x = 0;
  std::uint16_t y = 0;
  std::uint16_t pc = 0;
  PullByte(ccr);
  PullByte(b);
  PullByte(a);
  PullWord(x);
  PullWord(y);
  PullWord(pc);
  SetRegCCR(ccr);
  SetRegB(b);
  SetRegA(a);
  SetRegX(x);
  SetRegY(y);
  SetRegPC(pc);
  SetOperandText("");
}

void TestCli() {
  Cpu12AddCycles(1);
  SetRegCCR(GetRegCCR() & ~0x10);
  SetOperandText("");
}

void PushWord(std::uint32_t value) {
  SetRegSP(GetRegSP() - 2);
  StackStore16(static_cast<std::uint16_t>(value));
}

void PushByte(std::uint8_t value) {
  SetRegSP(GetRegSP() - 1);
  StackStore(value);
}

// The frame is nine bytes, from the top down PC, Y, X, A, B and CCR: with SP at $0C00 the CCR ends
// up at $0BF7.
void TestWai() {
  Cpu12AddCycles(8);
  PushWord(GetRegPC());
  PushWord(GetRegY());
  PushWord(GetRegX());
  PushByte(GetRegA());
  PushByte(GetRegB());
  PushByte(GetRegCCR());
  SetWaitStacked(1);
  SetOperandText("");
}

void TestNop() {
  Cpu12AddCycles(1);
  SetOperandText("");
}

void TestErr() {
  Cpu12AddCycles(1);
  SetSimError(kTestErrorText);
  SetOperandText("");
}

// The sum is cut to eight bits, so $FF plus $02 gives $01, and CCR is left alone.
void TestAba() {
  Cpu12AddCycles(2);
  SetRegA(static_cast<std::uint8_t>(GetRegA() + GetRegB()));
  SetMnemonicText("aba");
  SetOperandText("");
}

constexpr std::array<OpcodeRow, 11> kPage1Rows{{
    {0x01, "err", TestErr},
    {0x0B, "rti", TestRti},
    {0x10, "cli", TestCli},
    {0x16, "jsr", TestJsrExt},
    {0x18, "", ExecutePage2Opcode},
    {0x3D, "rts", TestRts},
    {0x3E, "wai", TestWai},
    {0x7A, "staa", TestStaaExt},
    {0x86, "ldaa", TestLdaaImm},
    {0xA7, "nop", TestNop},
    {0xCF, "", TestNop},  // an executor that leaves the mnemonic to MnemonicText
}};
constexpr std::array<OpcodeRow, 1> kPage2Rows{{{0x06, "", TestAba}}};

}  // namespace

void InstallTestExecutors() {
  SetOpcodeRows(1, kPage1Rows);
  SetOpcodeRows(2, kPage2Rows);
}

void SetUpCpu12Machine() {
  ResetEngineState();
  SetMicrocomputer(kMc68hc812a4);
  SetIORange(0x0000, 0x03FF);
  SetRamRange(kRamStart, 0x3FFF);
  SetRomRange(kRomStart, 0xFFFF);
  // A start of 1 above an end of 0 makes an empty range, so the map has no EEPROM and no external
  // RAM.
  SetEepromRange(1, 0);
  SetExtRamRange(1, 0);
  InitIoHandlers();
  ClearRam();
  EraseRomEeprom();
  InitOpcodeTables();
  // The test rows go in after InitOpcodeTables, so that its set-up of the pages cannot replace
  // them.
  InstallTestExecutors();
  SetBaseCycleTime(125);
  SetRegCCR(0);
  SetRegSP(kStackTop);
}

// The region is looked up for each byte, so a run may cross from RAM at $3FFF into ROM at $4000.
// An address outside ROM goes to StoreRam.
void Load(std::uint32_t address, std::initializer_list<std::uint8_t> bytes) {
  for (std::uint8_t byte : bytes) {
    if (GetRomRegion().Contains(address)) {
      StoreRom(address, byte);
    } else {
      StoreRam(address, byte);
    }
    ++address;
  }
}

void LoadWord(std::uint32_t address, std::uint16_t value) {
  Load(address, {static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)});
}

std::uint8_t Peek(std::uint32_t address) {
  std::uint8_t value = 0;
  PeekByte(address, value);
  return value;
}

}  // namespace steptest
