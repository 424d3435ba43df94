/*
 * Port writes are driven by one table row per member, which supplies the registers, the masks and
 * the latch to use. A data write saves the byte in the derivative's latch and merges it into the
 * data register through the direction bits. A direction write stores the new direction and then
 * replays the latch through that same data path. The remaining handlers clear key wake-up flags,
 * mask or ignore writes, and serve reads that differ from the stored byte.
 */
#include "cpu12/cpu12_ports.h"

#include <array>
#include <cstddef>

#include "cpu12/cpu12_derivative_state.h"
#include "engine/io_notify.h"
#include "engine/memory.h"
#include "engine/messages.h"

namespace {

// Rows that name the same latch letter share one latch byte, whatever their register addresses.
struct PortMemberRow {
  Cpu12PortLetter latch;
  std::uint32_t data;
  std::uint32_t direction;
  bool byAddress;  // data register = the handler's address, direction = data + 2
  std::uint8_t latchMask;
  std::uint8_t valueMask;  // bits of the written value that may reach the pins
  std::uint8_t directionMask;
  // A direction write with one of these bits set is rejected whole; bits merely absent from
  // directionMask are dropped silently.
  std::uint8_t refusedDirectionBits;
  const char* refusal;
};

constexpr char kPortERefusal[] = "MC68HC12 PORTE bits 1,0 are inputs";
constexpr char kPortFRefusal[] = "MC68HC812 PORTF bit7 doesn't exist";
constexpr char kPortGRefusal[] = "MC68HC812 PORTG bits 7,6 don't exist";
constexpr char kPortDlcRefusal[] = "MC68HC912 PORT DLC bit7 doesn't exist";

// In the order of Cpu12PortMember.
constexpr std::array<PortMemberRow, static_cast<std::size_t>(Cpu12PortMember::kCount)> kMembers = {{
    {kCpu12PortA, 0x0000, 0x0002, false, 0xFF, 0xFF, 0xFF, 0, nullptr},
    {kCpu12PortB, 0x0001, 0x0003, false, 0xFF, 0xFF, 0xFF, 0, nullptr},
    {kCpu12PortC, 0x0004, 0x0006, false, 0xFF, 0xFF, 0xFF, 0, nullptr},
    {kCpu12PortD, 0x0005, 0x0007, false, 0xFF, 0xFF, 0xFF, 0, nullptr},
    {kCpu12PortE, 0x0008, 0x0009, false, 0xFC, 0xFF, 0xFC, 0x03, kPortERefusal},
    {kCpu12PortF, 0x0030, 0x0032, false, 0x7F, 0xFF, 0x7F, 0x80, kPortFRefusal},
    {kCpu12PortG, 0x0031, 0x0033, false, 0x3F, 0xFF, 0x3F, 0xC0, kPortGRefusal},
    {kCpu12PortG, 0x0028, 0x002A, false, 0xFF, 0xFF, 0xFF, 0, nullptr},
    {kCpu12PortH, 0x0024, 0x0025, false, 0xFF, 0xFF, 0xFF, 0, nullptr},
    {kCpu12PortH, 0x0029, 0x002B, false, 0xFF, 0xFF, 0xFF, 0, nullptr},
    {kCpu12PortH, 0x0260, 0x0262, true, 0xFF, 0xFF, 0xFF, 0, nullptr},
    {kCpu12PortJ, 0x0028, 0x0029, false, 0xFF, 0xFF, 0xFF, 0, nullptr},
    {kCpu12PortJ, 0x0268, 0x026A, false, 0xFF, 0xFF, 0xC0, 0, nullptr},
    {kCpu12PortJ, 0x0268, 0x026A, false, 0xFF, 0xFF, 0xC3, 0, nullptr},
    {kCpu12PortK, 0x0032, 0x0033, false, 0xFF, 0xFF, 0xFF, 0, nullptr},
    {kCpu12PortM, 0x0250, 0x0252, true, 0x3F, 0x3F, 0x3F, 0, nullptr},
    {kCpu12PortM, 0x0250, 0x0252, true, 0xFF, 0xFF, 0xFF, 0, nullptr},
    {kCpu12PortP, 0x0056, 0x0057, false, 0xFF, 0xFF, 0xFF, 0, nullptr},
    {kCpu12PortP, 0x0258, 0x025A, true, 0xFF, 0xFF, 0xFF, 0, nullptr},
    {kCpu12PortT, 0x00AE, 0x00AF, false, 0xFF, 0xFF, 0xFF, 0, nullptr},
    {kCpu12PortT, 0x0240, 0x0242, true, 0xFF, 0xFF, 0xFF, 0, nullptr},
    {kCpu12PortDLC, 0x00FE, 0x00FF, false, 0x7F, 0xFF, 0x7F, 0x80, kPortDlcRefusal},
}};

// Returns null for kCount and beyond, and the write handlers then fall back to a plain register
// store.
const PortMemberRow* Row(Cpu12PortMember member) {
  const auto index = static_cast<std::size_t>(member);
  return index < kMembers.size() ? &kMembers[index] : nullptr;
}

std::uint32_t DataAddressOf(const PortMemberRow& row, std::uint32_t address) {
  return row.byAddress ? address : row.data;
}

}  // namespace

std::uint32_t WritePortDataMember(Cpu12PortMember member, std::uint32_t address,
                                  std::uint8_t value) {
  const PortMemberRow* row = Row(member);
  if (row == nullptr) return WriteIO(address, value);
  // Latched before the direction is looked at, so bits written to input pins are kept for a later
  // direction change.
  Cpu12Derivative().portLatch[row->latch] = value & row->latchMask;
  const std::uint32_t data = DataAddressOf(*row, address);
  const std::uint32_t direction = row->byAddress ? data + 2 : row->direction;
  const std::uint8_t old = ReadIO(data);
  const std::uint8_t outputs = ReadIO(direction);
  // Input pins keep their level and output pins take the new bit: old 0xF0, direction 0x0F and
  // value 0x55 give 0xF0 | 0x05 = 0xF5.
  const auto pins =
      static_cast<std::uint8_t>((old & ~outputs) | (value & row->valueMask & outputs));
  if (pins != old) {
    WriteIO(data, pins);
    ReportPortChange(static_cast<std::int32_t>(data));
  }
  return 1;
}

std::uint32_t WritePortDirectionMember(Cpu12PortMember member, std::uint32_t address,
                                       std::uint8_t value) {
  const PortMemberRow* row = Row(member);
  if (row == nullptr) return WriteIO(address, value);
  // Tested before any store, so a refused write leaves direction, latch and pins unchanged. On
  // port F, 0x80 is refused and 0x7F accepted.
  if ((value & row->refusedDirectionBits) != 0) {
    SetSimError(row->refusal);
    return 0;
  }
  // The reverse of the data handler's + 2: a write at 0x0262 belongs to the data register at
  // 0x0260.
  const std::uint32_t data = row->byAddress ? address - 2 : row->data;
  const std::uint32_t direction = row->byAddress ? address : row->direction;
  // Must precede the replay below, which reads the direction register back to decide which pins
  // are driven.
  WriteIO(direction, value & row->directionMask);
  // With 0x01 latched while the pin was an input, setting direction bit 0 now drives that pin to
  // 1.
  WritePortDataMember(member, data, Cpu12Derivative().portLatch[row->latch]);
  // Sent even when the replay changed no pin level, since the direction itself may have changed.
  ReportPortChange(static_cast<std::int32_t>(data));
  return 1;
}

std::uint32_t WriteKeyWakeupFlagsOfGroup(KeyWakeupGroup group, std::uint32_t address,
                                         std::uint8_t value) {
  switch (group) {
    case kKeyWakeupGroupD:
      ClearKeyWakeupD(value);
      break;
    case kKeyWakeupGroupH:
      ClearKeyWakeupH(value);
      break;
    case kKeyWakeupGroupJ:
      ClearKeyWakeupJ(value);
      break;
    case kKeyWakeupGroupP:
      ClearKeyWakeupP(value);
      break;
  }
  // Ones clear and zeros keep: flags 0x0F written with 0x05 become 0x0A.
  WriteIO(address, static_cast<std::uint8_t>(ReadIO(address) & ~value));
  return 1;
}

std::uint32_t IgnoreIoWrite(std::uint32_t, std::uint8_t) { return 1; }

std::uint32_t WritePortJControl(std::uint32_t address, std::uint8_t value) {
  WriteIO(address, value & 0xC3);
  return 1;
}

// The input register lies one address above its data register, so a read at 0x0241 returns the
// byte at 0x0240.
std::uint8_t ReadPortInput(std::uint32_t address) { return ReadIO(address - 1); }
std::uint8_t ReadCopReset(std::uint32_t) { return 0; }
std::uint8_t ReadPortEMasked(std::uint32_t) { return ReadIO(0x0008) & 0xFC; }

// Only the latches are zeroed; the data and direction registers are not touched here.
void ClearPortLatches() { Cpu12Derivative().portLatch.fill(0); }

std::uint8_t GetCpu12PortLatch(std::uint32_t letter) {
  // A letter out of range reads as 0, and the setter below ignores it, so neither indexes past the
  // array.
  return letter < kCpu12PortLetterCount ? Cpu12Derivative().portLatch[letter] : 0;
}

void SetCpu12PortLatch(std::uint32_t letter, std::uint8_t value) {
  if (letter < kCpu12PortLetterCount) Cpu12Derivative().portLatch[letter] = value;
}
