// Rectangles through the whole program: Ctrl-Space and the cursor keys (or
// a drag of the mouse) mark one, shown in the marked colour; Ctrl-C copies
// it (to the clipboard too, as the UTF-8 export of those cells), Ctrl-X
// cuts it, Del blanks it, F5 and the arrows move it, Ctrl-V pastes it at
// the cursor where every cell it covers is blank. Lines cut at its edges
// are joined again where they meet.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "chart/grid.h"
#include "files/chart_value.h"
#include "platform/devices.h"
#include "platform/key_codes.h"
#include "platform/mouse_event.h"
#include "support/chart_structure.h"
#include "support/cli_runner.h"
#include "support/harness.h"
#include "support/picture.h"
#include "ui/editor.h"
#include "ui/status.h"
#include "ui/windows.h"

namespace {

class RectangleKeysTest : public ChartTest {
public:
    // The keys that mark rows x cols cells from (row, col), its top-left corner.
    void mark(int row, int col, int rows, int cols) {
        settle();
        at(row, col);
        script("C-Space");
        repeat(-SC_DOWN, rows - 1);
        repeat(-SC_RIGHT, cols - 1);
    }
    // For the cases' keys.
    void press(const std::string& keys) { script(keys); }
    void go(int row, int col) {
        settle();
        at(row, col);
    }
    // The keys scripted so far pressed, so that the cursor can be put somewhere.
    void settle() {
        if (platform.headless.keys.next < platform.headless.keys.count) loop();
    }
    void draw(int row, int col, const char* picture) { put_picture(row, col, picture); }

protected:
    // The labels of the boxes in a region, by the tests' own reader.
    std::vector<std::string> box_labels(int top, int left, int bottom, int right) {
        std::vector<std::string> labels;
        for (const found_box& b : read_chart_structure(picture_from_utf8(chart(top, left, bottom, right))).boxes)
            labels.push_back(label_of(b));
        return labels;
    }
};

const char* const four_boxes =
    "┌───┐ ┌───┐\n"
    "│ A │ │ B │\n"
    "└───┘ └───┘\n"
    "┌───┐ ┌───┐\n"
    "│ C │ │ D │\n"
    "└───┘ └───┘";

TEST_F(RectangleKeysTest, FourBoxesCopiedAndPastedElsewhereAreFourMoreBoxesWhole) {
    put_picture(3, 2, four_boxes);
    mark(3, 2, 6, 11);
    script("C-C");
    loop();
    at(3, 20);
    script("C-V");
    loop();
    EXPECT_EQ(chart(1, 1, 10, 40),
              "\n"
              "\n"
              " ┌───┐ ┌───┐       ┌───┐ ┌───┐\n"
              " │ A │ │ B │       │ A │ │ B │\n"
              " └───┘ └───┘       └───┘ └───┘\n"
              " ┌───┐ ┌───┐       ┌───┐ ┌───┐\n"
              " │ C │ │ D │       │ C │ │ D │\n"
              " └───┘ └───┘       └───┘ └───┘");
    EXPECT_EQ(box_labels(1, 1, 10, 40), (std::vector<std::string>{"A", "B", "A", "B", "C", "D", "C", "D"}));
    EXPECT_EQ(error_tones(), 0);
    // The copy stays held: a second paste is four boxes more.
    at(10, 2);
    script("C-V");
    loop();
    EXPECT_EQ(box_labels(1, 1, 16, 40).size(), 12u);
}

// A parent, a bus and two children, at row 3, column 1.
const char* const family =
    "       ┌──────┐\n"
    "       │Parent│\n"
    "       └──┬───┘\n"
    "    ┌─────┴─────┐\n"
    "  ┌─┴─┐       ┌─┴─┐\n"
    "  │ A │       │ B │\n"
    "  └───┘       └───┘";

// A box hanging by a drop from the middle of a long line, at row 3, column 1.
const char* const drop_from_line =
    "──────┬──────\n"
    "      │\n"
    "    ┌─┴─┐\n"
    "    │ B │\n"
    "    └───┘";

struct picture_case {
    const char* name;
    const char* picture;  // at row 3, column 1
    std::function<void(RectangleKeysTest&)> keys;
    const char* expected;  // rows 3 to 16, columns 1 to 40
};

const std::vector<picture_case>& picture_cases() {
    static const std::vector<picture_case> all = {
        {"a cut through the bus: the junction it cut becomes a corner", family,
         [](RectangleKeysTest& t) {
             t.mark(6, 12, 4, 8);  // the bus's right half and B
             t.press("C-X");
         },
         "       ┌──────┐\n"
         "       │Parent│\n"
         "       └──┬───┘\n"
         "    ┌─────┘\n"
         "  ┌─┴─┐\n"
         "  │ A │\n"
         "  └───┘"},
        {"what was cut, pasted further down", family,
         [](RectangleKeysTest& t) {
             t.mark(6, 12, 4, 8);
             t.press("C-X");
             t.go(12, 12);
             t.press("C-V");
         },
         "       ┌──────┐\n"
         "       │Parent│\n"
         "       └──┬───┘\n"
         "    ┌─────┘\n"
         "  ┌─┴─┐\n"
         "  │ A │\n"
         "  └───┘\n"
         "\n"
         "\n"
         "           ─────┐\n"
         "              ┌─┴─┐\n"
         "              │ B │\n"
         "              └───┘"},
        {"Del on the bus's junction: the line above becomes straight", family,
         [](RectangleKeysTest& t) {
             t.mark(6, 11, 1, 1);
             t.press("Del");
         },
         "       ┌──────┐\n"
         "       │Parent│\n"
         "       └──────┘\n"
         "    ┌───── ─────┐\n"
         "  ┌─┴─┐       ┌─┴─┐\n"
         "  │ A │       │ B │\n"
         "  └───┘       └───┘"},
        {"Del on a whole child: the bus keeps its end", family,
         [](RectangleKeysTest& t) {
             t.mark(7, 15, 3, 5);
             t.press("Del");
         },
         "       ┌──────┐\n"
         "       │Parent│\n"
         "       └──┬───┘\n"
         "    ┌─────┴─────┐\n"
         "  ┌─┴─┐\n"
         "  │ A │\n"
         "  └───┘"},
        {"moved along the line it hangs from: the junction goes along", drop_from_line,
         [](RectangleKeysTest& t) {
             t.mark(4, 5, 4, 5);
             t.press("F5 Right Right Enter");
         },
         "────────┬────\n"
         "        │\n"
         "      ┌─┴─┐\n"
         "      │ B │\n"
         "      └───┘"},
        {"moved along under the bus's corner: the corner stays, and so do the box's", family,
         [](RectangleKeysTest& t) {
             t.mark(7, 3, 3, 5);  // A
             t.press("F5 Right*3 Enter");
         },
         "       ┌──────┐\n"
         "       │Parent│\n"
         "       └──┬───┘\n"
         "    ┌──┬──┴─────┐\n"
         "     ┌─┴─┐    ┌─┴─┐\n"
         "     │ A │    │ B │\n"
         "     └───┘    └───┘"},
        {"moved away from the line and back: joined as it was", drop_from_line,
         [](RectangleKeysTest& t) {
             t.mark(4, 5, 4, 5);
             t.press("F5 Down Down Right Up Up Left Enter");
         },
         drop_from_line},
        {"moved down: the line lets go, the drop keeps its end", drop_from_line,
         [](RectangleKeysTest& t) {
             t.mark(4, 5, 4, 5);
             t.press("F5 Down Down Enter");
         },
         "─────────────\n"
         "\n"
         "\n"
         "      │\n"
         "    ┌─┴─┐\n"
         "    │ B │\n"
         "    └───┘"},
        {"Tab moves five cells, or as far as there is room", drop_from_line,
         [](RectangleKeysTest& t) {
             t.mark(4, 5, 4, 5);
             t.press("F5 Left Tab Enter");  // four cells to the chart's edge
         },
         "──┬──────────\n"
         "  │\n"
         "┌─┴─┐\n"
         "│ B │\n"
         "└───┘"},
        {"a box with a drop, copied under a line: they are joined", "─────",
         [](RectangleKeysTest& t) {
             t.draw(10, 1,
                           "  │\n"
                           "┌─┴─┐\n"
                           "│ C │\n"
                           "└───┘");
             t.mark(10, 1, 4, 5);
             t.press("C-C");
             t.go(4, 1);
             t.press("C-V");
         },
         "──┬──\n"
         "  │\n"
         "┌─┴─┐\n"
         "│ C │\n"
         "└───┘\n"
         "\n"
         "\n"
         "  │\n"
         "┌─┴─┐\n"
         "│ C │\n"
         "└───┘"},
        {"Esc, Enter and Ctrl-Space stop marking and change nothing", family,
         [](RectangleKeysTest& t) {
             t.mark(3, 1, 7, 19);
             t.press("Esc");
             t.mark(3, 1, 7, 19);
             t.press("Enter");
             t.mark(3, 1, 7, 19);
             t.press("C-Space");
         },
         family},
    };
    return all;
}

TEST_F(RectangleKeysTest, CutPasteDeleteAndMoveAcrossLines) {
    for (const picture_case& c : picture_cases()) {
        SCOPED_TRACE(c.name);
        clear_rect(doc(), 1, 1, doc().rows, doc().cols);
        put_picture(3, 1, c.picture);
        clear_tones();
        c.keys(*this);
        loop();
        EXPECT_EQ(chart(3, 1, 16, 40), c.expected);
        EXPECT_EQ(error_tones(), 0);
        EXPECT_FALSE(ed.marking);
    }
}

TEST_F(RectangleKeysTest, AMoveOntoSomethingSoundsTheToneAndGoesOn) {
    put_picture(3, 1, drop_from_line);
    put_picture(6, 12, "X");
    mark(4, 5, 4, 5);
    script("F5 Right*4 Down Enter");
    loop();
    // Two steps right are free, then X is in the way; down still moves it.
    EXPECT_EQ(error_tones(), 2);
    EXPECT_EQ(chart(3, 1, 16, 40),
              "─────────────\n"
              "\n"
              "        │\n"
              "      ┌─┴─┐X\n"
              "      │ B │\n"
              "      └───┘");
}

struct refused_case {
    const char* name;
    int row, col;  // where the paste is tried
};

TEST_F(RectangleKeysTest, APasteOverCellsThatAreNotBlankIsRefusedWithTheTone) {
    put_picture(3, 2, four_boxes);
    mark(3, 2, 3, 5);  // box A
    script("C-C");
    loop();
    const std::string before = chart(1, 1, doc().rows, 60);
    const refused_case cases[] = {
        {"on the box copied", 3, 2},
        {"between A and B, on both", 3, 4},
        {"one cell of it on the corner of D", 8, 12},
        {"past the chart's right edge", 10, doc().cols - 3},
        {"past the chart's bottom row", doc().rows - 1, 30},
    };
    for (const refused_case& c : cases) {
        SCOPED_TRACE(c.name);
        clear_tones();
        at(c.row, c.col);
        script("C-V");
        loop();
        EXPECT_EQ(error_tones(), 1);
        EXPECT_EQ(chart(1, 1, doc().rows, 60), before);
    }
    // A blank place right beside B takes it.
    clear_tones();
    at(3, 14);
    script("C-V");
    loop();
    EXPECT_EQ(error_tones(), 0);
    EXPECT_EQ(box_labels(3, 1, 8, 40), (std::vector<std::string>{"A", "B", "A", "C", "D"}));
}

TEST_F(RectangleKeysTest, InNoviceModeTheRefusalsExplainThemselves) {
    use_shipped("M!HELP.TXT");
    restart();
    ASSERT_TRUE(start());
    novice_mode(doc()) = 1;
    put_picture(3, 2, four_boxes);
    const struct {
        const char* name;
        std::function<void(RectangleKeysTest&)> keys;
        const char* shown;
    } cases[] = {
        {"Ctrl-V before anything is copied", [](RectangleKeysTest& t) { t.press("C-V"); }, "NOTHING TO PASTE"},
        {"Ctrl-C with nothing marked", [](RectangleKeysTest& t) { t.press("C-C"); }, "NO RECTANGLE IS MARKED"},
        {"Ctrl-X with nothing marked", [](RectangleKeysTest& t) { t.press("C-X"); }, "NO RECTANGLE IS MARKED"},
        {"Ctrl-V on box A, just copied",
         [](RectangleKeysTest& t) {
             t.mark(3, 2, 3, 5);
             t.press("C-C C-V");
         },
         "IT DOES NOT FIT HERE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clear_tones();
        at(12, 12);
        c.keys(*this);
        loop();
        EXPECT_NE(screen_dump(screen_at_end()).find(c.shown), std::string::npos) << screen_dump(screen_at_end());
        EXPECT_EQ(error_tones(), 1);
        script("Esc");  // the explanation closes with Esc
        loop();
    }
}

TEST_F(RectangleKeysTest, TheMarkedCellsAreShownInTheMarkedColourWhileMarking) {
    put_picture(3, 2, four_boxes);
    mark(4, 3, 3, 4);  // rows 4-6, columns 3-6: the cursor at row 6, column 6
    loop();            // the script ends while marking goes on
    const text_screen_state& s = screen_at_end();
    const uint8_t marked = wk_attr_value(ATTR_MARKED), normal = wk_attr_value(ATTR_NORMAL);
    ASSERT_NE(marked, normal);
    for (int row = 3; row <= 7; ++row)
        for (int col = 2; col <= 7; ++col) {
            const int screen_r = row - ed.view_row + 2, screen_c = col - ed.view_col;
            const bool inside = row >= 4 && row <= 6 && col >= 3 && col <= 6;
            const bool cursor = row == 6 && col == 6;
            const uint8_t attr = s.cells[screen_r][screen_c].attr;
            if (cursor)
                EXPECT_EQ(attr, wk_attr_value(ATTR_HIGHLIGHT));
            else
                EXPECT_EQ(attr, inside ? marked : normal) << row << "," << col;
        }
    EXPECT_NE(screen_row(0, 0, 79, s).find("Mark w/cursor keys"), std::string::npos);
    EXPECT_NE(screen_row(1, 0, 79, s).find("Ctrl-C/X, Del or F5"), std::string::npos);
    // Once the marking is over the chart is shown as ever.
    EXPECT_FALSE(ed.marking);
    EXPECT_EQ(platform.screen.cells[4 - ed.view_row + 2][4].attr, normal);
}

// What the command line's export writes for a rectangle of the editor's
// chart: the cells alone, saved as a chart file and exported as UTF-8.
std::string exported(const std::string& path, int top, int left, int bottom, int right) {
    chart alone = chart::blank();
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c) *alone.cell(r, c) = *ed.doc.cell(r, c);
    FILE* out = std::fopen(path.c_str(), "wb");
    EXPECT_NE(out, nullptr);
    if (!out) return "";
    EXPECT_EQ(write_chart_value(out, alone), 0);
    std::fclose(out);
    const cli_result r = run_cli({"export", path, "-f", "utf8"});
    EXPECT_EQ(r.code, 0) << r.err;
    return r.out;
}

TEST_F(RectangleKeysTest, CopyAndCutPutTheRectangleOnTheClipboardAsTheUtf8ExportWritesIt) {
    put_picture(3, 1, family);
    const std::string bus_and_b = exported(file_path("RECT.CHT"), 6, 12, 9, 19);
    EXPECT_EQ(bus_and_b,
              "─────┐\n"
              "   ┌─┴─┐\n"
              "   │ B │\n"
              "   └───┘\n");
    // Blank rows and columns round the cells are not part of the text.
    const std::string parent = exported(file_path("RECT.CHT"), 1, 1, 5, 20);
    mark(6, 12, 4, 8);
    script("C-C");
    mark(1, 1, 5, 20);
    script("C-X");
    loop();
    ASSERT_EQ(platform.headless.clip.texts.size(), 2u);
    EXPECT_EQ(platform.headless.clip.texts[0], bus_and_b);
    EXPECT_EQ(platform.headless.clip.texts[1], parent);
    EXPECT_EQ(parent.substr(0, parent.find('\n')), "┌──────┐");
    // Del and a move put nothing there.
    mark(7, 3, 3, 5);
    script("Del");
    mark(7, 15, 3, 5);
    script("F5 Down Enter");
    loop();
    EXPECT_EQ(platform.headless.clip.texts.size(), 2u);
}

TEST_F(RectangleKeysTest, ADragOfTheMouseMarksTheRectangleFromWhereTheButtonWentDown) {
    put_picture(3, 2, four_boxes);
    // Screen row 2 shows chart row 1, screen column 0 chart column 1.
    headless_push_mouse(MOUSE_LEFT_PRESS, 4 + 1, 8 - 1);  // chart row 4, column 8
    headless_push_mouse(MOUSE_DRAG, 4 + 1, 10 - 1);
    headless_push_mouse(MOUSE_DRAG, 7 + 1, 12 - 1);      // to chart row 7, column 12
    headless_push_mouse(MOUSE_LEFT_RELEASE, 7 + 1, 12 - 1);
    loop();
    // The script ended while marking.
    const text_screen_state& s = screen_at_end();
    EXPECT_NE(screen_row(0, 0, 79, s).find("Mark w/cursor keys"), std::string::npos);
    EXPECT_EQ(s.cells[4 + 1][8 - 1].attr, wk_attr_value(ATTR_MARKED));
    EXPECT_EQ(s.cells[4 + 1][7 - 1].attr, wk_attr_value(ATTR_NORMAL));
    // Marking again by drag, then Ctrl-X: the cells cut are those dragged over.
    headless_push_mouse(MOUSE_LEFT_PRESS, 4 + 1, 8 - 1);
    headless_push_mouse(MOUSE_DRAG, 8 + 1, 12 - 1);  // to chart row 8, column 12
    headless_push_mouse(MOUSE_LEFT_RELEASE, 8 + 1, 12 - 1);
    script("C-X");
    loop();
    EXPECT_EQ(chart(3, 1, 8, 20),
              " ┌───┐ ┌───┐\n"
              " │ A │\n"
              " └───┘\n"
              " ┌───┐\n"
              " │ C │\n"
              " └───┘");
    ASSERT_FALSE(platform.headless.clip.texts.empty());
    EXPECT_EQ(platform.headless.clip.texts.back(),
              "│ B │\n"
              "└───┘\n"
              "┌───┐\n"
              "│ D │\n"
              "└───┘\n");
}

TEST_F(RectangleKeysTest, ADragThatStaysOnItsCellMarksNothing) {
    headless_push_mouse(MOUSE_LEFT_PRESS, 10 + 1, 20 - 1);
    headless_push_mouse(MOUSE_DRAG, 10 + 1, 20 - 1);
    headless_push_mouse(MOUSE_LEFT_RELEASE, 10 + 1, 20 - 1);
    script("Right Right");  // the cursor moves: no rectangle grows
    loop();
    EXPECT_EQ(screen_row(0, 0, 79, screen_at_end()).find("Mark w/cursor keys"), std::string::npos);
    EXPECT_EQ(ed.cursor_row, 10);
    EXPECT_EQ(ed.cursor_col, 22);
}

TEST_F(RectangleKeysTest, AnyOtherKeyEndsTheMarkingAndDoesWhatItDoes) {
    put_picture(3, 2, four_boxes);
    mark(10, 2, 2, 3);
    script("x C-F3");  // x is typed where the cursor stands; Ctrl-F3 places its symbol after it
    loop();
    EXPECT_FALSE(ed.marking);
    EXPECT_EQ(chart(10, 1, 12, 20),
              "\n"
              "   x.");
    EXPECT_EQ(error_tones(), 0);
}

}  // namespace
