// Text pictures into a chart value: UTF-8 box drawings, ASCII drawings of
// '+', '-' and '|', code page 437 text; the kind of a picture's bytes; pictures
// too large for the chart; and the shipped sample charts through UTF-8 and back.
#include "files/picture_import.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "chart/grid.h"
#include "files/chart_value.h"
#include "files/import_ascii.h"
#include "platform/cp437.h"
#include "platform/key_codes.h"
#include "print/printer_defs.h"
#include "support/harness.h"
#include "support/picture.h"
#include "ui/editor.h"

namespace {

// The chart's first rows and columns as a picture, blank rows at the bottom dropped.
std::string picture_of(const chart& c, int rows = 12, int cols = 40) {
    // The blank chart must come out as "" here, so the tests can compare whole pictures as text.
    // Only the first 12 rows and 40 columns are looked at by default: a case with content beyond
    // them would pass or fail without that part being seen.
    std::string p = grid_picture(c, 1, 1, rows, cols);
    while (!p.empty() && p.back() == '\n') p.pop_back();
    return p;
}

std::string imported(const std::string& bytes, picture_kind kind) {
    chart c = chart::blank();
    std::string error;
    // EXPECT and not ASSERT, because an ASSERT macro can only stand in a function that returns
    // void. A failed import still goes on to return whatever the chart holds.
    EXPECT_TRUE(import_picture(bytes, kind, c, error)) << error;
    return picture_of(c);
}

// One import and its result. The bytes come from string literals, which end at a zero byte, so a
// case that needs a zero inside must build its string with a length. The expected chart is UTF-8,
// as picture_of gives it, without trailing blanks.
struct picture_case {
    const char* name;
    std::string bytes;
    const char* chart;
};

TEST(PictureImport, Utf8CharactersBecomeTheirCodePage437Codes) {
    // Some literals are cut in two because a hex escape takes in every hex digit after it: "\xFFb"
    // would be one escape, not a byte and a 'b'. A tab moves to the next multiple of 8, so in
    // "ab\t\ty" the first goes to column 8, the second to 16, and 'y' lands in column 17. After a
    // form feed the next page starts at row 1, right of the page before: "ab" follows the box's
    // two columns.
    const picture_case cases[] = {
        {"single box", "┌─┐\n│x│\n└─┘", "┌─┐\n│x│\n└─┘"},
        {"double and mixed lines", "╔═╤═╗\n║a│b║\n╟─┼─╢\n╚═╧═╝", "╔═╤═╗\n║a│b║\n╟─┼─╢\n╚═╧═╝"},
        {"heavy lines are single", "┏━┳┓\n┃x┃┃\n┗━┻┛", "┌─┬┐\n│x││\n└─┴┘"},
        {"heavy and light mixtures", "┢┿╋┵┍┚", "├┼┼┴┌┘"},
        {"rounded corners", "╭─╮\n╰─╯", "┌─┐\n└─┘"},
        {"dashed lines", "┄┅┈┉╌╍\n┆┇┊┋╎╏", "······\n∙∙∙∙∙∙"},
        {"half lines", "╴╵╶╷╸╹╼╽", "─│─│─│─│"},
        {"diagonals", "╱╲╳", "/\\X"},
        {"letters, signs, shades", "Grüße ½ αβ ° ▓█", "Grüße ½ αß ° ▓█"},
        {"characters code page 437 lacks", "日本€ ♪", "??? ♪"},
        {"byte order mark", "\xEF\xBB\xBF┌┐\n└┘", "┌┐\n└┘"},
        {"CR LF lines", "┌┐\r\n└┘\r\n", "┌┐\n└┘"},
        {"tabs to the next multiple of 8", "a\tb\n\t┼\nabcdefgh\tx\nab\t\ty",
         "a       b\n        ┼\nabcdefgh        x\nab              y"},
        {"broken UTF-8 is '?' a byte",
         "a\xFF"
         "b\xC3(\xE2\x94",
         "a?b?(??"},
        {"surrogates and overlong forms", "\xED\xA0\x80|\xC0\xAF|\xF4\x90\x80\x80", "???|??|????"},
        {"control characters take no cell",
         "a\x01"
         "b\x7F"
         "c\xC2\x85"
         "d",
         "abcd"},
        {"form feed pages",
         "┌┐\n└┘\n\x0C"
         "ab",
         "┌┐ab\n└┘"},
        {"end mark", "┌┐\x1A└┘", "┌┐"},
    };
    for (const picture_case& c : cases) EXPECT_EQ(imported(c.bytes, picture_kind::utf8), c.chart) << c.name;
}

TEST(PictureImport, AsciiDrawingsBecomeLines) {
    // A '+' takes its shape from the neighbours that are lines. In the org chart the middle '+' of
    // "+-+-+" has lines left, right and below, so it becomes a T pointing down; with '|' above
    // instead it points up. A sign with no such neighbour stays text, which keeps "C++" and "a -
    // b" whole. A '+' with one line beside it just continues that line, and where single meets
    // double across a '+' the cell is single.
    const picture_case cases[] = {
        {"box", "+--+\n|hi|\n+--+", "┌──┐\n│hi│\n└──┘"},
        {"T pieces and a crossing",
         "+--+--+\n"
         "|  |  |\n"
         "+--+--+\n"
         "|  |  |\n"
         "+--+--+",
         "┌──┬──┐\n"
         "│  │  │\n"
         "├──┼──┤\n"
         "│  │  │\n"
         "└──┴──┘"},
        {"an org chart",
         "    +---+\n"
         "    | A |\n"
         "    +-+-+\n"
         "      |\n"
         "  +---+---+\n"
         "  |       |\n"
         "+-+-+   +-+-+\n"
         "| B |   | C |\n"
         "+---+   +---+",
         "    ┌───┐\n"
         "    │ A │\n"
         "    └─┬─┘\n"
         "      │\n"
         "  ┌───┴───┐\n"
         "  │       │\n"
         "┌─┴─┐   ┌─┴─┐\n"
         "│ B │   │ C │\n"
         "└───┘   └───┘"},
        {"'+' in text", "C++ and a+b, ++", "C++ and a+b, ++"},
        {"'-' in words", "org-chart, a - b, -x-", "org-chart, a - b, -x-"},
        {"two '-' are a line", "wait -- no", "wait ── no"},
        {"'|' alone is text", "a | b\nx|y", "a | b\nx|y"},
        {"'|' over '|' is a line", "a|\nb|", "a│\nb│"},
        {"line ends run through their '+'", "+---  --+\n\n+\n|", "────  ───\n\n│\n│"},
        {"'+' next to a junction joins it", "++--", "────"},
        {"'+' among '+' only is text", "++\n++", "++\n++"},
        {"double lines", "+==+\n|  |\n+==+", "╒══╕\n│  │\n╘══╛"},
        {"'=' between two '+'", "+=+", "═══"},
        {"'=' in text", "x += 1, a == b", "x += 1, a == b"},
        {"double and single across a '+' are single", "--+==", "───══"},
        {"'|' beside a '-'", "|--", "│──"},
        {"tabs", "\t+-+\n\t+-+", "        ┌─┐\n        └─┘"},
    };
    for (const picture_case& c : cases) EXPECT_EQ(imported(c.bytes, picture_kind::ascii), c.chart) << c.name;
}

// Import ASCII chart on a stream: the cells it has always stored.
chart import_text_of(const std::string& bytes) {
    // The reference side of the comparison: the stream importer run on the same bytes, into a grid
    // of the same default size as the one import_picture gets.
    chart c = chart::blank();
    clear_rect(c, 1, 1, c.rows, c.cols);
    // The stream reads straight from the string's buffer, so bytes must outlive it. The const_cast
    // does no harm since mode "rb" never writes. If no stream can be opened, the cleared chart is
    // returned as it is.
    FILE* file = fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb");
    if (file) {
        import_text(file, c);
        std::fclose(file);
    }
    return c;
}

TEST(PictureImport, Cp437PicturesLandAsImportAsciiChartPutsThem) {
    // The 430 'x' fill the first row exactly to the default chart's last column. Its newline and
    // the 148 after it then put 'y' on row 150, the last row, so both edges are compared without
    // going over either.
    const std::string pictures[] = {
        "\xDA\xC4\xBF\r\n\xB3x\xB3\n\xC0\xC4\xD9",
        "a\tb c\x01\x7F\xFF\x80",
        "abc\nd\n\x0C"
        "xy\nz\x0C\x0C"
        "q",
        "ab\x1A"
        "cd",
        std::string(430, 'x') + "\n" + std::string(148, '\n') + "y",
        "+--+\n|  |\n+--+",
    };
    for (const std::string& bytes : pictures) {
        chart c = chart::blank();
        std::string error;
        ASSERT_TRUE(import_picture(bytes, picture_kind::cp437, c, error)) << error;
        chart expected = import_text_of(bytes);
        // Import ASCII chart writes into a cleared grid, so its blanks are spaces.
        for (int r = 1; r <= c.rows; ++r)
            for (int col = 1; col <= c.cols; ++col) {
                uint8_t got = *c.cell(r, col), want = *expected.cell(r, col);
                // Only the imported side is mapped. An expected cell holding 0 would still be
                // reported as a difference.
                if (got == 0) got = ' ';
                ASSERT_EQ(got, want) << "cell " << r << "," << col << " of " << bytes.substr(0, 20);
            }
    }
    EXPECT_EQ(imported("\xDA\xC4\xBF\r\n\xC0\xC4\xD9", picture_kind::cp437), "┌─┐\n└─┘");
    // In this kind a tab takes no cell and moves nothing: 'a' and 'b' land in columns 1 and 2, and
    // the second page puts 'c' in column 3 of row 1. The same tab in the other two kinds would put
    // 'b' in column 9.
    EXPECT_EQ(imported("a\tb\n\x0C"
                       "c",
                       picture_kind::cp437),
              "abc");
}

struct kind_case {
    const char* name;
    std::string bytes;
    picture_kind kind;
};

TEST(PictureImport, TheKindOfAPicture) {
    // Well-formed UTF-8 beyond ASCII wins even over an ASCII drawing, while a broken sequence
    // means code page 437. Pure ASCII is a drawing only when line signs touch, side by side or one
    // above the other, and '+' over '+' is not enough. Touching is judged by column after tabs: in
    // "ab\t|" and "\t|" both bars stand in column 9, but in "ab|" the bar is in column 3. Bytes
    // after 0x1A do not count.
    const kind_case cases[] = {
        {"empty", "", picture_kind::cp437},
        {"plain text", "plain text\r\n", picture_kind::cp437},
        {"ASCII box", "+--+\n|  |\n+--+", picture_kind::ascii},
        {"'+' and '-' in text", "C++ org-chart x += 1 a == b", picture_kind::cp437},
        {"'|' over '|'", "a|b\nc|d", picture_kind::ascii},
        {"'|' over '+'", "a|\nb+", picture_kind::ascii},
        {"'+' over '+'", "a+\nb+", picture_kind::cp437},
        {"'-' beside '|'", "a|-", picture_kind::ascii},
        {"double line", "+==+", picture_kind::ascii},
        {"a CR alone ends a line", "-\r-", picture_kind::cp437},
        {"lines over a CR alone", "|\r|", picture_kind::ascii},
        {"lines apart", "-\r\n-", picture_kind::cp437},
        {"tabs line up", "ab\t|\n\t|", picture_kind::ascii},
        {"tabs move apart", "ab|\n\t|", picture_kind::cp437},
        {"a form feed ends the lines above", "|\x0C|", picture_kind::cp437},
        {"box characters", "┌─┐", picture_kind::utf8},
        {"other UTF-8", "héllo", picture_kind::utf8},
        {"a byte order mark says nothing of the kind",
         "\xEF\xBB\xBF"
         "abc",
         picture_kind::cp437},
        {"an ASCII drawing after a byte order mark", "\xEF\xBB\xBF+--+", picture_kind::ascii},
        {"UTF-8 with an ASCII drawing", "+--+ é", picture_kind::utf8},
        {"code page 437 lines", "\xDA\xC4\xBF", picture_kind::cp437},
        {"cut UTF-8", "caf\xC3", picture_kind::cp437},
        {"ASCII in a UTF-8 sequence", "\xE2\x94-\x80", picture_kind::cp437},
        {"surrogate", "\xED\xA0\x80", picture_kind::cp437},
        {"overlong", "\xC0\xAF", picture_kind::cp437},
        {"past U+10FFFF", "\xF4\x90\x80\x80", picture_kind::cp437},
        {"after the end mark", "+--+\x1A\xFF", picture_kind::ascii},
        {"UTF-8 before the end mark", "\xC3\xA9\x1A\xFF", picture_kind::utf8},
    };
    for (const kind_case& c : cases) {
        EXPECT_EQ(picture_kind_of(c.bytes), c.kind) << c.name;
        // Fed a byte at a time, the reader judges alike.
        picture_kind_reader reader;
        // Each view covers one byte of a loop variable that is gone after the call, so the reader
        // has to carry its own state between calls: half a UTF-8 sequence, the column, the line
        // above.
        for (char b : c.bytes) reader.feed(std::string_view(&b, 1));
        EXPECT_EQ(reader.kind(), c.kind) << c.name << ", a byte at a time";
    }
}

// Shared by the tests of pictures that fit and those that do not. The error is compared as a
// whole, and "" stands for a picture that must be accepted.
struct size_case {
    const char* name;
    std::string bytes;
    picture_kind kind;
    int rows, cols;  // the chart's
    const char* error;
};

// Every line ends in a newline, the last one too. That final newline adds no row to the count:
// lines(151, ...) is reported as 151 rows high, and lines(150, ...) fits.
std::string lines(int n, const std::string& line) {
    std::string s;
    for (int k = 0; k < n; ++k) s += line + "\n";
    return s;
}

// The piece is a string because a box character is three bytes in UTF-8, which the fill
// constructor of std::string cannot repeat.
std::string repeated(int n, const std::string& piece) {
    std::string s;
    for (int k = 0; k < n; ++k) s += piece;
    return s;
}

TEST(PictureImport, PicturesTooLargeForTheChartSaySo) {
    // Width is counted in chart columns, not bytes. 54 tabs reach column 432, so the 'x' after
    // them is in column 433, and two pages of 300 columns side by side make 600. When both sizes
    // are over, the width comes first and "; " joins the two parts.
    const size_case cases[] = {
        {"wide", std::string(512, 'x'), picture_kind::cp437, 150, 430, "512 columns wide, the chart holds 430"},
        {"one column too many", std::string(431, '-'), picture_kind::ascii, 150, 430,
         "431 columns wide, the chart holds 430"},
        {"box characters are one column each", repeated(431, "─"), picture_kind::utf8, 150, 430,
         "431 columns wide, the chart holds 430"},
        {"tabs count", std::string(54, '\t') + "x", picture_kind::utf8, 150, 430,
         "433 columns wide, the chart holds 430"},
        {"pages side by side", std::string(300, 'a') + "\n\x0C" + std::string(300, 'b'), picture_kind::cp437, 150, 430,
         "600 columns wide, the chart holds 430"},
        {"high", lines(151, "│"), picture_kind::utf8, 150, 430, "151 rows high, the chart holds 150"},
        {"wide and high", lines(200, std::string(500, 'x')), picture_kind::ascii, 150, 430,
         "500 columns wide, the chart holds 430; 200 rows high, the chart holds 150"},
        {"a smaller chart", std::string(41, 'x'), picture_kind::utf8, 20, 40, "41 columns wide, the chart holds 40"},
    };
    for (const size_case& c : cases) {
        // The 'o' is there to be wiped: a refused import also leaves the value blank, so a caller
        // that wants to keep its old chart must not import straight into it.
        chart value = chart::blank(c.rows, c.cols);
        *value.cell(1, 1) = 'o';
        std::string error;
        EXPECT_FALSE(import_picture(c.bytes, c.kind, value, error)) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
        EXPECT_EQ(picture_of(value), "") << c.name << ": the chart is blank";
    }
}

TEST(PictureImport, BlanksPastTheEdgeDoNotMakeAPictureTooLarge) {
    // Size goes by the last cell that is not blank. The first case runs to column 529 but its last
    // 'x' is in column 429; the third has 200 lines, of which only 150 hold anything.
    const size_case cases[] = {
        {"trailing spaces", std::string(429, 'x') + std::string(100, ' '), picture_kind::utf8, 150, 430, ""},
        {"trailing tabs", std::string(430, '-') + "\t\t", picture_kind::ascii, 150, 430, ""},
        {"blank lines below", lines(150, "x") + lines(50, "   "), picture_kind::cp437, 150, 430, ""},
        {"the whole chart", lines(150, repeated(430, "═")), picture_kind::utf8, 150, 430, ""},
        {"empty", "", picture_kind::utf8, 150, 430, ""},
    };
    for (const size_case& c : cases) {
        chart value = chart::blank(c.rows, c.cols);
        std::string error;
        EXPECT_TRUE(import_picture(c.bytes, c.kind, value, error)) << c.name << ": " << error;
        EXPECT_EQ(error, "") << c.name;
    }
    // picture_of sees only the top left part, so the far corner is read directly. 0xCD is the
    // double horizontal line in code page 437, and finding it at row 150, column 430 shows that
    // the whole grid was filled.
    chart full = chart::blank();
    std::string error;
    ASSERT_TRUE(import_picture(lines(150, repeated(430, "═")), picture_kind::utf8, full, error));
    EXPECT_EQ(*full.cell(150, 430), 0xCD);
    EXPECT_EQ(*full.cell(1, 1), 0xCD);
}

// A chart's cells as UTF-8 text, one line per row.
std::string utf8_text_of(const chart& c) {
    std::string text;
    for (int r = 1; r <= c.rows; ++r) {
        for (int col = 1; col <= c.cols; ++col) {
            // The glyph is not treated as a zero-terminated string: the length that cp437_to_utf8
            // returns says how many of the bytes to append.
            char glyph[4];
            text.append(glyph, static_cast<size_t>(cp437_to_utf8(*c.cell(r, col), glyph)));
        }
        text += "\n";
    }
    return text;
}

TEST(PictureImport, TheSampleChartsComeBackFromUtf8Text) {
    for (const char* name : {"ORGCHART.CHT", "FAMILY.CHT", "PROJECT.CHT"}) {
        std::filesystem::path path = std::filesystem::path(MARVELUX_SOURCE_DIR) / "data" / name;
        FILE* file = std::fopen(path.c_str(), "rb");
        ASSERT_NE(file, nullptr) << name;
        chart sample;
        ASSERT_EQ(read_chart_value(file, sample, printers.choices.count), 0) << name;
        std::fclose(file);

        std::string text = utf8_text_of(sample);
        EXPECT_EQ(picture_kind_of(text), picture_kind::utf8) << name;
        // The loop below reads this chart with the sample's rows and columns, so the import has to
        // leave it at least as large as the sample.
        chart back;
        std::string error;
        ASSERT_TRUE(import_picture(text, picture_kind::utf8, back, error)) << name << ": " << error;
        // The count of line cells guards against an empty success: a sample read as blank would
        // come back without a difference and prove nothing.
        int lines_seen = 0, differ = 0;
        for (int r = 1; r <= sample.rows; ++r)
            for (int col = 1; col <= sample.cols; ++col) {
                // Unsigned, so that codes from 0x80 up, where the box characters are, can index
                // char_class.
                uint8_t was = *sample.cell(r, col), now = *back.cell(r, col);
                lines_seen += (char_class[was] & (CC_LINE | CC_CORNER)) != 0;
                // 0x00 and 0x20 are both a space in text; every other code comes back as it was.
                if (was != now && !(was == 0x00 && now == 0x20)) ++differ;
            }
        EXPECT_GT(lines_seen, 20) << name;
        EXPECT_EQ(differ, 0) << name;
    }
}

TEST(PictureImport, AnEmptyPictureIsAnEmptyChart) {
    // The 'x' at row 3, column 3 lies inside the part picture_of looks at, so it would show if an
    // empty picture left the old cells standing.
    for (picture_kind kind : {picture_kind::utf8, picture_kind::ascii, picture_kind::cp437}) {
        chart c = chart::blank();
        *c.cell(3, 3) = 'x';
        std::string error;
        EXPECT_TRUE(import_picture("", kind, c, error));
        EXPECT_EQ(picture_of(c), "");
    }
}

// Import ASCII chart in the editor on pictures of each kind.
class ImportPictureCommandTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        std::string help;
        // Builds a help file of 100 topics with 0x0B between them, none before the first, and the
        // end mark 0x1A after the last. It is in place before import_file starts the program.
        for (int k = 1; k <= 100; ++k) help += (k > 1 ? "\x0B" : "") + std::string("Topic ") + std::to_string(k);
        write_file("M!HELP.TXT", help + "\x1A");
    }
    // The chart before: a word at row 20 and a title line.
    void import_file(const std::string& bytes) {
        // The order matters: the file exists before the program starts, the old chart is put in
        // after the start, and the keys are queued before loop() runs them. Tones are cleared
        // last, so that only those of the import are counted. The ASSERT leaves just this helper
        // when the start fails; the calling test goes on to its own checks.
        write_file("PIC.PRN", bytes);
        ASSERT_TRUE(start());
        put_picture(20, 20, "old");
        std::snprintf(doc().titles[0], sizeof doc().titles[0], "%s", "kept");
        novice_mode(doc()) = 0;
        keys({function_key(10, 2), 'I'});
        // The name is typed in lower case and without an extension, and still has to find PIC.PRN.
        text("pic\r");
        clear_tones();
        loop();
    }
};

TEST_F(ImportPictureCommandTest, AUtf8PictureReplacesTheChart) {
    import_file("\xEF\xBB\xBF╭──╮\r\n│hi│\r\n╰──╯\r\n");
    EXPECT_EQ(grid_picture(1, 1, 3, 10), "┌──┐\n│hi│\n└──┘");
    EXPECT_EQ(grid_picture(20, 20, 20, 22), "");
    // Empty cells are spaces, as after any import.
    EXPECT_EQ(*grid_cell(doc(), 20, 20), 0x20);
    EXPECT_EQ(*grid_cell(doc(), 1, 5), 0x20);
    EXPECT_STREQ(doc().titles[0], "kept");
    // The chart's first row shows on screen row 2, and its first column at screen column 0.
    EXPECT_EQ(screen_picture(2, 0, 4, 10, screen_at_end()), "┌──┐\n│hi│\n└──┘");
}

// The command is given no kind. Every test here uses the same file name, so the bytes alone decide
// how the picture is read.
TEST_F(ImportPictureCommandTest, AnAsciiDrawingBecomesLines) {
    import_file("+--+\n|hi|\n+--+\n");
    EXPECT_EQ(grid_picture(1, 1, 3, 10), "┌──┐\n│hi│\n└──┘");
    EXPECT_EQ(grid_picture(20, 20, 20, 22), "");
}

TEST_F(ImportPictureCommandTest, APictureTooLargeSaysSoAndLeavesTheChart) {
    // Unlike a refused import_picture on a chart value, the refused command must leave the open
    // chart as it was, cells and titles both.
    import_file(lines(200, repeated(500, "─")));
    EXPECT_EQ(grid_picture(20, 20, 20, 22), "old");
    EXPECT_STREQ(doc().titles[0], "kept");
    std::string screen = screen_dump(screen_at_end());
    EXPECT_NE(screen.find("PICTURE TOO LARGE"), std::string::npos) << screen;
    // The width and the height on lines of their own.
    EXPECT_NE(screen.find("500 columns wide, the chart holds 430 "), std::string::npos) << screen;
    EXPECT_NE(screen.find("200 rows high, the chart holds 150 "), std::string::npos) << screen;
    // import_picture joins the two sizes with "; ". The message splits them over two lines, so no
    // semicolon may be left on the screen.
    EXPECT_EQ(screen.find(';'), std::string::npos) << screen;
    EXPECT_NE(screen.find("PIC.PRN"), std::string::npos) << screen;
    EXPECT_EQ(tones_at(1000), 1);
}

// Code page 437 text is not refused for its width here. Of the 500 'x' the first 429 stay, column
// 430 is a space, and the rest is dropped instead of running on into row 2, where the next line of
// the file begins at column 1.
TEST_F(ImportPictureCommandTest, Cp437TextTooLargeIsCutAsBefore) {
    import_file(std::string(500, 'x') + "\n\xDA\xC4\xBF");
    EXPECT_EQ(*grid_cell(doc(), 1, 429), 'x');
    EXPECT_EQ(*grid_cell(doc(), 1, 430), ' ');
    EXPECT_EQ(grid_picture(2, 1, 2, 5), "┌─┐");
    EXPECT_EQ(grid_picture(20, 20, 20, 22), "");
}

}  // namespace
