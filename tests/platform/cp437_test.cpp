/*
 * Checks the mapping between single-byte codes and Unicode code points in both directions, and the
 * UTF-8 form of each code's glyph. Literal pairs pin chosen glyphs first; loops over ranges then
 * ask that no glyph repeats and that a code leads back to itself. The UTF-8 tests compare a few
 * fixed byte strings, then decode the output for all 256 codes and hold it against
 * cp437_to_unicode. The tests share no state, so their order doesn't matter.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Decodes one UTF-8 character (the test's own, independent of the code
// under test); returns 0 on any malformed input.
uint32_t decode_utf8(const char* s, int n) {
    // Plain char may be signed: 0xC3 would then be negative and pass the b[0] < 0x80 test as
    // ASCII.
    const auto* b = reinterpret_cast<const unsigned char*>(s);
    if (n == 1 && b[0] < 0x80) return b[0];
    if (n == 2 && (b[0] & 0xE0) == 0xC0 && (b[1] & 0xC0) == 0x80)
        return ((b[0] & 0x1Fu) << 6) | (b[1] & 0x3Fu);
    // E2 94 80 gives 0x2000 | 0x500 | 0 = 0x2500.
    if (n == 3 && (b[0] & 0xF0) == 0xE0 && (b[1] & 0xC0) == 0x80 && (b[2] & 0xC0) == 0x80)
        return ((b[0] & 0x0Fu) << 12) | ((b[1] & 0x3Fu) << 6) | (b[2] & 0x3Fu);
    // Four-byte sequences end here too, so a glyph encoded in four bytes fails its comparison.
    return 0;
}

struct glyph_case {
    int code;
    uint32_t code_point;
    const char* what;
};

TEST(Cp437Glyphs, SpotChecks) {
    const glyph_case cases[] = {
        {0x01, 0x263A, "white smiley"},
        {0x02, 0x263B, "black smiley"},
        {0x0F, 0x263C, "sun"},
        {0x10, 0x25BA, "right pointer"},
        {0x1F, 0x25BC, "down triangle"},
        {0x20, 0x0020, "space"},
        {0x41, 0x0041, "A"},
        {0x7E, 0x007E, "tilde"},
        {0x7F, 0x2302, "house"},
        {0x80, 0x00C7, "C cedilla"},
        {0x82, 0x00E9, "e acute"},
        {0x9E, 0x20A7, "peseta"},
        {0xAB, 0x00BD, "one half"},
        {0xB0, 0x2591, "light shade"},
        {0xB2, 0x2593, "dark shade"},
        {0xB3, 0x2502, "light vertical"},
        {0xC4, 0x2500, "light horizontal"},
        {0xC5, 0x253C, "light cross"},
        {0xCD, 0x2550, "double horizontal"},
        {0xCE, 0x256C, "double cross"},
        {0xDA, 0x250C, "light down and right"},
        {0xD9, 0x2518, "light up and left"},
        {0xDB, 0x2588, "full block"},
        {0xDF, 0x2580, "upper half block"},
        {0xE0, 0x03B1, "alpha"},
        {0xE1, 0x00DF, "sharp s"},
        {0xE6, 0x00B5, "micro"},
        {0xF9, 0x2219, "bullet operator"},
        {0xFA, 0x00B7, "middle dot"},
        {0xFB, 0x221A, "square root"},
        {0xFE, 0x25A0, "black square"},
    };
    for (const glyph_case& c : cases) {
        EXPECT_EQ(cp437_to_unicode(static_cast<uint8_t>(c.code)), c.code_point)
            << c.what << " at 0x" << std::hex << c.code;
        EXPECT_EQ(unicode_to_cp437(c.code_point), c.code) << c.what;
    }
}

// 0x00 and 0x20 share U+0020, so the way back has to pick one, and it picks 0x20. 0xFF may show as
// either blank, but U+00A0 must lead to it.
TEST(Cp437Glyphs, BlanksAtBothEnds) {
    EXPECT_EQ(cp437_to_unicode(0x00), 0x0020u);
    uint32_t ff = cp437_to_unicode(0xFF);
    EXPECT_TRUE(ff == 0x00A0u || ff == 0x0020u) << std::hex << ff;
    EXPECT_EQ(unicode_to_cp437(0x00A0), 0xFF);
    EXPECT_EQ(unicode_to_cp437(0x0020), 0x20);
}

// 0x00 stays out because it repeats the space of 0x20, and 0xFF because it is allowed to.
TEST(Cp437Glyphs, GlyphsOfOneToFEAreDistinct) {
    std::set<uint32_t> seen;
    for (int c = 0x01; c <= 0xFE; ++c)
        EXPECT_TRUE(seen.insert(cp437_to_unicode(static_cast<uint8_t>(c))).second)
            << "code 0x" << std::hex << c << " repeats a glyph";
}

TEST(Cp437Glyphs, EveryCodeRoundTrips) {
    for (int c = 0x01; c <= 0xFE; ++c) {
        uint32_t cp = cp437_to_unicode(static_cast<uint8_t>(c));
        EXPECT_EQ(unicode_to_cp437(cp), c) << "code 0x" << std::hex << c << " glyph U+" << cp;
    }
}

TEST(Cp437Glyphs, PrintableAsciiIsItself) {
    for (int c = 0x20; c <= 0x7E; ++c) {
        EXPECT_EQ(cp437_to_unicode(static_cast<uint8_t>(c)), static_cast<uint32_t>(c));
        EXPECT_EQ(unicode_to_cp437(static_cast<uint32_t>(c)), c);
    }
}

// Codes 0x01 to 0x1F and 0x7F have picture glyphs, so the control code points of the same numbers
// lead nowhere. The failure value -1 lies outside 0 to 255 and can't be taken for a code.
TEST(Cp437Glyphs, ControlAndUnknownCodePointsHaveNoCode) {
    const uint32_t none[] = {0x00, 0x01, 0x09, 0x0A, 0x1B, 0x1F, 0x7F, 0x80, 0x9F,
                             0x00A4, 0x20AC, 0x2603, 0x1F600, 0x110000, 0xFFFFFFFF};
    for (uint32_t cp : none) EXPECT_EQ(unicode_to_cp437(cp), -1) << std::hex << "U+" << cp;
}

// These go one way only: U+03B2 gives 0xE1, but 0xE1 gives back U+00DF.
TEST(Cp437Glyphs, LookalikesTypedOnModernKeyboards) {
    EXPECT_EQ(unicode_to_cp437(0x03B2), 0xE1);  // beta for sharp s
    EXPECT_EQ(unicode_to_cp437(0x03BC), 0xE6);  // Greek mu for micro
    EXPECT_EQ(unicode_to_cp437(0x2126), 0xEA);  // ohm sign for omega
}

struct utf8_case {
    int code;
    std::string bytes;
};

TEST(Cp437Utf8, BytesOfOneTwoAndThreeByteGlyphs) {
    const utf8_case cases[] = {
        {0x41, "A"},
        {0x00, " "},
        {0x82, "\xC3\xA9"},          // é
        {0xFD, "\xC2\xB2"},          // ²
        {0x9F, "\xC6\x92"},          // ƒ
        {0xC4, "\xE2\x94\x80"},      // ─
        {0x01, "\xE2\x98\xBA"},      // ☺
        {0xDB, "\xE2\x96\x88"},      // █
    };
    for (const utf8_case& c : cases) {
        char out[8] = {};
        int n = cp437_to_utf8(static_cast<uint8_t>(c.code), out);
        // A negative n cast to size_t would be a huge length, so it becomes an empty string and
        // fails the comparison instead.
        EXPECT_EQ(std::string(out, static_cast<std::size_t>(n > 0 ? n : 0)), c.bytes)
            << "code 0x" << std::hex << c.code;
    }
}

TEST(Cp437Utf8, EveryCodeEncodesItsGlyph) {
    for (int c = 0; c < 256; ++c) {
        char out[8] = {};
        int n = cp437_to_utf8(static_cast<uint8_t>(c), out);
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 4);
        EXPECT_EQ(decode_utf8(out, n), cp437_to_unicode(static_cast<uint8_t>(c)))
            << "code 0x" << std::hex << c;
    }
}

}  // namespace
