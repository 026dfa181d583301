// The page image: geometry per page size, margins, frame, paper edges,
// title positions and cutting, a chart cut at the margins, and a chart
// spread over several pages with the marks where they meet.
#include "print/page_layout.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "chart/chart.h"
#include "chart/grid.h"
#include "chart/titles.h"
#include "files/file_names.h"
#include "print/print_settings.h"
#include "support/print_support.h"
#include "print/printer_defs.h"
#include "shell/disk_ops.h"
#include "support/harness.h"
#include "ui/editor.h"

namespace {

// Checks the planned numbers and the drawn picture of a printed page, with the expected pictures
// written out cell by cell. The fixture starts the program and sets up a page small enough to read
// in the source. Its compose() saves the chart to a temporary copy, plans the page from doc() and
// draws it into doc()'s own grid, so the picture replaces the chart and is read back from there.
// One test draws into a separate chart instead, and two stop after planning. The save must come
// before the drawing, because compose_page works from the copy.
std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Settings and titles live in doc(), so a test changes the small page through set() and title()
// before it calls compose(). A title needs both its text and a place, which is why title() writes
// the two together.
class PageLayoutTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // configure() writes into doc()'s settings, so the program has to be started first. A
        // failed start ends SetUp here, and the test body is then skipped.
        ASSERT_TRUE(start());
        configure();
    }
    // A page of 17 columns by 11 lines: 2 characters and 1 line per inch on
    // 8½ x 11, small margins, no titles.
    void configure() {
        tiny = make_def("Tiny page", 'A', 2, 1);
        set(SET_MARGIN_LEFT, 2);
        set(SET_MARGIN_RIGHT, 2);
        set(SET_MARGIN_TOP, 1);
        set(SET_MARGIN_BOTTOM, 1);
        set(SET_TITLE_GAP, 0);
        // The five title lines have their places in consecutive settings entries, so title k is
        // always entry SET_TITLE_POS + k.
        for (int k = 0; k < 5; ++k) set(SET_TITLE_POS + k, TITLE_NOT_USED);
        for (auto& line : doc().titles) line[0] = 0;
    }
    static void set(int entry, int value) { doc().settings[entry].value = static_cast<int16_t>(value); }
    static void title(int k, const char* text, int position) {
        // The size is that of the title's own array, so a longer text is cut to fit and still ends
        // in a zero.
        std::snprintf(doc().titles[k], sizeof doc().titles[k], "%s", text);
        set(SET_TITLE_POS + k, position);
    }
    // Saves the chart to the first temporary copy and composes the image.
    page_plan compose(const printer_def& def) {
        // EXPECT is used because ASSERT can only stand in a function that returns nothing, and
        // this one returns the plan. A failed step is reported but the following ones still run.
        EXPECT_EQ(save_temp_copy(&ed.disk.scratch_ref, TEMP_COPY_1), FILE_DONE);
        page_plan plan;
        plan_page(doc(), &plan, def);
        EXPECT_EQ(compose_page(doc(), &plan, ed.temp_copy), FILE_DONE);
        return plan;
    }
    // The default argument is evaluated at each call, so image(p) shows what doc() holds at that
    // moment, not at the time of planning.
    static std::string image(const page_plan& p, const chart& c = doc()) {
        return ::grid_picture(c, 1, 1, p.img_lines, p.img_cols);
    }
    printer_def tiny;
};

const char box5[] = "┌───┐\n│   │\n└───┘";

// The page's 17 by 11 cells get one edge cell on each side, giving 19 by 13. The frame lies on the
// innermost margin cells: page columns start at image column 2, so a left margin of 2 puts it in
// column 3. Inside are 17 - 2 - 2 = 13 columns, and the 5-column box is centred after (13 - 5) / 2
// = 4 blanks, in column 8.
TEST_F(PageLayoutTest, AOnePageImageHasEdgesFrameTitlesAndTheChartCentred) {
    put_picture(5, 10, box5);
    title(0, "Top", TITLE_TOP_LEFT);
    title(1, "R", TITLE_TOP_RIGHT);
    title(4, "D", TITLE_BOTTOM_CENTER);
    const page_plan p = compose(tiny);
    EXPECT_EQ(p.page_cols, 17);
    EXPECT_EQ(p.page_lines, 11);
    EXPECT_EQ(p.img_cols, 19);
    EXPECT_EQ(p.img_lines, 13);
    EXPECT_EQ(p.frame_top, 2);
    EXPECT_EQ(p.frame_left, 3);
    EXPECT_EQ(p.frame_bottom, 12);
    EXPECT_EQ(p.frame_right, 17);
    EXPECT_EQ(p.inner_w, 13);
    EXPECT_EQ(p.across + p.down, 0);
    EXPECT_EQ(p.exceeds, 0);
    EXPECT_EQ(image(p),
              "▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄\n"
              "▌ ░░░░░░░░░░░░░░░ ▐\n"
              "▌ ░Top         R░ ▐\n"
              "▌ ░    ┌───┐    ░ ▐\n"
              "▌ ░    │   │    ░ ▐\n"
              "▌ ░    └───┘    ░ ▐\n"
              "▌ ░             ░ ▐\n"
              "▌ ░             ░ ▐\n"
              "▌ ░             ░ ▐\n"
              "▌ ░             ░ ▐\n"
              "▌ ░      D      ░ ▐\n"
              "▌ ░░░░░░░░░░░░░░░ ▐\n"
              "▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀");
    // Twenty blank rows read as 19 line ends, because the picture leaves out the blanks at the end
    // of a row.
    EXPECT_EQ(grid_picture(1, 20, 20, 40), std::string(19, '\n'));  // nothing beside or below the page
}

TEST_F(PageLayoutTest, APageComposedInAnImageOfItsOwnLeavesTheChartAlone) {
    put_picture(5, 10, box5);
    title(0, "A title longer than the page", TITLE_TOP_LEFT);
    ASSERT_EQ(save_temp_copy(&ed.disk.scratch_ref, TEMP_COPY_1), FILE_DONE);
    // Taken after the save, so that whatever saving does to the grid is not counted as a change
    // made by composing.
    const chart before = doc();
    page_plan p;
    plan_page(doc(), &p, tiny);
    // The page gets a chart of its own to be drawn in; the temporary copy still supplies the
    // chart's cells, and doc() is only read for the plan.
    chart page = page_image_for(doc());
    ASSERT_EQ(compose_page(page, &p, ed.temp_copy), FILE_DONE);
    EXPECT_EQ(image(p, page),
              "▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄\n"
              "▌ ░░░░░░░░░░░░░░░ ▐\n"
              "▌ ░A title longe░ ▐\n"
              "▌ ░    ┌───┐    ░ ▐\n"
              "▌ ░    │   │    ░ ▐\n"
              "▌ ░    └───┘    ░ ▐\n"
              "▌ ░             ░ ▐\n"
              "▌ ░             ░ ▐\n"
              "▌ ░             ░ ▐\n"
              "▌ ░             ░ ▐\n"
              "▌ ░             ░ ▐\n"
              "▌ ░░░░░░░░░░░░░░░ ▐\n"
              "▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀");
    // The chart's cells (its zero-code blanks too) and row spans are as the copy left them.
    EXPECT_TRUE(doc().cells == before.cells);
    // The spans are compared byte by byte over the whole array, so a change in a row outside the
    // box would show as well.
    EXPECT_EQ(std::memcmp(doc().spans, before.spans, sizeof before.spans), 0);
    EXPECT_EQ(grid_picture(5, 10, 7, 14), box5);
    EXPECT_STREQ(doc().titles[0], "A title longer than the page");
    // The title line cut to its room on the page stays cut in the chart.
    keep_page_changes(&doc(), page);
    // Composing cut the title only in the page's chart. doc() keeps the full text until
    // keep_page_changes carries the cut over, here to the 13 characters between the margins.
    EXPECT_STREQ(doc().titles[0], "A title longe");
}

// Titles at the left, centre and right share a line, so three top titles push the chart down by
// one row only. Two in the same place take two lines: at the bottom the later one, B2, gets the
// last row inside the frame and BL the row above it.
TEST_F(PageLayoutTest, TitlesGoToTheirSixPlacesAndStackKeepingTheirOrder) {
    put_picture(5, 10, "x");
    title(0, "L", TITLE_TOP_LEFT);
    title(1, "CC", TITLE_TOP_CENTER);
    title(2, "R", TITLE_TOP_RIGHT);
    title(3, "BL", TITLE_BOTTOM_LEFT);
    title(4, "B2", TITLE_BOTTOM_LEFT);
    const page_plan p = compose(tiny);
    EXPECT_EQ(grid_picture(3, 3, 11, 17),
              "░L    CC     R░\n"
              "░      x      ░\n"
              "░             ░\n"
              "░             ░\n"
              "░             ░\n"
              "░             ░\n"
              "░             ░\n"
              "░BL           ░\n"
              "░B2           ░");
    // The first page now fills the grid and its titles are still set, so the second layout begins
    // with a new start and the small page is configured again.
    restart();
    ASSERT_TRUE(start());
    configure();
    title(0, "L", TITLE_TOP_LEFT);
    title(1, "X", TITLE_TOP_LEFT);  // a second line top left goes under the first
    title(2, "R", TITLE_TOP_RIGHT);
    title(4, "BR", TITLE_BOTTOM_RIGHT);
    put_picture(5, 10, "x");
    const page_plan q = compose(tiny);
    EXPECT_EQ(grid_picture(3, 3, 11, 17),
              "░L           R░\n"
              "░X            ░\n"
              "░      x      ░\n"
              "░             ░\n"
              "░             ░\n"
              "░             ░\n"
              "░             ░\n"
              "░             ░\n"
              "░           BR░");
    EXPECT_EQ(p.exceeds + q.exceeds, 0);
}

// Even a title placed at the right loses its end, not its beginning: of 20 letters the first 13
// stay. The page is drawn in doc() itself here, so the chart's title is cut at once, with no call
// to keep_page_changes.
TEST_F(PageLayoutTest, ALongTitleIsCutToTheRoomAndStaysCut) {
    put_picture(5, 10, "x");
    title(0, "ABCDEFGHIJKLMNOPQRST", TITLE_TOP_RIGHT);
    const page_plan p = compose(tiny);
    EXPECT_EQ(grid_picture(3, 3, 3, 17), "░ABCDEFGHIJKLM░");
    EXPECT_STREQ(doc().titles[0], "ABCDEFGHIJKLM");
    EXPECT_EQ(p.inner_w, 13);
}

// The plan and the drawing count differently. The plan reserves two top lines, one for each title
// with a place, while the drawing skips the empty one: T stands in row 3 and the chart in row 4.
TEST_F(PageLayoutTest, AnEmptyTitleInAUsedPlaceTakesNoLineButItsRoomIsReserved) {
    put_picture(5, 10, "x");
    title(0, "", TITLE_TOP_LEFT);
    title(1, "T", TITLE_TOP_LEFT);
    page_plan p = compose(tiny);
    EXPECT_EQ(grid_picture(3, 4, 4, 16), "T\n      x");
    // Chart 1 + margins 2 + two top title lines.
    EXPECT_EQ(p.need_h, 5);
    EXPECT_EQ(p.need_w, 7);  // the widest title slot: 1 + 6
}

// The box is 1 + 28 + 1 = 30 columns wide and only 13 fit. It starts right at the left margin, so
// the corner and 12 line cells remain and the right side is lost.
TEST_F(PageLayoutTest, AChartWiderThanTheMarginsIsCutThereWithTheNote) {
    put_picture(5, 10, "┌" + repeat("─", 28) + "┐\n│" + repeat(" ", 28) + "│\n└" + repeat("─", 28) + "┘");
    const page_plan p = compose(tiny);
    EXPECT_EQ(p.exceeds, 1);
    EXPECT_EQ(p.across, 0);
    EXPECT_EQ(grid_picture(2, 1, 6, 19),
              "▌ ░░░░░░░░░░░░░░░ ▐\n"
              "▌ ░┌────────────░ ▐\n"
              "▌ ░│            ░ ▐\n"
              "▌ ░└────────────░ ▐\n"
              "▌ ░             ░ ▐");
    EXPECT_EQ(grid_picture(1, 20, 20, 60), std::string(19, '\n'));  // the cut part is not in the image
}

// Eleven lines less margins of 1 and 1 leave nine rows, image rows 3 to 11. The ninth of the
// chart's twelve rows is therefore the last one shown, and the frame in row 12 stays whole.
TEST_F(PageLayoutTest, AChartTallerThanTheMarginsIsCutThereWithTheNote) {
    for (int r = 0; r < 12; ++r) put_picture(5 + r, 10, "│");
    const page_plan p = compose(tiny);
    EXPECT_EQ(p.exceeds, 1);
    EXPECT_EQ(grid_picture(11, 1, 13, 19), "▌ ░      │      ░ ▐\n▌ ░░░░░░░░░░░░░░░ ▐\n▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀");
}

// The page image grows to the needed size: 30 columns and margins of 2 and 2 make 34, and the two
// edges make 36. The height fits on one page, so only across is set and the image keeps its 13
// rows.
TEST_F(PageLayoutTest, ASpreadChartHasPageMarksAndStripsSharingTheirEdges) {
    set(SET_MULTI_PAGE, 1);
    put_picture(5, 10, "┌" + repeat("─", 28) + "┐\n│" + repeat(" ", 28) + "│\n└" + repeat("─", 28) + "┘");
    const page_plan p = compose(tiny);
    EXPECT_EQ(p.need_w, 34);
    EXPECT_EQ(p.tile_cols, 15);
    EXPECT_EQ(p.across, 1);
    EXPECT_EQ(p.down, 0);
    EXPECT_EQ(p.pages_across, 3);  // 34 columns need 2.3 page widths
    EXPECT_EQ(p.pages_down, 1);
    EXPECT_EQ(p.img_cols, 36);
    EXPECT_EQ(p.exceeds, 0);
    // Marks stand where a strip begins, tile_cols = 15 apart, in columns 2, 17 and 32. One more
    // closes the page in column 35, which is why only two frame cells lie between the last two.
    const std::string marks = "▌+" + repeat("░", 14) + "+" + repeat("░", 14) + "+░░+▐";
    const std::string blank = "▌ ░" + repeat(" ", 30) + "░ ▐";
    EXPECT_EQ(image(p), repeat("▄", 36) + "\n" + marks + "\n" +
                            "▌ ░┌" + repeat("─", 28) + "┐░ ▐\n" +
                            "▌ ░│" + repeat(" ", 28) + "│░ ▐\n" +
                            "▌ ░└" + repeat("─", 28) + "┘░ ▐\n" +
                            repeat(blank + "\n", 6) + marks + "\n" + repeat("▀", 36));
}

// The same spread turned downwards. With across at 0 the width keeps the full 17 columns, without
// the part taken off for pasting, and the chart is still centred between the margins.
TEST_F(PageLayoutTest, AChartSpreadDownHasMarksDownTheSides) {
    set(SET_MULTI_PAGE, 1);
    for (int r = 0; r < 20; ++r) put_picture(5 + r, 10, "│");
    const page_plan p = compose(tiny);
    // 20 rows + margins 2 + 3 for pasting; 10 lines a page.
    EXPECT_EQ(p.need_h, 25);
    EXPECT_EQ(p.tile_lines, 10);
    EXPECT_EQ(p.pages_down, 3);
    EXPECT_EQ(p.img_lines, 27);
    EXPECT_EQ(p.across, 0);
    EXPECT_EQ(p.tile_cols, p.page_cols);
    // Marks repeat each tile_lines = 10 rows from row 2, so in rows 12 and 22, with a last pair in
    // row 26, the bottom row of the page.
    EXPECT_EQ(grid_picture(12, 1, 12, 19), "▌+░      │      ░+▐");
    EXPECT_EQ(grid_picture(22, 1, 23, 19), "▌+░      │      ░+▐\n▌ ░             ░ ▐");
    EXPECT_EQ(grid_picture(2, 1, 2, 19), "▌+░░░░░░░░░░░░░░░+▐");
    EXPECT_EQ(grid_picture(26, 1, 26, 19), "▌+░░░░░░░░░░░░░░░+▐");
}

// The first five fields are the input, the paper size and the printer's numbers; the last four are
// what plan_page must answer. The nonprint fields are tenths of an inch: 5 off an 85-tenths width
// leaves 80 columns at 10 pitch.
struct geometry_case {
    int page_size, pitch, lines, nonprint_long, nonprint_short;
    int page_cols, page_lines, tile_cols, tile_lines;
};

TEST_F(PageLayoutTest, PageGeometryOfEachPaperSize) {
    const geometry_case cases[] = {
        {0, 10, 6, 0, 0, 85, 66, 79, 61},  {1, 10, 6, 0, 0, 110, 51, 104, 46},
        {2, 10, 6, 0, 0, 85, 84, 79, 79},  {3, 10, 6, 0, 0, 140, 51, 134, 46},
        {4, 10, 6, 0, 0, 140, 66, 134, 61}, {5, 12, 8, 0, 0, 132, 112, 124, 105},
        {0, 10, 6, 10, 5, 80, 60, 74, 55},  // portrait: the short side is the width
        {1, 10, 6, 10, 5, 100, 48, 94, 43},  // landscape: the long side is the width
    };
    // A chart filling the whole grid, spread over pages in both ways.
    put_picture(1, 1, "x");
    *grid_cell(doc(), doc().rows, doc().cols) = 'x';
    // One save serves all the cases, because the loop only plans and nothing is drawn over the
    // chart.
    ASSERT_EQ(save_temp_copy(&ed.disk.scratch_ref, TEMP_COPY_1), FILE_DONE);
    set(SET_MULTI_PAGE, 1);
    for (const geometry_case& c : cases) {
        printer_def d = make_def("P", 'A', c.pitch, c.lines);
        d.nonprint_long = c.nonprint_long;
        d.nonprint_short = c.nonprint_short;
        set(SET_PAGE_SIZE, c.page_size);
        page_plan p;
        plan_page(doc(), &p, d);
        EXPECT_EQ(p.page_cols, c.page_cols) << "size " << c.page_size;
        EXPECT_EQ(p.page_lines, c.page_lines) << "size " << c.page_size;
        EXPECT_EQ(p.tile_cols, c.tile_cols) << "size " << c.page_size;
        EXPECT_EQ(p.tile_lines, c.tile_lines) << "size " << c.page_size;
        // Both flags are set, as a chart from the first cell to the last one outgrows each of
        // these papers in both directions.
        EXPECT_EQ(p.across + p.down, 2);
        EXPECT_EQ(p.img_cols, doc().cols);  // the spread image is cut at the grid
        EXPECT_EQ(p.img_lines, doc().rows);
    }
}

// Page counts round up: 126 columns on strips of 79 need 2 pages, and so do 105 lines on strips of
// 61.
TEST_F(PageLayoutTest, SpreadPagesAreSmallerForPasting) {
    set(SET_MULTI_PAGE, 1);
    set(SET_PAGE_SIZE, 0);
    for (int r = 0; r < 100; ++r) put_picture(2 + r, 2, std::string(1, 'x') + repeat(" ", 120) + "x");
    ASSERT_EQ(save_temp_copy(&ed.disk.scratch_ref, TEMP_COPY_1), FILE_DONE);
    page_plan p;
    plan_page(doc(), &p, make_def("Any", 'A', 10, 6));
    EXPECT_EQ(p.across, 1);
    EXPECT_EQ(p.down, 1);
    EXPECT_EQ(p.tile_cols, 79);   // (85 - 6) tenths at 10 pitch
    EXPECT_EQ(p.tile_lines, 61);  // (110 - 8) tenths at 6 lines per inch
    EXPECT_EQ(p.need_w, 122 + 4);  // the chart and margins 2 and 2
    EXPECT_EQ(p.pages_across, 2);
    EXPECT_EQ(p.need_h, 100 + 2 + 3);  // margins 1 and 1, 3 for pasting
    EXPECT_EQ(p.pages_down, 2);
}

TEST_F(PageLayoutTest, DefinitionsWithoutRoomOrWithHugePagesStayInsideTheGrid) {
    // No columns or lines at all, far more than the grid can hold, and columns without lines.
    const printer_def odd[] = {make_def("Zero", 'A', 0, 0), make_def("Huge", 'A', 31, 31), make_def("Flat", 'A', 10, 0)};
    for (const printer_def& d : odd) {
        for (int multi = 0; multi <= 1; ++multi) {
            // Composing leaves the page in the grid and may cut the title, so each pass starts
            // anew and sets its margins, title and box again.
            restart();
            ASSERT_TRUE(start());
            set(SET_MULTI_PAGE, multi);
            set(SET_MARGIN_LEFT, 30);
            set(SET_MARGIN_RIGHT, 30);
            title(0, "A title that has no room", TITLE_TOP_CENTER);
            put_picture(5, 5, box5);
            ASSERT_EQ(save_temp_copy(&ed.disk.scratch_ref, TEMP_COPY_1), FILE_DONE);
            page_plan p;
            plan_page(doc(), &p, d);
            EXPECT_LE(p.img_cols, doc().cols) << d.name;
            EXPECT_LE(p.img_lines, doc().rows) << d.name;
            EXPECT_GE(p.pages_across, 1);
            EXPECT_GE(p.pages_down, 1);
            compose_page(doc(), &p, ed.temp_copy);  // whatever it can show; nothing written outside the grid
            // With no column between the margins the title is left as it was, not cut down to an
            // empty text.
            if (p.inner_w < 1) {
                EXPECT_STREQ(doc().titles[0], "A title that has no room") << d.name;
            }
        }
    }
}

}  // namespace
