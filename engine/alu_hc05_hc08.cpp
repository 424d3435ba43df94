/*
 * Forms operand addresses for the 6805 and 6808 and moves bytes and words on their stack. The
 * address steps set EAR together with the operand text. The stack moves keep SP on the next free
 * byte: a word pushed from SP 0xFF lands at 0xFE and 0xFF and leaves SP at 0xFD, and Hc05PullWord
 * retraces those steps.
 */
#include "engine/alu_hc05_hc08.h"

#include "engine/bus_cycles.h"
#include "engine/offset_addressing.h"
#include "engine/registers.h"
#include "engine/trace_text.h"

void Hc05AddressIndexedNoNull(std::uint32_t base) {
  SetRegEAR(base & 0xFFFFu);
  SetOperandIndexedX(0);
}

void Hc08AddressIndexed8(std::uint32_t base) { AddressOffset8<SetOperandIndexedX>(base); }

void Hc08AddressIndexed16(std::uint32_t base) { AddressOffset16<SetOperandIndexedX>(base); }

void Hc08AddressBitDirect() {
  std::uint8_t address = 0;
  OperandFetch(address);
  SetRegEAR(address);
  AppendOperandAddr8(address);
}

void Hc05PushWord(std::uint16_t value) {
  SetRegSP(GetRegSP() - 1);
  StackStore16(value);
  SetRegSP(GetRegSP() - 1);
}

void Hc05PushByte(std::uint8_t value) {
  StackStore(value);
  SetRegSP(GetRegSP() - 1);
}

std::uint16_t Hc05PullWord() {
  SetRegSP(GetRegSP() + 1);
  std::uint16_t value = 0;
  StackRead16(value);
  SetRegSP(GetRegSP() + 1);
  return value;
}

std::uint8_t Hc05PullByte() {
  SetRegSP(GetRegSP() + 1);
  std::uint8_t value = 0;
  StackRead(value);
  return value;
}
