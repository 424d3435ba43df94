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
inline constexpr std::size_t kIoImageSize = 1024;
inline constexpr std::size_t kRomImageSize = 65536;
inline constexpr std::size_t kRamImageSize = 65536;
inline constexpr std::size_t kEepromImageSize = 16384;
inline constexpr std::size_t kExtRamImageSize = 65536;

struct MemoryState {
  MemoryState();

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
  // Follows the region bounds (every Set...Range rebuilds it).
  std::array<PageRoute, kMemoryPages> pageRoutes{};

  // Breakpoint addresses, newest first, each once; the bitset answers the test of every access.
  std::vector<std::uint32_t> breakpointList;
  std::bitset<65536> breakpointBits;
};
