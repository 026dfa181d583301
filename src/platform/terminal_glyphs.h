// What a terminal draws for each code-page-437 code: the Unicode glyph where
// the locale is UTF-8, else the terminal's line-drawing set (the curses
// alternate character set) for lines, arrows and shades, else the nearest
// ASCII. Pure, so the choice can be checked without a terminal.
#pragma once
#include <bitset>
#include <cstdint>

// What the terminal can show: Unicode (a UTF-8 locale) and which letters of
// the VT100 line-drawing set its acsc capability maps.
struct glyph_support {
    bool unicode = false;
    std::bitset<128> acs_letters;
};

// From the acsc capability (pairs of VT100 letter and the terminal's own
// character); nullptr or "" for a terminal with no line-drawing set.
glyph_support glyph_support_of(bool unicode, const char* acsc);

enum class glyph_kind : uint8_t {
    unicode,  // ch is a Unicode code point
    acs,      // ch is a VT100 line-drawing letter ('q' for a horizontal line ...)
    ascii,    // ch is printable ASCII
};

struct terminal_glyph {
    glyph_kind kind;
    char32_t ch;
    bool operator==(const terminal_glyph&) const = default;
};

terminal_glyph glyph_for(uint8_t code, const glyph_support& has);

// The glyph for the code on a terminal without Unicode or line drawing.
char nearest_ascii(uint8_t code);
