// CPU access: what the simulated processor does on a bus cycle. Breakpoint test, the region's
// warning, the register handler of an on-chip address and one line in the cycle log.
#include <string>

#include "engine/bus_cycles.h"
#include "engine/engine_state.h"
#include "engine/memory.h"
#include "engine/messages.h"
#include "engine/log_and_history.h"
#include "engine/settings.h"

namespace {

MemoryState& Mem() { return Engine().memory; }

// Read formats of the cycle log, one per region.
constexpr char kReadIoLine[] = "R 0x%04X 0x%02X from I/O\n";
constexpr char kReadRomLine[] = "R 0x%04X 0x%02X from ROM\n";
constexpr char kReadRamLine[] = "R 0x%04X 0x%02X from RAM\n";
constexpr char kReadEepromLine[] = "R 0x%04X 0x%02X from EEPROM\n";
constexpr char kReadExtRamLine[] = "R 0x%04X 0x%02X from external RAM\n";
// Write formats.
constexpr char kWriteIoLine[] = "W 0x%04X 0x%02X to I/O port\n";
constexpr char kWriteRomLine[] = "W 0x%04X 0x%02X to ROM\n";
constexpr char kWriteRamLine[] = "W 0x%04X 0x%02X to RAM\n";
constexpr char kWriteEepromLine[] = "W 0x%04X 0x%02X to EEPROM\n";
constexpr char kWriteExtRamLine[] = "W 0x%04X 0x%02X to external RAM\n";

enum class Access { kRead, kWrite };

// Whether a read formats its own warnings (a read whose report is discarded does not).
enum class Report { kYes, kNo };

// The cycle text in black, then the access line in blue (read) or red (write), neither bold,
// at the log's insertion point. Text is formatted only while someone can see it.
[[gnu::noinline]] void WriteAccessLine(Access access, const char* format, std::uint32_t address,
                                       std::uint8_t value) {
  LogAccessLine(access == Access::kWrite, format, address, value);
}

inline void LogAccess(Access access, const char* format, std::uint32_t address,
                      std::uint8_t value) {
  // Nothing is made for a log that no window shows.
  if (CycleLogShown(Engine())) WriteAccessLine(access, format, address, value);
}

// A RAM-like region: a status byte that is not 0 means "not written since cleared" (RAM) or
// "erased" (ROM, EEPROM). The callers have found the address in the region. The warning is
// formatted only for a read that reports it; a read whose report is discarded only learns that
// there was one (warned).
template <std::size_t N>
std::uint8_t ReadWithStatus(const MemoryRegion& region, const std::array<std::uint8_t, N>& data,
                            const std::array<std::uint8_t, N>& status, std::uint32_t a,
                            const char* warning, const char* logFormat, Report report,
                            bool& warned) {
  const std::uint32_t index = a - region.start;
  if (status[index] != 0) {
    warned = true;
    if (report == Report::kYes) FormatSimError(warning, a);
  }
  const std::uint8_t value = data[index];
  LogAccess(Access::kRead, logFormat, a, value);
  return value;
}

std::uint8_t ReadIoInBlock(std::uint32_t a) {
  const MemoryState& mem = Mem();
  const std::uint8_t value = mem.ioHandlers[a - mem.ioRegion.start].Read(a);
  LogAccess(Access::kRead, kReadIoLine, a, value);
  return value;
}
std::uint8_t ReadRomInRegion(std::uint32_t a, Report report, bool& warned) {
  const MemoryState& mem = Mem();
  return ReadWithStatus(mem.romRegion, mem.romData, mem.romStatus, a,
                        "1Read from unprogrammed ROM address 0x%04X.\n", kReadRomLine, report,
                        warned);
}
std::uint8_t ReadRamInRegion(std::uint32_t a, Report report, bool& warned) {
  const MemoryState& mem = Mem();
  return ReadWithStatus(mem.ramRegion, mem.ramData, mem.ramStatus, a,
                        "0Read from uninitialized RAM address 0x%04X.\n", kReadRamLine, report,
                        warned);
}
std::uint8_t ReadEepromInRegion(std::uint32_t a, Report report, bool& warned) {
  const MemoryState& mem = Mem();
  return ReadWithStatus(mem.eepromRegion, mem.eepromData, mem.eepromStatus, a,
                        "1Read from unprogrammed EEPROM address 0x%04X.\n", kReadEepromLine, report,
                        warned);
}
std::uint8_t ReadExtRamInRegion(std::uint32_t a, Report report, bool& warned) {
  const MemoryState& mem = Mem();
  return ReadWithStatus(mem.extRamRegion, mem.extRamData, mem.extRamStatus, a,
                        "0Read from uninitialized External RAM address 0x%04X.\n", kReadExtRamLine,
                        report, warned);
}

std::uint32_t WriteIoInBlock(std::uint32_t a, std::uint8_t value) {
  const MemoryState& mem = Mem();
  LogAccess(Access::kWrite, kWriteIoLine, a, value);
  return mem.ioHandlers[a - mem.ioRegion.start].Write(a, value);
}

template <std::size_t N>
std::uint32_t WriteWritable(const MemoryRegion& region, std::array<std::uint8_t, N>& data,
                            std::array<std::uint8_t, N>& status, std::uint32_t a,
                            std::uint8_t value, const char* logFormat) {
  LogAccess(Access::kWrite, logFormat, a, value);
  const std::uint32_t index = a - region.start;
  status[index] = 0;
  data[index] = value;
  return 1;
}

std::uint32_t RefuseWrite(std::uint32_t a, std::uint8_t value, const char* warning,
                          const char* logFormat) {
  LogAccess(Access::kWrite, logFormat, a, value);
  FormatSimError(warning, a);
  return 0;
}

std::uint32_t WriteRomInRegion(std::uint32_t a, std::uint8_t value) {
  return RefuseWrite(a, value, "2Write to ROM address 0x%04X.\n", kWriteRomLine);
}
std::uint32_t WriteRamInRegion(std::uint32_t a, std::uint8_t value) {
  MemoryState& mem = Mem();
  return WriteWritable(mem.ramRegion, mem.ramData, mem.ramStatus, a, value, kWriteRamLine);
}
std::uint32_t WriteEepromInRegion(std::uint32_t a, std::uint8_t value) {
  return RefuseWrite(a, value, "2Write to EEPROM address 0x%04X.\n", kWriteEepromLine);
}
std::uint32_t WriteExtRamInRegion(std::uint32_t a, std::uint8_t value) {
  MemoryState& mem = Mem();
  return WriteWritable(mem.extRamRegion, mem.extRamData, mem.extRamStatus, a, value,
                       kWriteExtRamLine);
}

// The region of a 16-bit address: its page's, or on a shared page the first region holding it.
PageRoute RouteOf(const MemoryState& mem, std::uint32_t a) {
  const PageRoute route = mem.pageRoutes[a >> 8];
  if (route != PageRoute::kMixed) return route;
  if (mem.ioRegion.Contains(a)) return PageRoute::kIo;
  if (mem.romRegion.Contains(a)) return PageRoute::kRom;
  if (mem.ramRegion.Contains(a)) return PageRoute::kRam;
  if (mem.eepromRegion.Contains(a)) return PageRoute::kEeprom;
  if (mem.extRamRegion.Contains(a)) return PageRoute::kExtRam;
  return PageRoute::kNone;
}

// Every test of a read: a breakpoint, a region's warning, a register handler, the undefined
// address. The result is 1 when no error is pending after the read, whether or not the read
// formatted its warning.
template <Report kReport>
std::uint32_t ReadChecked(std::uint32_t a, std::uint8_t& value) {
  const MemoryState& mem = Mem();
  if (mem.breakpointBits.test(a)) FormatBreakMessage("Read breakpoint at address 0x%04X.\n", a);
  // The byte goes out last: a store through value could alias the engine state.
  std::uint8_t byte = 0;
  bool warned = false;
  switch (RouteOf(mem, a)) {
    case PageRoute::kIo:
      byte = ReadIoInBlock(a);
      break;
    case PageRoute::kRom:
      byte = ReadRomInRegion(a, kReport, warned);
      break;
    case PageRoute::kRam:
      byte = ReadRamInRegion(a, kReport, warned);
      break;
    case PageRoute::kEeprom:
      byte = ReadEepromInRegion(a, kReport, warned);
      break;
    case PageRoute::kExtRam:
      byte = ReadExtRamInRegion(a, kReport, warned);
      break;
    default:
      if (kReport == Report::kYes) FormatSimError("Read from undefined address 0x%04X.\n", a);
      value = 0;
      return 0;
  }
  const std::uint32_t result = !warned && HasSimError() == 0 ? 1 : 0;
  value = byte;
  return result;
}

}  // namespace

std::uint32_t ReadByteChecked(std::uint32_t a, std::uint8_t& value) {
  return ReadChecked<Report::kYes>(a, value);
}

std::uint32_t ReadByteCheckedPacked(std::uint32_t a) {
  std::uint8_t value = 0;
  const std::uint32_t result = ReadChecked<Report::kYes>(a, value);
  return result << 8 | value;
}

std::uint32_t ReadByteUnreported(std::uint32_t a, std::uint8_t& value) {
  return ReadChecked<Report::kNo>(a, value);
}

std::uint32_t WriteByteChecked(std::uint32_t a, std::uint8_t value) {
  const MemoryState& mem = Mem();
  if (mem.breakpointBits.test(a)) FormatBreakMessage("Write breakpoint at address 0x%04X.\n", a);
  switch (RouteOf(mem, a)) {
    case PageRoute::kIo:
      return WriteIoInBlock(a, value);
    case PageRoute::kRom:
      return WriteRomInRegion(a, value);
    case PageRoute::kRam:
      return WriteRamInRegion(a, value);
    case PageRoute::kEeprom:
      return WriteEepromInRegion(a, value);
    case PageRoute::kExtRam:
      return WriteExtRamInRegion(a, value);
    default:
      FormatSimError("Write to undefined address 0x%04X.\n", a);
      return 0;
  }
}

// The register block's bus access checks that the address lies in the block: outside it a read
// gives 0 and a write is refused, with no log line.
std::uint8_t BusReadIo(std::uint32_t address) {
  return Mem().ioRegion.Contains(address) ? ReadIoInBlock(address) : 0;
}
std::uint32_t BusWriteIo(std::uint32_t address, std::uint8_t value) {
  return Mem().ioRegion.Contains(address) ? WriteIoInBlock(address, value) : 0;
}
