// Drawing an org (files/org.h): orgs made by hand come out as the trees
// chart_to_outline reads back, the same cells as the outline of the same
// tree, and each fault named by the person's place.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chart/chart.h"
#include "files/org.h"
#include "files/outline.h"

namespace {

// A person of an org made by hand, in reading order; the people of row 2
// onwards, as a CSV file's are.
struct entry {
    std::vector<std::string> label;
    int parent;  // index of an earlier or later entry, -1 for a root
};

// Builds the org in two passes and joins people by index. The parents are taken as given, without
// a range check, so an entry must name an index within the list or any negative number for a root.
org org_of(const std::vector<entry>& entries) {
    org o;
    // Places start at "row 2" for entry 0, because row 1 of a CSV file is its header. The fault
    // tests count on this: entry 25 is told as row 27.
    for (size_t i = 0; i < entries.size(); ++i)
        o.people.push_back({entries[i].label, {}, "row " + std::to_string(i + 2), false});
    // A parent may come later in the list than its report, so everyone must exist before anyone is
    // hung. In {Bob, 1}, {Ann, -1} Bob goes into the reports of people[1]. Roots and reports both
    // fill in reading order, which is the order the expected outlines have.
    for (size_t i = 0; i < entries.size(); ++i) {
        const int p = entries[i].parent;
        if (p < 0)
            o.roots.push_back(static_cast<int>(i));
        else
            o.people[static_cast<size_t>(p)].reports.push_back(static_cast<int>(i));
    }
    return o;
}

// True when no cell holds a code other than 0. A chart without cells passes too, so this tells
// "nothing drawn" only for a chart that has a size.
bool blank(const chart& c) {
    return std::all_of(c.cells.begin(), c.cells.end(), [](uint8_t code) { return code == 0; });
}

// The drawn cells are read back as an outline, so a case passes only if both the boxes and the
// lines joining them can be followed. Label lines are trimmed and empty ones dropped on the way: "
// Ann ", "" and "\tChief" come back as "Ann | Chief".
TEST(OrgDrawing, OrgsComeBackAsTheirTrees) {
    const struct {
        const char* name;
        std::vector<entry> entries;
        const char* outline;
    } cases[] = {
        {"one person", {{{"Ann"}, -1}}, "Ann\n"},
        {"name and title", {{{"Ann", "Chief"}, -1}, {{"Bob", "Sales"}, 0}}, "Ann | Chief\n  Bob | Sales\n"},
        {"a child read before its parent", {{{"Bob"}, 1}, {{"Ann"}, -1}, {{"Cy"}, 1}}, "Ann\n  Bob\n  Cy\n"},
        {"two roots in reading order", {{{"Ann"}, -1}, {{"Dee"}, -1}, {{"Eve"}, 1}}, "Ann\nDee\n  Eve\n"},
        {"blanks around lines and empty lines left out",
         {{{"  Ann ", "", "\tChief"}, -1}, {{"Bob", "  "}, 0}},
         "Ann | Chief\n  Bob\n"},
        {"three lines", {{{"Ann", "Chief", "Board"}, -1}}, "Ann | Chief | Board\n"},
        {"letters of code page 437", {{{"José", "Café"}, -1}}, "José | Café\n"},
    };
    for (const auto& c : cases) {
        chart drawn = chart::blank();
        std::string error;
        // A refused org leaves nothing worth comparing, so the test stops here and shows the case
        // with its error.
        ASSERT_TRUE(draw_org(org_of(c.entries), drawn, error)) << c.name << ": " << error;
        EXPECT_EQ(chart_to_outline(drawn), c.outline) << c.name;
    }
}

// The entries stand in the same order as the lines of the outline, since siblings are drawn in
// reading order. Comparing cells is stricter than comparing outlines: a box one column off would
// still read back as the same tree.
TEST(OrgDrawing, AnOrgIsDrawnCellForCellAsItsOutline) {
    const std::vector<entry> entries = {{{"Ann", "President"}, -1}, {{"Carl", "Sales"}, 0}, {{"Ida"}, 1},
                                        {{"Eve", "Production"}, 0}, {{"Gus"}, 0},           {{"Zed"}, -1}};
    chart from_org = chart::blank(), from_outline = chart::blank();
    std::string error;
    ASSERT_TRUE(draw_org(org_of(entries), from_org, error)) << error;
    ASSERT_TRUE(outline_to_chart("Ann | President\n  Carl | Sales\n    Ida\n  Eve | Production\n  Gus\nZed\n",
                                 from_outline, error))
        << error;
    EXPECT_TRUE(from_org.cells == from_outline.cells);
    // Two charts left blank would also be equal, so this makes sure that something was drawn.
    EXPECT_FALSE(blank(from_org));
}

TEST(OrgDrawing, ABlankPersonIsABoxWithoutWords) {
    org o = org_of({{{"Ann"}, -1}, {{}, 0}, {{"Cy"}, 0}});
    // The flag is what allows a label without words. With it false, as org_of sets it, a person
    // without a label is refused with "the label is empty", as a case of the next test shows.
    o.people[1].blank = true;
    chart drawn = chart::blank();
    std::string error;
    ASSERT_TRUE(draw_org(o, drawn, error)) << error;
    EXPECT_EQ(chart_to_outline(drawn), "Ann\n  (blank)\n  Cy\n");
}

// Each limit is passed by exactly one where that can be done, so an off-by-one in a check would
// show. In the last case Bob is read first but hangs under the second entry; the fault told is
// his, at row 2, although a walk from the root would meet the euro sign first.
TEST(OrgDrawing, FaultsAreToldAtThePersonsPlaceAndDrawNothing) {
    const std::string wide(81, 'W');
    std::vector<entry> chain;
    // Entry k hangs under entry k - 1, and k = 0 gives -1, the root. Entries 0 to 24 fill the 25
    // levels, so entry 25 is the first too deep, and its place is row 27.
    for (int k = 0; k < 30; ++k) chain.push_back({{"Box " + std::to_string(k)}, k - 1});
    std::vector<entry> crowd;
    // With room for 5350 boxes, the last of these 5351 roots is one too many: entry 5350, at row
    // 5352.
    for (int k = 0; k < 5351; ++k) crowd.push_back({{"P"}, -1});
    const struct {
        const char* name;
        std::vector<entry> entries;
        const char* error;
    } cases[] = {
        {"a euro sign", {{{"Ann"}, -1}, {{"5 €"}, 0}}, "row 3: character U+20AC cannot be written in a box"},
        {"a line character", {{{"Ann─Bob"}, -1}}, "row 2: character U+2500 cannot be written in a box"},
        {"not UTF-8", {{{"Ann", "B\xFF"}, -1}}, "row 2: the text is not UTF-8"},
        {"a line too wide",
         {{{"Ann", wide}, -1}},
         "row 2: a label line of 81 characters is wider than a box can hold (80 at most)"},
        {"an empty label", {{{"Ann"}, -1}, {{" ", ""}, 0}}, "row 3: the label is empty"},
        {"too deep", chain, "row 27: the chart does not fit the grid: it has room for 25 levels"},
        {"too many", crowd, "row 5352: the chart does not fit the grid: it has room for 5350 boxes at most"},
        {"the first fault in reading order",
         {{{"Bob", wide}, 1}, {{"A€"}, -1}},
         "row 2: a label line of 81 characters is wider than a box can hold (80 at most)"},
    };
    for (const auto& c : cases) {
        chart drawn = chart::blank();
        std::string error;
        EXPECT_FALSE(draw_org(org_of(c.entries), drawn, error)) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
        // A refused org must leave the chart untouched, even when the people before the faulty one
        // could have been drawn.
        EXPECT_TRUE(blank(drawn)) << c.name;
    }
}

// Three ways to break the forest, which share one error without a place. Bob is both Ann's report
// and a root; Bob and Cy manage each other, so no walk from the root Ann reaches them; and a
// report's index points past the people.
TEST(OrgDrawing, PeopleThatAreNoForestAreRefused) {
    org twice = org_of({{{"Ann"}, -1}, {{"Bob"}, 0}});
    twice.roots.push_back(1);
    org ring = org_of({{{"Ann"}, -1}, {{"Bob"}, 2}, {{"Cy"}, 1}});
    org out_of_range = org_of({{{"Ann"}, -1}});
    out_of_range.people[0].reports.push_back(7);
    for (const org* o : {&twice, &ring, &out_of_range}) {
        chart drawn = chart::blank();
        std::string error;
        EXPECT_FALSE(draw_org(*o, drawn, error));
        EXPECT_EQ(error, "the people are not a forest: someone is twice in it or in no tree");
        EXPECT_TRUE(blank(drawn));
    }
    // A chart made without chart::blank() has no cells, and that is told as a fault of its own
    // even though the org itself is good.
    chart none;
    std::string error;
    EXPECT_FALSE(draw_org(org_of({{{"Ann"}, -1}}), none, error));
    EXPECT_EQ(error, "the chart has no cells");
}

}  // namespace
