// The shipped text files in the running program: the on-screen help and its
// links, the tutorial and printer-information viewers, a novice hint and the
// file dialog show their topics where the program puts them.
#include <gtest/gtest.h>

#include <string>

#include "platform/key_codes.h"
#include "support/harness.h"
#include "ui/editor.h"
#include "ui/windows.h"

namespace {

class ShippedHelpProgramTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        use_shipped("M!HELP.TXT");
        use_shipped("M!TUTOR.TXT");
        use_shipped("M!PRTR.TXT");
    }
    // Row r of a window's interior on the screen at the end of the script,
    // from interior column c on, n columns.
    static std::string in_window(const text_window& w, int r, int c, int n) {
        int row = wk_screen_row(&w, r), col = wk_screen_col(&w, c);
        return screen_row(row, col, col + n - 1, screen_at_end());
    }
    static bool screen_has(const std::string& text) {
        return screen_dump(screen_at_end()).find(text) != std::string::npos;
    }
};

TEST_F(ShippedHelpProgramTest, OnScreenHelpShowsTheHeaderTheKeysPageAndItsLink) {
    script("S-F1 F2");
    ASSERT_TRUE(run());
    EXPECT_TRUE(screen_has("ON-SCREEN HELP  Press a key to read about it")) << screen_dump(screen_at_end());
    EXPECT_EQ(in_window(ed.page_window, 0, 0, 16), "F2  DRAW A BOX  ");

    restart();
    script("S-F1 F2 Enter");
    ASSERT_TRUE(run());
    EXPECT_TRUE(screen_has("LINES AND BOXES")) << screen_dump(screen_at_end());
}

TEST_F(ShippedHelpProgramTest, ViewersShowTheirHeadersAndPages) {
    script("C-F1");
    ASSERT_TRUE(run());
    EXPECT_TRUE(screen_has("MARVELUX TUTORIAL   Any key: next page")) << screen_dump(screen_at_end());
    EXPECT_TRUE(screen_has("YOUR FIRST CHART, STEP BY STEP"));

    restart();
    keys({function_key(9, 1), -SC_F10, '5', KEY_ENTER});  // Shift-F9, then page 5
    ASSERT_TRUE(run());
    EXPECT_TRUE(screen_has("PRINTER INFORMATION   Any key: next page")) << screen_dump(screen_at_end());
    EXPECT_TRUE(screen_has("THE PRINTER TYPES"));
}

TEST_F(ShippedHelpProgramTest, NoviceHintExplainsInTheMessageWindow) {
    script("F6");  // outside a line mode: the hint waits for Esc
    ASSERT_TRUE(run());
    EXPECT_EQ(in_window(ed.message_window, 0, 0, 47),
              std::string(11, ' ') + "F6 SHOOTS ONLY WHILE DRAWING" + std::string(8, ' '));
    EXPECT_EQ(in_window(ed.message_window, 7, 0, 33), "              Press Esc to go on.");
}

TEST_F(ShippedHelpProgramTest, FileDialogPlacesTitleAndFields) {
    script("F10");
    ASSERT_TRUE(run());
    EXPECT_EQ(in_window(ed.page_window, 0, 17, 13), "Command: SAVE") << screen_dump(screen_at_end());
    EXPECT_EQ(in_window(ed.page_window, 3, 0, 27), "  File name . . . . . . . .");
    EXPECT_EQ(in_window(ed.page_window, 5, 28, 2), "C:");
    EXPECT_TRUE(screen_has("Type the name and press Enter."));
}

}  // namespace
