// Region bounds, raw access and the image operations.
#include <algorithm>

#include "engine/engine_state.h"
#include "engine/memory.h"
#include "engine/time_base.h"

namespace {

MemoryState& Mem() { return Engine().memory; }

// Holds a region to 16-bit addresses and to its image, so that no access can index past it.
MemoryRegion BoundedRegion(std::uint32_t start, std::uint32_t end, std::size_t imageSize) {
  MemoryRegion region{start, end};
  // The default region runs from 1 to 0, which IsPresent and Contains both treat as absent. With
  // start held to 16 bits, the sum below cannot overflow for the image sizes in use.
  if (start > end || start > 0xFFFF) return MemoryRegion{};
  // The last address with a byte in the image. EEPROM set to 0x8000-0xFFFF has 0x4000 image bytes,
  // so its end becomes 0x8000 + 0x4000 - 1 = 0xBFFF; ROM at the same bounds gets 0x17FFF here and
  // keeps 0xFFFF.
  const std::uint32_t lastInImage = start + static_cast<std::uint32_t>(imageSize) - 1;
  region.end = std::min({end, std::uint32_t{0xFFFF}, lastInImage});
  return region;
}

// Gives the region's bytes one value and marks them with status 1: erased for ROM and EEPROM, not
// written for RAM. Image bytes past the region's end keep their contents.
template <std::size_t N>
void FillRegion(const MemoryRegion& region, std::array<std::uint8_t, N>& data,
                std::array<std::uint8_t, N>& status, std::uint8_t byte) {
  if (!region.IsPresent()) return;
  const std::size_t size = region.end - region.start + 1;
  std::fill_n(data.begin(), size, byte);
  std::fill_n(status.begin(), size, std::uint8_t{1});
}

// The counterpart of FillRegion: status 0 marks the byte as written or programmed. An address
// outside the region changes nothing and is not reported.
template <std::size_t N>
void Store(const MemoryRegion& region, std::array<std::uint8_t, N>& data,
           std::array<std::uint8_t, N>& status, std::uint32_t address, std::uint8_t value) {
  if (!region.Contains(address)) return;
  data[address - region.start] = value;
  status[address - region.start] = 0;
}

// Raw image access: the byte at address - start, as long as that lies inside the image.
template <std::size_t N>
std::uint8_t RawRead(const MemoryRegion& region, const std::array<std::uint8_t, N>& data,
                     std::uint32_t address) {
  const std::uint32_t offset = address - region.start;  // wraps below start
  // One comparison rejects both sides: with start 0x1000, address 0x0FFF gives offset 0xFFFFFFFF,
  // which is not below N. The test is against the image and not region.end, so image bytes past
  // the region's end can be reached.
  return offset < N ? data[offset] : 0;
}

template <std::size_t N>
void RawWrite(const MemoryRegion& region, std::array<std::uint8_t, N>& data, std::uint32_t address,
              std::uint8_t value) {
  const std::uint32_t offset = address - region.start;
  if (offset < N) data[offset] = value;
}

// The regions in the order an address is looked up in them.
struct RoutedRegion {
  const MemoryRegion* region;
  PageRoute route;
};

// The page's bytes in a region that holds all of them.
template <std::size_t N>
PlainPage PlainPageIn(const MemoryRegion& region, std::array<std::uint8_t, N>& data,
                      std::array<std::uint8_t, N>& status, std::uint32_t page) {
  // Cannot wrap, as the region starts at or below the page's first address. Page 0x12 in a region
  // from 0x1000 gives index 0x1200 - 0x1000 = 0x200.
  const std::uint32_t index = (page << 8) - region.start;
  return {data.data() + index, status.data() + index};
}

}  // namespace

// Each I/O slot starts out with plain image access, so a register that gets no handler of its own
// still reads and stores its byte.
MemoryState::MemoryState() { ioHandlers.fill(IoHandlerPair{ReadIO, WriteIO}); }

// The route of every page: the first region holding the page's first address, when it holds
// the whole page and no region before it reaches into the page.
void MemoryState::RoutePages() {
  const RoutedRegion order[] = {{&ioRegion, PageRoute::kIo},
                                {&romRegion, PageRoute::kRom},
                                {&ramRegion, PageRoute::kRam},
                                {&eepromRegion, PageRoute::kEeprom},
                                {&extRamRegion, PageRoute::kExtRam}};
  for (std::uint32_t page = 0; page < kMemoryPages; ++page) {
    const std::uint32_t first = page << 8;
    const std::uint32_t last = first | 0xFF;
    PageRoute route = PageRoute::kNone;
    for (const RoutedRegion& entry : order) {
      const MemoryRegion& region = *entry.region;
      if (!region.IsPresent() || region.end < first || region.start > last) continue;
      // With I/O at 0x1000-0x103F and ROM at 0x1000-0x1FFF, page 0x10 meets I/O first, which ends
      // before 0x10FF, so the page is mixed. Page 0x11 misses I/O and goes wholly to ROM.
      route = region.start <= first && region.end >= last ? entry.route : PageRoute::kMixed;
      // The first region touching the page decides, since it also wins the address lookup; a later
      // region holding the whole page must not hide it.
      break;
    }
    pageRoutes[page] = route;
    PlainPage plain;
    switch (route) {
      case PageRoute::kRom:
        plain = PlainPageIn(romRegion, romData, romStatus, page);
        break;
      case PageRoute::kRam:
        plain = PlainPageIn(ramRegion, ramData, ramStatus, page);
        break;
      case PageRoute::kEeprom:
        plain = PlainPageIn(eepromRegion, eepromData, eepromStatus, page);
        break;
      case PageRoute::kExtRam:
        plain = PlainPageIn(extRamRegion, extRamData, extRamStatus, page);
        break;
      // Empty, I/O and mixed pages keep null pointers, so they are not plain.
      default:
        break;
    }
    plainReads[page] = plain;
    // ROM and EEPROM pages can be read directly but get no write pointers, so a CPU write to them
    // takes the checked path.
    const bool writable = route == PageRoute::kRam || route == PageRoute::kExtRam;
    plainWrites[page] = writable ? plain : PlainPage{};
  }
  // Has to follow the loop, which has just filled in every page again and would undo the drops.
  for (const std::uint32_t address : breakpointList) DropPlainPage(address >> 8);
  if (cycleLogShown) {
    plainReads.fill(PlainPage{});
    plainWrites.fill(PlainPage{});
  }
}

void CycleLogChanged() {
  const bool shown = CycleLogShown(Engine());
  if (shown == Mem().cycleLogShown) return;
  Mem().cycleLogShown = shown;
  Mem().RoutePages();
}

void SetIORange(std::uint32_t start, std::uint32_t end) {
  Mem().ioRegion = BoundedRegion(start, end, kIoImageSize);
  Mem().RoutePages();
  TimerSettingsChanged();  // the counter's place in the image
}
void SetRomRange(std::uint32_t start, std::uint32_t end) {
  Mem().romRegion = BoundedRegion(start, end, kRomImageSize);
  Mem().RoutePages();
}
void SetRamRange(std::uint32_t start, std::uint32_t end) {
  Mem().ramRegion = BoundedRegion(start, end, kRamImageSize);
  Mem().RoutePages();
}
void SetEepromRange(std::uint32_t start, std::uint32_t end) {
  Mem().eepromRegion = BoundedRegion(start, end, kEepromImageSize);
  Mem().RoutePages();
}
void SetExtRamRange(std::uint32_t start, std::uint32_t end) {
  Mem().extRamRegion = BoundedRegion(start, end, kExtRamImageSize);
  Mem().RoutePages();
}

const MemoryRegion& GetIoRegion() { return Mem().ioRegion; }
const MemoryRegion& GetRomRegion() { return Mem().romRegion; }
const MemoryRegion& GetRamRegion() { return Mem().ramRegion; }
const MemoryRegion& GetEepromRegion() { return Mem().eepromRegion; }
const MemoryRegion& GetExtRamRegion() { return Mem().extRamRegion; }

std::uint8_t ReadIO(std::uint32_t address) {
  // The timer counter is synchronised before the image is read, so its register bytes do not give
  // an old count.
  SyncTimerCounter();
  const MemoryState& mem = Mem();
  if (!mem.ioRegion.Contains(address)) return 0;
  return mem.ioRegisters[address - mem.ioRegion.start];
}

std::uint32_t WriteIO(std::uint32_t address, std::uint8_t value) {
  SyncTimerCounter();
  MemoryState& mem = Mem();
  if (!mem.ioRegion.Contains(address)) return 0;
  mem.ioRegisters[address - mem.ioRegion.start] = value;
  // Called after the byte is stored, so the timer code finds the new value in the image.
  TimerImageWritten(address);
  return 1;
}

std::uint8_t ReadRomRaw(std::uint32_t address) {
  return RawRead(Mem().romRegion, Mem().romData, address);
}
std::uint8_t ReadRamRaw(std::uint32_t address) {
  return RawRead(Mem().ramRegion, Mem().ramData, address);
}
std::uint8_t ReadEepromRaw(std::uint32_t address) {
  return RawRead(Mem().eepromRegion, Mem().eepromData, address);
}
std::uint8_t ReadExtRamRaw(std::uint32_t address) {
  return RawRead(Mem().extRamRegion, Mem().extRamData, address);
}
void WriteRomRaw(std::uint32_t address, std::uint8_t value) {
  RawWrite(Mem().romRegion, Mem().romData, address, value);
}
void WriteRamRaw(std::uint32_t address, std::uint8_t value) {
  RawWrite(Mem().ramRegion, Mem().ramData, address, value);
}
void WriteEepromRaw(std::uint32_t address, std::uint8_t value) {
  RawWrite(Mem().eepromRegion, Mem().eepromData, address, value);
}
void WriteExtRamRaw(std::uint32_t address, std::uint8_t value) {
  RawWrite(Mem().extRamRegion, Mem().extRamData, address, value);
}

// Tries the regions in the same order as RoutePages, so where regions overlap the same one
// answers. Address bits above 15 are dropped: 0x11000 reads 0x1000. I/O goes to ReadIO directly
// and not through ioHandlers. With no region there, value is left untouched and the result is 0.
std::uint32_t PeekByte(std::uint32_t address, std::uint8_t& value) {
  const std::uint32_t a = address & 0xFFFF;
  const MemoryState& mem = Mem();
  if (mem.ioRegion.Contains(a)) {
    value = ReadIO(a);
  } else if (mem.romRegion.Contains(a)) {
    value = ReadRomRaw(a);
  } else if (mem.ramRegion.Contains(a)) {
    value = ReadRamRaw(a);
  } else if (mem.eepromRegion.Contains(a)) {
    value = ReadEepromRaw(a);
  } else if (mem.extRamRegion.Contains(a)) {
    value = ReadExtRamRaw(a);
  } else {
    return 0;
  }
  return 1;
}

// Follows PeekByte's lookup but writes the image directly, so ROM and EEPROM can be changed too
// and no status byte is updated. The result tells whether a region holds the address.
std::uint32_t PokeByte(std::uint32_t address, std::uint8_t value) {
  const std::uint32_t a = address & 0xFFFF;
  const MemoryState& mem = Mem();
  if (mem.ioRegion.Contains(a)) {
    WriteIO(a, value);
  } else if (mem.romRegion.Contains(a)) {
    WriteRomRaw(a, value);
  } else if (mem.ramRegion.Contains(a)) {
    WriteRamRaw(a, value);
  } else if (mem.eepromRegion.Contains(a)) {
    WriteEepromRaw(a, value);
  } else if (mem.extRamRegion.Contains(a)) {
    WriteExtRamRaw(a, value);
  } else {
    return 0;
  }
  return 1;
}

void ClearRam() {
  MemoryState& mem = Mem();
  FillRegion(mem.ramRegion, mem.ramData, mem.ramStatus, 0x00);
  FillRegion(mem.extRamRegion, mem.extRamData, mem.extRamStatus, 0x00);
}

// 0xFF is the erased state of a ROM or EEPROM byte; both RAM regions are left alone.
void EraseRomEeprom() {
  MemoryState& mem = Mem();
  FillRegion(mem.romRegion, mem.romData, mem.romStatus, 0xFF);
  FillRegion(mem.eepromRegion, mem.eepromData, mem.eepromStatus, 0xFF);
}

void StoreRam(std::uint32_t address, std::uint8_t value) {
  MemoryState& mem = Mem();
  Store(mem.ramRegion, mem.ramData, mem.ramStatus, address, value);
}
void StoreExtRam(std::uint32_t address, std::uint8_t value) {
  MemoryState& mem = Mem();
  Store(mem.extRamRegion, mem.extRamData, mem.extRamStatus, address, value);
}
void StoreEeprom(std::uint32_t address, std::uint8_t value) {
  MemoryState& mem = Mem();
  Store(mem.eepromRegion, mem.eepromData, mem.eepromStatus, address, value);
}
void StoreRom(std::uint32_t address, std::uint8_t value) {
  MemoryState& mem = Mem();
  Store(mem.romRegion, mem.romData, mem.romStatus, address, value);
}
