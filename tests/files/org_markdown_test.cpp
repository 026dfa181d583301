// Markdown lists as org data (files/org_markdown.h): small lists and their
// trees, the indent of a level found from the list, the lines skipped, and
// the faults with their line numbers.
#include "files/org_markdown.h"

#include <gtest/gtest.h>

#include <string>

#include "files/org_text.h"

namespace {

std::string tree_of(const std::string& text) {
    org o;
    std::string error;
    if (!markdown_to_org(text, o, error)) return "refused: " + error;
    return org_outline(o);
}

TEST(OrgMarkdown, ListsGiveTheirTrees) {
    const struct {
        const char* name;
        std::string text;
        const char* tree;
    } cases[] = {
        {"dashes, two spaces a level", "- Ann\n  - Bob\n    - Cy\n  - Dee\n", "Ann\n  Bob\n    Cy\n  Dee\n"},
        {"four spaces a level", "* Ann\n    * Bob\n        * Cy\n    * Dee\n", "Ann\n  Bob\n    Cy\n  Dee\n"},
        {"numbers, three spaces a level", "1. Ann\n   1. Bob\n   2. Cy\n2. Dee\n", "Ann\n  Bob\n  Cy\nDee\n"},
        {"tabs a level", "+ Ann\n\t+ Bob\n\t\t+ Cy\n", "Ann\n  Bob\n    Cy\n"},
        {"markers mixed", "- Ann\n  * Bob\n  + Cy\n    1) Dee\n    10. Eve\n", "Ann\n  Bob\n  Cy\n    Dee\n    Eve\n"},
        {"names and titles", "- Ann Becker | President\n  - Carl | VP | Sales\n",
         "Ann Becker | President\n  Carl | VP | Sales\n"},
        {"blanks after the marker", "-   Ann  \n  -\tBob\n", "Ann\n  Bob\n"},
        {"headings, rules and blank lines skipped", "# Team\n\n- Ann\n\n## Sales\n  - Bob\n---\n* * *\n  - Cy\n",
         "Ann\n  Bob\n  Cy\n"},
        {"the smallest indent is the level, wherever it comes", "- Ann\n  - Bob\n- Cy\n    - Dee\n      - Eve\n",
         "refused: line 4: indented 2 levels deeper than the line before (one at most)"},
        {"a marker and its text only: no emphasis undone", "- **Ann** _CEO_\n", "**Ann** _CEO_\n"},
        {"the marker is no part of a word", "- -Ann\n", "-Ann\n"},
        {"byte order mark and CR LF", "\xEF\xBB\xBF- Ann\r\n  - Bob\r\n", "Ann\n  Bob\n"},
        {"blank lines only", "\n  \n", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(tree_of(c.text), c.tree) << c.name;
}

TEST(OrgMarkdown, ItemsAreReadAtTheirLines) {
    org o;
    std::string error;
    ASSERT_TRUE(markdown_to_org("# Org\n\n- Ann\n  - Bob\n\n  - Cy\n", o, error)) << error;
    EXPECT_EQ(org_places(o), "line 3, line 4, line 6");
}

TEST(OrgMarkdown, ListMarkers) {
    const struct {
        const char* line;
        // Counts the marker and one blank after it, or 0 when the line has no marker. At the end
        // of a line the blank may be missing, so "-" gives 1 and "3." gives 2. Up to nine digits
        // make a number: "123456789. " is 9 + 1 + 1 = 11, and a tenth digit makes it 0.
        size_t length;
    } cases[] = {
        {"- Ann", 2},  {"* Ann", 2},         {"+\tAnn", 2},        {"-", 1},      {"1. Ann", 3}, {"12) Ann", 4},
        {"3.", 2},     {"-Ann", 0},          {"1.5 FTE", 0},       {"1 Ann", 0},  {"Ann", 0},    {"", 0},
        {"a. Ann", 0}, {"123456789. A", 11}, {"1234567890. A", 0}, {"#1 Ann", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(list_marker_length(c.line), c.length) << c.line;
}

// Lines that are neither items, headings, rules nor blank are refused and not skipped, so no
// person is lost unnoticed. Headings without items are a fault as well, unlike a text of blank
// lines, which gives an empty tree. The long line is 2 + 4095 = 4097 bytes, one over its limit.
TEST(OrgMarkdown, BadListsAreRefusedWithTheirLines) {
    std::string many;
    for (int k = 0; k < 5351; ++k) many += "- P\n";
    const struct {
        const char* name;
        std::string text;
        const char* error;
    } cases[] = {
        {"a paragraph", "- Ann\nSome words\n",
         "line 2: neither a list item (- , * , + , 1. or 1) and the text) nor a heading"},
        {"a marker without a blank", "- Ann\n  -Bob\n",
         "line 2: neither a list item (- , * , + , 1. or 1) and the text) nor a heading"},
        {"a quote", "> - Ann\n", "line 1: neither a list item (- , * , + , 1. or 1) and the text) nor a heading"},
        {"an indent off the unit", "- Ann\n  - Bob\n   - Cy\n",
         "line 3: an indent of 3 spaces is not a multiple of 2 spaces, the smallest indent of the list"},
        {"two levels at once", "- Ann\n  - Bob\n      - Cy\n",
         "line 3: indented 2 levels deeper than the line before (one at most)"},
        {"the first item indented", "\n  - Ann\n    - Bob\n", "line 2: indented, but no item above it to hang from"},
        {"tabs and spaces", "- Ann\n\t - Bob\n", "line 2: tabs and spaces mixed in one indent"},
        {"a line too long", "- Ann\n- " + std::string(4095, 'x') + "\n", "line 2: longer than 4096 bytes"},
        {"headings alone", "# Team\n\n## Sales\n", "no list items, only headings, rules and blank lines"},
        {"more items than the grid holds", many,
         "line 5351: the chart does not fit the grid: it has room for 5350 boxes at most"},
    };
    // The prefix comes from tree_of, so a list that is wrongly accepted shows its tree beside the
    // expected error.
    for (const auto& c : cases) EXPECT_EQ(tree_of(c.text), std::string("refused: ") + c.error) << c.name;
}

}  // namespace
