// Download of the assembled program: erase the flash banks in use, program the image in
// word-aligned runs, check the reset vector and set the PC from it.
#include "board/board_format.h"
#include "board/board_messages.h"
#include "board/board_session.h"
#include "engine/engine_state.h"
#include "engine/memory.h"
#include "engine/log_and_history.h"
#include "engine/registers.h"

namespace {

constexpr std::uint8_t kPage4000 = 0x3E;
// The page numbers do not follow address order, so each bank needs its own constant.
constexpr std::uint8_t kPage8000 = 0x3C;
constexpr std::uint8_t kPageC000 = 0x3F;
// Must stay even: runs grow by two bytes, and ProgramBoardBlock refuses an odd count.
constexpr std::uint32_t kMaxRun = 256;

// A borrowed view of one engine memory area, where data[0] is the byte at region.start. It owns
// nothing, so it must not outlive the engine buffers it points into.
struct ImageArea {
  const MemoryRegion& region;
  const std::uint8_t* data;
  std::size_t size;
};

// EEPROM first, then ROM, as the download goes.
std::vector<ImageArea> ProgramAreas() {
  MemoryState& mem = Engine().memory;
  return {{mem.eepromRegion, mem.eepromData.data(), mem.eepromData.size()},
          {mem.romRegion, mem.romData.data(), mem.romData.size()}};
}

}  // namespace

// Retry yields the number of the try that succeeded, or 0 when all fail; that is reduced here to 1
// or 0.
std::uint32_t BoardSession::EraseBoardBank4000() {
  return Retry(2, [this] { return link_.CmdErase(kPage4000); }) ? 1 : 0;
}

std::uint32_t BoardSession::EraseBoardBankC000() {
  return Retry(2, [this] { return link_.CmdErase(kPageC000); }) ? 1 : 0;
}

std::uint32_t BoardSession::EraseBoardBank8000() {
  return Retry(2, [this] { return link_.CmdErase(kPage8000); }) ? 1 : 0;
}

// Returns a pointer into the engine's own image, or null outside ROM and EEPROM. Only the low 16
// bits count, so $14000 means $4000, and ROM wins where the two areas overlap.
std::uint8_t* BoardSession::ProgramAddressToImage(std::uint32_t address) {
  const std::uint32_t a = address & 0xFFFF;
  MemoryState& mem = Engine().memory;
  if (mem.romRegion.Contains(a)) return mem.romData.data() + (a - mem.romRegion.start);
  if (mem.eepromRegion.Contains(a)) return mem.eepromData.data() + (a - mem.eepromRegion.start);
  return nullptr;
}

std::uint32_t BoardSession::ProgramBoardBlock(std::uint32_t address, std::uint32_t count) {
  // The flash is programmed in aligned words, so an odd address, an odd count or nothing at all is
  // refused.
  if ((address & 1) || (count & 1) || count == 0) return 0;
  std::uint8_t* first = ProgramAddressToImage(address);
  std::uint8_t* last = ProgramAddressToImage(address + count - 1);
  // Both ends must lie in one buffer, exactly count - 1 bytes apart: 256 bytes from $4000 need a
  // distance of 255. This refuses a block that runs out of its area or past $FFFF.
  if (!first || !last || last - first != static_cast<std::ptrdiff_t>(count - 1)) return 0;
  return Retry(2, [&] { return link_.WriteProgramMemory(address, count, first); }) ? 1 : 0;
}

// Stops at the first failure and returns 0, with whatever was erased or programmed by then left as
// it is.
std::uint32_t BoardSession::ProgramBoard() {
  // 1. The banks that hold program bytes.
  bool bank4000 = false, bank8000 = false, bankC000 = false;
  for (const ImageArea& area : ProgramAreas()) {
    if (!area.region.IsPresent()) continue;
    for (std::uint32_t a = area.region.start; a <= area.region.end; ++a) {
      // $FF is the erased state, so such a byte does not mark its bank as in use.
      if (area.data[a - area.region.start] == 0xFF) continue;
      if (a >= 0x4000 && a <= 0x7FFF) bank4000 = true;
      if (a >= 0x8000 && a <= 0xBFFF) bank8000 = true;
      if (a >= 0xC000 && a <= 0xFFFF) bankC000 = true;
    }
  }
  // 2. Erase them.
  if (bank4000 && !EraseBoardBank4000()) return LogError(boardtext::kErase4000Failed), 0;
  if (bankC000 && !EraseBoardBankC000()) return LogError(boardtext::kEraseC000Failed), 0;
  if (bank8000 && !EraseBoardBank8000()) return LogError(boardtext::kErase8000Failed), 0;
  LogInfo(boardtext::kErased);
  // 4. Runs of at most 256 bytes without an erased word.
  for (const ImageArea& area : ProgramAreas()) {
    if (!area.region.IsPresent()) continue;
    const std::uint32_t start = area.region.start;
    const std::uint32_t end = area.region.end;
    // An area with an odd length ends in half a word; its missing second byte counts as erased and
    // is not read.
    auto erasedWord = [&](std::uint32_t a) {
      return area.data[a - start] == 0xFF && (a + 1 > end || area.data[a + 1 - start] == 0xFF);
    };
    std::uint32_t a = start;
    while (a <= end) {
      if (erasedWord(a)) {
        a += 2;
        continue;
      }
      // The word at a is known to hold data, so a run starts at two bytes. With 300 bytes of code
      // at $4000 and erased words after it, the runs are 256 bytes at $4000 and 44 at $4100.
      std::uint32_t length = 2;
      while (a + length + 1 <= end && length < kMaxRun && !erasedWord(a + length)) length += 2;
      if (ProgramBoardBlock(a, length)) {
        LogInfo(BoardFormat(boardtext::kProgrammed, static_cast<int>(length), a & 0xFFFF));
      } else {
        LogError(BoardFormat(boardtext::kNotProgrammed, static_cast<int>(length), a & 0xFFFF));
        return 0;
      }
      a += length;
    }
  }
  // 5.-7. The reset vector.
  std::uint8_t high = 0, low = 0;
  PeekByte(0xFFFE, high);
  PeekByte(0xFFFF, low);
  // The high byte comes first: $F0 at $FFFE and $00 at $FFFF give $F000.
  const std::uint32_t vector = high * 256u + low;
  if (vector == 0xFFFF) return LogError(boardtext::kNoResetVector), 0;
  std::uint8_t first = 0, second = 0;
  if (!PeekByte(vector, first) || !PeekByte(vector + 1, second)) {
    return LogError(BoardFormat(boardtext::kVectorOutside, vector)), 0;
  }
  // Two equal bytes of $00 or $FF are taken as blank memory, so a program that really starts with
  // $00 $00 is refused as well.
  if ((first == 0 && second == 0) || (first == 0xFF && second == 0xFF)) {
    return LogError(BoardFormat(boardtext::kVectorNotCode, vector)), 0;
  }
  // The simulator's PC must be set first, because WriteBoardPc sends the value it finds there.
  SetRegPC(vector);
  if (!WriteBoardPc()) return LogError(BoardFormat(boardtext::kPcNotSet, vector)), 0;
  // The callback is optional and runs only after a complete download.
  if (updateViews_) updateViews_();
  return 1;
}
