// The JSON of `tree -f json` read back as an org (files/org_json.h): small
// documents and their trees, where each box was read, the faults with their
// places, and charts that go round through JSON to the same JSON, the boxes'
// places included.
#include "files/org_json.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "chart/chart.h"
#include "files/chart_value.h"
#include "files/org_text.h"
#include "files/outline.h"
#include "print/printer_defs.h"

namespace {

// Turns a result or a fault into one string, so the tables need a single column for both. The tree
// is written from the org and not from a chart, so drawing can't hide or cause a fault here.
std::string tree_of(const std::string& text) {
    org o;
    std::string error;
    if (!json_to_org(text, o, error)) return "refused: " + error;
    return org_outline(o);
}

// The keys of a box count only at its own level: the "text" and "children" inside "meta" are
// skipped with the rest of that value. A blank text gives an org without people, whereas an empty
// array is refused in the test of bad documents.
TEST(OrgJson, DocumentsGiveTheirTrees) {
    const struct {
        const char* name;
        std::string text;
        const char* tree;
    } cases[] = {
        {"a box and a child without children", R"([{"text":["Ann","CEO"],"children":[{"text":["Bob"]}]}])",
         "Ann | CEO\n  Bob\n"},
        {"as tree writes it",
         R"([{"text":["Ann"],"top":2,"left":2,"bottom":4,"right":8,"children":[{"text":["Bob"],"top":8,"left":2,)"
         R"("bottom":10,"right":8,"children":[]}]}])",
         "Ann\n  Bob\n"},
        {"keys in any order, others ignored whatever they hold",
         R"([{"children":[],"id":7,"meta":{"a":[1,{"b":null,"text":5}],"children":"x"},"text":["Ann"],"ok":true}])",
         "Ann\n"},
        {"two trees", R"([{"text":["Ann"]},{"text":["Dee"],"children":[{"text":["Eve"]},{"text":["Fay"]}]}])",
         "Ann\nDee\n  Eve\n  Fay\n"},
        {"escapes", R"([{"text":["Jos\u00e9 \"Pepe\"","A\/B"]}])", "José \"Pepe\" | A/B\n"},
        {"a box without words", R"([{"text":["Ann"],"children":[{"text":[]}]}])", "Ann\n  (blank)\n"},
        {"blanks and line ends between tokens", "\xEF\xBB\xBF\r\n[\n\t{ \"text\" : [ \"Ann\" ] }\n]\n", "Ann\n"},
        {"a blank text", " \n\t\r\n", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(tree_of(c.text), c.tree) << c.name;
}

TEST(OrgJson, BoxesAreReadAtTheirOpeningBraces) {
    org o;
    std::string error;
    ASSERT_TRUE(
        json_to_org("[\n {\"text\":[\"A\"], \"children\":[\n  {\"text\":[\"B\"]}, {\"text\":[\"C\"]}]}]", o, error))
        << error;
    EXPECT_EQ(org_places(o), "line 2, column 2, line 3, column 3, line 3, column 19");
}

// A wrong value is told where it starts and a repeated key where it comes the second time. A
// missing "text" has no place of its own, so the box's opening brace stands for it, as in column
// 30 for the child without one.
TEST(OrgJson, BadDocumentsAreRefusedWithTheirPlaces) {
    std::string many = "[";
    // Each box takes 14 characters and a comma, so box k opens at column 2 + 15k. The first one
    // too many is k = 5350, at column 80252.
    for (int k = 0; k < 5351; ++k) many += std::string(k ? "," : "") + "{\"text\":[\"P\"]}";
    many += "]";
    const struct {
        const char* name;
        std::string text;
        const char* error;
    } cases[] = {
        {"an object at the top", "{}", "line 1, column 1: the trees were expected: an array, [...]"},
        {"a string at the top", "\"Ann\"", "line 1, column 1: the trees were expected: an array, [...]"},
        {"no trees", "\n [ ]", "line 2, column 2: the array of trees is empty"},
        {"a number for a box", "[1]",
         "line 1, column 2: a box was expected here: an object with \"text\" and \"children\""},
        {"an array for a box", "[{\"text\":[]},[]]",
         "line 1, column 14: a box was expected here: an object with \"text\" and \"children\""},
        {"a string for a child", R"([{"text":[],"children":["Bob"]}])",
         "line 1, column 25: a box was expected here: an object with \"text\" and \"children\""},
        {"no text", R"([{"text":["Ann"],"children":[{"children":[]}]}])",
         "line 1, column 30: a box without \"text\" (an array of its lines, [] for none)"},
        {"text a string", R"([{"text":"Ann"}])", "line 1, column 10: \"text\" is an array of strings, the box's lines"},
        {"text an object", R"([{"text":{}}])", "line 1, column 10: \"text\" is an array of strings, the box's lines"},
        {"a number for a line", R"([{"text":["Ann",2]}])",
         "line 1, column 17: a line of text was expected here: a string"},
        {"an array for a line", R"([{"text":[["Ann"]]}])",
         "line 1, column 11: a line of text was expected here: a string"},
        {"children an object", R"([{"text":[],"children":{}}])",
         "line 1, column 24: \"children\" is an array of boxes, those under the box"},
        {"children null", R"([{"text":[],"children":null}])",
         "line 1, column 24: \"children\" is an array of boxes, those under the box"},
        {"text twice", R"([{"text":[],"top":1,"text":["B"]}])", "line 1, column 21: \"text\" twice in one box"},
        {"children twice", R"([{"children":[],"text":[],"children":[]}])",
         "line 1, column 27: \"children\" twice in one box"},
        {"not closed", "[{\"text\":[\"Ann\"]}\n", "line 2, column 1: ',' or ']' was expected"},
        {"more boxes than the grid holds", many,
         "line 1, column 80252: the chart does not fit the grid: it has room for 5350 boxes at most"},
    };
    for (const auto& c : cases) EXPECT_EQ(tree_of(c.text), std::string("refused: ") + c.error) << c.name;
}

// Each box adds two levels, its array and its object, so the 50th box's object is the 100th level.
// The "text" array of that same box is the 101st, and it opens at column 1284.
TEST(OrgJson, NestingDeeperThanTheParserTakesIsRefused) {
    std::string deep;
    for (int k = 0; k < 60; ++k) deep += std::string(k ? ",\"children\":[" : "[") + "{\"text\":[\"B\"]";
    // The closing brackets match the opening ones, so the depth is the one thing wrong with the
    // document.
    for (int k = 0; k < 60; ++k) deep += "}]";
    EXPECT_EQ(tree_of(deep), "refused: line 1, column 1284: nested deeper than 100 arrays and objects");
}

// A box deeper than the chart has room for is told at its place when drawn.
TEST(OrgJson, BoxesDeeperThanTheChartAreToldWhenDrawn) {
    std::string deep;
    // Thirty boxes are 60 levels of JSON and one more for the text, which the parser takes; the 25
    // levels of the chart are passed only in drawing. The 26th box opens at column 652, so the
    // place read from the JSON has to survive in the org until then.
    for (int k = 0; k < 30; ++k) deep += std::string(k ? ",\"children\":[" : "[") + "{\"text\":[\"B\"]";
    for (int k = 0; k < 30; ++k) deep += "}]";
    org o;
    std::string error;
    ASSERT_TRUE(json_to_org(deep, o, error)) << error;
    chart c = chart::blank();
    EXPECT_FALSE(draw_org(o, c, error));
    EXPECT_EQ(error, "line 1, column 652: the chart does not fit the grid: it has room for 25 levels");
}

// Goes the whole way from JSON through org and chart back to JSON. The org is drawn only if it
// could be read, and a fault of either step comes back with "refused: " before it, which can't be
// mistaken for JSON.
std::string json_drawn(const std::string& json) {
    org o;
    std::string error;
    chart c = chart::blank();
    if (!json_to_org(json, o, error) || !draw_org(o, c, error)) return "refused: " + error;
    return chart_to_json(c);
}

// The JSON holds the place of each box, so equal text means that the boxes were laid out again in
// the same cells, not just that the tree is the same. Quotes, a backslash and an accented letter
// check that what is escaped in writing is undone in reading.
TEST(OrgJson, ChartsGoRoundThroughJsonToTheSameJson) {
    const char* outlines[] = {
        "Ann\n",
        "Ann | Director\n  Bob\n  Cy | Sales\n    Di\n",
        "Ann\n  Bob\n    Cy\n    Dee\n  Eve\n    Fay\nGus\n  Hal\n",
        "Say \"hi\" \\ José\nTwo | Lines | And a third\n",
        "Boss\n  A\n  B\n  C\n  D\n  E\n  F\n  G\n",
    };
    for (const char* outline : outlines) {
        chart drawn = chart::blank();
        std::string error;
        ASSERT_TRUE(outline_to_chart(outline, drawn, error)) << error;
        const std::string json = chart_to_json(drawn);
        EXPECT_EQ(json_drawn(json), json) << outline;
    }
}

TEST(OrgJson, JsonWrittenByHandIsDrawnWhereTheOutlineDrawsIt) {
    chart drawn = chart::blank();
    std::string error;
    ASSERT_TRUE(outline_to_chart("Ann | Director\n  Bob\n  Cy | Sales\n    Di\n", drawn, error)) << error;
    // Has no "top", "left", "bottom" or "right", so the places in the result can come only from
    // drawing.
    const std::string by_hand =
        R"([{"text":["Ann","Director"],"children":[{"text":["Bob"]},{"text":["Cy","Sales"],"children":[{"text":["Di"]}]}]}])";
    EXPECT_EQ(json_drawn(by_hand), chart_to_json(drawn));
    // Pins real numbers, since the line above would also pass if both charts were wrong in the
    // same way. Rows 2 to 5 are four rows for two lines of text, and columns 5 to 16 are twelve
    // for the eight letters of "Director". The cut falls inside the key "children".
    EXPECT_EQ(json_drawn(by_hand).substr(0, 70),
              R"([{"text":["Ann","Director"],"top":2,"left":5,"bottom":5,"right":16,"ch)");
}

TEST(OrgJson, ABlankBoxGoesRoundAsABlankBox) {
    const std::string once = json_drawn(R"([{"text":["Ann"],"children":[{"text":[]},{"text":["Cy"]}]}])");
    // If the first pass had lost the blank box, a second would still give the same JSON, so its
    // presence is checked before the round trip.
    ASSERT_NE(once.find(R"({"text":[],"top")"), std::string::npos) << once;
    EXPECT_EQ(json_drawn(once), once);
}

TEST(OrgJson, TheSampleChartGoesRoundThroughJsonToItsTree) {
    chart sample;
    // The path starts at the source directory given by the build, so the test can run from any
    // working directory. The file is binary, hence "rb".
    FILE* in = std::fopen(MARVELUX_SOURCE_DIR "/data/ORGCHART.CHT", "rb");
    ASSERT_NE(in, nullptr);
    ASSERT_EQ(read_chart_value(in, sample, printers.choices.count), 0);
    std::fclose(in);
    org o;
    std::string error;
    ASSERT_TRUE(json_to_org(chart_to_json(sample), o, error)) << error;
    chart again = chart::blank();
    ASSERT_TRUE(draw_org(o, again, error)) << error;
    // Outlines are compared and not cells, so the redrawn chart may place its boxes differently
    // from the sample. The check after it leaves drawing out, which tells a fault in reading the
    // JSON from one in drawing.
    EXPECT_EQ(chart_to_outline(again), chart_to_outline(sample));
    EXPECT_EQ(org_outline(o), chart_to_outline(sample));
}

}  // namespace
