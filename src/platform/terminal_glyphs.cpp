// The glyph a terminal draws for a code-page-437 code: see terminal_glyphs.h.
#include "platform/terminal_glyphs.h"

#include <array>
#include <cstddef>

#include "platform/cp437.h"

namespace {

// A code outside printable ASCII: the VT100 line-drawing letter nearest to
// it (0 for none) and the ASCII character nearest to it. Double lines take
// the single line of the same shape; in ASCII they keep '=' so that a double
// box still looks double. The light shade stays lighter than the others (an
// open menu's frame is dark, the menus behind it light).
struct stand_in {
    uint8_t code;
    char acs;
    char ascii;
};

// clang-format off
constexpr stand_in kStandIns[] = {
    // 0x00 - 0x1F: the PC's symbols
    {0x00, 0, ' '}, {0x01, 0, 'o'}, {0x02, 0, 'o'}, {0x03, 0, '*'}, {0x04, '`', '*'}, {0x05, 0, '*'},
    {0x06, 0, '*'}, {0x07, '~', 'o'}, {0x08, 0, '#'}, {0x09, 0, 'o'}, {0x0A, 0, 'O'}, {0x0B, 0, 'o'},
    {0x0C, 0, 'o'}, {0x0D, 0, 'd'}, {0x0E, 0, 'd'}, {0x0F, 0, '*'}, {0x10, '+', '>'}, {0x11, ',', '<'},
    {0x12, 0, '|'}, {0x13, 0, '!'}, {0x14, 0, 'P'}, {0x15, 0, 'S'}, {0x16, 0, '-'}, {0x17, 0, '|'},
    {0x18, '-', '^'}, {0x19, '.', 'v'}, {0x1A, '+', '>'}, {0x1B, ',', '<'}, {0x1C, 'm', 'L'}, {0x1D, 0, '-'},
    {0x1E, '-', '^'}, {0x1F, '.', 'v'}, {0x7F, 0, '^'},
    // 0x80 - 0xAF: letters with accents lose them; signs become the nearest letter
    {0x80, 0, 'C'}, {0x81, 0, 'u'}, {0x82, 0, 'e'}, {0x83, 0, 'a'}, {0x84, 0, 'a'}, {0x85, 0, 'a'},
    {0x86, 0, 'a'}, {0x87, 0, 'c'}, {0x88, 0, 'e'}, {0x89, 0, 'e'}, {0x8A, 0, 'e'}, {0x8B, 0, 'i'},
    {0x8C, 0, 'i'}, {0x8D, 0, 'i'}, {0x8E, 0, 'A'}, {0x8F, 0, 'A'}, {0x90, 0, 'E'}, {0x91, 0, 'a'},
    {0x92, 0, 'A'}, {0x93, 0, 'o'}, {0x94, 0, 'o'}, {0x95, 0, 'o'}, {0x96, 0, 'u'}, {0x97, 0, 'u'},
    {0x98, 0, 'y'}, {0x99, 0, 'O'}, {0x9A, 0, 'U'}, {0x9B, 0, 'c'}, {0x9C, '}', 'L'}, {0x9D, 0, 'Y'},
    {0x9E, 0, 'P'}, {0x9F, 0, 'f'}, {0xA0, 0, 'a'}, {0xA1, 0, 'i'}, {0xA2, 0, 'o'}, {0xA3, 0, 'u'},
    {0xA4, 0, 'n'}, {0xA5, 0, 'N'}, {0xA6, 0, 'a'}, {0xA7, 0, 'o'}, {0xA8, 0, '?'}, {0xA9, 0, '-'},
    {0xAA, 0, '-'}, {0xAB, 0, '/'}, {0xAC, 0, '/'}, {0xAD, 0, '!'}, {0xAE, 0, '<'}, {0xAF, 0, '>'},
    // 0xB0 - 0xDF: shades, lines and blocks
    {0xB0, 0, ':'}, {0xB1, 'a', '#'}, {0xB2, 'a', '#'}, {0xB3, 'x', '|'}, {0xB4, 'u', '+'}, {0xB5, 'u', '+'},
    {0xB6, 'u', '+'}, {0xB7, 'k', '+'}, {0xB8, 'k', '+'}, {0xB9, 'u', '+'}, {0xBA, 'x', '|'}, {0xBB, 'k', '+'},
    {0xBC, 'j', '+'}, {0xBD, 'j', '+'}, {0xBE, 'j', '+'}, {0xBF, 'k', '+'}, {0xC0, 'm', '+'}, {0xC1, 'v', '+'},
    {0xC2, 'w', '+'}, {0xC3, 't', '+'}, {0xC4, 'q', '-'}, {0xC5, 'n', '+'}, {0xC6, 't', '+'}, {0xC7, 't', '+'},
    {0xC8, 'm', '+'}, {0xC9, 'l', '+'}, {0xCA, 'v', '+'}, {0xCB, 'w', '+'}, {0xCC, 't', '+'}, {0xCD, 'q', '='},
    {0xCE, 'n', '+'}, {0xCF, 'v', '+'}, {0xD0, 'v', '+'}, {0xD1, 'w', '+'}, {0xD2, 'w', '+'}, {0xD3, 'm', '+'},
    {0xD4, 'm', '+'}, {0xD5, 'l', '+'}, {0xD6, 'l', '+'}, {0xD7, 'n', '+'}, {0xD8, 'n', '+'}, {0xD9, 'j', '+'},
    {0xDA, 'l', '+'}, {0xDB, '0', '#'}, {0xDC, 0, '#'}, {0xDD, 0, '#'}, {0xDE, 0, '#'}, {0xDF, 0, '#'},
    // 0xE0 - 0xFF: Greek letters and mathematics
    {0xE0, 0, 'a'}, {0xE1, 0, 'B'}, {0xE2, 0, 'G'}, {0xE3, '{', 'n'}, {0xE4, 0, 'E'}, {0xE5, 0, 's'},
    {0xE6, 0, 'u'}, {0xE7, 0, 't'}, {0xE8, 0, 'O'}, {0xE9, 0, 'O'}, {0xEA, 0, 'O'}, {0xEB, 0, 'd'},
    {0xEC, 0, '8'}, {0xED, 0, 'o'}, {0xEE, 0, 'e'}, {0xEF, 0, 'n'}, {0xF0, 0, '='}, {0xF1, 'g', '+'},
    {0xF2, 'z', '>'}, {0xF3, 'y', '<'}, {0xF4, 0, '|'}, {0xF5, 0, '|'}, {0xF6, 0, '/'}, {0xF7, 0, '~'},
    {0xF8, 'f', 'o'}, {0xF9, '~', '.'}, {0xFA, '~', '.'}, {0xFB, 0, 'v'}, {0xFC, 0, 'n'}, {0xFD, 0, '2'},
    {0xFE, '0', '#'}, {0xFF, 0, ' '},
};
// clang-format on

struct fallback {
    char acs = 0;
    char ascii = '?';
};

constexpr std::array<fallback, 256> make_fallbacks() {
    std::array<fallback, 256> table{};
    for (int code = 0x20; code < 0x7F; ++code) table[static_cast<std::size_t>(code)] = {0, static_cast<char>(code)};
    for (const stand_in& s : kStandIns) table[s.code] = {s.acs, s.ascii};
    return table;
}

constexpr std::array<fallback, 256> kFallback = make_fallbacks();

constexpr bool every_code_has_printable_ascii() {
    for (const fallback& f : kFallback)
        if (f.ascii < 0x20 || f.ascii > 0x7E) return false;
    return true;
}
static_assert(every_code_has_printable_ascii(), "a code with no ASCII stand-in");

}  // namespace

glyph_support glyph_support_of(bool unicode, const char* acsc) {
    glyph_support has;
    has.unicode = unicode;
    if (acsc == nullptr) return has;
    // Pairs: the letter asked for, then what the terminal sends for it; a
    // letter left without its pair is not mapped.
    for (const char* p = acsc; p[0] != '\0' && p[1] != '\0'; p += 2) {
        const unsigned char letter = static_cast<unsigned char>(p[0]);
        if (letter < has.acs_letters.size()) has.acs_letters.set(letter);
    }
    return has;
}

char nearest_ascii(uint8_t code) { return kFallback[code].ascii; }

terminal_glyph glyph_for(uint8_t code, const glyph_support& has) {
    if (has.unicode) return {glyph_kind::unicode, cp437_to_unicode(code)};
    const fallback& f = kFallback[code];
    if (f.acs != 0 && has.acs_letters.test(static_cast<unsigned char>(f.acs)))
        return {glyph_kind::acs, char32_t(f.acs)};
    return {glyph_kind::ascii, char32_t(f.ascii)};
}
