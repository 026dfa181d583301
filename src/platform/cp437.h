// Code page 437 and Unicode: the glyph each of the 256 codes shows on a PC
// screen, and the way back for text typed on a Unicode terminal.
#pragma once
#include <cstdint>

// The Unicode code point a PC screen shows for this code. 0x00 and 0xFF show
// as blanks; 0x01-0x1F and 0x7F as their PC glyphs (smiley, arrows, house ...).
uint32_t cp437_to_unicode(uint8_t code);

// The code page 437 code showing this code point, or -1 when there is none.
// Printable ASCII maps to itself.
int unicode_to_cp437(uint32_t code_point);

// Append the UTF-8 form of the code's glyph to out (at least 4 bytes free);
// returns the number of bytes written.
int cp437_to_utf8(uint8_t code, char* out);
