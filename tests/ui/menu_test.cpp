// The main menu, its submenus and the disk features menu.
#include "ui/menu.h"

#include <gtest/gtest.h>

#include "chart/settings.h"
#include "platform/devices.h"
#include "platform/key_codes.h"
#include "support/harness.h"
#include "ui/editor.h"
#include "ui/view.h"
#include "ui/windows.h"

namespace {

// Runs menus over queued keys and checks the code a choice returns, the screen as it stood when
// the keys ran out, and the screen after closing. Main menu entries either give a command at once
// or open a submenu in the second window, where Enter or a command key picks the result; extended
// keys come back as negated scan codes. Keys must be queued before run_menu, which does not return
// until the menu is over. Later tests drive the main menu through the editor's loop.
class MenuTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_TRUE(start());
    }
    int main_menu_with(std::initializer_list<int> pressed) {
        keys(pressed);
        return run_menu(main_menu, &ed.menu_window, &ed.submenu_window);
    }
    // The label on an interior row of the menu window, as shown when the script ended.
    std::string menu_row(int item, int left = 17, int right = 36) {
        // Item 0 is on screen row 6, two below the title row. The saved screen is read because a
        // closed menu has put the old contents back.
        return screen_row(5 + item + 1, left, right, screen_at_end());
    }
    uint8_t attr_at_end(int row, int col) { return screen_at_end().cells[row][col].attr; }
};

struct menu_case {
    const char* name;
    std::initializer_list<int> keys;
    int result;
};

TEST_F(MenuTest, ChoosingItemsReturnsTheirKeys) {
    // Example: End goes to Clear, Down wraps to Help, Down again reaches Lines, Enter opens its
    // submenu and the second Enter takes the entry for Ins. After L and Esc, Enter opens Boxes and
    // not Lines again.
    const menu_case cases[] = {
        {"esc", {KEY_ESC}, 0},
        {"enter on help opens help options, enter again", {KEY_ENTER, KEY_ENTER}, -SC_SHIFT_F1},
        {"letter opens a submenu", {'b', KEY_ENTER}, -SC_F2},
        {"command key inside a submenu", {'B', -SC_F5}, -SC_F5},
        {"command key of the main menu", {-SC_F7}, -SC_F7},
        {"shifted command key of the main menu", {-SC_SHIFT_F7}, -SC_SHIFT_F7},
        {"submenu key does nothing in the main menu", {-SC_F2, KEY_ESC}, 0},
        {"up from the first item wraps to the last", {-SC_UP, KEY_ENTER}, -SC_CTRL_HOME},
        {"down from the last wraps to the first", {-SC_END, -SC_DOWN, -SC_DOWN, KEY_ENTER, KEY_ENTER}, -SC_INS},
        {"home", {-SC_PGDN, -SC_PGDN, -SC_HOME, KEY_ENTER, -SC_END, KEY_ENTER}, -SC_SHIFT_F9},
        {"lines then esc then enter opens boxes", {'L', KEY_ESC, KEY_ENTER, KEY_ENTER}, -SC_F2},
        {"disk submenu", {'D', -SC_DOWN, KEY_ENTER}, -SC_SHIFT_F10},
        {"shift-f1 ignored in main menu, taken in help", {-SC_SHIFT_F1, 'H', -SC_SHIFT_F1}, -SC_SHIFT_F1},
    };
    for (const menu_case& c : cases) {
        // Emptying the queue keeps keys that one case left unread out of the next.
        platform.headless.keys.count = platform.headless.keys.next = 0;
        EXPECT_EQ(main_menu_with(c.keys), c.result) << c.name;
    }
}

// A menu takes no text: a paste sounds the error tone once, and the menu
// goes on with the keys after it.
TEST_F(MenuTest, APasteIntoAMenuSoundsTheErrorToneOnce) {
    headless_push_paste("Lines\nBoxes");
    script("b Enter");
    clear_tones();
    // The choice comes from the b after the paste; the L and B in the pasted text choose nothing.
    EXPECT_EQ(run_menu(main_menu, &ed.menu_window, &ed.submenu_window), -SC_F2);
    EXPECT_EQ(error_tones(), 1);
}

TEST_F(MenuTest, TheMainMenuAsShown) {
    // No key closes the menu, so the screen checked below is the open menu, with the selection
    // moved from Help to Lines.
    script("Down");
    run_menu(main_menu, &ed.menu_window, &ed.submenu_window);
    const text_screen_state& s = screen_at_end();
    EXPECT_EQ(screen_row(4, 15, 38, s), "▓▓▓▓ MAIN MENU ▓▓▓▓▓▓▓▓▓");
    EXPECT_EQ(menu_row(0), "Help                ");
    EXPECT_EQ(menu_row(4), "Edit                ");
    EXPECT_EQ(menu_row(5), "Justify text      F3");
    EXPECT_EQ(menu_row(6), "Make Pretty       F7");
    EXPECT_EQ(menu_row(7), "Draw afresh Shift-F7");
    EXPECT_EQ(menu_row(9), "Clear      Ctrl-Home");
    EXPECT_EQ(screen_row(17, 15, 38, s), "▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓");
    // Lines is selected; the instruction box sits below at rows 18-20, columns 12-41.
    EXPECT_EQ(attr_at_end(7, 17), 0x79);
    EXPECT_EQ(attr_at_end(6, 17), 0x1F);
    EXPECT_EQ(screen_row(18, 12, 41, s), "  Use cursor keys to select   ");
    EXPECT_EQ(screen_row(20, 12, 41, s), "     Press Esc to cancel      ");
    EXPECT_EQ(attr_at_end(18, 12), 0x71);
}

TEST_F(MenuTest, ASubmenuDimsTheMainMenu) {
    script("L");
    run_menu(main_menu, &ed.menu_window, &ed.submenu_window);
    const text_screen_state& s = screen_at_end();
    EXPECT_EQ(screen_row(7, 24, 53, s), "▓▓▓▓ LINE OPERATIONS ▓▓▓▓▓▓▓▓▓");
    EXPECT_EQ(screen_row(9, 26, 51, s), "Draw line       Insert key");
    EXPECT_EQ(screen_row(4, 15, 16, s), "░░");
    EXPECT_EQ(attr_at_end(6, 17), 0x17);
    // The instruction box is under the submenu, in its columns.
    EXPECT_EQ(screen_row(7 + 6 + 3 + 1, 24, 53, s), "  Use cursor keys to select   ");
}

TEST_F(MenuTest, ClosingTheMenuRestoresTheScreen) {
    put_picture(8, 20, "Under the menu");
    std::string before = screen_dump();
    // The first Esc closes the submenu and the second the main menu, so neither window may leave a
    // trace.
    script("L Esc*2");
    EXPECT_EQ(run_menu(main_menu, &ed.menu_window, &ed.submenu_window), 0);
    EXPECT_EQ(screen_dump(), before);
}

TEST_F(MenuTest, DiskFeaturesLettersChooseAtOnce) {
    script("e");
    // One letter is enough here, without Enter, and comes back as a capital.
    EXPECT_EQ(run_menu(disk_features_menu, &ed.menu_window, &ed.submenu_window), 'E');
    const menu_def empty = {"title", {}};
    // No key is queued for the empty menu, so it must return without waiting for one.
    EXPECT_EQ(run_menu(empty, &ed.menu_window, &ed.submenu_window), 0);
}

// Goes through the editor's loop instead of calling run_menu, so F1 opens the menu and a chosen
// item is carried out.
class MenuKeysTest : public ProgramTest {};

TEST_F(MenuKeysTest, F1ThenEscLeavesTheEditorUnchanged) {
    ASSERT_TRUE(start());
    put_picture(9, 30, "Keep me");
    std::string before = screen_dump();
    script("F1 Esc");
    loop();
    EXPECT_EQ(screen_dump(), before);
    EXPECT_EQ(ed.cursor_row, 9);
}

TEST_F(MenuKeysTest, AChosenItemRunsLikeItsKey) {
    ASSERT_TRUE(start());
    script("F1 H Down*2 Enter");  // Expert/Novice help
    // The script runs inside loop, so the clock is read just before it; at least 30 ticks must
    // pass while the command is carried out.
    uint32_t before = platform.headless.time.tick_count;
    loop();
    EXPECT_EQ(novice_mode(doc()), 0);
    EXPECT_GE(platform.headless.time.tick_count - before, 30u);
    script("F1 Enter*2");  // the menu's own Enter is not the quit Esc
    loop();
}

}  // namespace
