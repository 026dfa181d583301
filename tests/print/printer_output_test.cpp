// The bytes each printer type receives: the job set-up and end, the text
// line routines and the three dot-graphics routines.
#include "print/printer_output.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "chart/grid.h"
#include "chart/settings.h"
#include "platform/devices.h"
#include "platform/printer_device.h"
#include "support/print_support.h"
#include "print/printer_defs.h"
#include "print/soft_font.h"
#include "support/harness.h"
#include "ui/print_prompts_ui.h"

namespace {

// Each test selects a printer definition, calls the output routines directly and compares the
// bytes that arrive in PRN. PRN keeps growing through a test, so received() must be called after
// each step whose bytes are to be checked on their own.
class PrinterOutputTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // A fatal failure here skips the test body, but TearDown still runs and closes the
        // printer.
        ASSERT_TRUE(start());
    }
    void TearDown() override {
        printer_close();
        ProgramTest::TearDown();
    }
    // The definition becomes the selected printer.
    void use(const printer_def& def) {
        // The setting holds an index into the printer list, so the definition goes into slot 0,
        // the list is cut to that one entry and the setting points at it. A second call in the
        // same test replaces the first printer.
        printers.defs[0] = def;
        printers.count = 1;
        doc().settings[SET_PRINTER].value = 0;
    }
    // What the printer received since the last call.
    std::string received() {
        // The printer is closed before the file is read, so that the comparison sees everything
        // printed so far. The next print opens it again and adds to the end.
        printer_close();
        std::string all = read_file("PRN");
        // The start is held to the file's length because substr throws when it begins past the
        // end. With 20 bytes seen and a file of only 12, the result is empty.
        std::string fresh = all.substr(seen_ < all.size() ? seen_ : all.size());
        seen_ = all.size();
        return fresh;
    }
    // One image row given as a picture, printed with the selected printer.
    void print_row(const std::string& picture, int cells) {
        // The picture overwrites the cells of the row printed before. A shorter picture leaves the
        // old cells to its right, and the cell count keeps them out of the printed line.
        put_picture(1, 1, picture);
        print_line(doc(), grid_cell(doc(), 1, 1), cells);
    }

private:
    size_t seen_ = 0;
};

// Built by count, since a literal made of zero bytes would end at its first one.
std::string zeros(int n) { return std::string(static_cast<size_t>(n), '\0'); }
// Takes ints so that values above 0x7F can be listed without narrowing errors. Zero bytes are
// appended like the others.
std::string bytes(std::initializer_list<int> list) {
    std::string s;
    for (int b : list) s += static_cast<char>(b);
    return s;
}

TEST_F(PrinterOutputTest, PlainTextPrintsLinesAsAsciiAndTheImageMarksAsSpaces) {
    use(make_def("Plain", 'A', 10, 6));
    print_row("╔══╗", 4);
    print_row("║AB║", 4);
    print_row("╚══╝", 4);
    // The half blocks and the shades each become one space, so the plus sign stays in the third
    // column and the line keeps its six characters.
    print_row("▌░+ ░▐", 6);
    print_row("┌─┬┐", 4);
    EXPECT_EQ(shown_bytes(received()), shown_bytes("+==+\r\n|AB|\r\n+==+\r\n  +   \r\n+-++\r\n"));
}

TEST_F(PrinterOutputTest, RawTypesSendTheCharactersAsTheyAreButTheFrameAndEmptyCells) {
    for (char type : {'E', 'F'}) {
        use(make_def("Raw", type, 10, 6));
        // Cells 5 and 6 are then overwritten with codes a picture does not give, so the x is never
        // printed. The 0x00 goes out as a space, while 0xFF is sent unchanged.
        put_picture(1, 1, "░╔═╗ x░");
        *grid_cell(doc(), 1, 5) = 0x00;
        *grid_cell(doc(), 1, 6) = 0xFF;
        print_line(doc(), grid_cell(doc(), 1, 1), 7);
        EXPECT_EQ(shown_bytes(received()), shown_bytes("\x20\xC9\xCD\xBB\x20\xFF\x20\r\n")) << type;
    }
}

TEST_F(PrinterOutputTest, TypeGDropsTheMarginFrameFromTheRow) {
    use(make_def("Laser ASCII", 'G', 10, 6));
    print_row("  ░░░░  ", 8);  // the top frame line: only its blanks are left
    // Both shade cells are removed, not blanked, so eight cells give six characters. Once cell 7
    // holds 0x00 instead of a shade, it prints as a space and the line has seven.
    print_row("  ░┌┐ ░ ", 8);
    *grid_cell(doc(), 1, 7) = 0x00;
    print_line(doc(), grid_cell(doc(), 1, 1), 8);
    EXPECT_EQ(shown_bytes(received()), shown_bytes("    \r\n  ++  \r\n  ++   \r\n"));
}

// All four control strings are filled in whatever the type, so a routine that sends one its type
// does not use fails the comparison.
printer_def epson(char type, int dots) {
    printer_def d = make_def("Graphics", type, 10, 6);
    d.dots_per_char = dots;
    // The literal is split because a hex escape takes in every hex digit after it: written
    // together, the A would become part of the number. The same holds for the E below and for a
    // digit such as 9.
    std::strcpy(d.pass_seq, "\x1B" "A\x06");
    std::strcpy(d.graphics_seq, "\x1BK");
    std::strcpy(d.graphics_end_seq, "\x1B" "E");
    std::strcpy(d.feed_seq, "\x1Bj");
    return d;
}

// The letter A at low density: its six columns for the first pass (dot rows
// 1-6) and the second (rows 7-12), top dot in bit 7.
const std::string a_pass1 = bytes({0x3C, 0x48, 0x88, 0x48, 0x3C, 0x00});
// Only dot row 7 is left for the second pass, the two feet of the letter in columns 1 and 5, hence
// 0x80 there and nothing elsewhere.
const std::string a_pass2 = bytes({0x80, 0x00, 0x00, 0x00, 0x80, 0x00});

TEST_F(PrinterOutputTest, TypeBSendsEachPassAsOneCountedGraphicsLine) {
    const printer_def d = epson('B', 6);
    use(d);
    print_row("     A", 6);
    // 30 blank dot columns lead, then the 6 of the A: a count of 36.
    const std::string head = std::string(d.pass_seq) + d.graphics_seq + bytes({36, 0}) + zeros(30);
    EXPECT_EQ(shown_bytes(received()), shown_bytes(head + a_pass1 + "\r\n" + head + a_pass2 + "\r\n"));
    // A pass without dots sends no graphics command or count, but its pass string and line end
    // still go out, so the paper moves on as for a printed row.
    print_row("      ", 6);
    EXPECT_EQ(shown_bytes(received()), shown_bytes(std::string(d.pass_seq) + "\r\n" + d.pass_seq + "\r\n"));
}

TEST_F(PrinterOutputTest, TypeBAtHighDensityUsesTheFineColumnsAndPadsEachCell) {
    const printer_def d = epson('B', 12);
    use(d);
    print_row("─┤", 2);
    // ─ prints dot row 4 in all ten fine columns, ┤ its left arm in columns
    // 1-4 and its vertical line in column 4; each cell is padded to 12.
    const std::string dash = std::string(10, '\x10') + zeros(2);
    // 0xFC sets bits 7 to 2, the six dot rows of one pass, and so already contains the arm's 0x10
    // in column 4. Eight columns and four zeros make the cell's 12, and two cells make the count
    // of 24.
    const std::string right_tee = bytes({0x10, 0x10, 0x10, 0xFC, 0, 0, 0, 0}) + zeros(4);
    const std::string pass1 = std::string(d.pass_seq) + d.graphics_seq + bytes({24, 0}) + dash + right_tee + "\r\n";
    // The second pass holds only the vertical line's lower dots (rows 7-12).
    const std::string pass2 = std::string(d.pass_seq) + d.graphics_seq + bytes({24, 0}) + zeros(12) +
                              bytes({0, 0, 0, 0xFC, 0, 0, 0, 0}) + zeros(4) + "\r\n";
    EXPECT_EQ(shown_bytes(received()), shown_bytes(pass1 + pass2));
}

TEST_F(PrinterOutputTest, TypeCSendsEveryDotColumnAsTwoBytesInFourSubPasses) {
    const printer_def d = epson('C', 6);
    use(d);
    print_row("     A", 6);
    std::string expected;
    for (const std::string& pass : {a_pass1, a_pass2}) {
        expected += d.pass_seq;
        uint8_t mask = 0xAA;
        // The mask and its complement change places after each sub-pass. Sub-passes 1 and 3 end
        // with a carriage return alone, so 2 and 4 print over them on the same line and supply the
        // dots left out.
        for (int sub = 1; sub <= 4; ++sub) {
            const uint8_t other = static_cast<uint8_t>(~mask);
            expected += std::string(d.graphics_seq) + bytes({72, 0}) + zeros(60);
            // For the column 0x3C, sub-pass 1 sends 0x28 and 0x14, and sub-pass 2 sends 0x14 and
            // 0x28, so both halves end up with the full 0x3C. Two bytes per column turn 36 columns
            // into a count of 72 and the 30 blank ones into 60 zeros.
            for (char b : pass) expected += bytes({static_cast<uint8_t>(b) & mask, static_cast<uint8_t>(b) & other});
            expected += "\r";
            if (sub == 2 || sub == 4) expected += std::string("\n") + d.feed_seq;
            mask = other;
        }
    }
    EXPECT_EQ(shown_bytes(received()), shown_bytes(expected));
    print_row("  ", 2);
    // An empty pass keeps its two line ends but has the feed string only once, between them. The
    // row has two passes, so the whole sequence comes twice.
    const std::string empty = std::string(d.pass_seq) + "\r\n" + d.feed_seq + "\r\n";
    EXPECT_EQ(shown_bytes(received()), shown_bytes(empty + empty));
}

TEST_F(PrinterOutputTest, TypeDHasTheTopDotLowEndsEachLineAndDoublesItsByte) {
    printer_def d = epson('D', 6);
    // The value is one that occurs in the A itself, in its second and fourth columns, so the
    // doubling shows: six columns become eight bytes in the first pass. No count precedes the data
    // here; the end string closes the line.
    d.doubled_byte = 0x12;
    use(d);
    print_row("     A", 6);
    // Top dot in bit 0: the A's columns are 3C 12 11 12 3C 00, then 01 00 00 00 01 00.
    const std::string lead = std::string(d.pass_seq) + d.graphics_seq + zeros(30);
    // These are the columns of a_pass1 with their bits reversed: 0x48 has dot rows 2 and 5 set,
    // which are bits 1 and 4 here, giving 0x12.
    const std::string pass1 = lead + bytes({0x3C, 0x12, 0x12, 0x11, 0x12, 0x12, 0x3C, 0x00}) + d.graphics_end_seq;
    const std::string pass2 = lead + bytes({0x01, 0x00, 0x00, 0x00, 0x01, 0x00}) + d.graphics_end_seq;
    EXPECT_EQ(shown_bytes(received()), shown_bytes(pass1 + "\r\n" + pass2 + "\r\n"));
    print_row("  ", 2);
    EXPECT_EQ(shown_bytes(received()), shown_bytes(std::string(d.pass_seq) + "\r\n" + d.pass_seq + "\r\n"));
}

TEST_F(PrinterOutputTest, TextAndGraphicsJobsStartWithResetInitAndPassAndEndWithReset) {
    printer_def d = epson('B', 6);
    std::strcpy(d.reset_seq, "\x1B@");
    std::strcpy(d.init_seq, "\x1BM");
    use(d);
    // The second argument is 1 to begin a job and 0 to end it. The graphics string is filled in
    // too but must not appear in this set-up, unlike that of the page printers.
    EXPECT_EQ(printer_setup(doc(), 1, editor_print_prompts()), 1);
    EXPECT_EQ(shown_bytes(received()), shown_bytes(std::string(d.reset_seq) + d.init_seq + d.pass_seq));
    EXPECT_EQ(printer_setup(doc(), 0, editor_print_prompts()), 1);
    EXPECT_EQ(shown_bytes(received()), shown_bytes(d.reset_seq));
}

// One page size setting with the codes expected between the reset and the definition's own
// strings.
struct pcl_case {
    int page_size;
    const char* setup;
};

TEST_F(PrinterOutputTest, PagePrintersGetThePclJobSetUp) {
    printer_def d = make_def("Laser", 'E', 10, 6);
    std::strcpy(d.reset_seq, "\x1B" "E");
    std::strcpy(d.init_seq, "<init>");
    std::strcpy(d.graphics_seq, "<gr>");
    std::strcpy(d.pass_seq, "<pass>");
    use(d);
    const std::string strings = "<pass><init><gr>";
    const pcl_case cases[] = {
        {0, "\x1B&l2A\x1B&l0O\x1B" "9"},  // 8½ x 11 portrait, letter, 60 lines
        {1, "\x1B&l2A\x1B&l1O\x1B" "9"},  // 11 x 8½ landscape, letter, 48 lines
        {2, "\x1B&l3A\x1B&l0O\x1B" "9"},  // 8½ x 14 portrait, legal, 78 lines
        {4, "\x1B&l3A\x1B&l1O\x1B" "9"},  // 14 x 11 landscape, legal, 60 lines
    };
    // Matched to the cases by index. They are kept apart because the page length is sent last,
    // after the definition's own strings.
    const char* const lengths[] = {"\x1B&l60f0L", "\x1B&l48f0L", "\x1B&l78f0L", "\x1B&l60f0L"};
    for (int i = 0; i < 4; ++i) {
        doc().settings[SET_PAGE_SIZE].value = static_cast<int16_t>(cases[i].page_size);
        const uint32_t before = platform.headless.time.tick_count;
        EXPECT_EQ(printer_setup(doc(), 1, editor_print_prompts()), 1);
        EXPECT_GE(platform.headless.time.tick_count - before, 3u);  // the reset is given time
        EXPECT_EQ(shown_bytes(received()), shown_bytes(std::string("\x1B" "E") + cases[i].setup + strings + lengths[i]))
            << "page size " << cases[i].page_size;
        EXPECT_EQ(printer_setup(doc(), 0, editor_print_prompts()), 1);
        EXPECT_EQ(shown_bytes(received()), shown_bytes("\x1B" "E"));
    }
}

TEST_F(PrinterOutputTest, TheSoftFontIsSentOncePerFileUnderItsOwnId) {
    printer_def d = make_def("Laser font", 'E', 10, 6);
    std::strcpy(d.font_file, "line?.sft");
    use(d);
    // The explicit length of 13 keeps the zero byte inside the font data, which checks that the
    // file is sent as binary and not cut off at the zero.
    write_file("LINEP.SFT", std::string("portrait\0font", 13));
    write_file("LINEL.SFT", "landscape font");
    const std::string setup_portrait = "\x1B&l2A\x1B&l0O\x1B" "9\x1B&l60f0L";
    const std::string setup_landscape = "\x1B&l2A\x1B&l1O\x1B" "9\x1B&l48f0L";
    const std::string portrait_font = "\x1B*c0D" + std::string("portrait\0font", 13) + "\x1B*c5F";

    doc().settings[SET_PAGE_SIZE].value = 0;
    printer_setup(doc(), 1, editor_print_prompts());
    EXPECT_EQ(shown_bytes(received()), shown_bytes(portrait_font + setup_portrait));
    printer_setup(doc(), 0, editor_print_prompts());
    // The result is dropped on purpose: the call moves the read position past the end of the job,
    // so the next comparison sees only the second set-up.
    received();
    printer_setup(doc(), 1, editor_print_prompts());  // the same font again: not sent
    EXPECT_EQ(shown_bytes(received()), shown_bytes(setup_portrait));
    doc().settings[SET_PAGE_SIZE].value = 1;
    printer_setup(doc(), 1, editor_print_prompts());  // the landscape file under the next ID
    EXPECT_EQ(shown_bytes(received()), shown_bytes("\x1B*c1Dlandscape font\x1B*c5F" + setup_landscape));
    // The slot in the list is the font's ID, and names are recorded in capitals with the question
    // mark replaced by P or L.
    EXPECT_STREQ(printers.downloaded_fonts[0], "LINEP.SFT");
    EXPECT_STREQ(printers.downloaded_fonts[1], "LINEL.SFT");
    // The lower-case name still finds the recorded entry, so the font goes out under ID 0 again
    // and takes no new slot.
    EXPECT_EQ(download_font("linep.sft", 1, editor_print_prompts()), 1);  // forced: sent again under its ID
    EXPECT_EQ(shown_bytes(received()), shown_bytes(portrait_font));
}

TEST_F(PrinterOutputTest, ANameWithoutTheMarkServesBothOrientationsAndAMissingFileIsSkipped) {
    printer_def d = make_def("Laser font", 'E', 10, 6);
    std::strcpy(d.font_file, "ONE.SFT");
    use(d);
    doc().settings[SET_PAGE_SIZE].value = 0;
    printer_setup(doc(), 1, editor_print_prompts());  // missing: nothing sent, nothing recorded
    EXPECT_EQ(shown_bytes(received()), shown_bytes("\x1B&l2A\x1B&l0O\x1B" "9\x1B&l60f0L"));
    // An empty name marks a free slot. Had the missing file been recorded, the font would not be
    // sent once it exists.
    EXPECT_EQ(printers.downloaded_fonts[0][0], 0);
    write_file("ONE.SFT", "F");
    printer_setup(doc(), 1, editor_print_prompts());
    // Eleven bytes are the whole download: five for the ID command, one of font data and five for
    // the closing command.
    EXPECT_EQ(received().substr(0, 11), "\x1B*c0DF\x1B*c5F");
    doc().settings[SET_PAGE_SIZE].value = 1;
    printer_setup(doc(), 1, editor_print_prompts());
    EXPECT_EQ(received().substr(0, 5), "\x1B&l2A");  // no second download
    EXPECT_EQ(printers.downloaded_fonts[1][0], 0);
}

TEST_F(PrinterOutputTest, TenFontsFillTheListAndAnEleventhIsRefused) {
    for (int i = 0; i < 10; ++i) {
        const std::string name = "F" + std::to_string(i) + ".SFT";
        write_file(name, "x");
        EXPECT_EQ(download_font(name.c_str(), 0, editor_print_prompts()), 1);
        EXPECT_EQ(received().substr(0, 5), "\x1B*c" + std::to_string(i) + "D");
    }
    write_file("F10.SFT", "x");
    // IDs 0 to 9 are taken, so the call returns 0 and sends nothing, although the file exists.
    EXPECT_EQ(download_font("F10.SFT", 0, editor_print_prompts()), 0);
    EXPECT_EQ(received(), "");
    EXPECT_EQ(download_font("F3.SFT", 0, editor_print_prompts()), 1);  // one sent before is still there
    EXPECT_EQ(received(), "");
}

TEST_F(PrinterOutputTest, AFontThatDidNotReachThePrinterIsSentAgainNextTime) {
    write_file("F.SFT", "x");
    // Every write to this device fails for lack of space. The link can only be made while there is
    // no PRN yet, so nothing may be printed before it.
    ASSERT_EQ(symlink("/dev/full", file_path("PRN").c_str()), 0);
    download_font("F.SFT", 0, editor_print_prompts());
    // The slot is checked only after closing, when any output still held back has been written and
    // has failed.
    printer_close();
    EXPECT_EQ(printers.downloaded_fonts[0][0], 0);
    // This removes the link, not the device, so the next download creates an ordinary PRN. Since
    // slot 0 was given back, the font gets ID 0 again.
    ASSERT_EQ(unlink(file_path("PRN").c_str()), 0);
    EXPECT_EQ(download_font("F.SFT", 0, editor_print_prompts()), 1);
    EXPECT_EQ(received(), "\x1B*c0Dx\x1B*c5F");
}

}  // namespace
