// Group selection and Erase group (Alt-F2).
#include "chart/groups.h"

#include <gtest/gtest.h>

#include <string>

#include "chart/grid.h"
#include "chart/settings.h"
#include "platform/key_codes.h"
#include "support/fixture_charts.h"
#include "support/chart_fixture.h"
#include "support/harness.h"
#include "ui/cursor.h"
#include "ui/editor.h"
#include "ui/view.h"
#include "ui/windows.h"

namespace {

// Checks which rows and columns a group selection marks, and what Alt-F2 then takes off the chart.
// GroupsFixture adds the same two readers to either base: one turns the marked spans into text,
// the other looks for leftovers in row 0. The selection tests call select_group directly and read
// the spans it leaves in the chart. The erase tests draw a picture, place the cursor, queue the
// key and run loop(), and only then compare the grid, the cursor and the count of error tones.
template <class Base>
class GroupsFixture : public Base {
protected:
    // A first column of 0 means the row is unmarked. A span of 8 to 14 in row 9 becomes "9:8-14 ",
    // so expected texts end in a space.
    std::string spans() {
        const chart& c = this->doc();
        std::string s;
        for (int r = 0; r <= c.rows; ++r)
            if (c.spans[r].first)
                s += std::to_string(r) + ":" + std::to_string(c.spans[r].first) + "-" +
                     std::to_string(c.spans[r].last) + " ";
        return s;
    }
    int row0_blank() {
        const chart& c = this->doc();
        for (int col = 0; col <= c.cols; ++col)
            if (!is_blank_code(*grid_cell(c, 0, col))) return 0;
        return 1;
    }
};
// Selecting groups on a chart value, with no program started, and Alt-F2
// through the program's keys.
using GroupSelection = GroupsFixture<ChartValueFixture>;
using GroupsTest = GroupsFixture<ChartTest>;

const int ALT_F2 = function_key(2, 3);


TEST_F(GroupSelection, SelectingABoxMarksItAndItsSubtreeAndChangesNothing) {
    put_picture(3, 1, family_chart);
    const std::string before = grid_picture(1, 1, 20, 40);
    EXPECT_EQ(select_group(doc(), 10, 12), 8);  // the temporary stem row 8 down to row 15
    // The 8 returned counts rows 8 to 15, but row 8 has no entry here: its stem is not left
    // marked. Row 10 starts at column 2, left of the box outline at 8.
    EXPECT_EQ(spans(), "9:8-14 10:2-14 11:8-14 12:11-11 13:8-14 14:8-14 15:8-14 ");
    EXPECT_EQ(grid_picture(1, 1, 20, 40), before);
    EXPECT_TRUE(row0_blank());
}

TEST_F(GroupSelection, SelectingOnAStemTracesTheGroupBelowIt) {
    put_picture(3, 1, family_chart);
    // Rows 6 to 15 make the 10. A start on a blank cell gives 0.
    EXPECT_EQ(select_group(doc(), 6, 19), 10);
    EXPECT_EQ(doc().spans[6].first, 19);
    EXPECT_EQ(doc().spans[10].first, 2);
    EXPECT_EQ(select_group(doc(), 20, 20), 0);
}

TEST_F(GroupsTest, AltF2InAChildErasesItWithItsSubtree) {
    put_picture(3, 1, family_chart);
    at(10, 12);
    keys({ALT_F2});
    loop();
    // The line at column 11 in row 8 stays, because the erase starts at the box's top row 9.
    EXPECT_EQ(chart(3, 1, 16, 40),
              "               ┌──────┐\n"
              "               │Parent│\n"
              "               └──┬───┘\n"
              "                  │\n"
              "          ┌───────┴───────┐\n"
              "          │               │\n"
              "                       ┌──┴──┐\n"
              "                       │  B  │\n"
              "                       └─────┘");
    EXPECT_EQ(error_tones(), 0);
    EXPECT_EQ(ed.cursor_row, 10);
    EXPECT_EQ(ed.cursor_col, 12);
}

TEST_F(GroupsTest, AltF2OnTheStemErasesEverythingBelowIt) {
    put_picture(3, 1, family_chart);
    at(6, 19);
    keys({ALT_F2});
    loop();
    // The erase includes the cursor's row 6 but not the parent's ┬ in row 5.
    EXPECT_EQ(chart(3, 1, 16, 40),
              "               ┌──────┐\n"
              "               │Parent│\n"
              "               └──┬───┘");
}

TEST_F(GroupsTest, AltF2InABoxInRow1UsesRow0AndLeavesItBlank) {
    const struct {
        const char* name;
        const char* picture;
    } cases[] = {
        {"single", "┌──────┐\n│ Top  │\n└──┬───┘\n   │\n┌──┴──┐\n│ kid │\n└─────┘"},
        {"double", "╔══════╗\n║ Top  ║\n╚══╤═══╝\n   │\n┌──┴──┐\n│ kid │\n└─────┘"},
        {"dashed", "┌······┐\n∙ Top  ∙\n└··┬···┘\n   │\n┌──┴──┐\n│ kid │\n└─────┘"},
    };
    for (const auto& c : cases) {
        // Every case draws on the same chart, so the picture of the one before has to go first.
        // Row 0 is outside this rectangle.
        clear_rect(doc(), 1, 1, doc().rows, doc().cols);
        put_picture(1, 5, c.picture);
        put_picture(1, 30, "other");
        for (int col = 1; col <= doc().cols; ++col) *grid_cell(doc(), 0, col) = 'Z';  // scratch left in row 0
        at(2, 8);
        clear_tones();
        keys({ALT_F2});
        loop();
        // "other" starts at column 30, hence 29 spaces. It shares row 1 with the box, so this also
        // shows that the erase stays within the group's columns.
        EXPECT_EQ(chart(1, 1, 10, 40), std::string(29, ' ') + "other") << c.name;
        EXPECT_TRUE(row0_blank()) << c.name;
        EXPECT_EQ(error_tones(), 0) << c.name;
    }
}

TEST_F(GroupsTest, AltF2WithNothingToEraseSoundsTheHint) {
    put_picture(3, 1, family_chart);
    const std::string before = chart(1, 1, 20, 40);
    at(20, 30);
    keys({ALT_F2});
    loop();
    EXPECT_EQ(error_tones(), 1);
    EXPECT_EQ(chart(1, 1, 20, 40), before);
}

}  // namespace
