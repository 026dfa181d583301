// Import ASCII chart: the bytes of a text file as cells, and the command.
#include "files/import_ascii.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "chart/grid.h"
#include "chart/settings.h"
#include "chart/titles.h"
#include "files/file_names.h"
#include "platform/key_codes.h"
#include "support/harness.h"
#include "ui/editor.h"
#include "ui/view.h"

namespace {

const int CTRL_F10 = function_key(10, 2);

class ImportTest : public ProgramTest {
protected:
    // The help file is written before a test calls start(), because the explanation and the error
    // screen show topics from it.
    void SetUp() override {
        ProgramTest::SetUp();
        write_file("M!HELP.TXT", help());
    }
    // A hundred topics, split by 0x0B and closed by 0x1A. Each one's text is its own number, so a
    // test can read off the screen which topic was opened, such as "Topic 90" or "Topic 42".
    static std::string help() {
        std::string bytes;
        for (int k = 1; k <= 100; ++k) bytes += (k > 1 ? "\x0B" : "") + std::string("Topic ") + std::to_string(k);
        return bytes + "\x1A";
    }
    // Clears the whole grid first, so a case that writes little can't pass or fail on cells left
    // by the case before it. The stream is opened for reading only, which is why the const can be
    // cast away. ASSERT_NE needs a void function, and on failure it leaves this helper, not the
    // test that called it.
    void import_bytes(const std::string& bytes) {
        clear_rect(doc(), 1, 1, doc().rows, doc().cols);
        FILE* file = fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb");
        ASSERT_NE(file, nullptr);
        import_text(file, doc());
        std::fclose(file);
    }
};

struct import_case {
    const char* name;
    std::string bytes;
    const char* picture;  // rows 1-3, columns 1-12
};

TEST_F(ImportTest, BytesBecomeCells) {
    ASSERT_TRUE(start());
    // Some literals are split, as in "\x7F" "b", because a hex escape takes in each hex digit that
    // follows it: "\x7Fb" would be one escape. In "page side by side" the widest line of the first
    // page is "abc", so the second page starts at column 4 and "z" stands two blanks after "d".
    const import_case cases[] = {
        {"CR LF lines", "ab\r\ncd\r\n", "ab\ncd\n"},
        {"LF lines", "ab\ncd\n", "ab\ncd\n"},
        {"mixed", "ab\ncd\r\nef", "ab\ncd\nef"},
        {"line drawing", "\xDA\xC4\xBF\r\n\xB3x\xB3\n\xC0\xC4\xD9", "┌─┐\n│x│\n└─┘"},
        {"a tab takes no cell", "a\tb", "ab\n\n"},
        {"control bytes are dropped, 0x7F is kept", "a\x01\x07\x1B\x7F" "b", "a⌂b\n\n"},
        {"end mark ends the file", "ab\x1A" "cd\nef", "ab\n\n"},
        {"page side by side", "abc\nd\n\x0C" "xy\nz", "abcxy\nd  z\n"},
        {"an unended line does not count for its page", "abc\nde\x0C" "fg\nh", "abcfg\nde h\n"},
        {"empty", "", "\n\n"},
    };
    for (const import_case& c : cases) {
        import_bytes(c.bytes);
        // A picture leaves out the blanks at the end of a row but keeps its line break, so three
        // empty rows read "\n\n".
        EXPECT_EQ(grid_picture(1, 1, 3, 12), c.picture) << c.name;
    }
}

TEST_F(ImportTest, TheSecondPageStartsRightOfTheWidestLine) {
    ASSERT_TRUE(start());
    // The lines are 40 and 12 wide. Both rows of the second page must start at column 41, not each
    // after its own line.
    import_bytes(std::string(40, 'a') + "\r\n" + std::string(12, 'b') + "\r\n\x0C" "z\r\ny");
    EXPECT_EQ(*grid_cell(doc(), 1, 40), 'a');
    EXPECT_EQ(*grid_cell(doc(), 1, 41), 'z');
    EXPECT_EQ(*grid_cell(doc(), 2, 41), 'y');
}

TEST_F(ImportTest, TextBeyondColumn429OrRow149IsDropped) {
    ASSERT_TRUE(start());
    // The last six of the 435 characters are lost. Row 2 stays empty, so they are not carried on
    // to the next row.
    import_bytes(std::string(435, 'x') + "\n");
    EXPECT_EQ(*grid_cell(doc(), 1, 429), 'x');
    EXPECT_EQ(*grid_cell(doc(), 1, 430), ' ');
    EXPECT_EQ(*grid_cell(doc(), 2, 1), ' ');

    std::string rows;
    for (int r = 1; r <= 160; ++r) rows += "y\n";
    import_bytes(rows);
    EXPECT_EQ(*grid_cell(doc(), 149, 1), 'y');
    EXPECT_EQ(*grid_cell(doc(), 150, 1), ' ');

    // Many pages or many lines never wrap back into the chart.
    std::string pages;
    // Each page is 30 wide, so 14 pages fill columns 1 to 420 and the 15th is cut at column 429.
    // The rest, and the "q", must leave no trace.
    for (int p = 0; p < 50; ++p) pages += std::string(30, 'p') + "\n\x0C";
    pages += "q";
    import_bytes(pages);
    EXPECT_EQ(*grid_cell(doc(), 1, 420), 'p');
    EXPECT_EQ(*grid_cell(doc(), 1, 429), 'p');
    EXPECT_EQ(*grid_cell(doc(), 1, 1), 'p');
    EXPECT_EQ(*grid_cell(doc(), 2, 1), ' ');
    // A row counter of one byte would come round here: 70000 % 256 is 112, which would put "late"
    // in row 113. The 150 empty rows are joined by 149 line breaks.
    import_bytes(std::string(70000, '\n') + "late");
    EXPECT_EQ(grid_picture(1, 1, 150, 10), std::string(149, '\n'));
}

TEST_F(ImportTest, ImportFromTheDiskFeaturesMenu) {
    write_file("PIC.PRN", "\xDA\xC4\xC4\xBF\r\n\xB3hi\xB3\r\n\xC0\xC4\xC4\xD9\n\x0C" "page 2\n");
    ASSERT_TRUE(start());
    // A picture and a title from before the import: the picture must go and the title must stay.
    put_picture(20, 20, "old");
    std::snprintf(doc().titles[0], sizeof doc().titles[0], "%s", "kept");
    keys({CTRL_F10, 'I', KEY_ENTER});  // the explanation first (novice mode)
    text("pic\r");
    loop();
    EXPECT_EQ(grid_picture(1, 1, 3, 10), "┌──┐page 2\n│hi│\n└──┘");
    EXPECT_EQ(grid_picture(20, 20, 20, 22), "");
    EXPECT_STREQ(doc().titles[0], "kept");
    // The name is kept without its extension, and the save below puts .CHT in place of .PRN.
    EXPECT_STREQ(ed.disk.chart_ref.name, "PIC");
    EXPECT_EQ(ed.view_row, 1);
    EXPECT_EQ(ed.cursor_row, 9);
    EXPECT_EQ(screen_picture(2, 0, 4, 10, screen_at_end()), "┌──┐page 2\n│hi│\n└──┘");

    // The imported chart is saved under the same name.
    script("F10 Enter");
    loop();
    // The file is searched for the code page byte 0xB3, while the pictures above show the same
    // cell as a line drawing character.
    EXPECT_NE(read_file("PIC.CHT").find("\xB3hi\xB3"), std::string::npos);
}

TEST_F(ImportTest, TheExplanationComesFirstInNoviceModeAndEscEndsThere) {
    ASSERT_TRUE(start());
    keys({CTRL_F10, 'I'});
    loop();
    EXPECT_EQ(screen_row(5, 7, 14, screen_at_end()), "Topic 90");
    keys({CTRL_F10, 'I', KEY_ESC});
    text("pic\r");  // typed into the chart: the command ended at the explanation
    loop();
    EXPECT_EQ(grid_picture(9, 39, 9, 42), "pic");

    // With novice mode off there is no explanation, and the same two keys lead straight to the
    // prompt.
    novice_mode(doc()) = 0;
    keys({CTRL_F10, 'I'});
    loop();
    EXPECT_EQ(screen_row(3, 28, 33, screen_at_end()), "IMPORT");
}

TEST_F(ImportTest, AMissingFileLeavesTheChartAndShowsCode2) {
    ASSERT_TRUE(start());
    put_picture(5, 5, "mine");
    // Without this the typed name would meet the explanation instead of the file prompt.
    novice_mode(doc()) = 0;
    keys({CTRL_F10, 'I'});
    text("gone\r");
    // Cleared just before the loop runs the keys, so the one tone counted below belongs to the
    // failed import.
    clear_tones();
    loop();
    EXPECT_EQ(grid_picture(5, 5, 5, 8), "mine");
    EXPECT_EQ(screen_row(5, 7, 14, screen_at_end()), "Topic 42");
    EXPECT_EQ(tones_at(1000), 1);
}

}  // namespace
