// The mouse through the whole program: a click puts the cursor on its
// cell, the wheel scrolls the view, a click on a menu item chooses it and a
// click outside the menu cancels it; elsewhere the mouse changes nothing.
#include <gtest/gtest.h>

#include "platform/devices.h"
#include "platform/key_codes.h"
#include "platform/mouse_event.h"
#include "platform/text_screen.h"
#include "support/harness.h"
#include "support/picture.h"
#include "ui/editor.h"
#include "ui/menu.h"
#include "ui/view.h"

namespace {

class MouseTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_TRUE(start());
        novice_mode(doc()) = 0;
        clear_tones();
    }
    static void wheel(int kind, bool shift = false) {
        mouse_event e{};
        e.kind = kind;
        e.row = 12;
        e.col = 40;
        e.shift = shift;
        headless_push_mouse(e);
    }
};

struct click_case {
    const char* name;
    int screen_row, screen_col;
    int cursor_row, cursor_col;  // where the cursor is after the click
};

TEST_F(MouseTest, AClickPutsTheCursorOnItsCell) {
    const click_case cases[] = {
        {"inside the window", 10, 20, 9, 21},
        {"the window's first cell", 2, 0, 1, 1},
        {"its last cell", 24, 79, 23, 80},
        {"on the status lines: nothing moves", 1, 20, 9, 39},
    };
    for (const click_case& c : cases) {
        restart();
        ASSERT_TRUE(start());
        headless_push_mouse(MOUSE_LEFT_PRESS, c.screen_row, c.screen_col);
        headless_push_mouse(MOUSE_LEFT_RELEASE, c.screen_row, c.screen_col);
        loop();
        EXPECT_EQ(ed.cursor_row, c.cursor_row) << c.name;
        EXPECT_EQ(ed.cursor_col, c.cursor_col) << c.name;
        std::string position = " Row " + std::to_string(c.cursor_row);
        position.resize(10, ' ');
        EXPECT_EQ(screen_row(0, 70, 79), position) << c.name;
    }
}

TEST_F(MouseTest, InALargerTerminalTheWholeWindowTakesClicks) {
    restart();
    text_screen_resize(40, 132);
    ASSERT_TRUE(start());
    headless_push_mouse(MOUSE_LEFT_PRESS, 38, 130);
    loop();
    EXPECT_EQ(ed.cursor_row, 37);
    EXPECT_EQ(ed.cursor_col, 131);
}

TEST_F(MouseTest, TypingGoesOnFromTheClickedCellAndEnterComesBackToIt) {
    text("ab");
    headless_push_mouse(MOUSE_LEFT_PRESS, 12, 10);
    text("Ann\rBo");
    loop();
    EXPECT_EQ(grid_picture(9, 39, 9, 40), "ab");
    EXPECT_EQ(grid_picture(11, 11, 12, 13), "Ann\nBo");
    EXPECT_EQ(error_tones(), 0);
}

TEST_F(MouseTest, TheWheelScrollsAndTheCursorKeepsItsCellWhileInView) {
    put_picture(30, 5, "far down");
    wheel(MOUSE_WHEEL_DOWN);
    loop();
    EXPECT_EQ(ed.view_row, 1 + SCROLL_ROWS);
    EXPECT_EQ(ed.cursor_row, 9);  // still in view
    wheel(MOUSE_WHEEL_DOWN);
    loop();
    EXPECT_EQ(ed.view_row, 1 + 2 * SCROLL_ROWS);
    EXPECT_EQ(ed.cursor_row, 11);  // brought to the window's top row
    EXPECT_EQ(screen_row(2 + 30 - 11, 4, 11), "far down");
    wheel(MOUSE_WHEEL_DOWN, true);
    loop();
    EXPECT_EQ(ed.view_col, 1 + SCROLL_COLS);
    EXPECT_EQ(ed.cursor_col, 39);
    for (int i = 0; i < 4; ++i) wheel(MOUSE_WHEEL_UP);
    loop();
    EXPECT_EQ(ed.view_row, 1);
    EXPECT_EQ(error_tones(), 0);
}

TEST_F(MouseTest, WhileALineIsDrawnAClickSoundsTheErrorToneAndMovesNothing) {
    script("Ins Right*2 Enter");
    loop();
    const std::string drawn = grid_picture(5, 30, 15, 70);
    ASSERT_NE(drawn.find("──"), std::string::npos);

    restart();
    ASSERT_TRUE(start());
    clear_tones();
    script("Ins Right");
    headless_push_mouse(MOUSE_LEFT_PRESS, 15, 60);
    script("Right Enter");
    loop();
    EXPECT_EQ(error_tones(), 1);
    EXPECT_EQ(ed.cursor_row, 9);
    EXPECT_EQ(ed.cursor_col, 41);
    EXPECT_EQ(grid_picture(5, 30, 15, 70), drawn);
}

// The main menu opens at screen row 4, column 15; item k is on row 6 + k.
TEST_F(MouseTest, AClickOnAMenuItemChoosesItAndAClickOutsideCancels) {
    struct menu_case {
        const char* name;
        int row, col;
        int result;
    } cases[] = {
        {"Make Pretty", 6 + 6, 20, -SC_F7},
        {"Draw afresh", 6 + 7, 20, -SC_SHIFT_F7},
        {"Clear", 6 + 9, 30, -SC_CTRL_HOME},
        {"outside the menu", 20, 70, 0},
        {"on the menu's frame: nothing, then Esc", 6, 15, 0},
    };
    for (const menu_case& c : cases) {
        platform.headless.keys.count = platform.headless.keys.next = 0;
        headless_push_mouse(MOUSE_LEFT_PRESS, c.row, c.col);
        script("Esc");
        EXPECT_EQ(run_menu(main_menu, &ed.menu_window, &ed.submenu_window), c.result) << c.name;
    }
    // A click on a submenu's item in the main menu opens it; a click there chooses.
    platform.headless.keys.count = platform.headless.keys.next = 0;
    headless_push_mouse(MOUSE_LEFT_PRESS, 6 + 2, 20);  // Boxes
    headless_push_mouse(MOUSE_LEFT_PRESS, 8 + 2, 30);  // its first item, Draw box
    EXPECT_EQ(run_menu(main_menu, &ed.menu_window, &ed.submenu_window), -SC_F2);
    // The wheel moves the selection.
    platform.headless.keys.count = platform.headless.keys.next = 0;
    wheel(MOUSE_WHEEL_DOWN);
    wheel(MOUSE_WHEEL_DOWN);
    script("Enter*2");
    EXPECT_EQ(run_menu(main_menu, &ed.menu_window, &ed.submenu_window), -SC_F2);
    EXPECT_EQ(error_tones(), 0);
}

TEST_F(MouseTest, InADialogTheMouseIsPassedOver) {
    script("F10");
    headless_push_mouse(MOUSE_LEFT_PRESS, 10, 30);
    wheel(MOUSE_WHEEL_DOWN);
    text("org\r");
    loop();
    EXPECT_EQ(read_file("ORG.CHT").empty(), false);
    EXPECT_EQ(error_tones(), 0);
}

}  // namespace
