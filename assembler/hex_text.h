// Hex texts of the front end's value fields and of the symbol table.
#pragma once

#include <cstdint>
#include <string>

// "$" and the four upper-case hex digits of bits 15 to 0; higher bits are dropped.
std::string FormatHex16(std::uint32_t value);
