// The special symbol picker, Shift-F3 and Ctrl-F3.
#include "ui/symbols.h"

#include <gtest/gtest.h>

#include "platform/key_codes.h"
#include "support/harness.h"
#include "ui/editor.h"
#include "ui/line_state.h"
#include "ui/view.h"

namespace {

// Tests the symbol picker in two ways: called directly, where its return value counts, and through
// the editor's keys, where the chart cell, the cursor and the remembered symbol count. Shift-F3
// opens the picker and places the choice; Ctrl-F3 places the remembered symbol without asking.
// Both go through the shared editor state, so the order of the keys in a script matters.
class SymbolsTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_TRUE(start());
    }
};

// The key list does not own its elements. They live as long as the array of cases that is
// initialised with them in place; a list assigned later would refer to keys already gone.
struct pick_case {
    const char* name;
    std::initializer_list<int> keys;
    int result;
};

// The row begins 0x11, 0x10, 0xAE and ends with 0xFE. Keys without a meaning of their own step
// right, so x and F2 lead to the third symbol.
TEST_F(SymbolsTest, PickerSelection) {
    const pick_case cases[] = {
        {"first", {KEY_ENTER}, 0x11},
        {"right", {-SC_RIGHT, KEY_ENTER}, 0x10},
        {"left wraps to the last", {-SC_LEFT, KEY_ENTER}, 0xFE},
        {"right from the last wraps to the first", {-SC_END, -SC_RIGHT, KEY_ENTER}, 0x11},
        {"up and down stay in one row", {-SC_RIGHT, -SC_UP, -SC_DOWN, -SC_PGDN, -SC_PGUP, KEY_ENTER}, 0x10},
        {"home", {-SC_END, -SC_HOME, KEY_ENTER}, 0x11},
        {"any other key steps on", {'x', -SC_F2, KEY_ENTER}, 0xAE},
        {"esc", {-SC_RIGHT, KEY_ESC}, KEY_ESC},
    };
    for (const pick_case& c : cases) {
        keys(c.keys);
        EXPECT_EQ(pick_symbol(), c.result) << c.name;
    }
}

TEST_F(SymbolsTest, PickerWindowAsShownAndRestoredAfter) {
    std::string before = screen_dump();
    // No Enter follows, so the keys run out with the picker open. screen_at_end() shows that
    // moment, while screen_dump() below shows the screen after the window has gone.
    script("Right");
    pick_symbol();
    const text_screen_state& s = screen_at_end();
    EXPECT_EQ(screen_row(4, 4, 41, s), "██████████████████████████████████████");
    EXPECT_EQ(screen_row(5, 6, 39, s), "       Select A Special Symbol    ");
    EXPECT_EQ(screen_row(7, 6, 33, s), "◄ ► « » ▒ ▓ ⌐ ¬ ≡ ≥ ≤ ÷ ≈ ■ ");
    EXPECT_EQ(screen_row(9, 6, 39, s), "Highlight symbol with cursor keys.");
    EXPECT_EQ(screen_row(11, 6, 25, s), "Press Esc to cancel.");
    EXPECT_EQ(screen_row(12, 4, 5, s), "██");
    // Symbols stand two columns apart from column 6, so one step right selects column 6 + 2 = 8.
    EXPECT_EQ(s.cells[7][8].attr, 0x71);  // the selection
    EXPECT_EQ(s.cells[7][6].attr, 0x1F);
    EXPECT_EQ(screen_dump(), before);
}

TEST_F(SymbolsTest, CtrlF3AfterStartUpWritesAFullStop) {
    put_picture(9, 39, "X");
    script("C-F3");
    loop();
    EXPECT_EQ(*grid_cell(doc(), 9, 39), '.');
    EXPECT_EQ(ed.cursor_col, 40);
}

TEST_F(SymbolsTest, ShiftF3PlacesOverAnythingAndRemembersTheSymbol) {
    put_picture(9, 39, "│");
    // The chosen symbol replaces the line character at column 39 and the cursor moves to 40.
    // Ctrl-F3 repeats it there, which leaves the cursor at 41.
    script("S-F3 Right*2 Enter C-F3");
    loop();
    EXPECT_EQ(grid_picture(9, 39, 9, 40), "««");
    EXPECT_EQ(ed.last_symbol, 0xAE);
    EXPECT_EQ(ed.cursor_col, 41);
}

TEST_F(SymbolsTest, EscInThePickerChangesNothing) {
    script("S-F3 Right Esc");
    loop();
    // An empty chart cell holds 0, not a blank.
    EXPECT_EQ(*grid_cell(doc(), 9, 39), 0);
    EXPECT_EQ(ed.last_symbol, '.');
    EXPECT_EQ(ed.cursor_col, 39);
}

TEST_F(SymbolsTest, AtTheLastColumnTheCursorStaysAndTheToneSounds) {
    script("C-Right*5");
    script("Right*41");
    loop();
    // The checks below mean something only at the last chart column, so the test stops here if the
    // moves did not reach it.
    ASSERT_EQ(ed.cursor_col, 430);
    clear_tones();
    script("C-F3");
    loop();
    // The symbol is written although the cursor cannot step on; the tone reports the missing step.
    EXPECT_EQ(*grid_cell(doc(), 9, 430), '.');
    EXPECT_EQ(ed.cursor_col, 430);
    EXPECT_EQ(error_tones(), 1);
}

}  // namespace
