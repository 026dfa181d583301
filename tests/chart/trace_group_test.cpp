// The group tracer: the spans it marks, where it refuses, and the chart edges.
#include "chart/trace_group.h"

#include <gtest/gtest.h>

#include <string>

#include "chart/grid.h"
#include "chart/settings.h"
#include "support/chart_fixture.h"
#include "support/picture.h"
#include "ui/view.h"

namespace {

class TraceGroupTest : public ChartValueFixture {
protected:
    int trace_at(int row, int col) { return trace_group_from(doc(), row, col, 0); }
    // The marked rows as "row:first-last" words.
    std::string spans() {
        std::string s;
        for (int r = 0; r <= doc().rows; ++r)
            if (doc().spans[r].first)
                s += std::to_string(r) + ":" + std::to_string(doc().spans[r].first) + "-" +
                     std::to_string(doc().spans[r].last) + " ";
        return s;
    }
};

// A parent, a bus with two children, a grandchild under A, a label one blank
// left of a side line of A and one blank right of a side line of B.
const char* const family =
    "               ┌──────┐\n"
    "               │Parent│\n"
    "               └──┬───┘\n"
    "                  │\n"
    "          ┌───────┴───────┐\n"
    "          │               │\n"
    "       ┌──┴──┐         ┌──┴──┐\n"
    " memo ─┤  A  │         │  B  ├─ note\n"
    "       └──┬──┘         └─────┘\n"
    "          │\n"
    "       ┌──┴──┐\n"
    "       │ A1  │\n"
    "       └─────┘";

TEST_F(TraceGroupTest, TheGroupBelowAStemSpansItsOutlineAndLabels) {
    put_picture(3, 1, family);
    EXPECT_EQ(trace_at(6, 19), 10);
    EXPECT_EQ(spans(), "6:19-19 7:11-27 8:11-27 9:8-30 10:2-36 11:8-30 12:11-11 13:8-14 14:8-14 15:8-14 ");
}

TEST_F(TraceGroupTest, TheGroupBelowAChildsStem) {
    put_picture(3, 1, family);
    // From the line between the bus and B: only B and its label.
    EXPECT_EQ(trace_at(8, 27), 4);
    EXPECT_EQ(spans(), "8:27-27 9:24-30 10:24-36 11:24-30 ");
    // From under A: only the grandchild.
    EXPECT_EQ(trace_at(12, 11), 4);
    EXPECT_EQ(spans(), "12:11-11 13:8-14 14:8-14 15:8-14 ");
}

TEST_F(TraceGroupTest, ALabelTwoBlanksAwayIsNotPartOfTheGroup) {
    put_picture(3, 1,
                "  │\n"
                "┌─┴─┐\n"
                "│ B ├─  far\n"
                "└───┘");
    EXPECT_EQ(trace_at(3, 3), 4);
    EXPECT_EQ(spans(), "3:3-3 4:1-5 5:1-6 6:1-5 ");
}

TEST_F(TraceGroupTest, OnlyAVerticalLinePieceStartsATrace) {
    put_picture(3, 1, family);
    const struct {
        int row, col;
        const char* what;
    } cases[] = {
        {5, 19, "the parent's ┬"},
        {4, 17, "text"},
        {7, 19, "the bus's ┴ (no down arm)"},
        {7, 14, "a horizontal line"},
        {20, 20, "a blank"},
        {0, 0, "outside the chart"},
    };
    for (const auto& c : cases) {
        for (int r = 0; r <= doc().rows; ++r) doc().spans[r] = {7, 9};
        EXPECT_EQ(trace_at(c.row, c.col), 0) << c.what;
        EXPECT_EQ(doc().spans[0].first, 7) << c.what;
        EXPECT_EQ(doc().spans[doc().rows].last, 9) << c.what;
    }
}

TEST_F(TraceGroupTest, AGroupReachingTheLastRowStaysInsideTheGrid) {
    const int last = doc().rows;
    put_picture(last - 5, 3,
                "  │\n"
                "┌─┴─┐\n"
                "│ Z │\n"
                "└─┬─┘\n"
                "  │\n"
                "  │");
    EXPECT_EQ(trace_at(last - 5, 5), 6);
    EXPECT_EQ(doc().spans[last].first, 5);
    EXPECT_EQ(doc().spans[last].last, 5);
    EXPECT_EQ(doc().spans[last - 4].first, 3);
    EXPECT_EQ(doc().spans[last - 4].last, 7);
}

TEST_F(TraceGroupTest, AGroupAtTheRightEdge) {
    const int c = doc().cols;
    put_picture(3, c - 4,
                "  │\n"
                "┌─┴─┐\n"
                "│ Z ├\n"
                "└───┘");
    EXPECT_EQ(trace_at(3, c - 2), 4);
    EXPECT_EQ(doc().spans[5].first, c - 4);
    EXPECT_EQ(doc().spans[5].last, c);
}

TEST_F(TraceGroupTest, ALineCrossingTheStartRowIsAWall) {
    // The line from the right comes up through the start row and goes on
    // above it: the tracer never climbs above the start row.
    put_picture(3, 1,
                "  │    │\n"
                "  │    │\n"
                "┌─┴────┴┐\n"
                "│  box  │\n"
                "└───────┘");
    EXPECT_EQ(trace_at(4, 3), 4);
    EXPECT_EQ(spans(), "4:3-8 5:1-9 6:1-9 7:1-9 ");
}

}  // namespace
