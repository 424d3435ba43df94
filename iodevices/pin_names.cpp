#include "iodevices/pin_names.h"

#include <algorithm>
#include <cctype>
#include <span>
#include <string_view>

#include "engine/settings.h"

namespace {

// What a table cell gives for a pin of that port.
enum class Cell : std::uint8_t {
  kNone,        // the prefix fails in this function
  kRegister,    // the address, the pin's bit
  kInputOnly,   // address 0, mask 0
  kOutputOnly,  // address 0, mask 255
  kPortABits,   // 6811 port A: a direction bit in PACTL for some bits, fixed directions else
};

struct PortCell {
  Cell kind = Cell::kNone;
  std::uint32_t address = 0;
};

constexpr PortCell None() { return {}; }
constexpr PortCell Reg(std::uint32_t address) { return {Cell::kRegister, address}; }
constexpr PortCell In() { return {Cell::kInputOnly, 0}; }
constexpr PortCell Out() { return {Cell::kOutputOnly, 0}; }
constexpr PortCell PortA(std::uint32_t pactl) { return {Cell::kPortABits, pactl}; }

constexpr std::uint8_t kAllBits = 0xFF;

struct PortRow {
  std::string_view prefix;
  PortCell name;
  PortCell direction;
  std::uint8_t bits = kAllBits;  // the bits the port has
};

// A whole name peculiar to a derivative.
struct SpecialName {
  std::string_view name;
  PortCell nameCell;
  PortCell directionCell;
  std::uint8_t bit;
};

// The MC9S12DP512's A/D pins: prefix and channel 0..9 or 00..15; channels 8 to 15 are on the
// second converter's port.
struct NumberedName {
  std::string_view prefix;
  std::uint32_t lowPort;
  std::uint32_t highPort;
};

struct PinTable {
  std::span<const std::uint32_t> codes;
  std::span<const PortRow> ports;
  std::span<const SpecialName> specials;
  std::span<const NumberedName> numbered;
  std::uint8_t portADirectionBits = 0;  // 6811: the port A bits with a direction bit in PACTL
  bool ptSynonyms = false;              // 6805/6808: PTx is Px
};

// --- CPU12 and 9S12 ----------------------------------------------------------------------------

constexpr PortRow kPorts812[] = {
    {"PA", Reg(0x00), Reg(0x02)}, {"PB", Reg(0x01), Reg(0x03)}, {"PC", Reg(0x04), Reg(0x06)},
    {"PD", Reg(0x05), Reg(0x07)}, {"PE", Reg(0x08), Reg(0x09)}, {"PF", Reg(0x30), Reg(0x32)},
    {"PG", Reg(0x31), Reg(0x33)}, {"PH", Reg(0x24), Reg(0x25)}, {"PJ", Reg(0x28), Reg(0x29)},
    {"PS", Reg(0xD6), Reg(0xD7)}, {"PT", Reg(0xAE), Reg(0xAF)}, {"PAD", Reg(0x6F), In()},
};
constexpr PortRow kPorts912[] = {
    {"PA", Reg(0x00), Reg(0x02)},      {"PB", Reg(0x01), Reg(0x03)}, {"PE", Reg(0x08), Reg(0x07)},
    {"PG", Reg(0x28), None()},         {"PH", Reg(0x29), None()},    {"PP", Reg(0x56), Reg(0x57)},
    {"PDLC", None(), Reg(0xFF), 0x7F}, {"PS", Reg(0xD6), Reg(0xD7)}, {"PT", Reg(0xAE), Reg(0xAF)},
    {"PAD", Reg(0x6F), In()},
};
constexpr PortRow kPorts512[] = {
    {"PA", Reg(0x00), Reg(0x02)},      {"PB", Reg(0x01), Reg(0x03)}, {"PE", Reg(0x08), Reg(0x07)},
    {"PG", None(), Reg(0x2A)},         {"PH", None(), Reg(0x2B)},    {"PP", Reg(0x56), Reg(0x57)},
    {"PDLC", Reg(0xFE), None(), 0x7F}, {"PS", Reg(0xD6), Reg(0xD7)}, {"PT", Reg(0xAE), Reg(0xAF)},
    {"PAD", Reg(0x6F), In()},
};
constexpr PortRow kPorts612[] = {
    {"PA", Reg(0x00), Reg(0x02)},         {"PB", Reg(0x01), Reg(0x03)},
    {"PE", Reg(0x08), Reg(0x09)},         {"PJ", Reg(0x268), Reg(0x26A), 0xC0},
    {"PM", Reg(0x250), Reg(0x252), 0x3F}, {"PP", Reg(0x258), Reg(0x25A)},
    {"PS", Reg(0x248), Reg(0x24A), 0x0F}, {"PT", Reg(0x240), Reg(0x242)},
    {"PAD", Reg(0x270), Reg(0x272)},
};
constexpr PortRow kPorts712[] = {
    {"PA", Reg(0x00), Reg(0x02)},
    {"PB", Reg(0x01), Reg(0x03)},
    {"PE", Reg(0x08), Reg(0x09)},
    {"PH", Reg(0x260), Reg(0x262)},
    {"PJ", Reg(0x268), Reg(0x26A), 0xC3},
    {"PK", Reg(0x32), Reg(0x33), 0xBF},
    {"PM", Reg(0x250), Reg(0x252)},
    {"PP", Reg(0x258), Reg(0x25A)},
    {"PS", Reg(0x248), Reg(0x24A)},
    {"PT", Reg(0x240), Reg(0x242)},
    {"PAD", None(), In()},
};
constexpr SpecialName kSpecials712[] = {
    {"RXD", Reg(0x248), Reg(0x24A), 0},
    {"RXD0", Reg(0x248), Reg(0x24A), 0},
    {"TXD", Reg(0x248), Reg(0x24A), 1},
    {"TXD0", Reg(0x248), Reg(0x24A), 1},
};
constexpr NumberedName kNumbered712[] = {{"PAD", 0x8F, 0x12F}, {"AN", 0x8F, 0x12F}};

// --- 6811 -------------------------------------------------------------------------------------

constexpr PortRow kPortsHc11At1000[] = {
    {"PA", Reg(0x1000), PortA(0x1026)}, {"PB", Reg(0x1004), Out()},
    {"PC", Reg(0x1003), Reg(0x1007)},   {"PD", Reg(0x1008), Reg(0x1009), 0x3F},
    {"PE", Reg(0x100A), In()},
};
constexpr PortRow kPorts611[] = {
    {"PA", Reg(0x00), PortA(0x26)},
    {"PB", Reg(0x04), Out()},
    {"PC", Reg(0x03), Reg(0x07)},
    {"PD", Reg(0x08), Reg(0x09), 0x3F},
};
constexpr PortRow kPorts411[] = {
    {"PA", Reg(0x00), PortA(0x26)},
    {"PD", Reg(0x08), Reg(0x09), 0x3F},
};
constexpr PortRow kPorts211[] = {
    {"PA", Reg(0x00), PortA(0x26)},
    {"PD", Reg(0x08), Reg(0x09), 0x3F},
    {"PE", Reg(0x0A), In()},
};
constexpr PortRow kPorts311[] = {
    {"PA", Reg(0x1000), PortA(0x1026)},
    {"PD", Reg(0x1008), Reg(0x1009), 0x3F},
    {"PE", Reg(0x100A), In()},
};
constexpr SpecialName kStrobesAt1000[] = {
    {"STRA", Reg(0x1038), In(), 0},
    {"STRB", Reg(0x1038), Out(), 1},
};
constexpr SpecialName kStrobes611[] = {
    {"STRA", Reg(0x38), In(), 0},
    {"STRB", Reg(0x38), Out(), 1},
};

// --- 6805 and 6808 ----------------------------------------------------------------------------

constexpr PortRow kPorts708[] = {
    {"PA", Reg(0x00), Reg(0x04)},       {"PB", Reg(0x01), Reg(0x05)},
    {"PC", Reg(0x02), Reg(0x06)},       {"PD", Reg(0x03), Reg(0x07)},
    {"PE", Reg(0x08), Reg(0x0C)},       {"PF", Reg(0x09), Reg(0x0D), 0x3F},
    {"PG", Reg(0x0A), Reg(0x0E), 0x0F}, {"PH", Reg(0x0B), Reg(0x0F), 0x0F},
};
constexpr PortRow kPorts8[] = {
    {"PA", Reg(0x00), Reg(0x04)},       {"PB", Reg(0x01), Reg(0x05)},
    {"PC", Reg(0x02), Reg(0x06), 0x3F}, {"PD", Reg(0x03), Reg(0x07)},
    {"PE", Reg(0x08), Reg(0x0C)},       {"PF", Reg(0x09), Reg(0x0D), 0x7F},
    {"PG", Reg(0x0A), Reg(0x0E), 0x07}, {"PH", Reg(0x0B), Reg(0x0F), 0x03},
};
// The data-direction registers that the 6805 register maps install at port + 4; port D of the
// MC68HC05C8A is input only.
constexpr PortRow kPorts5[] = {
    {"PA", Reg(0x00), Reg(0x04)},
    {"PB", Reg(0x01), Reg(0x05)},
    {"PC", Reg(0x02), Reg(0x06)},
    {"PD", Reg(0x03), In(), 0xBF},
};
constexpr PortRow kPorts705[] = {
    {"PA", Reg(0x00), Reg(0x04)},
    {"PB", Reg(0x01), Reg(0x05), 0x3F},
};
constexpr SpecialName kTimerPins6805[] = {
    {"TCAP", Reg(0x1F), In(), 0},
    {"TCMP", Reg(0x1F), Out(), 1},
};

constexpr std::uint32_t kCodes812[] = {812}, kCodes912[] = {912}, kCodes512[] = {512},
                        kCodes612[] = {612}, kCodes712[] = {712}, kCodesHc11Full[] = {11},
                        kCodesE9[] = {711, 811}, kCodes611[] = {611}, kCodes411[] = {411},
                        kCodes211[] = {211}, kCodes311[] = {311, 511}, kCodes708[] = {708},
                        kCodes8[] = {8}, kCodes5[] = {5}, kCodes705[] = {705};

const PinTable kPinTables[] = {
    {kCodes812, kPorts812, {}, {}},
    {kCodes912, kPorts912, {}, {}},
    {kCodes512, kPorts512, {}, {}},
    {kCodes612, kPorts612, {}, {}},
    {kCodes712, kPorts712, kSpecials712, kNumbered712},
    {kCodesHc11Full, kPortsHc11At1000, kStrobesAt1000, {}, 0x80},
    {kCodesE9, kPortsHc11At1000, kStrobesAt1000, {}, 0x88},
    {kCodes611, kPorts611, kStrobes611, {}, 0x80},
    {kCodes411, kPorts411, {}, {}, 0x80},
    {kCodes211, kPorts211, {}, {}, 0x88},
    {kCodes311, kPorts311, {}, {}, 0x88},
    {kCodes708, kPorts708, {}, {}, 0, true},
    {kCodes8, kPorts8, {}, {}, 0, true},
    {kCodes5, kPorts5, kTimerPins6805, {}, 0, true},
    {kCodes705, kPorts705, kTimerPins6805, {}, 0, false},
};

const PinTable* FindPinTable(std::uint32_t code) {
  for (const PinTable& table : kPinTables)
    if (std::ranges::find(table.codes, code) != table.codes.end()) return &table;
  return nullptr;
}

enum class Which { kName, kDirection };

const PortCell& CellOf(const PortRow& row, Which which) {
  return which == Which::kName ? row.name : row.direction;
}

// Sets the outputs from a cell for bit b.
void Apply(const PortCell& cell, std::uint32_t bit, std::uint8_t portADirectionBits,
           std::uint32_t& address, std::uint8_t& mask) {
  const auto bitMask = static_cast<std::uint8_t>(1u << bit);
  switch (cell.kind) {
    case Cell::kRegister:
      address = cell.address;
      mask = bitMask;
      return;
    case Cell::kInputOnly:
      address = 0;
      mask = kInputOnlyMask;
      return;
    case Cell::kOutputOnly:
      address = 0;
      mask = kOutputOnlyMask;
      return;
    case Cell::kPortABits: {
      if (portADirectionBits & bitMask) {
        address = cell.address;
        mask = bitMask;
        return;
      }
      // Bits 0-2 are inputs; the rest without a direction bit are outputs.
      address = 0;
      mask = bit <= 2 ? kInputOnlyMask : kOutputOnlyMask;
      return;
    }
    case Cell::kNone:
      return;
  }
}

// "0".."9" or "00".."15" after the prefix; -1 otherwise.
int ChannelNumber(std::string_view digits) {
  if (digits.empty() || digits.size() > 2) return -1;
  int value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value <= 15 ? value : -1;
}

std::uint32_t Resolve(std::uint32_t code, Which which, std::string& name, std::uint32_t& address,
                      std::uint8_t& mask) {
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (name.empty()) {
    address = 0;
    mask = 0;
    return 0;
  }
  const PinTable* table = FindPinTable(code);
  if (table) {
    for (const SpecialName& special : table->specials) {
      if (name != special.name) continue;
      Apply(which == Which::kName ? special.nameCell : special.directionCell, special.bit, 0,
            address, mask);
      return 1;
    }
    for (const NumberedName& numbered : table->numbered) {
      if (!name.starts_with(numbered.prefix)) continue;
      const int channel = ChannelNumber(std::string_view(name).substr(numbered.prefix.size()));
      if (channel < 0) continue;
      if (which == Which::kName) {
        address = channel < 8 ? numbered.lowPort : numbered.highPort;
        mask = static_cast<std::uint8_t>(1u << (channel % 8));
      } else {
        address = 0;
        mask = kInputOnlyMask;
      }
      return 1;
    }
  }
  // The prefix runs from the first character to the first digit 0-7 after it.
  std::size_t digitAt = 1;
  while (digitAt < name.size() && (name[digitAt] < '0' || name[digitAt] > '7')) ++digitAt;
  if (digitAt >= name.size()) return 0;
  const std::uint32_t bit = static_cast<std::uint32_t>(name[digitAt] - '0');
  mask = static_cast<std::uint8_t>(1u << bit);
  if (!table) return 0;
  std::string prefix = name.substr(0, digitAt);
  if (table->ptSynonyms && prefix.size() == 3 && prefix.starts_with("PT")) prefix.erase(1, 1);
  for (const PortRow& row : table->ports) {
    if (row.prefix != prefix) continue;
    const PortCell& cell = CellOf(row, which);
    if (cell.kind == Cell::kNone) return 0;
    Apply(cell, bit, table->portADirectionBits, address, mask);
    return (row.bits >> bit) & 1u;
  }
  return 0;
}

}  // namespace

std::uint32_t ResolvePinNameFor(std::uint32_t code, std::string& name, std::uint32_t& address,
                                std::uint8_t& mask) {
  return Resolve(code, Which::kName, name, address, mask);
}

std::uint32_t ResolvePinDirectionFor(std::uint32_t code, std::string& name, std::uint32_t& address,
                                     std::uint8_t& mask) {
  return Resolve(code, Which::kDirection, name, address, mask);
}

std::uint32_t ResolvePinName(std::string& name, std::uint32_t& address, std::uint8_t& mask) {
  return ResolvePinNameFor(GetMicrocomputer(), name, address, mask);
}

std::uint32_t ResolvePinDirection(std::string& name, std::uint32_t& address, std::uint8_t& mask) {
  return ResolvePinDirectionFor(GetMicrocomputer(), name, address, mask);
}
