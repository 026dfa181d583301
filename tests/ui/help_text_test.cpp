// Help-format text files: where they are read from, the index file, its
// stamp and where it is kept, and reading a topic with its control codes.
#include <gtest/gtest.h>

#include <ostream>

#include <sys/stat.h>
#include <utime.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/devices.h"
#include "platform/dos_files.h"
#include "platform/shipped_files.h"
#include "support/harness.h"
#include "ui/editor.h"
#include "ui/help_text.h"
#include "ui/windows.h"

namespace {

// Checks the help reader against small text files written byte by byte, in three stages: finding
// the text, getting its index, and interpreting one topic. The fixture keeps the open text, the
// index and the parameters between these stages, so a test calls load() first and then topic()
// with an offset from `index`. Many tests then rewrite the index file under an unchanged stamp
// with offsets that no scan would give; the offsets that come back tell whether the file was
// believed or the text scanned again. Shipped texts take another path, where the index may lie in
// the data folder or in the cache folder.
class HelpText : public ProgramTest {
protected:
    void TearDown() override {
        // The text is let go before the base class takes down the surroundings it was opened in.
        file_.reset();
        ProgramTest::TearDown();
    }

    // Opens NAME.TXT holding the bytes and loads its index into `index`.
    int load(const std::string& bytes) {
        write_file("T.TXT", bytes);
        open_text_file("T.TXT", file_);
        // The limit is the highest topic number, not the size of the array: entries 0 to 100 are
        // used, hence the 101 elements of `index`.
        return load_index(index, 100, file_, "T.TXT", "T.NDX");
    }

    // The interpreted topic and its parameters, read without a window.
    std::string topic(int32_t offset, int* result = nullptr) {
        std::memset(ed.topic_text, 'z', sizeof ed.topic_text);
        int r = show_topic(offset, ed.topic_text, params, file_, nullptr);
        if (result) *result = r;
        // Stops at the first zero byte. A highlight puts a zero into the middle of the text, so
        // tests with highlights look at ed.topic_text itself.
        return std::string(ed.topic_text, strnlen(ed.topic_text, sizeof ed.topic_text));
    }

    void set_mtime(const std::string& name, long seconds) {
        utimbuf times = {seconds, seconds};
        // A fatal failure here leaves just this helper; the calling test runs on with the old file
        // time.
        ASSERT_EQ(utime(file_path(name).c_str(), &times), 0);
    }

    held_file file_;
    int32_t index[101];
    int params[TOPIC_PARAMS];
};

// What the chart folder holds, by name.
std::vector<std::string> names_in(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    // A directory is listed in no fixed order, so the names are sorted to make them comparable.
    std::sort(names.begin(), names.end());
    return names;
}

std::string contents(FILE* f) {
    std::string bytes;
    // The int keeps a byte of 0xFF apart from EOF; a char could not hold both.
    for (int c = std::fgetc(f); c != EOF; c = std::fgetc(f)) bytes += static_cast<char>(c);
    return bytes;
}

TEST_F(HelpText, AShippedTextIsReadFromTheDataFolderAndNothingIsMade) {
    held_file f;
    EXPECT_STREQ(open_text_file("M!TUTOR.TXT", f), shipped_data_folder());
    ASSERT_NE(f, nullptr);
    // The closing 0x1A is still there: opening hands out the raw bytes, and the end mark is a
    // matter for the topic reader.
    EXPECT_EQ(contents(f), "The M!TUTOR.TXT of the tests.\r\n\x1A");
    // Neither a copy of the text nor an index has appeared in the chart folder.
    EXPECT_EQ(names_in(folder()), std::vector<std::string>{});
}

TEST_F(HelpText, AMissingTextIsNeverMade) {
    std::filesystem::remove(data_folder() + "/M!TUTOR.TXT");
    held_file f;
    EXPECT_EQ(open_text_file("M!TUTOR.TXT", f), nullptr);
    EXPECT_EQ(f, nullptr);
    EXPECT_EQ(names_in(folder()), std::vector<std::string>{});
    EXPECT_FALSE(std::filesystem::exists(data_folder() + "/M!TUTOR.TXT"));
}

TEST_F(HelpText, TheUsersOwnTextInTheChartFolderWinsAndIsOpenedUnchanged) {
    // The name is in small letters on disk and in capitals in the call, so this also covers the
    // search without regard to case.
    write_file("m!help.txt", "mine\x1A");
    held_file f;
    EXPECT_STREQ(open_text_file("M!HELP.TXT", f), dos_root());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(contents(f), "mine\x1A");
    EXPECT_EQ(read_file("m!help.txt"), "mine\x1A");
}

// Earlier versions left a placeholder in a chart folder that lacked a text:
// that file is passed over for the shipped text, and left alone; a text of
// the user's own that starts alike is the user's.
TEST_F(HelpText, ThePlaceholderOfEarlierVersionsIsPassedOverForTheShippedText) {
    const std::string help = "No help available.\r\nPress END key now.\r\n\x1A";
    const std::string tutorial = "No tutorial available.\r\nPress END key now.\r\n\x1A";
    // The last two rows are near misses. One holds the whole placeholder and then a line more, the
    // other stops after its first line; both must be read as the user's own, so a match on the
    // beginning is not enough.
    const struct {
        const char* name;
        std::string bytes;
        bool shipped_read;
    } cases[] = {
        {"M!HELP.TXT", help, true},
        {"M!TUTOR.TXT", tutorial, true},
        {"M!PRTR.TXT", "No printer information available.\r\nPress END key now.\r\n\x1A", true},
        {"M!HELP.TXT", help.substr(0, help.size() - 1) + "More of my own.\r\n\x1A", false},
        {"M!HELP.TXT", "No help available.\r\n\x1A", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        write_file(c.name, c.bytes);
        held_file f;
        const char* where = open_text_file(c.name, f);
        ASSERT_NE(f, nullptr);
        EXPECT_STREQ(where, c.shipped_read ? shipped_data_folder() : dos_root());
        EXPECT_EQ(contents(f), c.shipped_read ? "The " + std::string(c.name) + " of the tests.\r\n\x1A" : c.bytes);
        EXPECT_EQ(read_file(c.name), c.bytes);
        std::filesystem::remove(file_path(c.name));
    }
}

// The index of a shipped text goes beside it when the data folder takes it,
// else into the cache folder, and never into the chart folder.
TEST_F(HelpText, AShippedTextsIndexIsKeptInTheDataFolderOrElseInTheCache) {
    const std::string text = "P\x0BQ\x0BR\x1A";
    {
        // The inner block closes the stream, which puts the bytes on disk before the text is
        // opened.
        std::ofstream out(data_folder() + "/M!PRTR.TXT", std::ios::binary | std::ios::trunc);
        out << text;
    }
    const struct {
        const char* name;
        bool data_folder_takes_it;
    } cases[] = {{"data folder", true}, {"cache", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // remove_all takes a file as well as a folder, so it clears whatever the case before left
        // under this name.
        std::filesystem::remove_all(data_folder() + "/M!PRTR.NDX");
        std::filesystem::remove_all(cache_folder());
        // A folder under the index's name: no one can write the index there.
        if (!c.data_folder_takes_it) std::filesystem::create_directory(data_folder() + "/M!PRTR.NDX");
        held_file f;
        const char* where = open_text_file("M!PRTR.TXT", f);
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(load_index_in(index, 80, f, where, "M!PRTR.TXT", "M!PRTR.NDX"), 1);
        // P is at offset 0, Q at 2 and R at 4, with the separators at 1 and 3. Topic numbers start
        // at 1, so Q is entry 2.
        EXPECT_EQ(index[2], 2);
        EXPECT_EQ(index[3], 4);
        const std::string kept = (c.data_folder_takes_it ? data_folder() : cache_folder()) + "/M!PRTR.NDX";
        std::ifstream in(kept, std::ios::binary);
        const std::string ndx((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The first line is the stamp, which depends on when the text was written, so the
        // comparison starts after it.
        EXPECT_EQ(ndx.substr(ndx.find("\r\n") + 2), "2\r\n4\r\n\x1A");
        // The cache folder comes into being just when the data folder could not take the index.
        EXPECT_EQ(std::filesystem::exists(cache_folder()), !c.data_folder_takes_it);
        // Up to date, the index is believed where it is: offsets of its own come back.
        {
            // The stamp stays and the offsets change to a single 7. A scan would give 2 again, so
            // a 7 below can come from this file alone.
            std::ofstream out(kept, std::ios::binary | std::ios::trunc);
            out << ndx.substr(0, ndx.find("\r\n")) << "\r\n7\r\n\x1A";
        }
        ASSERT_EQ(load_index_in(index, 80, f, where, "M!PRTR.TXT", "M!PRTR.NDX"), 1);
        EXPECT_EQ(index[2], 7);
        EXPECT_EQ(names_in(folder()), std::vector<std::string>{});
    }
}

// An index out of date in the data folder is passed over for the cache's.
TEST_F(HelpText, AnIndexUpToDateInTheCacheIsReadPastAStaleOneInTheDataFolder) {
    held_file f;
    const char* where = open_text_file("M!HELP.TXT", f);
    ASSERT_NE(f, nullptr);
    // This first load is there to get a valid stamp: it writes the index into the data folder,
    // from where the stamp line is copied for the cache's index.
    ASSERT_EQ(load_index_in(index, 100, f, where, "M!HELP.TXT", "M!HELP.NDX"), 1);
    std::ifstream in(data_folder() + "/M!HELP.NDX", std::ios::binary);
    const std::string ndx((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string stamp = ndx.substr(0, ndx.find("\r\n"));
    ASSERT_FALSE(stamp.empty());
    {
        std::ofstream out(data_folder() + "/M!HELP.NDX", std::ios::binary | std::ios::trunc);
        // The offsets tell the sources apart: 5 is the stale index, 9 the one in the cache, and a
        // fresh scan would give 0, as this text has no separator.
        out << "1/1/1980 0:0:0\r\n5\r\n\x1A";
    }
    // An output stream makes no folders, and the load above had no need of the cache.
    std::filesystem::create_directory(cache_folder());
    {
        std::ofstream out(cache_folder() + "/M!HELP.NDX", std::ios::binary);
        out << stamp << "\r\n9\r\n\x1A";
    }
    ASSERT_EQ(load_index_in(index, 100, f, where, "M!HELP.TXT", "M!HELP.NDX"), 1);
    EXPECT_EQ(index[2], 9);
}

TEST_F(HelpText, IndexListsTheOffsetAfterEachSeparator) {
    ASSERT_EQ(load("P\x0BQ\x0BR\x1A"), 1);
    EXPECT_EQ(index[0], 0);
    // Topic 1 starts at the beginning of the file, so its entry is 0, the same value that marks a
    // topic that does not exist. A zero means "none" from entry 2 on.
    EXPECT_EQ(index[1], 0);
    EXPECT_EQ(index[2], 2);
    EXPECT_EQ(index[3], 4);
    EXPECT_EQ(index[4], 0);
    std::string ndx = read_file("T.NDX");
    size_t first_line = ndx.find("\r\n");
    ASSERT_NE(first_line, std::string::npos);
    // Topic 1 is not listed, as its offset is known; the first line after the stamp belongs to
    // topic 2.
    EXPECT_EQ(ndx.substr(first_line + 2), "2\r\n4\r\n\x1A");
    EXPECT_EQ(topic(index[1]), "P");
    EXPECT_EQ(topic(index[3]), "R");
}

TEST_F(HelpText, StampIsTheTextFilesDosTime) {
    write_file("T.TXT", "P\x1A");
    set_mtime("T.TXT", 0);
    int year, month, day, hour, minute, second;
    // The expected stamp is built from what dos_file_time reports and not written out as a
    // constant, so the test does not depend on the time zone it runs in.
    ASSERT_EQ(dos_file_time("T.TXT", &year, &month, &day, &hour, &minute, &second), 0);
    open_text_file("T.TXT", file_);
    ASSERT_EQ(load_index(index, 100, file_, "T.TXT", "T.NDX"), 1);
    char stamp[80];
    // Month, day and year, then the time, with no leading zeros, in the form "1/1/1980 0:0:0".
    std::snprintf(stamp, sizeof stamp, "%d/%d/%d %d:%d:%d\r\n", month, day, year, hour, minute, second);
    // A text without separators has no offsets to list, so the end mark follows the stamp line at
    // once.
    EXPECT_EQ(read_file("T.NDX"), std::string(stamp) + "\x1A");
    // DOS file times count seconds in steps of two.
    EXPECT_EQ(second % 2, 0);
}

TEST_F(HelpText, UnchangedFileIsReadFromTheIndexWithoutScanning) {
    ASSERT_EQ(load("P\x0BQ\x0BR\x1A"), 1);
    // Same stamp, different offsets: the index file is believed.
    std::string ndx = read_file("T.NDX");
    std::string stamp = ndx.substr(0, ndx.find("\r\n"));
    // The text is six bytes long, so all three offsets lie past its end. They are still taken as
    // they stand: loading does not compare them with the size of the text.
    write_file("T.NDX", stamp + "\r\n7\r\n9\r\n11\r\n\x1A");
    ASSERT_EQ(load_index(index, 100, file_, "T.TXT", "T.NDX"), 1);
    EXPECT_EQ(index[2], 7);
    EXPECT_EQ(index[3], 9);
    EXPECT_EQ(index[4], 11);
    EXPECT_EQ(index[5], 0);
}

TEST_F(HelpText, ChangedDateRebuildsTheIndex) {
    ASSERT_EQ(load("P\x0BQ\x0BR\x1A"), 1);
    std::string ndx = read_file("T.NDX");
    std::string stamp = ndx.substr(0, ndx.find("\r\n"));
    // The stamp still fits the text at this point; it is the new file time below that makes the 7
    // worthless.
    write_file("T.NDX", stamp + "\r\n7\r\n\x1A");
    // Twenty years of 365 days after time 0, which is far from the moment the text was written, so
    // the stamps must differ.
    set_mtime("T.TXT", 86400L * 365 * 20);
    ASSERT_EQ(load_index(index, 100, file_, "T.TXT", "T.NDX"), 1);
    EXPECT_EQ(index[2], 2);
    EXPECT_EQ(index[3], 4);
    // The rebuilt index was also saved with the new stamp; otherwise the next load would have to
    // scan once more.
    EXPECT_NE(read_file("T.NDX").substr(0, stamp.size()), stamp);
}

TEST_F(HelpText, CorruptIndexLinesGiveNoTopic) {
    ASSERT_EQ(load("P\x0BQ\x0BR\x1A"), 1);
    std::string ndx = read_file("T.NDX");
    std::string stamp = ndx.substr(0, ndx.find("\r\n"));
    std::string long_line(200, '9');
    // The lines after the stamp belong to entries 2 to 6 in order: abc, -5, the 200 nines, 4 and
    // 999999. A bad line still uses up its entry, so the later topics keep their numbers. There is
    // no end mark either, and entry 7 must come out as 0.
    write_file("T.NDX", stamp + "\r\nabc\r\n-5\r\n" + long_line + "\r\n4\r\n999999\r\n");
    ASSERT_EQ(load_index(index, 100, file_, "T.TXT", "T.NDX"), 1);
    EXPECT_EQ(index[2], 0);
    EXPECT_EQ(index[3], 0);
    EXPECT_EQ(index[5], 4);  // the long line was one line, cut
    EXPECT_EQ(index[6], 999999);
    EXPECT_EQ(index[7], 0);
    // Starting from -1 makes sure that the 0 checked below was returned by the call.
    int result = -1;
    topic(index[6], &result);
    EXPECT_EQ(result, 0);
}

TEST_F(HelpText, TopicsPastTheHighestAreNotIndexed) {
    std::string bytes = "t1";
    // Separator, letter and one digit make three bytes, so topic k starts at 3 * (k - 1) up to
    // topic 10, which starts at 27.
    for (int k = 2; k <= 12; ++k) bytes += "\x0Bt" + std::to_string(k);
    write_file("T.TXT", bytes + "\x1A");
    open_text_file("T.TXT", file_);
    // Eleven entries for a limit of 10, so the highest topic is the last element and one more
    // would not fit.
    int32_t small[11];
    ASSERT_EQ(load_index(small, 10, file_, "T.TXT", "T.NDX"), 1);
    EXPECT_EQ(topic(small[10]), "t10");
    std::string ndx = read_file("T.NDX");
    // Nine offsets, for topics 2 to 10. Topics 11 and 12 are in the text but are left out of the
    // index file as well.
    EXPECT_EQ(ndx.substr(ndx.find("\r\n") + 2), "3\r\n6\r\n9\r\n12\r\n15\r\n18\r\n21\r\n24\r\n27\r\n\x1A");
}

// One text and what its first topic must give. The bytes are a std::string, so that a case can
// hold a zero byte when its length is passed along. Of the parameters the first two and the one at
// index 5 are compared, the last being where surplus groups end up.
struct topic_case {
    const char* name;
    std::string bytes;
    std::string shown;  // the interpreted buffer up to the first zero
    int p0, p1, p5;
};
// A failing case names itself instead of dumping its bytes.
void PrintTo(const topic_case& c, std::ostream* os) { *os << c.name; }

class TopicCodes : public HelpText, public ::testing::WithParamInterface<topic_case> {};

TEST_P(TopicCodes, InterpretsControlCodes) {
    const topic_case& c = GetParam();
    ASSERT_EQ(load(c.bytes), 1);
    int result = -1;
    EXPECT_EQ(topic(0, &result), c.shown);
    // show_topic returns the first parameter, so both are held against the same value.
    EXPECT_EQ(result, c.p0);
    EXPECT_EQ(params[0], c.p0);
    EXPECT_EQ(params[1], c.p1);
    EXPECT_EQ(params[5], c.p5);
}

// Literals are split after some escapes because \x takes in every hex digit that follows: "\x1A"
// "b" in one piece would read the b as part of the number. In the case of seven groups, the first
// six fill the entries 0 to 5 and the seventh adds its digit to the last, so 6 becomes 67. Twenty
// nines stop at 999999999, which still fits an int. A backspace keeps the 0x0D after it, but a
// separator or a comment mark after it works as usual.
INSTANTIATE_TEST_SUITE_P(
    HelpFormat, TopicCodes,
    ::testing::Values(
        topic_case{"LinesDropCarriageReturns", std::string("one\r\ntwo\r\n\x0Bnext"), "one\ntwo\n", 0, 0, 0},
        topic_case{"OtherControlBytesDropped", std::string("a\x03\x1F\x1A" "b"), "ab", 0, 0, 0},
        topic_case{"ParameterFromItsDigits", std::string("x\x13" "abc12\x13y"), "xy", 12, 0, 0},
        topic_case{"TwoParameters", std::string("\x13" "7\x13\x13" "42\x13"), "", 7, 42, 0},
        topic_case{"NoEmptyLineAfterParameter", std::string("\x13" "5\x13\r\nLabel"), "Label", 5, 0, 0},
        topic_case{"SeventhGroupAddsDigitsToTheLast",
                   std::string("\x13" "1\x13\x13" "2\x13\x13" "3\x13\x13" "4\x13\x13" "5\x13\x13" "6\x13\x13" "7\x13"),
                   "", 1, 2, 67},
        topic_case{"CommentSkippedWithItsLineEnd", std::string("a\x02 note \x02\r\nb"), "ab", 0, 0, 0},
        topic_case{"CommentKeepsOtherFollowers", std::string("a\x02 note \x02" "b"), "ab", 0, 0, 0},
        topic_case{"UnclosedCommentEndsTopic", std::string("a\x02 no end\x0B" "b\x1A"), "a", 0, 0, 0},
        topic_case{"BackspaceKeepsAControlByte", std::string("a\x08\x0D" "b"), "a\x0D" "b", 0, 0, 0},
        topic_case{"BackspaceBeforeSeparatorStillEnds", std::string("a\x08\x0B" "b"), "a", 0, 0, 0},
        topic_case{"BackspaceBeforeCommentStillComments", std::string("a\x08\x02zz\x02" "b"), "ab", 0, 0, 0},
        topic_case{"ZeroByteEndsTopic", std::string("ab\0cd", 5), "ab", 0, 0, 0},
        topic_case{"HugeParameterDoesNotOverflow", std::string("\x13" "99999999999999999999\x13"), "", 999999999, 0, 0}),
    [](const ::testing::TestParamInfo<topic_case>& info) { return std::string(info.param.name); });

TEST_F(HelpText, HighlightMarksTheNextCharacter) {
    ASSERT_EQ(load("x\x01Yz\x1A"), 1);
    topic(0);
    // A highlight is stored as a zero, a 1 and then the character. The string is built with its
    // length because it would otherwise end at that zero.
    EXPECT_EQ(std::string(ed.topic_text, 6), std::string("x\0\x01Yz\0", 6));
    // The text ends with two zeros in a row; a single zero may be the start of a highlight.
    EXPECT_EQ(ed.topic_text[6], 0);
}

TEST_F(HelpText, HighlightShownInTheWindowsSecondAttribute) {
    ASSERT_EQ(load("x\x01Yz\nnext\x1A"), 1);
    wk_init(attribute_table, ATTR_ENTRIES);
    define_windows();
    wk_open(&ed.page_window);
    show_topic(0, ed.topic_text, params, file_, &ed.page_window);
    int row = wk_screen_row(&ed.page_window, 0), col = wk_screen_col(&ed.page_window, 0);
    // The mark takes up no column: Y stands right after x.
    EXPECT_EQ(screen_row(row, col, col + 3), "xYz ");
    EXPECT_EQ(screen_row(row + 1, col, col + 3), "next");
    // Just the character after the mark changes its attribute; x before it and z after it stay
    // normal.
    EXPECT_EQ(platform.screen.cells[row][col + 1].attr, wk_attr_value(ATTR_HIGHLIGHT));
    EXPECT_EQ(platform.screen.cells[row][col].attr, wk_attr_value(ATTR_NORMAL));
    EXPECT_EQ(platform.screen.cells[row][col + 2].attr, wk_attr_value(ATTR_NORMAL));
}

TEST_F(HelpText, LongTopicIsCutInsideTheBuffer) {
    std::string bytes(4000, 'a');
    // From 1400 on, each pair of mark and letter grows from two bytes to three in the buffer, so
    // 33 pairs reach 1400 + 99 = 1499. The cut thus falls among highlights, where one torn apart
    // could spoil the closing zeros.
    for (int i = 1400; i < 1600; i += 2) bytes[i] = '\x01';  // highlights near the limit
    ASSERT_EQ(load(bytes + "\x1A"), 1);
    std::memset(ed.topic_text, 'z', sizeof ed.topic_text);
    show_topic(0, ed.topic_text, params, file_, nullptr);
    size_t n = 0;
    while (n < TOPIC_TEXT_SIZE - 1 && !(ed.topic_text[n] == 0 && ed.topic_text[n + 1] == 0)) ++n;
    ASSERT_LT(n, static_cast<size_t>(TOPIC_TEXT_SIZE - 1));
    // The lower bound keeps the reader from passing by cutting much too early.
    EXPECT_GE(n, 1497u);
}

TEST_F(HelpText, UnreachableOffsetShowsNothingNew) {
    ASSERT_EQ(load("P\x0BQ\x1A"), 1);
    topic(index[2]);
    EXPECT_STREQ(ed.topic_text, "Q");
    EXPECT_EQ(show_topic(100000, ed.topic_text, params, file_, nullptr), 0);
    EXPECT_EQ(show_topic(-3, ed.topic_text, params, file_, nullptr), 0);
    // Both failed calls left the buffer alone, so the text of the topic read before is still
    // there.
    EXPECT_STREQ(ed.topic_text, "Q");
}

TEST_F(HelpText, ArbitraryBytesNeverOverrun) {
    std::string bytes;
    // The fixed seed gives the same bytes at every run, so a failure can be repeated.
    unsigned seed = 12345;
    for (int i = 0; i < 20000; ++i) {
        seed = seed * 1103515245u + 12345u;
        // The middle bits are taken because the low bits of such a generator repeat after a short
        // cycle.
        bytes += static_cast<char>((seed >> 16) & 0xFF);
    }
    ASSERT_EQ(load(bytes), 1);
    wk_init(attribute_table, ATTR_ENTRIES);
    define_windows();
    wk_open(&ed.message_window);
    // Entries without a topic are 0 and show the start of the file again, so the loop need not
    // know how many topics the bytes hold.
    for (int k = 0; k <= 100; ++k) {
        std::memset(ed.topic_text, 'z', sizeof ed.topic_text);
        show_topic(index[k], ed.topic_text, params, file_, &ed.message_window);
        int end = 0;
        while (end < TOPIC_TEXT_SIZE - 1 && !(ed.topic_text[end] == 0 && ed.topic_text[end + 1] == 0)) ++end;
        // The pair of zeros must begin before the last byte, or its second zero would lie outside
        // the buffer.
        EXPECT_LT(end, TOPIC_TEXT_SIZE - 1) << "topic " << k;
    }
}

}  // namespace
