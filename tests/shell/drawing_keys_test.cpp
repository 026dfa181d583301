// The drawing keys through the whole program: line modes, shoot, joins,
// Draw box, Erase box and Justify text.
#include <gtest/gtest.h>

#include <string>

#include "chart/chart.h"
#include "chart/settings.h"
#include "platform/key_codes.h"
#include "support/harness.h"
#include "ui/cursor.h"
#include "ui/editor.h"
#include "ui/line_state.h"
#include "ui/status.h"
#include "ui/view.h"

namespace {

class DrawingKeysTest : public ProgramTest {
protected:
    // The chart as shown, without the blank rows at the bottom.
    static std::string chart(int top, int left, int bottom, int right) {
        EXPECT_EQ(window_differs_from_grid(), "");
        std::string picture = grid_picture(top, left, bottom, right);
        while (!picture.empty() && picture.back() == '\n') picture.pop_back();
        return picture;
    }
    void lefts(int n) {
        for (int i = 0; i < n; ++i) script("Left");
    }
};

const int CTRL_F8 = -SC_CTRL_F8, SHIFT_F2 = -SC_SHIFT_F2, CTRL_F2 = -SC_CTRL_F2, SHIFT_F4 = -SC_SHIFT_F4;

TEST_F(DrawingKeysTest, InsThreeRightsDownEnterDrawsACorner) {
    script("Ins Right*3 Down Enter");
    ASSERT_TRUE(run());
    EXPECT_EQ(chart(9, 39, 10, 43), "───┐");
    EXPECT_EQ(ed.cursor_row, 10);
    EXPECT_EQ(ed.cursor_col, 42);
    EXPECT_EQ(ed.edit_mode, 0);
    EXPECT_EQ(error_tones(), 0);
    EXPECT_EQ(tones_at(2000), 1);  // the novice's tone for Ins
    // The status lines are back to normal.
    EXPECT_EQ(ed.status_slots[2], 0);
    EXPECT_EQ(ed.status_slots[5], 0);
}

TEST_F(DrawingKeysTest, LineModeStatusTexts) {
    script("Ins");
    ASSERT_TRUE(run());
    EXPECT_EQ(ed.status_slots[2], 3);
    EXPECT_EQ(ed.status_slots[5], 15);
    EXPECT_EQ(screen_row(0, 45, 65), " Draw lines w/cursor ");
    script("Del F6");
    loop();
    EXPECT_EQ(ed.edit_mode, MODE_ERASE | MODE_SHOOT);
    EXPECT_EQ(screen_row(0, 45, 65), " Erase lines w/cursor");
    EXPECT_EQ(screen_row(1, 45, 65), " Cursor: Unshoot line");
}

TEST_F(DrawingKeysTest, TypedNameAndSecondLineAreBoxedWithVariableSize) {
    text("ALPHA\rBE\r");
    keys({CTRL_F8, -SC_F2});
    ASSERT_TRUE(run());
    EXPECT_EQ(doc().settings[SET_BOX_SIZE].value, 1);
    EXPECT_EQ(chart(8, 37, 11, 45),
              "┌───────┐\n"
              "│ ALPHA │\n"
              "│  BE   │\n"
              "└───────┘");
    // Ready for the next box, box-spacing columns to the right.
    EXPECT_EQ(ed.cursor_row, 9);
    EXPECT_EQ(ed.cursor_col, 51);
    EXPECT_EQ(error_tones(), 0);
}

TEST_F(DrawingKeysTest, F3CyclesCentreRightLeftOnTheSameBox) {
    ASSERT_TRUE(start());
    text("ALPHA\rBE\r");
    keys({CTRL_F8, -SC_F2});
    lefts(10);
    loop();
    const char* rows[] = {"│  BE   │", "│    BE │", "│ BE    │", "│  BE   │"};
    for (const char* row : rows) {
        script("F3");
        loop();
        EXPECT_EQ(chart(10, 37, 10, 45), row);
        EXPECT_EQ(chart(9, 37, 9, 45), "│ ALPHA │");
    }
    EXPECT_EQ(ed.cursor_row, 9);
    EXPECT_EQ(ed.cursor_col, 41);
    EXPECT_EQ(error_tones(), 0);
}

TEST_F(DrawingKeysTest, ShiftF2KeepsTheTextAndCtrlF2TakesItAll) {
    ASSERT_TRUE(start());
    text("ONE\r");
    keys({CTRL_F8, -SC_F2});
    text("TWO\r");
    script("F2");
    loop();
    ASSERT_EQ(chart(8, 37, 10, 53), "┌─────┐   ┌─────┐\n│ ONE │   │ TWO │\n└─────┘   └─────┘");
    // Back into the first box and remove its outline, then the second whole.
    lefts(20);
    keys({SHIFT_F2});
    script("Right*10");
    keys({CTRL_F2});
    loop();
    EXPECT_EQ(chart(8, 37, 10, 53), "\n  ONE");
    EXPECT_EQ(error_tones(), 0);
}

TEST_F(DrawingKeysTest, BoxKeysWithoutABoxGiveTheirHints) {
    ASSERT_TRUE(start());
    novice_mode(doc()) = 0;
    keys({SHIFT_F2, CTRL_F2, -SC_F3});
    loop();
    EXPECT_EQ(error_tones(), 3);
    EXPECT_EQ(chart(1, 1, 23, 80), "");
}

TEST_F(DrawingKeysTest, F2InALineModeIsRefused) {
    script("Ins F2 Right Enter");
    ASSERT_TRUE(run());
    EXPECT_EQ(error_tones(), 1);
    EXPECT_EQ(chart(1, 1, 23, 80), std::string(8, '\n') + std::string(38, ' ') + "─");
}

TEST_F(DrawingKeysTest, TabInALineModeDrawsFive) {
    script("Ins Tab Down Tab Enter");
    ASSERT_TRUE(run());
    EXPECT_EQ(chart(9, 39, 15, 44), "─────┐\n     │\n     │\n     │\n     │\n     │");
    EXPECT_EQ(ed.cursor_row, 15);
    EXPECT_EQ(ed.cursor_col, 44);
}

TEST_F(DrawingKeysTest, ShootThenF6TwiceAndTheStatusLine) {
    script("Ins F6*2");
    ASSERT_TRUE(run());
    EXPECT_EQ(ed.edit_mode, MODE_DRAW);
    EXPECT_EQ(ed.status_slots[5], 0);
    script("F6 Up");
    loop();
    EXPECT_EQ(ed.edit_mode, MODE_DRAW);
    EXPECT_EQ(ed.status_slots[5], 15);
    EXPECT_EQ(screen_row(1, 45, 65), " Press ENTER if done ");
    EXPECT_EQ(chart(1, 39, 9, 39), "│\n│\n│\n│\n│\n│\n│\n│\n│");
    EXPECT_EQ(ed.cursor_row, 9);
    EXPECT_EQ(ed.move_dir, DIR_RIGHT);  // the shoot direction does not change it
}

TEST_F(DrawingKeysTest, F6OutsideALineModeGivesItsHint) {
    script("F6 Esc Z");
    ASSERT_TRUE(run());
    EXPECT_EQ(error_tones(), 1);
    EXPECT_EQ(ed.edit_mode, 0);
    // The Esc closed the explanation, so Z was typed.
    EXPECT_EQ(chart(9, 39, 9, 39), "Z");
}

TEST_F(DrawingKeysTest, FailedStepInNoviceModeExplainsAndEndsTheMode) {
    script("Ins");
    script("Up*9");
    script("Esc Z");
    ASSERT_TRUE(run());
    EXPECT_EQ(error_tones(), 1);
    EXPECT_EQ(chart(1, 39, 9, 39), "Z\n│\n│\n│\n│\n│\n│\n│\n│");
}

TEST_F(DrawingKeysTest, JoinAndUnjoinKeys) {
    ASSERT_TRUE(start());
    novice_mode(doc()) = 0;
    put_picture(10, 37, "─────");
    // A stem from above ending on the line, then joined with F4.
    script("Ins Down");
    script("Enter");
    loop();
    // Enter already joined it; Shift-F4 takes the junction away, F4 puts it back.
    EXPECT_EQ(chart(9, 37, 10, 41), "  │\n──┴──");
    keys({SHIFT_F4});
    loop();
    EXPECT_EQ(chart(9, 37, 10, 41), "  │\n── ──");
    script("F4");
    loop();
    EXPECT_EQ(chart(9, 37, 10, 41), "  │\n──┴──");
    // F4 on the free end of a line writes nothing.
    script("Up*2 F4");
    loop();
    EXPECT_EQ(error_tones(), 1);
}

TEST_F(DrawingKeysTest, UnshootThroughTheKeys) {
    ASSERT_TRUE(start());
    novice_mode(doc()) = 0;
    put_picture(5, 37, "──┬──\n  │\n  │\n  │\n┌─┴─┐\n└───┘");
    script("Del F6 Up Enter");
    loop();
    EXPECT_EQ(chart(5, 37, 10, 41), "─────\n\n\n\n┌───┐\n└───┘");
    EXPECT_EQ(error_tones(), 0);
}

}  // namespace
