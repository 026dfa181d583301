// The shipped help file drives the program's boxes and dialogs: labels and
// values of the settings dialog line up, the quit question is a real text.
#include <gtest/gtest.h>

#include <string>

#include "chart/settings.h"
#include "platform/key_codes.h"
#include "support/harness.h"

namespace {

class ShippedHelp : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        use_shipped("M!HELP.TXT");
    }
    // The screen row that shows `label` in the page window, or -1.
    static int row_of(const std::string& label) {
        for (int r = 0; r < 25; ++r)
            if (screen_row(r, 0, 79, screen_at_end()).find(label) != std::string::npos) return r;
        return -1;
    }
};

TEST_F(ShippedHelp, SettingsDialogValuesStandBesideTheirLabels) {
    keys({function_key(8, 3), -SC_DOWN, -SC_DOWN});
    run();
    int row = row_of("Width of a fixed-size box");
    ASSERT_GT(row, 2);
    EXPECT_EQ(screen_row(row, 37, 55, screen_at_end()), "                 15");
    EXPECT_EQ(screen_row(row, 63, 68, screen_at_end()), "(1-80)");
    int justify = row_of("Justification of new boxes");
    ASSERT_GT(justify, row);
    EXPECT_EQ(screen_row(justify, 37, 55, screen_at_end()), "             Center");
}

TEST_F(ShippedHelp, QuitQuestionIsTheShippedText) {
    script("Esc");
    run();
    int row = row_of("LEAVE MARVELUX?");
    ASSERT_GT(row, 3);
    EXPECT_NE(screen_row(row + 2, 0, 79, screen_at_end()).find("Y      leave now"), std::string::npos);
}

}  // namespace
