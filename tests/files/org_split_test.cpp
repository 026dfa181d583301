// Splitting an org into charts (files/org_split.h): a 2,000-person org
// comes back whole from the outlines of its drawn parts, each pointer box
// followed to its part; small orgs split by hand; the naming rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "chart/chart.h"
#include "files/org.h"
#include "files/org_split.h"
#include "files/outline.h"
#include "support/random_org.h"
#include "support/split_outlines.h"

namespace {

// The parts drawn, and their outlines read back as one org.
std::map<std::string, std::string> read_back(const std::vector<org_part>& parts, const std::string& ext) {
    // Keyed by the name of the part, because a pointer box names the chart it goes on in. The
    // checks below are EXPECT and not ASSERT, since ASSERT can't be used in a function that
    // returns a value.
    std::map<std::string, std::string> outlines;
    for (const org_part& part : parts) {
        chart c = chart::blank();
        std::string error;
        EXPECT_TRUE(draw_org(part.people, c, error)) << part.name << ": " << error;
        // emplace leaves the first entry in place when a name comes again and says so in second.
        // Two parts of one name would otherwise go unnoticed here, with one of them missing from
        // the result.
        EXPECT_TRUE(outlines.emplace(part.name, chart_to_outline(c)).second) << part.name << " twice";
    }
    return managers_from_outlines(outlines, ext);
}

TEST(OrgSplit, ABigOrgComesBackWholeFromItsParts) {
    const org o = random_org(7, 2000, 12);
    {
        chart whole = chart::blank();
        std::string error;
        // The rest proves something only if the org has to be split, so the test ends here if it
        // should ever fit one chart.
        ASSERT_FALSE(draw_org(o, whole, error)) << "the org should be too big for one chart";
    }
    std::vector<org_part> parts;
    std::string error;
    ASSERT_TRUE(split_org(o, chart::blank(), ".CHT", parts, error)) << error;
    ASSERT_GT(parts.size(), 1u);
    EXPECT_EQ(parts.front().name, "TOP");
    // Each person of the whole org is a person of exactly one part.
    std::vector<int> seen(o.people.size(), 0);
    // Someone whose reports moved away stands in two parts: as a pointer box, where goes_on holds
    // the index of the other part, and as the root of that part. The pointer is passed over and
    // the root counted. The array from leads from a person's index in the part to the one in the
    // whole org.
    for (const org_part& part : parts)
        for (size_t i = 0; i < part.from.size(); ++i)
            if (part.goes_on[i] < 0 || part.people.roots.front() == static_cast<int>(i)) ++seen[static_cast<size_t>(part.from[i])];
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], 1) << o.people[i].label.front();
    // Counting people doesn't show who they report to, so the managers read from the drawn parts
    // are compared with those of the org before it was split.
    EXPECT_EQ(read_back(parts, ".CHT"), managers_of(o));
}

// Joins each person to the parent in a single pass, so a parent must come before its reports in
// the list. The second label line, "Title", makes each box two lines high, which counts in the
// tests that measure rows.
org by_hand(const std::vector<std::pair<std::string, int>>& people) {
    org o;
    for (size_t i = 0; i < people.size(); ++i) {
        o.people.push_back({{people[i].first, "Title"}, {}, "line " + std::to_string(i + 1), false});
        if (people[i].second < 0)
            o.roots.push_back(static_cast<int>(i));
        else
            o.people[static_cast<size_t>(people[i].second)].reports.push_back(static_cast<int>(i));
    }
    return o;
}

TEST(OrgSplit, AnOrgThatFitsIsOnePartDrawnAsWithoutSplitting) {
    const org o = by_hand({{"Ann", -1}, {"Bob", 0}, {"Cy", 0}, {"Dee", 1}});
    std::vector<org_part> parts;
    std::string error;
    // The blank chart passed in gives the size the parts have to fit. The wholes and parts drawn
    // below have that same size, so their cells can be compared.
    ASSERT_TRUE(split_org(o, chart::blank(), ".CHT", parts, error)) << error;
    ASSERT_EQ(parts.size(), 1u);
    chart whole = chart::blank(), part = chart::blank();
    ASSERT_TRUE(draw_org(o, whole, error));
    ASSERT_TRUE(draw_org(parts[0].people, part, error));
    EXPECT_EQ(part.cells, whole.cells);
}

// The fewest rows of a grid-wide chart that org draws in; 0 for none.
int lowest(const org& o) {
    // Goes up a row at a time and stops at the first height that works, so the height below it is
    // known to fail.
    for (int rows = 5; rows <= GRID_MAX_ROWS; ++rows) {
        chart c = chart::blank(rows, GRID_MAX_COLS);
        std::string error;
        if (draw_org(o, c, error)) return rows;
    }
    return 0;
}

TEST(OrgSplit, ADepartmentTooDeepGoesOnInAChartOfItsOwn) {
    // Ann over Bob (a chain of three under him) and Cy, on a chart as low as
    // Bob's department alone and the top with Bob as a pointer allow.
    const org o = by_hand({{"Ann", -1}, {"Bob Lee", 0}, {"Cy", 0}, {"Dee", 1}, {"Eve", 3}, {"Flo", 4}});
    org top = by_hand({{"Ann", -1}, {"Bob Lee", 0}, {"Cy", 0}});
    // The pointer's third line makes Bob's box taller, so it must be in the measured chart as
    // well; without it the rows found could be too few for the real top.
    top.people[1].label.push_back("continued in BOBLEE.CHT");
    // The larger of the two heights, so that either part fits. The check that this is less than
    // lowest(o) then forces the split, and it fails as well if the whole org fits no height and
    // gives 0.
    const int rows = std::max(lowest(by_hand({{"Bob Lee", -1}, {"Dee", 0}, {"Eve", 1}, {"Flo", 2}})), lowest(top));
    ASSERT_GT(rows, 0);
    ASSERT_LT(rows, lowest(o)) << "the whole org should need more room";
    std::vector<org_part> parts;
    std::string error;
    ASSERT_TRUE(split_org(o, chart::blank(rows, GRID_MAX_COLS), ".CHT", parts, error)) << error;
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].name, "TOP");
    EXPECT_EQ(parts[1].name, "BOBLEE");
    ASSERT_EQ(parts[0].people.people.size(), 3u);
    const org_person& pointer = parts[0].people.people[1];
    EXPECT_EQ(pointer.label, (std::vector<std::string>{"Bob Lee", "Title", "continued in BOBLEE.CHT"}));
    // Bob's reports are drawn in his own chart, so the pointer must have none here; Dee would
    // otherwise be in both parts.
    EXPECT_TRUE(pointer.reports.empty());
    EXPECT_EQ(parts[0].goes_on, (std::vector<int>{-1, 1, -1}));
    EXPECT_EQ(parts[0].from, (std::vector<int>{0, 1, 2}));
    ASSERT_EQ(parts[1].people.people.size(), 4u);
    EXPECT_EQ(parts[1].people.people[0].label, (std::vector<std::string>{"Bob Lee", "Title"}));
    // Bob is index 1 in the whole org and comes first, as the root of this part; 3, 4 and 5 are
    // the chain under him. Cy, index 2, stays in the top part.
    EXPECT_EQ(parts[1].from, (std::vector<int>{1, 3, 4, 5}));
}

// The workers have no people under them, so there is no department to move away, and a pointer box
// would take a place beside its siblings just the same. The split has to give up with an error and
// not drop anyone.
TEST(OrgSplit, AManagerWithMorePeopleThanAChartHoldsIsRefused) {
    std::vector<std::pair<std::string, int>> people = {{"Ann", -1}};
    for (int i = 0; i < 200; ++i) people.push_back({"Worker " + std::to_string(i), 0});
    std::vector<org_part> parts;
    std::string error;
    const chart small = chart::blank(40, 100);
    EXPECT_FALSE(split_org(by_hand(people), small, ".CHT", parts, error));
    EXPECT_FALSE(error.empty());
}

TEST(OrgSplit, NamesAreUpperCaseEightCharactersAndUnique) {
    // The name of the first part is taken from the start, which is why a person called "Top" gets
    // TOP~2.
    std::vector<std::string> taken = {"TOP"};
    // The lambda adds nothing to taken, so the later results rest on split_name recording each
    // name it gives. A suffix counts within the eight characters: MARGARET is cut to six letters
    // to make MARGAR~2. Blanks and letters outside ASCII are dropped, the underscore stays, and
    // PART stands in when nothing is left.
    auto name = [&](std::string first) { return split_name({{first}, {}, "", false}, taken); };
    EXPECT_EQ(name("Bob Lee"), "BOBLEE");
    EXPECT_EQ(name("Bob Lee"), "BOBLEE~2");
    EXPECT_EQ(name("Bob Lee"), "BOBLEE~3");
    EXPECT_EQ(name("Top"), "TOP~2");
    EXPECT_EQ(name("Margaret Thatcher-Smith"), "MARGARET");
    EXPECT_EQ(name("Margaret Thatcher"), "MARGAR~2");
    EXPECT_EQ(name("José_Ñ"), "JOS_");
    EXPECT_EQ(name("¿?"), "PART");
}

}  // namespace
