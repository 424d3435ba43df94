// The on-chip register handler table: one {read, write} pair per address of the register block.
#include "engine/engine_state.h"
#include "engine/memory.h"
#include "engine/messages.h"
#include "engine/settings.h"

namespace {
MemoryState& Mem() { return Engine().memory; }
}  // namespace

void InitIoHandlers() {
  const IoHandlerPair pair = GetHaltOnUnimplementedIo()
                                 ? IoHandlerPair{ReadUnimplementedIo, WriteUnimplementedIo}
                                 : IoHandlerPair{ReadIO, WriteIO};
  Mem().ioHandlers.fill(pair);
}

void SetIoHandler(std::uint32_t address, IoHandlerPair handlers) {
  MemoryState& mem = Mem();
  // A map built for another derivative must not reach outside the table.
  if (!mem.ioRegion.Contains(address) || handlers.Read == nullptr || handlers.Write == nullptr) {
    return;
  }
  mem.ioHandlers[address - mem.ioRegion.start] = handlers;
}

IoHandlerPair GetIoHandler(std::uint32_t address) {
  const MemoryState& mem = Mem();
  if (!mem.ioRegion.Contains(address)) return IoHandlerPair{};
  return mem.ioHandlers[address - mem.ioRegion.start];
}

std::uint8_t ReadUnimplementedIo(std::uint32_t address) {
  FormatSimError("Read from unimplemented I/O port 0x%04X.\n", address & 0xFFFF);
  return 0;
}

std::uint32_t WriteUnimplementedIo(std::uint32_t address, std::uint8_t value) {
  FormatSimError("Write to unimplemented I/O port 0x%04X.\n", address & 0xFFFF);
  return 0;
}
