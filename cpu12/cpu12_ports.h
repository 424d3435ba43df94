// The parallel ports of the CPU12 derivatives: data and direction register writes with the
// port output latches, the key wake-up flag registers, the MC9S12DP512 port J control
// registers, the 9S12 pin-input registers and three small read handlers.
//
// A data write changes only the output pins (the latch keeps the whole byte); a direction
// write re-applies the latch, so that a pin turned output shows the value last written to it.
// Every change of pin levels is announced to the I/O views with the data register's address.
#pragma once

#include <cstdint>

#include "engine/pin_interrupts.h"

// One member per port and derivative group: which latch, registers and masks a port uses.
enum class Cpu12PortMember : std::uint32_t {
  kA,       // all five
  kB,       // all five
  kC,       // MC68HC812A4
  kD,       // MC68HC812A4
  kE,       // all five
  kF812,    // MC68HC812A4
  kG812,    // MC68HC812A4 $0031
  kGD60,    // MC68HC912D60 $0028
  kH812,    // MC68HC812A4 $0024
  kHD60,    // MC68HC912D60 $0029
  kHDp512,  // MC9S12DP512 $0260
  kJ812,    // MC68HC812A4 $0028
  kJC32,    // MC9S12C32 $0268
  kJDp512,  // MC9S12DP512 $0268
  kK,       // MC9S12DP512
  kMC32,    // MC9S12C32 $0250
  kMDp512,  // MC9S12DP512 $0250
  kPHc12,   // MC68HC912B32, MC68HC912D60 $0056
  kPS12,    // 9S12 $0258
  kTHc12,   // HC12 $00AE
  kTS12,    // 9S12 $0240
  kDlc,     // MC68HC912B32 $00FE
  kCount
};

// Member handlers (the address argument is used by the 9S12 members that serve by address).
std::uint32_t WritePortDataMember(Cpu12PortMember member, std::uint32_t address,
                                  std::uint8_t value);
std::uint32_t WritePortDirectionMember(Cpu12PortMember member, std::uint32_t address,
                                       std::uint8_t value);

// The handlers as the register maps install them: WritePortData<Cpu12PortMember::kA>.
template <Cpu12PortMember kMember>
std::uint32_t WritePortData(std::uint32_t address, std::uint8_t value) {
  return WritePortDataMember(kMember, address, value);
}
template <Cpu12PortMember kMember>
std::uint32_t WritePortDirection(std::uint32_t address, std::uint8_t value) {
  return WritePortDirectionMember(kMember, address, value);
}

// Key wake-up flag registers: writing 1 clears a flag bit and its pin's request.
std::uint32_t WriteKeyWakeupFlagsOfGroup(KeyWakeupGroup group, std::uint32_t address,
                                         std::uint8_t value);
template <KeyWakeupGroup kGroup>
std::uint32_t WriteKeyWakeupFlags(std::uint32_t address, std::uint8_t value) {
  return WriteKeyWakeupFlagsOfGroup(kGroup, address, value);
}

// Registers that ignore writes (the 9S12 pin-input registers and a few control registers):
// accepts, stores nothing.
std::uint32_t IgnoreIoWrite(std::uint32_t address, std::uint8_t value);

// MC9S12DP512 $026B-$026E: only bits 7, 6, 1 and 0 exist.
std::uint32_t WritePortJControl(std::uint32_t address, std::uint8_t value);
// 9S12 pin-input registers (PTIT, PTIS, ...): the levels held in the data register below.
std::uint8_t ReadPortInput(std::uint32_t address);
// COPRST reads 0.
std::uint8_t ReadCopReset(std::uint32_t address);
// MC68HC912D60 PORTE: bits 1 and 0 read 0.
std::uint8_t ReadPortEMasked(std::uint32_t address);

// All sixteen latches to 0 (every CPU12 reset).
void ClearPortLatches();
std::uint8_t GetCpu12PortLatch(std::uint32_t letter);
void SetCpu12PortLatch(std::uint32_t letter, std::uint8_t value);
