/*
 * Resolves the first token of a port box and rewrites the caller's binding by the kind of box,
 * returning early when the token does not resolve.
 */
#include "iodevices/port_edit.h"

#include <bit>

#include "assembler/next_token.h"
#include "engine/front_end_values.h"
#include "iodevices/pin_names.h"
#include "output/document_registry.h"

bool OnPortEdited(PortEditKind kind, PinBinding& port) {
  std::string token;
  NextToken(0, port.name, token);
  if (GetUCDoc() == nullptr || token.empty()) return false;
  std::uint32_t address = 0;
  std::uint8_t mask = 0;
  if (!ResolvePinName(token, address, mask)) return false;
  const int bit = std::countr_zero(static_cast<unsigned>(mask));
  // The name is taken to end in a one-digit bit number, which is cut off.
  const std::string stem = token.substr(0, token.size() - 1);
  switch (kind) {
    case PortEditKind::Plain:
      port = {token, address, mask};
      break;
    case PortEditKind::Nibble5: {
      // Bits above 4 are pulled down to 4 so that the nibble fits the byte: bit 6 gives first 4
      // and mask 0xF0, bit 2 gives mask 0x3C.
      const int first = bit < 4 ? bit : 4;
      port = {stem + std::to_string(first), address, static_cast<std::uint8_t>(0x0F << first)};
      break;
    }
    case PortEditKind::Nibble2:
      port = bit < 4 ? PinBinding{stem + "0", address, 0x0F} : PinBinding{stem + "4", address, 0xF0};
      break;
    case PortEditKind::StartOfPort:
      port.name = stem + "0";
      port.address = address;
      break;
    case PortEditKind::ResolveOnly:
      port.name = token;
      break;
  }
  return true;
}
