// A terminal without colours is a black-and-white display for the emulated
// PC: the program comes up in its "bw" look there without being asked.
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/terminal.h"
#include "platform/text_screen.h"
#include "pty_presenter.h"

// A terminal without colours brings the colour text mode up as its black and
// white twin, so the program takes its "bw" look; the display is a colour one
// again once the terminal is given back.
TEST(TerminalStartColours, ATerminalWithoutColoursIsABlackAndWhiteDisplay) {
    struct row {
        const char* term;
        int mode;
    } table[] = {{"vt100", 2}, {"sun", 2}, {"linux", 3}, {"xterm-256color", 3}};
    for (const row& r : table) {
        if (!terminfo_has(r.term)) continue;
        FILE* out = std::fopen("/dev/null", "w");
        FILE* in = std::fopen("/dev/null", "r");
        ASSERT_TRUE(out && in);
        ASSERT_EQ(terminal_start_on(out, in, r.term, stderr), 1) << r.term;
        text_screen_reset(3);
        EXPECT_EQ(bios_video_mode(), r.mode) << r.term;
        bios_set_video_mode(3);
        EXPECT_EQ(bios_video_mode(), r.mode) << r.term;
        terminal_stop();
        text_screen_reset(3);
        EXPECT_EQ(bios_video_mode(), 3) << r.term << " after the stop";
        std::fclose(in);
        std::fclose(out);
    }
}
