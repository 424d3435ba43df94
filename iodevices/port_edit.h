// What a port box of an attach page does with every change of its text: the first token is
// resolved for the selected derivative and, when it names a pin, put back in capitals with the
// pin's address and mask; the nibble boxes move the name to the nibble's first pin.
#pragma once

#include "iodevices/io_pins.h"

enum class PortEditKind {
  Plain,
  Nibble5,      // HD44780 data ms nibble: five positions, 0 to 4
  Nibble2,      // nibbles at bit 0 or 4
  StartOfPort,  // the D/A port: bit 0, address only
  ResolveOnly,  // the name only
};

// True when the token resolved and the port changed; without a microcomputer document, an empty
// or unknown name nothing changes.
bool OnPortEdited(PortEditKind kind, PinBinding& port);
