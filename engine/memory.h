// The simulated 64 KB address space: five regions (on-chip registers, ROM, RAM, EEPROM, external
// RAM; an address belongs to the first of them, in this order, that holds it), the table of
// on-chip register handlers and the breakpoint list. Three ways in:
// - raw access: no breakpoint, warning, handler, log or status change (views, device models,
//   register handlers, board link);
// - CPU access (ReadByte, WriteByte): what the simulated processor does on a bus cycle;
// - image access: filling and clearing the images.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/engine_state.h"
#include "engine/memory_state.h"

// --- Region bounds (derivative set-ups). Inclusive; start > end = absent. A region is held
// to 16-bit addresses and to its image (1 KB registers, 16 KB EEPROM, 64 KB the others).
void SetIORange(std::uint32_t start, std::uint32_t end);
void SetRomRange(std::uint32_t start, std::uint32_t end);
void SetRamRange(std::uint32_t start, std::uint32_t end);
void SetEepromRange(std::uint32_t start, std::uint32_t end);
void SetExtRamRange(std::uint32_t start, std::uint32_t end);
const MemoryRegion& GetIoRegion();
const MemoryRegion& GetRomRegion();
const MemoryRegion& GetRamRegion();
const MemoryRegion& GetEepromRegion();
const MemoryRegion& GetExtRamRegion();

// --- Raw access. ReadIO/WriteIO are also the default register handlers; an address outside
// the current register block reads 0 and is not written (WriteIO then returns 0).
std::uint8_t ReadIO(std::uint32_t address);
std::uint32_t WriteIO(std::uint32_t address, std::uint8_t value);
// Image byte of the first region that holds the 16-bit address (the register block's stored
// value, not its handler's); 0 and nothing delivered when no region holds it.
std::uint32_t PeekByte(std::uint32_t address, std::uint8_t& value);
// Stores into the first region that holds the address, keeping its status byte; 0 when none.
std::uint32_t PokeByte(std::uint32_t address, std::uint8_t value);
// One region's image byte; an address outside the region's image reads 0 and is not written.
std::uint8_t ReadRomRaw(std::uint32_t address);
std::uint8_t ReadRamRaw(std::uint32_t address);
std::uint8_t ReadEepromRaw(std::uint32_t address);
std::uint8_t ReadExtRamRaw(std::uint32_t address);
void WriteRomRaw(std::uint32_t address, std::uint8_t value);
void WriteRamRaw(std::uint32_t address, std::uint8_t value);
void WriteEepromRaw(std::uint32_t address, std::uint8_t value);
void WriteExtRamRaw(std::uint32_t address, std::uint8_t value);

// --- CPU access. ReadByte returns 1 when no simulation error is pending after the read (a
// warned read still delivers its byte; an undefined address delivers 0); WriteByte returns 1
// when the write is accepted.
inline std::uint32_t ReadByte(std::uint32_t address, std::uint8_t& value);
inline std::uint32_t WriteByte(std::uint32_t address, std::uint8_t value);
// The same for a 16-bit address, every test made. ReadByte and WriteByte go this way for
// anything but a written byte of a plain page (engine/memory_state.h).
[[gnu::noinline]] std::uint32_t ReadByteChecked(std::uint32_t address, std::uint8_t& value);
[[gnu::noinline]] std::uint32_t WriteByteChecked(std::uint32_t address, std::uint8_t value);
// ReadByteChecked as one value, so that the caller keeps the byte in a register: the byte in
// bits 7..0, the result in bit 8 (TakeCheckedRead splits it).
[[gnu::noinline]] std::uint32_t ReadByteCheckedPacked(std::uint32_t address);
// ReadByteChecked for a read whose report is thrown away (null and dummy cycles, the read of a
// read-modify-write): every test is made and a register's handler is called, but the region's
// warning and the undefined address are not formatted; the result tells of them as
// ReadByteChecked's would.
[[gnu::noinline]] std::uint32_t ReadByteUnreported(std::uint32_t address, std::uint8_t& value);
// A bus access of the register block through its handler, with its cycle-log line; outside the
// block a read gives 0 and a write is refused, unlogged.
std::uint8_t BusReadIo(std::uint32_t address);
std::uint32_t BusWriteIo(std::uint32_t address, std::uint8_t value);

// --- Breakpoint list: the addresses that every CPU access tests, newest first, each once.
bool IsBreakpoint(std::uint32_t address);
// Adds the 16-bit address at the head unless present; 1 when added.
std::uint32_t AddBreakpointAddress(std::uint32_t address);
void ClearBreakpointList();
const std::vector<std::uint32_t>& GetBreakpointList();

// --- On-chip register handlers, one pair per address of the register block.
// Resets every entry: to the unimplemented-register handlers while HaltOnUnimplementedIo is
// on, else to ReadIO/WriteIO. Every register map calls it before installing its handlers.
void InitIoHandlers();
// Installs a pair for an address of the current register block; other addresses, and a pair
// with a missing handler, are ignored.
void SetIoHandler(std::uint32_t address, IoHandlerPair handlers);
IoHandlerPair GetIoHandler(std::uint32_t address);
std::uint8_t ReadUnimplementedIo(std::uint32_t address);
std::uint32_t WriteUnimplementedIo(std::uint32_t address, std::uint8_t value);

// --- Image operations.
// RAM and external RAM, where present: data 0, status "not written".
void ClearRam();
// ROM and EEPROM, where present: data $FF, status "erased".
void EraseRomEeprom();
// Stores a programmed byte into the named region (the assembler's byte store, which chose the
// region); an address outside that region is ignored.
void StoreRam(std::uint32_t address, std::uint8_t value);
void StoreExtRam(std::uint32_t address, std::uint8_t value);
void StoreEeprom(std::uint32_t address, std::uint8_t value);
void StoreRom(std::uint32_t address, std::uint8_t value);

// --- The straight path of the CPU access, inline: it is on every bus cycle.

inline bool CycleLogShown(const EngineState& engine) {
  return engine.output.logWindowOpen && engine.settings.cycleView != 0;
}

// The log window opened or closed, or Cycle View changed: while the cycle log is shown every CPU
// access takes the checked path, which logs it.
void CycleLogChanged();

// The byte a read takes straight from the image, or null when the read needs the checked path
// (anything but a written byte of a plain page, and everything while the cycle log is shown).
[[gnu::always_inline]] inline const std::uint8_t* PlainReadByte(std::uint32_t address) {
  const PlainPage& page = Engine().memory.plainReads[address >> 8];
  const std::uint32_t offset = address & 0xFF;
  if (page.data == nullptr || page.status[offset] != 0) return nullptr;
  return page.data + offset;
}

// What a straight read gives besides its byte: 1 unless an earlier error is pending, as the
// checked path would.
[[gnu::always_inline]] inline std::uint32_t PlainReadResult() {
  return Engine().messages.simError.empty() ? 1 : 0;
}

// The byte a write goes straight into (its status then set to written), or null.
[[gnu::always_inline]] inline std::uint8_t* PlainWriteByte(std::uint32_t address) {
  const PlainPage& page = Engine().memory.plainWrites[address >> 8];
  if (page.data == nullptr) return nullptr;
  const std::uint32_t offset = address & 0xFF;
  page.status[offset] = 0;
  return page.data + offset;
}

[[gnu::always_inline]] inline std::uint32_t TakeCheckedRead(std::uint32_t packed,
                                                            std::uint8_t& value) {
  value = static_cast<std::uint8_t>(packed);
  return packed >> 8;
}

[[gnu::always_inline]] inline std::uint32_t ReadByte(std::uint32_t address, std::uint8_t& value) {
  const std::uint32_t a = address & 0xFFFF;
  if (const std::uint8_t* byte = PlainReadByte(a)) {
    value = *byte;
    return PlainReadResult();
  }
  return TakeCheckedRead(ReadByteCheckedPacked(a), value);
}

[[gnu::always_inline]] inline std::uint32_t WriteByte(std::uint32_t address, std::uint8_t value) {
  const std::uint32_t a = address & 0xFFFF;
  if (std::uint8_t* byte = PlainWriteByte(a)) {
    *byte = value;
    return 1;
  }
  return WriteByteChecked(a, value);
}
