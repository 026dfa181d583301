// The on-screen help and the tutorial and printer-information viewers, run
// through the program with text files whose topics name themselves.
#include "ui/help_viewer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "chart/settings.h"
#include "platform/key_codes.h"
#include "shell/program.h"
#include "support/harness.h"
#include "ui/editor.h"

namespace {

// Topics "Topic 1" .. "Topic n"; `special` replaces the text of one topic.
std::string numbered_topics(int n, int special = 0, const std::string& text = "") {
    std::string bytes;
    for (int k = 1; k <= n; ++k) {
        // The separator goes between topics and not before the first, so that the k-th text is
        // topic k for the reader.
        if (k > 1) bytes += '\x0B';
        bytes += k == special ? text : "Topic " + std::to_string(k) + "\r\n";
    }
    return bytes + '\x1A';
}

// The first line of the page window (screen row 3, from column 2).
std::string page_line(const text_screen_state& screen) { return screen_row(3, 2, 20, screen); }

class Viewers : public ProgramTest {
protected:
    void SetUp() override {
        // The base class sets up first; the texts are written afterwards, and before the test
        // starts the program, which then finds them instead of the shipped ones.
        ProgramTest::SetUp();
        // The 12 between the two 0x13 bytes is a parameter of topic 1 and is not shown; Enter
        // follows it as a link.
        write_file("M!HELP.TXT", numbered_topics(100, 1, "Topic 1 links\x13" "12\x13\r\n"));
        write_file("M!TUTOR.TXT", numbered_topics(6));
        write_file("M!PRTR.TXT", numbered_topics(9));
    }
    std::string shown() { return page_line(screen_at_end()); }
};

TEST_F(Viewers, HelpShowsTheTopicOfEachKey) {
    keys({function_key(1, 1), function_key(2)});
    run();
    // The space after the number is compared too, which tells topic 10 from topic 100.
    EXPECT_EQ(shown().substr(0, 9), "Topic 10 ");
    EXPECT_EQ(screen_row(0, 1, 9, screen_at_end()), "Topic 51 ");  // the help header
}

TEST_F(Viewers, HelpKeyPressedTwiceLeavesAndRunsItsCommand) {
    int novice = novice_mode(doc());
    // The first press shows the key's topic, the second leaves help and runs the command, here the
    // switch of novice mode.
    keys({function_key(1, 1), function_key(1, 3), function_key(1, 3)});
    run();
    EXPECT_NE(novice_mode(doc()), novice);
    EXPECT_NE(shown().substr(0, 8), "Topic 81");
}

TEST_F(Viewers, HelpKeyBetweenTwoPressesKeepsHelpOpen) {
    int novice = novice_mode(doc());
    keys({function_key(1, 1), function_key(1, 3), function_key(2), function_key(1, 3)});
    run();
    EXPECT_EQ(novice_mode(doc()), novice);
    // Another key came between the two presses, so the last one counts as a first press again and
    // shows its topic.
    EXPECT_EQ(shown().substr(0, 9), "Topic 81 ");
}

TEST_F(Viewers, HelpEnterFollowsTheLink) {
    keys({function_key(1, 1), KEY_ENTER});
    run();
    EXPECT_EQ(shown().substr(0, 9), "Topic 12 ");
}

TEST_F(Viewers, HelpEscLeavesWithoutRunningAnything) {
    keys({function_key(1, 1), function_key(2), KEY_ESC});
    run();
    EXPECT_EQ(error_tones(), 0);
    // Back in the chart: the status line is shown again, no quit question.
    EXPECT_NE(screen_picture(0, 0, 24, 79, screen_at_end()).find("Shift-F1 for Help"), std::string::npos);
    // The page window's place must be free of help text, not just have the status line back below
    // it.
    EXPECT_EQ(shown().find("Topic"), std::string::npos);
}

struct page_case {
    const char* name;
    std::vector<int> keys;
    const char* topic;
};
// A failing case names itself instead of dumping its bytes.
void PrintTo(const page_case& c, std::ostream* os) { *os << c.name; }

class PageKeys : public Viewers, public ::testing::WithParamInterface<page_case> {};

TEST_P(PageKeys, TutorialPagesMove) {
    keys({function_key(1, 2)});
    // Keys add up over the calls, so these follow the one that opens the tutorial.
    for (int k : GetParam().keys) keys({k});
    run();
    EXPECT_EQ(shown().substr(0, 8), GetParam().topic);
}

// The text has six topics, and paging runs in a ring from 2 to 6 without the first. Two turns from
// 2 lead to 4, from where Up and Backspace go back to 2. F10 has no meaning of its own here and
// turns the page like other keys.
INSTANTIATE_TEST_SUITE_P(
    Tutorial, PageKeys,
    ::testing::Values(page_case{"OpensOnPageTwo", {}, "Topic 2 "},
                      page_case{"AnyKeyTurnsThePage", {'x'}, "Topic 3 "},
                      page_case{"EndShowsTheLastTopic", {-SC_END}, "Topic 6 "},
                      page_case{"AfterTheLastWrapsToTwo", {-SC_END, -SC_PGDN}, "Topic 2 "},
                      page_case{"HomeShowsTopicTwo", {'x', 'x', -SC_HOME}, "Topic 2 "},
                      page_case{"PgUpOnTwoShowsTheLast", {-SC_PGUP}, "Topic 6 "},
                      page_case{"UpAndBackspaceGoBack", {'x', 'x', -SC_UP, KEY_BACKSPACE_PC}, "Topic 2 "},
                      page_case{"NoPageSelectionInTheTutorial", {-SC_F10}, "Topic 3 "}),
    [](const ::testing::TestParamInfo<page_case>& info) { return std::string(info.param.name); });

TEST_F(Viewers, PrinterInfoGoesToATypedPage) {
    keys({function_key(9, 1), -SC_F10, '3', KEY_ENTER});
    run();
    // Topic 1 is the header, so page 1 is topic 2 and the typed 3 leads to topic 4.
    EXPECT_EQ(shown().substr(0, 8), "Topic 4 ");
    EXPECT_EQ(screen_row(0, 1, 8, screen_at_end()), "Topic 1 ");  // the viewer's header
}

TEST_F(Viewers, PrinterInfoPageBeyondTheLastShowsTheLast) {
    keys({function_key(9, 1), -SC_F10, '9', '9', '9', KEY_ENTER});
    run();
    // Page 999 would be topic 1000; it is held to the last of the nine topics.
    EXPECT_EQ(shown().substr(0, 8), "Topic 9 ");
}

TEST_F(Viewers, GoToPageBoxEditsAndCancels) {
    keys({function_key(9, 1), -SC_F10, '5', KEY_BACKSPACE_PC, '2'});
    run();
    // The keys run out while the box is still open, so the last screen shows what was typed: the 5
    // was erased and the 2 took its place.
    EXPECT_EQ(screen_row(22, 63, 75, screen_at_end()), "Go to page 2 ");
    restart();
    keys({function_key(9, 1), 'x', -SC_F10, '7', KEY_ESC});
    run();
    // The x had turned from topic 2 to topic 3. Esc closes just the box, and the viewer stays on
    // that page.
    EXPECT_EQ(shown().substr(0, 8), "Topic 3 ");
    EXPECT_EQ(screen_row(22, 63, 75, screen_at_end()).find("Go to"), std::string::npos);
}

TEST_F(Viewers, ViewersReopenWhereTheyWereLeft) {
    // The tutorial is left on topic 4 and the printer information on topic 3. Each viewer keeps
    // its own page, so the second visit to the tutorial is not affected by the other.
    keys({function_key(1, 2), 'x', 'x', KEY_ESC, function_key(9, 1), 'x', KEY_ESC, function_key(1, 2)});
    run();
    EXPECT_EQ(shown().substr(0, 8), "Topic 4 ");
    EXPECT_EQ(ed.printer_page, 3);
}

// Without the user's own help text the shipped one is shown; nothing is
// made in the chart folder.
TEST_F(Viewers, WithoutAHelpTextInTheChartFolderTheShippedOneIsShown) {
    std::remove(file_path("M!HELP.TXT").c_str());
    keys({function_key(1, 1)});
    run();
    // The row is read from column 2 to 20, which cuts the shipped line after 19 characters.
    EXPECT_EQ(shown(), "The M!HELP.TXT of t");
    EXPECT_FALSE(std::filesystem::exists(file_path("M!HELP.TXT")));
    EXPECT_FALSE(std::filesystem::exists(file_path("M!HELP.NDX")));
}

TEST_F(Viewers, EditedHelpFileRebuildsItsIndexAtTheNextStart) {
    ASSERT_EQ(start(), 1);
    // The start alone has already written the index; no help needs to be opened for it.
    std::string first = read_file("M!HELP.NDX");
    restart();
    // Topic 3 grows by 17 bytes and topic 1, now without its link, shrinks by 10, so topics from 4
    // on start 7 bytes later than the old index says.
    write_file("M!HELP.TXT", numbered_topics(100, 3, "Now a longer third topic\r\n"));
    std::string when = file_path("M!HELP.TXT");
    // The time is set by hand because two quick writes can fall into the same two-second step of a
    // DOS time, and the old index would then look valid. The two entries are the access and the
    // modification time.
    struct timespec later[2] = {{2000000000, 0}, {2000000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, when.c_str(), later, 0), 0);
    keys({function_key(1, 1), function_key(2)});
    run();
    EXPECT_NE(read_file("M!HELP.NDX"), first);
    EXPECT_EQ(shown().substr(0, 9), "Topic 10 ");
}

}  // namespace
