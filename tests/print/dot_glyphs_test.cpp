// The dot glyphs of the graphics printers and the plain-ASCII fallback of
// the text printers.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "chart/grid.h"
#include "print/dot_glyphs.h"
#include "print/printer_output.h"

namespace {

// One word for each of the ten columns. Bits 15 to 4 are twelve dot rows from top to bottom, bit 1
// marks a column used at low density and bit 0 one used at high density. 0x1003 is thus a dot in
// the fourth row, printed at both.
struct telling_glyph {
    int code;
    uint16_t words[10];
};

// The line glyphs show the geometry: a single line runs in row 4 and column 4, a double one in
// rows 3 and 5 and columns 3 and 6. In 0xC9 column 6 is 0x2FF3, which is row 3 of the outer line
// and rows 5 to 12 of the inner one.
const telling_glyph telling[] = {
    {0x41, {0x1E01, 0x3E02, 0x2801, 0x4803, 0x8803, 0x4803, 0x2801, 0x1E01, 0x3E02, 0x0003}},
    {0xB3, {0x0001, 0x0003, 0x0003, 0xFFF3, 0x0003, 0x0003, 0x0003, 0x0001, 0x0000, 0x0000}},
    {0xBA, {0x0001, 0x0003, 0xFFF3, 0x0003, 0x0001, 0xFFF3, 0x0003, 0x0003, 0x0000, 0x0000}},
    {0xC4, {0x1003, 0x1003, 0x1003, 0x1003, 0x1003, 0x1003, 0x1001, 0x1001, 0x1001, 0x1001}},
    {0xC5, {0x1001, 0x1003, 0x1003, 0xFFF3, 0x1001, 0x1003, 0x1003, 0x1003, 0x1001, 0x1001}},
    {0xCD, {0x2803, 0x2803, 0x2803, 0x2803, 0x2803, 0x2803, 0x2801, 0x2801, 0x2801, 0x2801}},
    {0xDA, {0x0001, 0x0003, 0x0003, 0x1FF3, 0x1001, 0x1003, 0x1003, 0x1003, 0x1001, 0x1001}},
    {0xC9, {0x0001, 0x0003, 0x3FF3, 0x2003, 0x2001, 0x2FF3, 0x2803, 0x2803, 0x2801, 0x2801}},
    {0xF9, {0x0001, 0x0003, 0x0003, 0x71C3, 0x0001, 0x0003, 0x0003, 0x0003, 0x0000, 0x0000}},
    {0xFA, {0x0001, 0x0001, 0x0003, 0x1003, 0x1003, 0x1003, 0x1003, 0x1001, 0x0003, 0x0001}},
    {0x10, {0xFE03, 0xFE03, 0x7C01, 0x7C03, 0x3801, 0x3803, 0x1001, 0x1003, 0x0003, 0x0000}},
};

// Text instead of numbers lets a failed comparison print all ten columns at once. A word takes
// four digits, a blank and the closing null, six of the eight bytes in buf.
std::string hex_words(const uint16_t* w) {
    std::string s;
    char buf[8];
    for (int c = 0; c < 10; ++c) {
        std::snprintf(buf, sizeof buf, "%04X ", w[c]);
        s += buf;
    }
    return s;
}

TEST(DotGlyphs, TheTellingGlyphsAreExact) {
    for (const telling_glyph& g : telling)
        EXPECT_EQ(hex_words(dot_glyph(g.code)), hex_words(g.words)) << "code " << std::hex << g.code;
}

// Besides control codes and accented letters the list holds the space, the light shade 0xB0 and
// the blocks 0xDB to 0xDF; the arrows 0x10 and 0x11 are left out of it because they do print.
int is_listed_empty(int c) {
    return c <= 0x0F || (c >= 0x12 && c <= 0x20) || (c >= 0x80 && c <= 0xA8) || (c >= 0xAB && c <= 0xAD) ||
           c == 0xB0 || (c >= 0xDB && c <= 0xEF) || c == 0xF1 || c == 0xF4 || c == 0xF5 || c == 0xF8 ||
           (c >= 0xFB && c <= 0xFD) || c == 0xFF;
}

TEST(DotGlyphs, EmptyExactlyForTheCodesThatPrintNothingAndFlaggedAsRequired) {
    for (int code = 0; code < 256; ++code) {
        const uint16_t* w = dot_glyph(code);
        int low = 0, high = 0, any = 0, dots = 0;
        for (int c = 0; c < 10; ++c) {
            // any gathers whole words and dots only the dot rows: an empty glyph may not even
            // carry a density flag, while a printing one needs at least one real dot.
            any |= w[c];
            dots |= w[c] & GLYPH_DOTS;
            low += (w[c] & GLYPH_LOW) != 0;
            high += (w[c] & GLYPH_HIGH) != 0;
            EXPECT_EQ(w[c] & 0x000C, 0) << "bits 2 and 3 of code " << code;
        }
        if (is_listed_empty(code)) {
            EXPECT_EQ(any, 0) << "code " << code;
            continue;
        }
        EXPECT_NE(dots, 0) << "code " << code << " prints no dot";
        // Letter 0x41 is marked for low density in columns 2, 4, 5, 6, 9 and 10, which makes six,
        // and for high density in eight.
        EXPECT_TRUE(low == 5 || low == 6) << "code " << code << ": " << low << " low-density columns";
        EXPECT_TRUE(high >= 8 && high <= 10) << "code " << code << ": " << high << " high-density columns";
    }
}

// Columns 1-10 that carry a flag, as a string of digits 1-9 and 0 for 10.
std::string flagged(int code, uint16_t flag) {
    std::string s;
    // Column 10 is written as 0 to keep one character per column, so ten flagged columns read
    // "1234567890".
    for (int c = 0; c < 10; ++c)
        if (dot_glyph(code)[c] & flag) s += static_cast<char>('0' + (c + 1) % 10);
    return s;
}

TEST(DotGlyphs, DensityColumnsOfTheLineGlyphs) {
    struct group {
        int first, last;
        const char* low;
        const char* high;
    };
    // The groups cover 0xB3 to 0xDA without a gap or an overlap, and the two dots 0xF9 and 0xFA.
    // Glyphs with an arm to the right use all ten columns at high density, to reach the next cell;
    // those without one stop at column 8.
    const group groups[] = {
        {0xB3, 0xB3, "234567", "12345678"},   {0xB4, 0xBF, "234678", "12345678"},
        {0xD9, 0xD9, "234678", "12345678"},   {0xF9, 0xF9, "234678", "12345678"},
        {0xC0, 0xC3, "234678", "1234567890"}, {0xC5, 0xCC, "234678", "1234567890"},
        {0xCE, 0xD8, "234678", "1234567890"}, {0xDA, 0xDA, "234678", "1234567890"},
        {0xC4, 0xC4, "123456", "1234567890"}, {0xCD, 0xCD, "123456", "1234567890"},
        {0xFA, 0xFA, "345679", "1234567890"},
    };
    for (const group& g : groups)
        for (int code = g.first; code <= g.last; ++code) {
            EXPECT_EQ(flagged(code, GLYPH_LOW), g.low) << "code " << std::hex << code;
            EXPECT_EQ(flagged(code, GLYPH_HIGH), g.high) << "code " << std::hex << code;
        }
}

// Dots of an arm where it leaves the cell: the rows of a horizontal line,
// the columns (1-10) of a vertical one.
uint16_t line_rows(int type) { return type == LINE_SINGLE ? 0x1000 : 0x2800; }
// For 0xBA the full-height words 0xFFF3 stand in columns 3 and 6, hence "36".
std::string line_cols(int type) { return type == LINE_SINGLE ? "4" : "36"; }

// Given the bit of one row, this tells where lines cross that row: 0x8000 is the top row and
// 0x0010 the bottom one. For 0xC5 both give "4".
std::string columns_with(int code, uint16_t bit) {
    std::string s;
    for (int c = 0; c < 10; ++c)
        if (dot_glyph(code)[c] & bit) s += static_cast<char>('0' + (c + 1) % 10);
    return s;
}

// First and last column of a density.
int edge_column(int code, uint16_t flag, int last) {
    // Gives an index from 0, not a column number from 1, and -1 when no column has the flag. The
    // caller uses it as an index unchecked, so a line glyph must have a low-density column.
    int found = -1;
    for (int c = 0; c < 10; ++c)
        if (dot_glyph(code)[c] & flag) {
            if (found < 0 || last) found = c;
        }
    return found;
}

TEST(DotGlyphs, LineGlyphsMeetTheirNeighboursAtEveryEdge) {
    for (int code = 0xB3; code <= 0xDA; ++code) {
        const int arms = char_class[code];
        // Both line types are tried because a glyph can mix them, such as 0xD2 with single arms to
        // the sides and a double one down; the arm bits pick the checks that apply.
        for (int t = LINE_SINGLE; t <= LINE_DOUBLE; ++t) {
            const uint16_t* w = dot_glyph(code);
            const uint16_t rows = line_rows(t);
            if (arms & arm_bit(DIR_RIGHT, t)) {
                EXPECT_EQ(w[9] & GLYPH_DOTS, rows) << "right edge, code " << std::hex << code;
                // At low density column 10 may not be printed, so the last column that is must
                // carry the line as well. For 0xDA that is column 8, 0x1003, with the same row 4
                // as column 10.
                EXPECT_EQ(w[edge_column(code, GLYPH_LOW, 1)] & GLYPH_DOTS, rows) << "low right edge " << code;
            }
            if (arms & arm_bit(DIR_LEFT, t)) {
                EXPECT_EQ(w[0] & GLYPH_DOTS, rows) << "left edge, code " << std::hex << code;
                EXPECT_EQ(w[edge_column(code, GLYPH_LOW, 0)] & GLYPH_DOTS, rows) << "low left edge " << code;
            }
            if (arms & arm_bit(DIR_UP, t)) {
                EXPECT_EQ(columns_with(code, 0x8000), line_cols(t)) << "top, " << code;
            }
            if (arms & arm_bit(DIR_DOWN, t)) {
                EXPECT_EQ(columns_with(code, 0x0010), line_cols(t)) << "bottom, " << code;
            }
        }
        // The reverse also has to hold: a stray dot on an edge without an arm would touch the
        // neighbouring cell. 0xDA has no dots in column 1 and none in its top row.
        const uint16_t* w = dot_glyph(code);
        if (!(arms & ARM_RIGHT)) {
            EXPECT_EQ(w[9] & GLYPH_DOTS, 0) << "no right arm, code " << std::hex << code;
        }
        if (!(arms & ARM_LEFT)) {
            EXPECT_EQ(w[0] & GLYPH_DOTS, 0) << "no left arm, code " << std::hex << code;
        }
        if (!(arms & ARM_UP)) {
            EXPECT_EQ(columns_with(code, 0x8000), "") << "no up arm, code " << std::hex << code;
        }
        if (!(arms & ARM_DOWN)) {
            EXPECT_EQ(columns_with(code, 0x0010), "") << "no down arm, code " << std::hex << code;
        }
    }
}

TEST(AsciiFallback, LinesBecomePlusMinusEqualsAndBars) {
    for (int c = 0x20; c <= 0x7F; ++c) EXPECT_EQ(ascii_fallback[c], c);
    struct mapped {
        int first, last;
        char printed;
    };
    // The ranges step around 0xBA, 0xC4 and 0xCD, the straight lines, which keep a bar, a minus or
    // an equals sign; corners and crossings, single or double, all become a plus.
    const mapped table[] = {
        {0x10, 0x10, '>'}, {0xAF, 0xAF, '>'}, {0xF2, 0xF2, '>'}, {0x11, 0x11, '<'}, {0xAE, 0xAE, '<'},
        {0xF3, 0xF3, '<'}, {0xA9, 0xAA, '+'}, {0xB4, 0xB9, '+'}, {0xBB, 0xC3, '+'}, {0xC5, 0xCC, '+'},
        {0xCE, 0xDA, '+'}, {0xB1, 0xB1, '|'}, {0xB3, 0xB3, '|'}, {0xBA, 0xBA, '|'}, {0xB2, 0xB2, '#'},
        {0xC4, 0xC4, '-'}, {0xCD, 0xCD, '='}, {0xF0, 0xF0, '='}, {0xF6, 0xF6, '/'}, {0xF7, 0xF7, '~'},
        {0xF9, 0xFA, '\''}, {0xFE, 0xFE, '*'},
    };
    int expected[256];
    // Codes outside the printable range start as blanks and the table then overwrites some, so a
    // code missing from the table is checked to print a blank too.
    for (int c = 0; c < 256; ++c) expected[c] = (c >= 0x20 && c <= 0x7F) ? c : ' ';
    for (const mapped& m : table)
        for (int c = m.first; c <= m.last; ++c) expected[c] = m.printed;
    for (int c = 0; c < 256; ++c) EXPECT_EQ(ascii_fallback[c], expected[c]) << "code " << std::hex << c;
    for (int c : {0xB0, 0xDC, 0xDD, 0xDE, 0xDF, 0x00, 0xFF}) EXPECT_EQ(ascii_fallback[c], ' ');
}

}  // namespace
