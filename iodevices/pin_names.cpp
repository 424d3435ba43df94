/*
 * Turns a typed pin name into an address and a bit mask, for the pin itself or for its direction
 * bit. The four public functions differ only in the microcomputer code and the table column they
 * pass to Resolve. Resolve tries whole special names first, then numbered channels, then port
 * prefix plus bit digit, and Apply turns the table cell found into the two outputs.
 */
#include "iodevices/pin_names.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/derivative_record.h"
#include "engine/settings.h"

namespace {

// The pin names of a code's record; null for a code without a record.
const PinTable* FindPinTable(std::uint32_t code) {
  const DerivativeRecord* record = FindDerivativeRecord(code);
  return record ? &record->pins : nullptr;
}

enum class Which { kName, kDirection };

const PortCell& CellOf(const PortRow& row, Which which) {
  return which == Which::kName ? row.name : row.direction;
}

// Sets the outputs from a cell for bit b.
void Apply(const PortCell& cell, std::uint32_t bit, std::uint8_t portADirectionBits,
           std::uint32_t& address, std::uint8_t& mask) {
  // The bit must be 0 to 7 for the mask to fit its byte.
  const auto bitMask = static_cast<std::uint8_t>(1u << bit);
  switch (cell.kind) {
    case PinCell::kRegister:
      address = cell.address;
      mask = bitMask;
      return;
    case PinCell::kInputOnly:
      address = 0;
      mask = kInputOnlyMask;
      return;
    case PinCell::kOutputOnly:
      address = 0;
      mask = kOutputOnlyMask;
      return;
    case PinCell::kPortABits: {
      // Only some bits have a direction bit. With portADirectionBits 0x88, bit 7 gives the
      // register and mask 0x80, bit 2 is input only and bit 5 output only.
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
    case PinCell::kNone:
      return;
  }
}

// "0".."9" or "00".."15" after the prefix; -1 otherwise.
int ChannelNumber(std::string_view digits) {
  // Accepts "5", "05" and "15" but rejects "16", an empty text and three digits.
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
  // The cast to unsigned char matters because toupper is undefined for negative values other than
  // EOF.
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
      // A matching prefix without a valid channel is no failure yet: the search goes on to the
      // other entries and then to the port rows.
      if (channel < 0) continue;
      if (which == Which::kName) {
        // Channels 0-7 lie in one port and 8-15 in the other. Channel 13 takes highPort with mask
        // 1 << 5, or 0x20.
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
  // The digits 8 and 9 count as part of the prefix, and characters after the bit digit are
  // ignored.
  if (digitAt >= name.size()) return 0;
  const std::uint32_t bit = static_cast<std::uint32_t>(name[digitAt] - '0');
  // Set before the table is consulted, so the mask reports the digit even when the port turns out
  // to be unknown.
  mask = static_cast<std::uint8_t>(1u << bit);
  if (!table) return 0;
  std::string prefix = name.substr(0, digitAt);
  // "PTA" becomes "PA" on parts that take both spellings. The length test keeps the port "PT"
  // itself whole.
  if (table->ptSynonyms && prefix.size() == 3 && prefix.starts_with("PT")) prefix.erase(1, 1);
  for (const PortRow& row : table->ports) {
    if (row.prefix != prefix) continue;
    const PortCell& cell = CellOf(row, which);
    if (cell.kind == PinCell::kNone) return 0;
    // The outputs are filled before the bit is checked: with row.bits 0x0F, bit 5 sets both and
    // still returns 0.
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
