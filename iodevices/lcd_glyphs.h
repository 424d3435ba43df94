// The character LCD's glyphs: 5 x 7 dots for the codes $20..$7F and $A0..$FF in cells 12 dots
// high (the glyph in rows 1..7, the cursor line in row 8).
#pragma once

#include <array>
#include <cstdint>

inline constexpr int kGlyphCellHeight = 12;
inline constexpr int kCursorRow = 8;

// Row r of the cell of a code (bit 4 the leftmost dot); 0 for the codes without a glyph
// ($00..$1F and $80..$9F).
std::uint8_t GlyphRow(std::uint32_t code, int row);
