// Save partial chart and Get partial chart through the whole program.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "chart/grid.h"
#include "chart/settings.h"
#include "files/chart_file.h"
#include "files/file_names.h"
#include "platform/key_codes.h"
#include "support/fixture_charts.h"
#include "support/harness.h"
#include "ui/cursor.h"
#include "ui/editor.h"
#include "ui/view.h"
#include "ui/windows.h"

namespace {

const int CTRL_F10 = function_key(10, 2);


// A's group as saved: rows 9 to 15, columns 2 to 14 of the family.
const char* const a_group =
    "      ┌──┴──┐\n"
    "memo ─┤  A  │\n"
    "      └──┬──┘\n"
    "         │\n"
    "      ┌──┴──┐\n"
    "      │ A1  │\n"
    "      └─────┘";

// The current chart of the Get tests, at row 5, column 5.
const char* const current = "┌────┐\n│ cur│\n└────┘";

class PartialChartTest : public ChartTest {
protected:
    // From the home cell (row 2, column 2) to (row, col).
    void go_from_home(int row, int col) {
        repeat(-SC_DOWN, row - 2);
        repeat(-SC_RIGHT, col - 2);
    }
    int exists(const char* name) const { return std::filesystem::exists(file_path(name)); }
    // SRC.CHT holds the family; the chart then holds only the current box.
    void make_source_and_current() {
        put_picture(3, 1, family_chart);
        measure_chart(doc());
        file_ref ref = {};
        set_file_ref(&ref, 'C', "SRC");
        ASSERT_EQ(write_chart_file(doc(), &ref, EXT_CHART), 0);
        clear_rect(doc(), 1, 1, doc().rows, doc().cols);
        put_picture(5, 5, current);
    }
    // Reads a chart file into the emptied grid with its top-left at row 1, column 1.
    static int read_back(const char* name) {
        clear_rect(doc(), 1, 1, doc().rows, doc().cols);
        file_ref ref = {};
        set_file_ref(&ref, 'C', name);
        int code = read_chart_file(doc(), 1, 1, &ref, EXT_CHART, 0, 0, 0);
        refresh_view();
        return code;
    }
};

TEST_F(PartialChartTest, SavePartialChartWritesTheSubtreeAtTheCursor) {
    put_picture(3, 1, family_chart);
    const std::string before = chart(1, 1, 20, 40);
    at(10, 12);  // inside A
    keys({CTRL_F10, 'S'});
    text("sub\r");
    loop();
    EXPECT_EQ(chart(1, 1, 20, 40), before);  // the chart itself is unchanged
    ASSERT_TRUE(exists("SUB.CHT"));
    ASSERT_EQ(read_back("SUB"), 0);
    EXPECT_EQ(doc().settings[SET_AREA_TOP].value, 9);
    EXPECT_EQ(doc().settings[SET_AREA_LEFT].value, 2);
    EXPECT_EQ(doc().settings[SET_AREA_BOTTOM].value, 15);
    EXPECT_EQ(doc().settings[SET_AREA_RIGHT].value, 14);
    EXPECT_EQ(chart(1, 1, 10, 40), a_group);
    EXPECT_EQ(error_tones(), 0);
}

TEST_F(PartialChartTest, SavePartialChartFromAStemTakesTheGroupBelowIt) {
    put_picture(3, 1, family_chart);
    at(8, 27);  // the line above B
    keys({CTRL_F10, 'S'});
    text("b\r");
    loop();
    ASSERT_EQ(read_back("B"), 0);
    EXPECT_EQ(chart(1, 1, 10, 40), "   │\n┌──┴──┐\n│  B  │\n└─────┘");
}

TEST_F(PartialChartTest, SavePartialChartWithoutAGroupSoundsTheHint) {
    put_picture(3, 1, family_chart);
    at(20, 30);
    keys({CTRL_F10, 'S'});
    text("none\r");  // typed into the chart: no dialog came up
    loop();
    EXPECT_EQ(error_tones(), 1);
    EXPECT_FALSE(exists("NONE.CHT"));
    EXPECT_EQ(chart(20, 30, 20, 40), "none");
}

TEST_F(PartialChartTest, GetPartialChartCopiesAGroupOfAnotherChart) {
    make_source_and_current();
    keys({CTRL_F10, 'G'});
    text("src\r");
    // The source comes in at row 3, column 3: one column right of where it was.
    go_from_home(10, 13);
    script("Enter");
    // The current chart is back at row 3, column 3; the group goes to row 10, column 30.
    go_from_home(10, 30);
    script("Enter");
    loop();
    EXPECT_EQ(chart(3, 3, 5, 10), current);
    EXPECT_EQ(chart(10, 30, 16, 45), a_group);
    EXPECT_EQ(chart(6, 1, 9, 80), "");
    EXPECT_EQ(ed.cursor_row, 10);
    EXPECT_EQ(ed.cursor_col, 30);
    EXPECT_EQ(error_tones(), 0);
    EXPECT_FALSE(exists("M!TEMP1.$$$"));
    EXPECT_FALSE(exists("M!TEMP2.$$$"));
}

TEST_F(PartialChartTest, APlaceOnCellsThatAreNotBlankIsRefusedAndTriedAgain) {
    make_source_and_current();
    keys({CTRL_F10, 'G'});
    text("src\r");
    go_from_home(10, 13);
    script("Enter");
    go_from_home(4, 3);  // on the current box
    script("Enter");
    repeat(-SC_RIGHT, 27);  // row 4, column 30
    script("Enter");
    loop();
    EXPECT_EQ(error_tones(), 1);
    EXPECT_EQ(chart(3, 3, 5, 10), current);
    EXPECT_EQ(chart(4, 30, 10, 45), a_group);
    EXPECT_FALSE(exists("M!TEMP1.$$$"));
    EXPECT_FALSE(exists("M!TEMP2.$$$"));
}

TEST_F(PartialChartTest, PointingAtNoGroupInTheSourceAsksAgain) {
    make_source_and_current();
    keys({CTRL_F10, 'G'});
    text("src\r");
    go_from_home(20, 30);  // nothing there
    script("Enter");
    repeat(-SC_UP, 10);
    repeat(-SC_LEFT, 17);  // row 10, column 13: inside A
    script("Enter");
    go_from_home(10, 30);
    script("Enter");
    loop();
    EXPECT_EQ(error_tones(), 1);
    EXPECT_EQ(chart(10, 30, 16, 45), a_group);
}

TEST_F(PartialChartTest, EscPutsTheChartBackAtRow3Column3) {
    const struct {
        const char* name;
        int stage;  // 0 at the file dialog, 1 at the group, 2 at the place
    } cases[] = {{"Esc in the file dialog", 0}, {"Esc choosing the group", 1}, {"Esc choosing the place", 2}};
    for (const auto& c : cases) {
        restart();
        ASSERT_TRUE(start());
        novice_mode(doc()) = 0;
        make_source_and_current();
        at(12, 40);
        keys({CTRL_F10, 'G'});
        if (c.stage == 0) {
            script("Esc");
        } else {
            text("src\r");
            if (c.stage == 2) {
                go_from_home(10, 13);
                script("Enter");
            }
            script("Down Esc");
        }
        clear_tones();
        loop();
        EXPECT_EQ(chart(1, 1, 30, 80), "\n\n  ┌────┐\n  │ cur│\n  └────┘") << c.name;
        EXPECT_EQ(ed.cursor_row, 12) << c.name;
        EXPECT_EQ(ed.cursor_col, 40) << c.name;
        EXPECT_EQ(error_tones(), 0) << c.name;
        EXPECT_FALSE(exists("M!TEMP1.$$$")) << c.name;
        EXPECT_FALSE(exists("M!TEMP2.$$$")) << c.name;
    }
}

TEST_F(PartialChartTest, AMissingSourceIsReportedAndAskedForAgain) {
    make_source_and_current();
    keys({CTRL_F10, 'G'});
    text("nosuch\r");
    script("Esc");  // closes the file error message
    text("src\r");
    go_from_home(10, 13);
    script("Enter");
    go_from_home(10, 30);
    script("Enter");
    loop();
    EXPECT_EQ(chart(10, 30, 16, 45), a_group);
    EXPECT_EQ(chart(3, 3, 5, 10), current);
}

TEST_F(PartialChartTest, InNoviceModeEscAtTheFirstExplanationChangesNothing) {
    novice_mode(doc()) = 1;
    make_source_and_current();
    keys({CTRL_F10, 'G', KEY_ESC});
    loop();
    EXPECT_EQ(chart(5, 5, 7, 12), current);
    EXPECT_FALSE(exists("M!TEMP1.$$$"));
}

}  // namespace
