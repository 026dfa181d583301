// Outlines into org charts and charts back into outlines and JSON: the
// drawing as pictures, round trips through Make Pretty, the structure an
// independent reader sees, the refusals with their line numbers, the shipped
// sample chart.
#include "files/outline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <set>

#include "files/chart_value.h"
#include "support/chart_guarantees.h"
#include "layout/engine/make_pretty.h"
#include "platform/cp437.h"
#include "print/printer_defs.h"
#include "support/chart_fixture.h"

namespace {

// The tests share value, the chart the base fixture holds. Nothing here clears it, so a test that
// draws several outlines sets value to a blank chart before each one, or relies on a refusal
// having drawn nothing.
class OutlineTest : public ChartValueFixture {
protected:
    void draw(const std::string& outline) {
        std::string error;
        ASSERT_TRUE(outline_to_chart(outline, value, error)) << error;
        EXPECT_EQ(error, "");
    }
    std::string refusal(const std::string& outline) {
        std::string error;
        EXPECT_FALSE(outline_to_chart(outline, value, error)) << outline;
        return error;
    }
    bool chart_is_blank() const {
        return std::all_of(value.cells.begin(), value.cells.end(), [](uint8_t code) { return code == 0; });
    }
};

// Per box, "label<parent label" ("<" alone for a top box), from a normalised
// outline read here line by line.
std::multiset<std::string> families_in_outline(const std::string& outline) {
    // A multiset, so that two boxes with the same label under parents of the same label count as
    // two, and a lost or doubled box shows.
    std::multiset<std::string> families;
    // The labels from the top box down to the item last read, one for each level. For Ann, Bob at
    // level 1, Cy at level 2 and then Dee at level 1, open holds three labels when Dee comes;
    // resize(1) leaves Ann alone, and Ann is Dee's parent.
    std::vector<std::string> open;
    size_t start = 0;
    while (start < outline.size()) {
        size_t end = outline.find('\n', start);
        std::string line = outline.substr(start, end - start);
        start = end + 1;
        size_t level = line.find_first_not_of(' ') / 2;
        std::string label = line.substr(level * 2);
        // Label lines are joined by a slash here, the form in which the grid's labels come, so
        // that the two multisets can be compared.
        for (size_t bar; (bar = label.find(" | ")) != std::string::npos;) label.replace(bar, 3, "/");
        open.resize(level);
        families.insert(label + "<" + (level ? open.back() : ""));
        open.push_back(label);
    }
    return families;
}

std::string utf8_label(const found_box& box) {
    std::string text;
    char glyph[8];
    // The label comes as code page 437 bytes, while the expected texts are UTF-8. cp437_to_utf8
    // returns how many bytes it put in glyph, and just those are appended: é takes two.
    for (char code : label_of(box))
        text.append(glyph, static_cast<size_t>(cp437_to_utf8(static_cast<uint8_t>(code), glyph)));
    return text;
}

// The same from the chart, as the tests' own reader finds boxes and parents.
std::multiset<std::string> families_in_grid(const chart& c) {
    // A box without a parent gives "Ann<", like a level 0 item of an outline. One with two parents
    // gives both, joined by a comma, which no outline here gives, so a line joined to a wrong box
    // shows.
    chart_structure s = read_grid_structure(c);
    std::multiset<std::string> families;
    for (size_t i = 0; i < s.boxes.size(); ++i) {
        std::string parents;
        for (int p : s.parents[i])
            parents += (parents.empty() ? "" : ",") + utf8_label(s.boxes[static_cast<size_t>(p)]);
        families.insert(utf8_label(s.boxes[i]) + "<" + parents);
    }
    return families;
}

struct round_trip_case {
    const char* name;
    const char* outline;
    const char* normalised;  // what chart_to_outline gives back
};

const round_trip_case round_trips[] = {
    {"one box", "Ann\n", "Ann\n"},
    {"a parent with three children, tabs", "Boss\n\tAnn\n\tBob\n\tCy\n", "Boss\n  Ann\n  Bob\n  Cy\n"},
    {"three levels", "Ann\n  Bob\n    Cy\n    Dee\n  Eve\n    Fay\n", "Ann\n  Bob\n    Cy\n    Dee\n  Eve\n    Fay\n"},
    {"two trees", "Ann\n  Bob\n  Cy\nDee\n  Eve\n", "Ann\n  Bob\n  Cy\nDee\n  Eve\n"},
    {"two-line labels, loosely written", "Ann Becker|President\n  Carl Dawson  |  VP Sales\n  Eve | \n",
     "Ann Becker | President\n  Carl Dawson | VP Sales\n  Eve\n"},
    {"letters of code page 437", "José Núñez | Jefe\n  Åsa | Ärende\n  Zoë | Café\n",
     "José Núñez | Jefe\n  Åsa | Ärende\n  Zoë | Café\n"},
    {"blank lines, CR LF, trailing blanks", "\r\nAnn  \r\n\r\n  Bob\t\r\n   \n  Cy\r\n", "Ann\n  Bob\n  Cy\n"},
    {"an only child under each of a line", "Ann\n  Bob\n    Cy\n      Dee\n", "Ann\n  Bob\n    Cy\n      Dee\n"},
    {"one-line and two-line boxes mixed", "Ann | Chief\n  Bob\n  Cy | Audit\n    Dee\n",
     "Ann | Chief\n  Bob\n  Cy | Audit\n    Dee\n"},
    {"a line for each piece between bars", "Ann | Chief | Board\n  Bob|Sales|East|Night\n",
     "Ann | Chief | Board\n  Bob | Sales | East | Night\n"},
    {"empty pieces between bars left out", "| Ann || Chief |\n  Bob | | \n",
     "Ann | Chief\n  Bob\n"},
};

TEST_F(OutlineTest, OutlinesComeBackThroughMakePretty) {
    for (const round_trip_case& c : round_trips) {
        // A fresh chart for each case, since the boxes of the one before are still in value.
        value = chart::blank();
        draw(c.outline);
        EXPECT_EQ(chart_to_outline(value), c.normalised) << c.name << ", as drawn";
        make_pretty_chart(value);
        EXPECT_EQ(chart_to_outline(value), c.normalised) << c.name << ", tidied";
    }
}

TEST_F(OutlineTest, EveryBoxHangsFromItsParentBeforeAndAfterMakePretty) {
    for (const round_trip_case& c : round_trips) {
        value = chart::blank();
        draw(c.outline);
        // The expected families come from the text alone, so a mistake that the drawing and
        // chart_to_outline make alike still shows in this test.
        const std::multiset<std::string> expected = families_in_outline(c.normalised);
        // Read before Make Pretty changes the chart: broken_guarantees needs the structure from
        // before and the one from after.
        chart_structure drawn = read_grid_structure(doc());
        EXPECT_EQ(families_in_grid(value), expected) << c.name << ", as drawn";
        EXPECT_TRUE(drawn.loose_ends.empty()) << c.name;
        make_pretty_chart(value);
        EXPECT_EQ(families_in_grid(value), expected) << c.name << ", tidied";
        EXPECT_EQ(broken_guarantees(drawn, read_grid_structure(doc())), "") << c.name;
    }
}

TEST_F(OutlineTest, FamilyIsDrawnOnABusAndMakePrettyLeavesItSo) {
    // Each box as wide as its own label, each family packed the gap apart,
    // each parent's line at the middle of its children's line.
    const char* drawn =
        "             ┌────────────┐\n"
        "             │ Ann Becker │\n"
        "             │ President  │\n"
        "             └─────┬──────┘\n"
        "                   │\n"
        "    ┌─────────────┬┴──────────────┐\n"
        "    │             │               │\n"
        "┌───┴───┐   ┌─────┴──────┐   ┌────┴────┐\n"
        "│ Carl  │   │    Eve     │   │   Gus   │\n"
        "│ Sales │   │ Production │   │ Finance │\n"
        "└───┬───┘   └────────────┘   └─────────┘\n"
        "    │\n"
        "┌───┴───┐\n"
        "│  Ida  │\n"
        "│ Audit │\n"
        "└───────┘";
    // The numbers behind the picture: a box is its longest label line plus 4 columns, so the
    // children are 9, 14 and 11 wide, 40 with two gaps of 3. Counting columns from 0, the
    // children's line runs from 4 to 34, and its middle, 19, is where Ann Becker's line comes
    // down. Eve's own line is at 18, hence the two joints side by side.
    draw("Ann Becker | President\n  Carl | Sales\n    Ida | Audit\n  Eve | Production\n  Gus | Finance\n");
    EXPECT_EQ(chart_picture(2, 2, 30, 60), drawn);
    EXPECT_EQ(chart_picture(1, 1, 1, 60), "") << "a blank row above the chart";
    make_pretty_chart(value);
    EXPECT_EQ(chart_picture(2, 2, 30, 60), drawn);
}

TEST_F(OutlineTest, TooWideForBusesLeavesGoOnASideLine) {
    // 20 rows by 14 columns. Side by side the three leaves need 7 + 3 + 7 + 3 + 6 = 26 columns,
    // too many; on a side line the drawing is 12 columns wide and 14 rows high, and fits from row
    // 2, column 2.
    value = chart::blank(20, 14);
    draw("Boss\n  Ann\n  Bob\n  Cy\n");
    const char* stacked =
        "┌──────┐\n"
        "│ Boss │\n"
        "└──┬───┘\n"
        "   │ ┌─────┐\n"
        "   ├─┤ Ann │\n"
        "   │ └─────┘\n"
        "   │\n"
        "   │ ┌─────┐\n"
        "   ├─┤ Bob │\n"
        "   │ └─────┘\n"
        "   │\n"
        "   │ ┌────┐\n"
        "   └─┤ Cy │\n"
        "     └────┘";
    EXPECT_EQ(chart_picture(2, 2, 20, 14), stacked);
    make_pretty_chart(value);
    EXPECT_EQ(chart_picture(2, 2, 20, 14), stacked);
    EXPECT_EQ(chart_to_outline(value), "Boss\n  Ann\n  Bob\n  Cy\n");
}

struct refusal_case {
    const char* name;
    std::string outline;
    const char* error;
};

TEST_F(OutlineTest, BadOutlinesAreRefusedWithTheirLineNumbers) {
    const std::string wide(81, 'W');
    const std::string deep = [] {
        std::string text;
        for (int level = 0; level < 30; ++level) text += std::string(static_cast<size_t>(2 * level), ' ') + "Box\n";
        return text;
    }();
    const refusal_case cases[] = {
        {"odd spaces", "Ann\n   Bob\n", "line 2: an indent of 3 spaces is not a multiple of two spaces"},
        {"odd spaces after blank lines", "Ann\n\n\n  Bob\n Cy\n",
         "line 5: an indent of 1 spaces is not a multiple of two spaces"},
        {"two levels deeper", "Ann\n  Bob\n      Cy\n",
         "line 3: indented 2 levels deeper than the line before (one at most)"},
        {"a tab too many", "Ann\n\t\tBob\n", "line 2: indented 2 levels deeper than the line before (one at most)"},
        {"first line indented", "\n  Ann\n", "line 2: indented, but no item above it to hang from"},
        {"tab and spaces", "Ann\n  Bob\n\t  Cy\n", "line 3: tabs and spaces mixed in one indent"},
        {"spaces and tab", "Ann\n \tBob\n", "line 2: tabs and spaces mixed in one indent"},
        {"label too wide", "Ann\n  " + wide + "\n",
         "line 2: a label line of 81 characters is wider than a box can hold (80 at most)"},
        {"title too wide", "Ann | " + wide + "\n",
         "line 1: a label line of 81 characters is wider than a box can hold (80 at most)"},
        {"empty label", "Ann\n  |\n", "line 2: the label is empty"},
        {"bars alone", "Ann\n  | |  ||\n", "line 2: the label is empty"},
        {"third line too wide", "Ann | Chief | " + wide + "\n",
         "line 1: a label line of 81 characters is wider than a box can hold (80 at most)"},
        {"not UTF-8 in a third line", "Ann | Chief | \xC3\n", "line 1: the text is not UTF-8"},
        {"not UTF-8", "Ann\n  B\xFF\n", "line 2: the text is not UTF-8"},
        {"no code page 437 code", "Ann\n  5 €\n", "line 2: character U+20AC cannot be written in a box"},
        {"a line character", "Ann─Bob\n", "line 1: character U+2500 cannot be written in a box"},
        {"a tab inside a label", "Ann\tBob\n", "line 1: character U+0009 cannot be written in a box"},
        {"too deep", deep, "line 26: the chart does not fit the grid: it has room for 25 levels"},
    };
    for (const refusal_case& c : cases) {
        value = chart::blank();
        EXPECT_EQ(refusal(c.outline), c.error) << c.name;
        EXPECT_TRUE(chart_is_blank()) << c.name << ": a refused outline draws nothing";
    }
}

TEST_F(OutlineTest, TheWidestLabelABoxHoldsIsTaken) {
    draw("Ann\n  " + std::string(80, 'W') + "\n");
    EXPECT_EQ(chart_to_outline(value), "Ann\n  " + std::string(80, 'W') + "\n");
}

TEST_F(OutlineTest, ChartsTooBigForTheGridAreRefused) {
    std::string side_by_side, family = "Boss\n";
    for (int i = 1; i <= 40; ++i) side_by_side += "Person " + std::to_string(i) + "\n";
    // On a side line the family takes 3 rows for Boss, 40 times 3 for the children and 39 between
    // them, 162 in all, and 5 + 13 = 18 columns. On a bus it would need 9 boxes of 12, 31 of 13
    // and 39 gaps of 3, 628 columns, where 429 are free.
    for (int i = 1; i <= 40; ++i) family += "  Person " + std::to_string(i) + "\n";
    // Too wide on a bus (forty boxes of 12 and 13 columns with gaps of 3)
    // and too tall on a side line.
    EXPECT_EQ(refusal(family),
              "the chart does not fit: it needs 162 rows and 18 columns, and from row 2, column 2 there are 149 rows "
              "and 429 columns");
    // The refusal drew nothing, so the second outline can go into the same chart without clearing
    // it.
    EXPECT_TRUE(chart_is_blank());
    // Forty trees side by side would need 628 columns: they go on in rows.
    draw(side_by_side);
    EXPECT_EQ(chart_to_outline(value), side_by_side);
}

// One root, four directors, four managers each and eight staff under each
// manager, and an assistant: 150 boxes.
std::string big_outline() {
    std::string text = "Ada Boss | Chief\n";
    // Counted on through all managers, so the staff are Pat 1 to Pat 128 and no two labels are the
    // same; 1 + 4 + 16 + 128 + 1 makes the 150 boxes.
    int staff = 0;
    for (int d = 0; d < 4; ++d) {
        text += "  Dir " + std::to_string(d) + " | Director\n";
        for (int m = 0; m < 4; ++m) {
            text += "    Mgr " + std::to_string(d) + std::to_string(m) + " | Manager\n";
            for (int p = 0; p < 8; ++p) text += "      Pat " + std::to_string(++staff) + " | Staff\n";
        }
    }
    return text + "  Al Aide | Assistant\n";
}

TEST_F(OutlineTest, A150BoxChartBuildsTidiesAndComesBack) {
    const std::string outline = big_outline();
    ASSERT_EQ(std::count(outline.begin(), outline.end(), '\n'), 150);
    draw(outline);
    chart_structure drawn = read_grid_structure(doc());
    EXPECT_EQ(drawn.boxes.size(), 150u);
    make_pretty_chart(value);
    EXPECT_EQ(chart_to_outline(value), outline);
    EXPECT_EQ(families_in_grid(value), families_in_outline(outline));
    EXPECT_EQ(broken_guarantees(drawn, read_grid_structure(doc())), "");
}

// A small JSON reader: the value at `at`, and the boxes it holds counted.
class json_reader {
public:
    // The reader keeps a reference, so the text has to outlive it; the tests hold it in a local
    // string.
    explicit json_reader(const std::string& text) : s_(text) {}
    // The text has to be one value with nothing but white space after it. The skip takes the
    // newline that chart_to_json ends with, so that at_ can reach the end.
    bool document() { return value() && (skip(), at_ == s_.size()); }
    int objects = 0;
    std::map<std::string, int> children_of;  // the first text line of each box: how many children

private:
    void skip() {
        while (at_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[at_]))) ++at_;
    }
    // White space before a mark is skipped, and the mark is stepped over only when it matches.
    // After a false, at_ stands on the next mark, so a caller may try another one, as in eat(',')
    // and then eat(']').
    bool eat(char ch) {
        skip();
        return at_ < s_.size() && s_[at_] == ch ? (++at_, true) : false;
    }
    // Adds to out without clearing it, so callers pass an empty string. The opening quote is
    // stepped over by eat, and the loop stops on the closing one or at the end of the text, where
    // the last eat fails.
    bool string(std::string* out) {
        if (!eat('"')) return false;
        for (; at_ < s_.size() && s_[at_] != '"'; ++at_) {
            unsigned char ch = static_cast<unsigned char>(s_[at_]);
            if (ch < 0x20) return false;
            if (ch == '\\') {
                if (++at_ >= s_.size()) return false;
                char e = s_[at_];
                if (e == 'u') {
                    // at_ is on the u, so the four hex digits are at at_ + 1 to at_ + 4 and must
                    // lie inside the text. at_ is then left on the last digit, and the loop's own
                    // step goes past it.
                    if (at_ + 4 >= s_.size()) return false;
                    *out += static_cast<char>(std::stoi(s_.substr(at_ + 1, 4), nullptr, 16));
                    at_ += 4;
                } else if (e == '"' || e == '\\' || e == '/') {
                    *out += e;
                } else {
                    return false;
                }
            } else {
                *out += static_cast<char>(ch);
            }
        }
        return eat('"');
    }
    // An array of strings; the first one kept.
    bool string_array(std::string* first) {
        if (!eat('[')) return false;
        if (eat(']')) return true;
        int count = 0;
        do {
            std::string text;
            if (!string(&text)) return false;
            if (count++ == 0) *first = text;
        } while (eat(','));
        return eat(']');
    }
    // -1 stands for broken text and 0 for an empty array, so a box without children is told from a
    // failure. Items are read through value(), which leads back to object() for a child, and so
    // the nested boxes are counted.
    int array_items() {
        if (!eat('[')) return -1;
        if (eat(']')) return 0;
        int count = 0;
        do {
            if (!value()) return -1;
            ++count;
        } while (eat(','));
        return eat(']') ? count : -1;
    }
    bool object() {
        if (!eat('{')) return false;
        ++objects;
        std::string first_text;
        int children = -1;
        // At least one key is needed, so {} is refused; keys may come in any order, since the
        // entry is made after the last of them.
        do {
            std::string key;
            if (!string(&key) || !eat(':')) return false;
            if (key == "text") {
                if (!string_array(&first_text)) return false;
            } else if (key == "children") {
                if ((children = array_items()) < 0) return false;
            } else if (!value()) {
                return false;
            }
        } while (eat(','));
        // Boxes with the same first line share an entry, the last one read standing, so the tests
        // use this map on charts where the first lines differ.
        children_of[first_text] = children;
        return eat('}');
    }
    // Besides objects, arrays and strings only unsigned whole numbers are read, which is what the
    // box edges are; true, null or a minus sign fails for want of a digit.
    bool value() {
        skip();
        if (at_ >= s_.size()) return false;
        char ch = s_[at_];
        if (ch == '{') return object();
        if (ch == '[') return array_items() >= 0;
        if (ch == '"') {
            std::string text;
            return string(&text);
        }
        size_t digits = at_;
        while (at_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[at_]))) ++at_;
        return at_ > digits;
    }

    const std::string& s_;
    size_t at_ = 0;
};

void read_sample(chart& c) {
    FILE* in = std::fopen(MARVELUX_SOURCE_DIR "/data/ORGCHART.CHT", "rb");
    ASSERT_NE(in, nullptr);
    ASSERT_EQ(read_chart_value(in, c, printers.choices.count), 0);
    std::fclose(in);
}

TEST_F(OutlineTest, TheSampleOrgChartAsAnOutline) {
    read_sample(value);
    EXPECT_EQ(chart_to_outline(value),
              "Ann Becker | President\n"
              "  Carl Dawson | VP Sales\n"
              "    Ida Jensen | Sales Manager\n"
              "  Eve Fischer | VP Production\n"
              "    Kim Larsen | Plant Manager\n"
              "  Gus Hansen | VP Finance\n");
}

TEST_F(OutlineTest, TheSampleOrgChartAsJson) {
    read_sample(value);
    const std::string json = chart_to_json(value);
    json_reader reader(json);
    ASSERT_TRUE(reader.document()) << json;
    EXPECT_EQ(reader.objects, 6);
    const std::map<std::string, int> children = {{"Ann Becker", 3}, {"Carl Dawson", 1}, {"Eve Fischer", 1},
                                                 {"Gus Hansen", 0}, {"Ida Jensen", 0},  {"Kim Larsen", 0}};
    EXPECT_EQ(reader.children_of, children);
    // rfind with position 0 can only match at the start, so this is a prefix test. Rows 3 to 6 are
    // the two borders and the two label lines.
    EXPECT_EQ(
        json.rfind(
            "[{\"text\":[\"Ann Becker\",\"President\"],\"top\":3,\"left\":27,\"bottom\":6,\"right\":43,\"children\":[{",
            0),
        0u)
        << json;
}

TEST_F(OutlineTest, JsonEscapesQuotesAndBackslashesAndWritesUtf8) {
    draw("Say \"hi\" \\ José\nTwo | Lines\n");
    const std::string json = chart_to_json(value);
    // The first label has 15 characters, é being one column though two bytes, so its box is 19
    // wide, from 2 to 20. A gap of 3 puts the second at 24, where "Lines" makes it 9 wide. One
    // label line gives rows 2 to 4, two give 2 to 5.
    EXPECT_EQ(
        json,
        "[{\"text\":[\"Say \\\"hi\\\" \\\\ José\"],\"top\":2,\"left\":2,\"bottom\":4,\"right\":20,\"children\":[]},"
        "{\"text\":[\"Two\",\"Lines\"],\"top\":2,\"left\":24,\"bottom\":5,\"right\":32,\"children\":[]}]\n");
    json_reader reader(json);
    ASSERT_TRUE(reader.document());
    EXPECT_EQ(reader.objects, 2);
    EXPECT_EQ(reader.children_of.count("Say \"hi\" \\ José"), 1u);
}

TEST_F(OutlineTest, AnEmptyChartIsAnEmptyOutlineAndAnEmptyArray) {
    EXPECT_EQ(chart_to_outline(value), "");
    EXPECT_EQ(chart_to_json(value), "[]\n");
    // Lines of blanks and tabs hold no item, so the outline is taken, without an indent error, and
    // draws nothing.
    draw("\n  \n\t\n");
    EXPECT_TRUE(chart_is_blank());
}

}  // namespace
