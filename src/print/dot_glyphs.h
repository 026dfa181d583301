// The dot glyphs of the graphics printers: one glyph of 10 dot columns by
// 12 dot rows per character code. In each column word bits 15 (top) down to
// 4 are the dots; bit 1 marks a column printed at low density, bit 0 one
// printed at high density.
#pragma once
#include <cstdint>

enum { GLYPH_COLUMNS = 10, GLYPH_LOW = 0x0002, GLYPH_HIGH = 0x0001, GLYPH_DOTS = 0xFFF0 };

// The 10 column words of a code's glyph (all zero for a code printed as nothing).
const uint16_t* dot_glyph(int code);
