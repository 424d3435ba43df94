// State of the engine's memory area; part of EngineState (engine/engine_state.h).
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <vector>

// On-chip register handlers: a read gives the byte at the address; a write returns 1 when it
// accepts the value, or posts a message and returns 0.
using IoReadHandler = std::uint8_t (*)(std::uint32_t address);
using IoWriteHandler = std::uint32_t (*)(std::uint32_t address, std::uint8_t value);

struct IoHandlerPair {
  IoReadHandler Read = nullptr;
  IoWriteHandler Write = nullptr;
};

// Inclusive 16-bit bounds; start > end means the derivative lacks the region.
struct MemoryRegion {
  std::uint32_t start = 1;
  std::uint32_t end = 0;

  bool Contains(std::uint32_t address) const { return address >= start && address <= end; }
  bool IsPresent() const { return start <= end; }
};

// Where the CPU's accesses to a 256-byte page go: one region for the whole page, no region,
// or a page that regions share or only partly cover (then the regions are tried in order).
enum class PageRoute : std::uint8_t { kNone, kIo, kRom, kRam, kEeprom, kExtRam, kMixed };

inline constexpr std::size_t kMemoryPages = 256;

// A page of ROM, RAM, EEPROM or external RAM that holds no breakpoint, while the cycle log is
// not shown: a CPU access to it needs no test but the byte's status. Both pointers null on any
// other page.
struct PlainPage {
  std::uint8_t* data = nullptr;    // the page's first byte in its region's image
  std::uint8_t* status = nullptr;  // and its status byte
};
inline constexpr std::size_t kIoImageSize = 1024;
inline constexpr std::size_t kRomImageSize = 65536;
inline constexpr std::size_t kRamImageSize = 65536;
inline constexpr std::size_t kEepromImageSize = 16384;
inline constexpr std::size_t kExtRamImageSize = 65536;

struct MemoryState {
  MemoryState();
  // The page table points into the images: a copy would point into the original.
  MemoryState(const MemoryState&) = delete;
  MemoryState& operator=(const MemoryState&) = delete;

  // Rebuilds the page tables from the region bounds and the breakpoints.
  void RoutePages();
  // Sends every access to the page through the checks (a breakpoint was set in it).
  void DropPlainPage(std::uint32_t page) {
    plainReads[page] = PlainPage{};
    plainWrites[page] = PlainPage{};
  }

  MemoryRegion ioRegion;
  MemoryRegion romRegion;
  MemoryRegion ramRegion;
  MemoryRegion eepromRegion;
  MemoryRegion extRamRegion;

  std::array<std::uint8_t, kIoImageSize> ioRegisters{};
  // Status bytes: ROM and EEPROM 1 = erased, RAM 1 = not written since cleared.
  std::array<std::uint8_t, kRomImageSize> romData{};
  std::array<std::uint8_t, kRomImageSize> romStatus{};
  std::array<std::uint8_t, kRamImageSize> ramData{};
  std::array<std::uint8_t, kRamImageSize> ramStatus{};
  std::array<std::uint8_t, kEepromImageSize> eepromData{};
  std::array<std::uint8_t, kEepromImageSize> eepromStatus{};
  std::array<std::uint8_t, kExtRamImageSize> extRamData{};
  std::array<std::uint8_t, kExtRamImageSize> extRamStatus{};

  std::array<IoHandlerPair, kIoImageSize> ioHandlers;
  // Follow the region bounds (every Set...Range rebuilds them) and, for the plain pages, the
  // breakpoints and the cycle log.
  std::array<PageRoute, kMemoryPages> pageRoutes{};
  std::array<PlainPage, kMemoryPages> plainReads{};
  std::array<PlainPage, kMemoryPages> plainWrites{};  // RAM and external RAM
  bool cycleLogShown = false;  // no page is plain: every access is logged

  // Breakpoint addresses, newest first, each once; the bitset answers the test of every access.
  std::vector<std::uint32_t> breakpointList;
  std::bitset<65536> breakpointBits;
};
