// The simulator's commands carried to the board: trace, reset, halt, the registers and memory,
// each exchange repeated after a purge when it fails.
#include "board/board_format.h"
#include "board/board_messages.h"
#include "board/board_session.h"
#include "engine/engine_state.h"
#include "engine/memory.h"
#include "engine/log_and_history.h"
#include "engine/registers.h"

namespace {

// Straight into the register file: the board's CCR does not recompute the interrupt flag.
void StoreRegisters(const BoardRegisterBlock& b) {
  // The block holds SP, PC, Y and X as pairs with the high byte first, then A, B and CCR. Bytes
  // $0C and $00 at the front give SP = $0C00.
  RegisterFile& regs = Engine().registers.regs;
  regs.SP = b[0] * 256u + b[1];
  regs.PC = b[2] * 256u + b[3];
  regs.Y = b[4] * 256u + b[5];
  regs.X = b[6] * 256u + b[7];
  regs.A = b[8];
  regs.B = b[9];
  regs.CCR = b[10];
}

}  // namespace

std::uint32_t BoardSession::TraceBoardInstruction() {
  return Retry(3, [this] { return link_.CmdTrace(); }) ? 1 : 0;
}

std::uint32_t BoardSession::ResetBoard() {
  return Retry(3, [this] { return link_.CmdReset(); }) ? 1 : 0;
}

std::uint32_t BoardSession::HaltBoard() {
  return Retry(3, [this] { return link_.CmdHalt(); }) ? 1 : 0;
}

// Makes up to three tries, then reconnects and asks once more. The simulator's registers change
// only after a successful read, so a failure leaves them as they were.
std::uint32_t BoardSession::ReadBoardRegisters() {
  BoardRegisterBlock block{};
  const int attempt = Retry(3, [&] { return link_.CmdReadRegisters(block); });
  if (attempt) {
    StoreRegisters(block);
    // The third try reports itself as the second.
    LogInfo(attempt == 1 ? boardtext::kRegistersRead : boardtext::kRegistersReadSecond);
    return 1;
  }
  if (link_.Result() == linkcode::kPurgeFailed) return 0;  // its line is logged
  // A failed reconnection has already closed the link and cleared boardConnected_.
  if (!ReconnectBoard()) return 0;
  if (!link_.CmdReadRegisters(block)) {
    LogError(boardtext::kRegistersNotRead);
    return 0;
  }
  StoreRegisters(block);
  LogInfo(boardtext::kRegistersReadThird);
  return 1;
}

// The register is read inside the lambda, so each try sends the simulator's current value; the
// other register writers work the same way.
std::uint32_t BoardSession::WriteBoardX() {
  return Retry(3, [this] { return link_.CmdWriteRegister(BoardRegister::X, GetRegX()); }) ? 1 : 0;
}

std::uint32_t BoardSession::WriteBoardY() {
  return Retry(3, [this] { return link_.CmdWriteRegister(BoardRegister::Y, GetRegY()); }) ? 1 : 0;
}

std::uint32_t BoardSession::WriteBoardD() {
  return Retry(3, [this] { return link_.CmdWriteRegister(BoardRegister::D, GetRegD()); }) ? 1 : 0;
}

// A and B go through their own link calls, not through CmdWriteRegister like the wider registers.
std::uint32_t BoardSession::WriteBoardA() {
  return Retry(3, [this] { return link_.SetRegisterA(GetRegA()); }) ? 1 : 0;
}

std::uint32_t BoardSession::WriteBoardB() {
  return Retry(3, [this] { return link_.SetRegisterB(GetRegB()); }) ? 1 : 0;
}

std::uint32_t BoardSession::WriteBoardCcr() {
  return Retry(3, [this] { return link_.CmdWriteRegister(BoardRegister::CCR, GetRegCCR()); }) ? 1
                                                                                             : 0;
}

std::uint32_t BoardSession::WriteBoardPc() {
  return Retry(3, [this] { return link_.CmdWriteRegister(BoardRegister::PC, GetRegPC()); }) ? 1
                                                                                           : 0;
}

// Stops at the first register that fails, so the board may be left with some new values and some
// old ones. A and B need no calls of their own because D holds both.
std::uint32_t BoardSession::WriteBoardRegisters() {
  // SP gets two tries, the others three.
  if (!Retry(2, [this] { return link_.CmdWriteRegister(BoardRegister::SP, GetRegSP()); })) return 0;
  if (!WriteBoardPc() || !WriteBoardD() || !WriteBoardX() || !WriteBoardY() || !WriteBoardCcr()) {
    return 0;
  }
  LogInfo(boardtext::kRegistersWritten);
  return 1;
}

// Covers all five memory areas, where ProgramAddressToImage knows only ROM and EEPROM. The pointer
// leads into the engine's own memory and is null for an unmapped address.
std::uint8_t* BoardSession::BoardAddressToImage(std::uint32_t address) {
  const std::uint32_t a = address & 0xFFFF;
  MemoryState& mem = Engine().memory;
  struct Area {
    const MemoryRegion& region;
    // The order decides overlaps: I/O registers hide ROM, ROM hides RAM, and external RAM comes
    // last.
    std::uint8_t* data;
  } areas[] = {{mem.ioRegion, mem.ioRegisters.data()},   {mem.romRegion, mem.romData.data()},
               {mem.ramRegion, mem.ramData.data()},      {mem.eepromRegion, mem.eepromData.data()},
               {mem.extRamRegion, mem.extRamData.data()}};
  for (const Area& area : areas) {
    if (area.region.Contains(a)) return area.data + (a - area.region.start);
  }
  return nullptr;
}

// Copies board memory straight over the simulator's image of the same addresses.
std::uint32_t BoardSession::ReadBoardMemory(std::uint32_t address, std::uint32_t count) {
  if (count < 1) return 0;
  std::uint8_t* first = BoardAddressToImage(address);
  std::uint8_t* last = BoardAddressToImage(address + count - 1);
  // The block must lie within one area: 16 bytes from $0800 need ends 15 bytes apart. A block that
  // crosses into another area is refused before anything is sent.
  if (!first || !last || last - first != static_cast<std::ptrdiff_t>(count - 1)) return 0;
  return ReadBoardBytes(address, count, first);
}

// The caller provides room for count bytes; the buffer need not be part of the simulator's memory.
std::uint32_t BoardSession::ReadBoardBytes(std::uint32_t address, std::uint32_t count,
                                           std::uint8_t* buffer) {
  if (count < 1) return 0;
  const int attempt = Retry(3, [&] { return link_.ReadMemory(address, count, buffer); });
  if (!attempt) return 0;
  // Only the logged address is cut to 16 bits; the link receives the full one.
  const unsigned a = address & 0xFFFF;
  // The try number runs from 1 to 3, so less one it picks the matching text: a success on the
  // second try uses entry 1.
  if (count == 1) LogInfo(BoardFormat(boardtext::kByteRead[attempt - 1], a));
  else LogInfo(BoardFormat(boardtext::kBytesRead[attempt - 1], static_cast<int>(count), a));
  return 1;
}

// Sends what the simulator's image holds, so new values must be stored there before the call. The
// block is checked as in ReadBoardMemory.
std::uint32_t BoardSession::WriteBoardMemory(std::uint32_t address, std::uint32_t count) {
  if (count < 1) return 0;
  std::uint8_t* first = BoardAddressToImage(address);
  std::uint8_t* last = BoardAddressToImage(address + count - 1);
  if (!first || !last || last - first != static_cast<std::ptrdiff_t>(count - 1)) return 0;
  const int attempt = Retry(3, [&] { return link_.WriteMemory(address, count, first); });
  // No text is logged here on failure; the caller learns of it from the 0.
  if (!attempt) return 0;
  LogInfo(BoardFormat(boardtext::kBytesWritten[attempt - 1], static_cast<int>(count),
                      static_cast<unsigned>(address & 0xFFFF)));
  return 1;
}
