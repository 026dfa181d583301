// The chart window in a terminal larger than 80 x 25: it fills the screen
// under the two top lines, pages and scrolls by the same rules with its
// larger size, and follows a resize at once, in the middle of a menu, a
// dialog or Make Pretty too, with nothing of the chart lost.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/key_codes.h"
#include "platform/text_screen.h"
#include "support/harness.h"
#include "support/picture.h"
#include "ui/cursor.h"
#include "ui/editor.h"
#include "ui/view.h"

namespace {

struct screen_size {
    int rows, cols;
};

const screen_size sizes[] = {{25, 80}, {40, 132}, {60, 200}};

// A family, and words far right and far down that only a large window shows.
const char* const family =
    "     ┌─────┐\n"
    "     │ Ann │\n"
    "     └──┬──┘\n"
    "  ┌─────┴─────┐\n"
    "┌─┴─┐       ┌─┴─┐\n"
    "│ B │       │ C │\n"
    "└───┘       └───┘";

class LargeScreenTest : public ProgramTest {
public:
    void press(std::initializer_list<int> codes) { keys(codes); }

protected:
    // Start-up on a terminal of this size, the family at row 3, column 5.
    void start_at(screen_size size) {
        restart();
        text_screen_resize(size.rows, size.cols);
        ASSERT_TRUE(start());
        put_picture(3, 5, family);
        put_picture(5, 100, "FAR");
        put_picture(30, 10, "LOW");
        put_picture(55, 190, "CORNER");
    }
    // The whole screen when the script ended.
    static std::string screen() { return screen_dump(screen_at_end()); }
};

TEST_F(LargeScreenTest, TheChartWindowFillsTheScreenUnderTheTopLines) {
    for (const screen_size& size : sizes) {
        SCOPED_TRACE(size.cols);
        start_at(size);
        loop();
        EXPECT_EQ(view_rows(), size.rows - 2);
        EXPECT_EQ(view_cols(), size.cols);
        const text_screen_state& s = screen_at_end();
        // Chart cell (r, c) shows at screen row r + 1, column c - 1.
        EXPECT_EQ(screen_row(5, 4, 15, s), "     │ Ann │");
        EXPECT_EQ(screen_row(6, 99, 101, s) == "FAR", size.cols > 101);
        EXPECT_EQ(screen_row(31, 9, 11, s) == "LOW", size.rows > 31);
        EXPECT_EQ(screen_row(56, 189, 194, s) == "CORNER", size.rows > 56 && size.cols > 194);
        // The top lines keep their 80 columns; right of them, blanks in their colour.
        EXPECT_NE(screen_row(0, 70, 79, s).find("Row 9"), std::string::npos);
        for (int c = 80; c < size.cols; ++c) EXPECT_EQ(s.cells[1][c].attr, s.cells[1][79].attr) << c;
    }
}

TEST_F(LargeScreenTest, PagingAndScrollingGoByTheWindowsSize) {
    for (const screen_size& size : sizes) {
        SCOPED_TRACE(size.cols);
        start_at(size);
        const int page_down = size.rows - 2 - 2, page_right = size.cols - 4;
        script("PgDn C-Right");
        loop();
        EXPECT_EQ(ed.view_row, 1 + page_down);
        EXPECT_EQ(ed.view_col, 1 + page_right);
        EXPECT_EQ(ed.cursor_row, 9 + page_down);
        EXPECT_EQ(ed.cursor_col, 39 + page_right);

        // Down from the window's last row scrolls five rows, as at 80 x 25.
        start_at(size);
        for (int i = 0; i < size.rows - 2 - 8; ++i) script("Down");
        loop();
        EXPECT_EQ(ed.view_row, 1 + SCROLL_ROWS);
        EXPECT_EQ(ed.chart_window.row, size.rows - 2 - SCROLL_ROWS);
        EXPECT_EQ(ed.cursor_row, size.rows - 2 + 1);

        // Home comes back to the chart's corner.
        script("Home");
        loop();
        EXPECT_EQ(ed.view_row, 1);
        EXPECT_EQ(ed.view_col, 1);
    }
}

// A resize in the middle of a command ends, once the command is over, on
// the screen the command gives when the terminal had the new size all along.
struct resize_case {
    const char* name;
    std::function<void(LargeScreenTest&)> before, after;
};

TEST_F(LargeScreenTest, AResizeInTheMiddleOfACommandEndsAsIfTheSizeHadAlwaysBeenSo) {
    const screen_size from = {25, 80}, to = {40, 132};
    const resize_case cases[] = {
        {"a menu", [](LargeScreenTest& t) { t.press({-SC_F1}); }, [](LargeScreenTest& t) { t.press({KEY_ESC}); }},
        {"the save dialog", [](LargeScreenTest& t) { t.press({-SC_F10}); },
         [](LargeScreenTest& t) { t.press({KEY_ESC}); }},
        {"Make Pretty", [](LargeScreenTest& t) { t.press({-SC_F7}); },
         [](LargeScreenTest& t) {
             t.press({-SC_END, KEY_ENTER});
         }},
        {"Lay out afresh", [](LargeScreenTest& t) { t.press({-SC_SHIFT_F7}); },
         [](LargeScreenTest& t) { t.press({' ', ' ', KEY_ENTER}); }},  // past the explanations, kept
        {"marking a rectangle", [](LargeScreenTest& t) { t.press({-SC_MARK, -SC_UP, -SC_LEFT}); },
         [](LargeScreenTest& t) { t.press({-SC_UP}); }},  // still marking when the keys end
        {"moving a marked rectangle", [](LargeScreenTest& t) { t.press({-SC_MARK, -SC_RIGHT, -SC_F5}); },
         [](LargeScreenTest& t) { t.press({-SC_DOWN, KEY_ENTER}); }},
    };
    for (const resize_case& c : cases) {
        SCOPED_TRACE(c.name);
        start_at(to);
        c.before(*this);
        c.after(*this);
        loop();
        const std::string expected = screen();

        for (const screen_size& grown : {to, screen_size{60, 200}}) {
            start_at(from);
            c.before(*this);
            headless_push_resize(grown.rows, grown.cols);
            if (grown.cols != to.cols) headless_push_resize(to.rows, to.cols);
            c.after(*this);
            loop();
            EXPECT_EQ(screen(), expected) << grown.cols;
        }
    }
}

TEST_F(LargeScreenTest, WhileAMenuIsOpenTheChartIsShownAroundIt) {
    start_at({25, 80});
    script("F1");
    loop();
    const std::string menu_at_80 = screen_picture(0, 0, 24, 79, screen_at_end());

    start_at({25, 80});
    script("F1");
    headless_push_resize(40, 132);
    loop();
    const text_screen_state& s = screen_at_end();
    EXPECT_EQ(screen_picture(0, 0, 24, 79, s), menu_at_80);
    EXPECT_EQ(screen_row(6, 99, 101, s), "FAR");
    EXPECT_EQ(screen_row(31, 9, 11, s), "LOW");
}

TEST_F(LargeScreenTest, ShrinkingKeepsTheCursorInViewAndGrowingBackLosesNothing) {
    start_at({40, 132});
    for (int i = 0; i < 120 - 39; ++i) script("Right");
    for (int i = 0; i < 35 - 9; ++i) script("Down");
    loop();
    ASSERT_EQ(ed.view_col, 1);
    const std::string chart_before = grid_picture(1, 1, 60, 200);

    headless_push_resize(25, 80);
    loop();
    EXPECT_EQ(ed.cursor_col, 120);
    EXPECT_EQ(ed.cursor_row, 35);
    EXPECT_EQ(ed.view_col, 120 - 79);
    EXPECT_EQ(ed.view_row, 35 - 22);
    EXPECT_EQ(ed.chart_window.col, 79);
    EXPECT_EQ(ed.chart_window.row, 22);

    headless_push_resize(40, 132);
    loop();
    EXPECT_EQ(ed.view_col, 120 - 79);
    EXPECT_EQ(ed.cursor_col, 120);
    EXPECT_EQ(grid_picture(1, 1, 60, 200), chart_before);
}

// A shrink under a menu moves the view to keep the cursor in it; once the
// menu has closed, the chart window shows the view as it now is.
TEST_F(LargeScreenTest, AViewMovedUnderAMenuIsDrawnWholeOnceTheMenuCloses) {
    start_at({40, 132});
    put_picture(20, 50, "MIDDLE");
    for (int i = 0; i < 120 - 39; ++i) script("Right");
    script("F1");
    headless_push_resize(25, 80);
    script("Esc");
    loop();
    ASSERT_EQ(ed.view_col, 120 - 79);
    const std::string shown = screen_picture(2, 0, 24, 79, screen_at_end());
    refresh_view();
    EXPECT_EQ(shown, screen_picture(2, 0, 24, 79));
    EXPECT_NE(shown.find("MIDDLE"), std::string::npos);
}

// A view kept from before a resize (here by undo) is put back as far as the
// larger window lets it: the window stays on the chart.
TEST_F(LargeScreenTest, AViewKeptFromBeforeAResizeStaysOnTheChart) {
    start_at({25, 80});
    for (int i = 0; i < 8; ++i) script("PgDn C-Right");
    text("x");
    loop();
    ASSERT_EQ(ed.view_row, 150 - 22);
    ASSERT_EQ(ed.view_col, 430 - 79);
    const int row = ed.cursor_row, col = ed.cursor_col;
    headless_push_resize(40, 132);
    script("C-Z");
    loop();
    EXPECT_EQ(ed.view_row, 150 - 37);
    EXPECT_EQ(ed.view_col, 430 - 131);
    EXPECT_EQ(ed.cursor_row, row);
    EXPECT_EQ(ed.cursor_col, col - 1);
    EXPECT_EQ(ed.chart_window.row, ed.cursor_row - ed.view_row);
}

}  // namespace
