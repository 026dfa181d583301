// The glyph chosen for each code-page-437 code from what a terminal has:
// Unicode, its line-drawing letters, or neither.
#include "platform/terminal_glyphs.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The acsc capabilities of the terminfo entries of a VT100, a Linux console
// and a VT52 (which maps only a few letters, some to others).
const char kVt100Acsc[] = "``aaffggjjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";
const char kLinuxAcsc[] = "++,,--..00``aaffgghhiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";
const char kVt52Acsc[] = "+h.k0affggolpnqprrss";

terminal_glyph uni(char32_t ch) { return {glyph_kind::unicode, ch}; }
terminal_glyph acs(char ch) { return {glyph_kind::acs, char32_t(ch)}; }
terminal_glyph ascii(char ch) { return {glyph_kind::ascii, char32_t(ch)}; }

std::string describe(terminal_glyph g) {
    const char* kinds[] = {"unicode", "acs", "ascii"};
    return std::string(kinds[static_cast<int>(g.kind)]) + " U+" + std::to_string(static_cast<unsigned>(g.ch));
}

}  // namespace

TEST(TerminalGlyphs, EachCodeOnEachKindOfTerminal) {
    const glyph_support utf8 = glyph_support_of(true, kVt100Acsc);
    const glyph_support vt100 = glyph_support_of(false, kVt100Acsc);
    const glyph_support linux_console = glyph_support_of(false, kLinuxAcsc);
    const glyph_support vt52 = glyph_support_of(false, kVt52Acsc);
    const glyph_support bare = glyph_support_of(false, nullptr);
    struct row {
        uint8_t code;
        terminal_glyph utf8, vt100, linux_console, vt52, bare;
    } table[] = {
        // single lines as they are
        {0xDA, uni(U'┌'), acs('l'), acs('l'), ascii('+'), ascii('+')},
        {0xC4, uni(U'─'), acs('q'), acs('q'), acs('q'), ascii('-')},
        {0xB3, uni(U'│'), acs('x'), acs('x'), ascii('|'), ascii('|')},
        {0xD9, uni(U'┘'), acs('j'), acs('j'), ascii('+'), ascii('+')},
        {0xC5, uni(U'┼'), acs('n'), acs('n'), ascii('+'), ascii('+')},
        {0xC3, uni(U'├'), acs('t'), acs('t'), ascii('+'), ascii('+')},
        {0xC1, uni(U'┴'), acs('v'), acs('v'), ascii('+'), ascii('+')},
        // double lines as the single line of the same shape; '=' in ASCII
        {0xC9, uni(U'╔'), acs('l'), acs('l'), ascii('+'), ascii('+')},
        {0xCD, uni(U'═'), acs('q'), acs('q'), acs('q'), ascii('=')},
        {0xBA, uni(U'║'), acs('x'), acs('x'), ascii('|'), ascii('|')},
        {0xBC, uni(U'╝'), acs('j'), acs('j'), ascii('+'), ascii('+')},
        {0xCE, uni(U'╬'), acs('n'), acs('n'), ascii('+'), ascii('+')},
        {0xB5, uni(U'╡'), acs('u'), acs('u'), ascii('+'), ascii('+')},
        {0xD2, uni(U'╥'), acs('w'), acs('w'), ascii('+'), ascii('+')},
        // shades and blocks
        {0xB0, uni(U'░'), ascii(':'), ascii(':'), ascii(':'), ascii(':')},
        {0xB1, uni(U'▒'), acs('a'), acs('a'), ascii('#'), ascii('#')},
        {0xB2, uni(U'▓'), acs('a'), acs('a'), ascii('#'), ascii('#')},
        {0xDB, uni(U'█'), ascii('#'), acs('0'), acs('0'), ascii('#')},
        {0xDF, uni(U'▀'), ascii('#'), ascii('#'), ascii('#'), ascii('#')},
        // arrows: a VT100 has none
        {0x1A, uni(U'→'), ascii('>'), acs('+'), acs('+'), ascii('>')},
        {0x1E, uni(U'▲'), ascii('^'), acs('-'), ascii('^'), ascii('^')},
        {0x19, uni(U'↓'), ascii('v'), acs('.'), acs('.'), ascii('v')},
        // signs the line-drawing set has
        {0xF8, uni(U'°'), acs('f'), acs('f'), acs('f'), ascii('o')},
        {0xF1, uni(U'±'), acs('g'), acs('g'), acs('g'), ascii('+')},
        {0xF9, uni(U'∙'), acs('~'), acs('~'), ascii('.'), ascii('.')},
        {0x04, uni(U'♦'), acs('`'), acs('`'), ascii('*'), ascii('*')},
        {0x9C, uni(U'£'), acs('}'), acs('}'), ascii('L'), ascii('L')},
        // letters with accents lose them
        {0x82, uni(U'é'), ascii('e'), ascii('e'), ascii('e'), ascii('e')},
        {0x99, uni(U'Ö'), ascii('O'), ascii('O'), ascii('O'), ascii('O')},
        {0xA4, uni(U'ñ'), ascii('n'), ascii('n'), ascii('n'), ascii('n')},
        // ASCII and the blanks
        {'A', uni(U'A'), ascii('A'), ascii('A'), ascii('A'), ascii('A')},
        {'~', uni(U'~'), ascii('~'), ascii('~'), ascii('~'), ascii('~')},
        {0x00, uni(U' '), ascii(' '), ascii(' '), ascii(' '), ascii(' ')},
        {0xFF, uni(U'\u00A0'), ascii(' '), ascii(' '), ascii(' '), ascii(' ')},
    };
    for (const row& r : table) {
        SCOPED_TRACE(testing::Message() << "code 0x" << std::hex << int(r.code));
        EXPECT_EQ(glyph_for(r.code, utf8), r.utf8) << describe(glyph_for(r.code, utf8));
        EXPECT_EQ(glyph_for(r.code, vt100), r.vt100) << describe(glyph_for(r.code, vt100));
        EXPECT_EQ(glyph_for(r.code, linux_console), r.linux_console) << describe(glyph_for(r.code, linux_console));
        EXPECT_EQ(glyph_for(r.code, vt52), r.vt52) << describe(glyph_for(r.code, vt52));
        EXPECT_EQ(glyph_for(r.code, bare), r.bare) << describe(glyph_for(r.code, bare));
    }
}

// Whatever the terminal maps, a code without Unicode comes out as one of
// the letters the terminal has or as printable ASCII: never a byte a
// terminal without a character set could take for a control.
TEST(TerminalGlyphs, WithoutUnicodeEveryCodeIsAMappedLetterOrPrintableAscii) {
    for (const char* acsc : {kVt100Acsc, kLinuxAcsc, kVt52Acsc, "", "q", "qqx"}) {
        const glyph_support has = glyph_support_of(false, acsc);
        for (int code = 0; code < 256; ++code) {
            const terminal_glyph g = glyph_for(static_cast<uint8_t>(code), has);
            SCOPED_TRACE(testing::Message() << "acsc \"" << acsc << "\" code 0x" << std::hex << code);
            ASSERT_NE(g.kind, glyph_kind::unicode);
            if (g.kind == glyph_kind::acs) {
                EXPECT_TRUE(has.acs_letters.test(g.ch));
            }
            EXPECT_GE(g.ch, 0x20u);
            EXPECT_LE(g.ch, 0x7Eu);
            if (g.kind == glyph_kind::ascii) {
                EXPECT_EQ(static_cast<char>(g.ch), nearest_ascii(static_cast<uint8_t>(code)));
            }
        }
    }
}

TEST(TerminalGlyphs, AcscLettersAreTheFirstOfEachPair) {
    const glyph_support has = glyph_support_of(false, kVt52Acsc);
    std::string letters;
    for (int c = 0; c < 128; ++c)
        if (has.acs_letters.test(static_cast<size_t>(c))) letters += static_cast<char>(c);
    EXPECT_EQ(letters, "+.0fgopqrs");
    // A letter without its pair is not mapped.
    EXPECT_FALSE(glyph_support_of(false, "qqx").acs_letters.test('x'));
    EXPECT_EQ(glyph_support_of(false, nullptr).acs_letters.count(), 0u);
}
