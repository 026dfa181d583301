// How many columns a terminal gives the letters of names in many scripts.
#include "chart/char_width.h"

#include <gtest/gtest.h>

namespace {

// The description is printed only when a check fails, to tell which letter it was.
struct width_case {
    char32_t c;
    int columns;
    const char* what;
};

// Neighbours in Unicode can differ: U+FF21 is fullwidth and takes 2 columns, U+FF61 is halfwidth
// and takes 1. Marks that sit on the letter before them take 0, and so does a Hangul medial vowel,
// which is drawn in the cell of its initial.
const width_case cases[] = {
    {U'A', 1, "ASCII"},
    {U'\u00D8', 1, "Danish O with stroke"},
    {U'\u0142', 1, "Polish l with stroke"},
    {U'\u010D', 1, "Czech c with caron"},
    {U'\u015F', 1, "Turkish s with cedilla"},
    {U'\u03A9', 1, "Greek"},
    {U'\u0416', 1, "Cyrillic"},
    {U'\u1EC7', 1, "Vietnamese e with circumflex and dot below"},
    {U'\u2014', 1, "em dash"},
    {U'\u201C', 1, "curly quote"},
    {U'\u2500', 1, "box drawing"},
    {U'\u00AD', 1, "soft hyphen"},
    {U'\u4E2D', 2, "Chinese"},
    {U'\u3042', 2, "Japanese hiragana"},
    {U'\u30AB', 2, "Japanese katakana"},
    {U'\uD55C', 2, "Korean syllable"},
    {U'\uFF21', 2, "fullwidth A"},
    {U'\u3000', 2, "ideographic space"},
    {U'\U0001F600', 2, "emoji face"},
    {U'\U0001F44D', 2, "emoji thumbs up"},
    {U'\U00020000', 2, "CJK extension B"},
    {U'\uFF61', 1, "halfwidth katakana punctuation"},
    {U'\u0301', 0, "combining acute"},
    {U'\u0308', 0, "combining diaeresis"},
    {U'\u200D', 0, "zero width joiner"},
    {U'\uFE0F', 0, "emoji presentation selector"},
    {U'\u1161', 0, "Hangul medial vowel"},
    {U'\U0001F3FB', 2, "skin tone modifier (shown as a swatch alone)"},
};

// Each code point is measured alone, which is why the skin tone modifier counts 2 even though it
// can merge with an emoji before it.
TEST(CharWidth, LettersOfManyScriptsTakeTheColumnsATerminalGivesThem) {
    for (const width_case& c : cases) EXPECT_EQ(char_columns(c.c), c.columns) << c.what;
}

// Both sides of a limit are checked to catch a range that is off by one: U+1100 to U+115F are
// wide, while U+10FF before them takes 1 and U+1160 after them takes 0.
TEST(CharWidth, TheEdgesOfTheWideBlocksAreWhereTheyEnd) {
    EXPECT_EQ(char_columns(U'\u10FF'), 1);
    EXPECT_EQ(char_columns(U'\u1100'), 2);  // the first Hangul initial
    EXPECT_EQ(char_columns(U'\u115F'), 2);
    EXPECT_EQ(char_columns(U'\u1160'), 0);
    EXPECT_EQ(char_columns(U'\u9FFF'), 2);
    EXPECT_EQ(char_columns(U'\uA4D0'), 1);  // Lisu: past the Yi block
    // A private use character near the top of Unicode; a wide range left open at its upper end
    // would give 2 here.
    EXPECT_EQ(char_columns(U'\U0010FFFD'), 1);
}

}  // namespace
