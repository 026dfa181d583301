// The shipped tutorial walked as a new user walks it: each page read in the
// tutorial viewer (Ctrl-F1, any key for the next page, Esc back to the
// chart), then its steps done on the chart in order, the chart carried from
// page to page. The test of page N walks pages 1 to N-1 without looking and
// then checks what page N says the user will see. Where a page shows a
// picture, the chart is compared with the picture as the viewer shows it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "chart/grid.h"
#include "chart/settings.h"
#include "platform/devices.h"
#include "platform/headless.h"
#include "platform/key_codes.h"
#include "platform/window_kit.h"
#include "print/printer_defs.h"
#include "support/harness.h"
#include "ui/cursor.h"
#include "ui/editor.h"
#include "ui/line_state.h"
#include "ui/view.h"
#include "ui/windows.h"

namespace {

const int CTRL_F1 = function_key(1, 2), ALT_F1 = function_key(1, 3), SHIFT_F1 = function_key(1, 1);
const int SHIFT_F2 = function_key(2, 1), CTRL_F2 = function_key(2, 2);
const int SHIFT_F4 = function_key(4, 1), SHIFT_F8 = function_key(8, 1), CTRL_F8 = function_key(8, 2);
const int SHIFT_F10 = function_key(10, 1);

// The pages this test walks.
constexpr int PAGES = 18;

// The shipped files `make run` puts beside the program.
const char* const shipped_files[] = {"M!HELP.TXT",   "M!TUTOR.TXT", "M!PRTR.TXT", "MARVELUX.PTR",
                                     "ORGCHART.CHT", "PROJECT.CHT", "FAMILY.CHT"};

std::string shipped_bytes(const std::string& name) {
    std::ifstream in(std::string(MARVELUX_SOURCE_DIR) + "/data/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The number of pages: the topics of the shipped tutorial after its header.
int tutorial_pages() {
    const std::string bytes = shipped_bytes("M!TUTOR.TXT");
    int separators = 0;
    for (char c : bytes) separators += c == '\x0B';
    return separators;
}

std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return lines;
        start = end + 1;
    }
}

std::string trimmed(const std::string& s) {
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// Lines joined with the indentation they share taken off, trailing blank
// lines dropped: the same shape wherever it stands.
std::string unindented(std::vector<std::string> lines) {
    while (!lines.empty() && trimmed(lines.back()).empty()) lines.pop_back();
    size_t indent = std::string::npos;
    for (const std::string& l : lines)
        if (!trimmed(l).empty()) indent = std::min(indent, l.find_first_not_of(' '));
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string l = trimmed(lines[i]).empty() ? "" : lines[i].substr(indent);
        while (!l.empty() && l.back() == ' ') l.pop_back();
        out += (i ? "\n" : "") + l;
    }
    return out;
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

bool ends_with(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The clock the program waits on: while it waits (a banner shown for a
// moment, a tone) the third part of the status lines and the top right
// corner are written down, so that a banner that is gone again can be
// looked for afterwards.
struct status_watch : clock_device {
    struct seen {
        std::string third_part;  // upper status line, columns 45 to 65
        std::string corner;      // upper status line, columns 71 to 78
    };
    std::vector<seen> moments;
    uint32_t ticks() override { return platform.headless.time.ticks(); }
    void idle() override {
        seen now{trimmed(screen_row(0, 45, 65)), trimmed(screen_row(0, 71, 78))};
        if (moments.empty() || moments.back().third_part != now.third_part || moments.back().corner != now.corner)
            moments.push_back(now);
        platform.headless.time.idle();
    }
    void today(int* y, int* m, int* d) override { platform.headless.time.today(y, m, d); }
    void now(int* h, int* mi, int* s) override { platform.headless.time.now(h, mi, s); }
};

// The keyboard the program reads: the screen the user looks at when the
// program waits for each scripted key is kept with the key's place in the
// script.
struct screen_watch : keyboard_device {
    std::vector<std::pair<int, text_screen_state>> screens;
    int read_key() override {
        screens.emplace_back(platform.headless.keys.next, platform.screen);
        return platform.headless.keys.read_key();
    }
    int key_waiting() override { return platform.headless.keys.key_waiting(); }
    void flush() override { platform.headless.keys.flush(); }
    int closed() override { return platform.headless.keys.closed(); }
};

class TutorialWalk : public ProgramTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        for (const char* name : shipped_files) use_shipped(name);
        ASSERT_TRUE(start());
        platform.clock = &clock_;
        platform.keyboard = &keyboard_;
        pages_ = tutorial_pages();
    }

    // Walk the pages before `page` without checking them, then `page` with
    // its checks.
    void walk_to(int page);
    void run_page(int page);
    bool checking(int page) const { return page == checked_; }

    // The keys scripted so far run; then the program stops waiting, as at a
    // hang-up, which leaves a rescue file of the chart: that file is no part
    // of the walk.
    void act() {
        loop();
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(folder()))
            if (entry.path().filename().string().rfind("M!RESCU", 0) == 0) std::filesystem::remove(entry.path(), ignored);
    }
    void press(int key, int times = 1) {
        for (int i = 0; i < times; ++i) keys({key});
    }
    // The arrow keys from where the cursor is to a cell, rows first.
    void arrows_to(int row, int col) {
        act();
        press(row < ed.cursor_row ? -SC_UP : -SC_DOWN, std::abs(row - ed.cursor_row));
        press(col < ed.cursor_col ? -SC_LEFT : -SC_RIGHT, std::abs(col - ed.cursor_col));
        act();
    }
    // The place in the script of the next key scripted.
    static int mark() { return platform.headless.keys.count; }
    // The screen when the program waited for the key scripted at `place`
    // (or for a key past the end of the script).
    const text_screen_state& screen_at(int place) const {
        for (const auto& [index, screen] : keyboard_.screens)
            if (index == place) return screen;
        return screen_at_end();
    }
    static std::string text_of(const text_screen_state& screen) { return screen_dump(screen); }

    // Ctrl-F1 shows the page read last; any key turns to the next; Esc goes
    // back to the chart. The page's text is kept.
    void read_page(int page) {
        keys({CTRL_F1});
        if (page > 1) script("Space");
        const int shown = mark();
        script("Esc");
        act();
        std::string text;
        for (int r = 0; r < wk_height(&ed.page_window); ++r) {
            const int row = wk_screen_row(&ed.page_window, r), col = wk_screen_col(&ed.page_window, 0);
            text += screen_row(row, col, col + wk_width(&ed.page_window) - 1, screen_at(shown)) + "\n";
        }
        page_text_[page] = text;
        if (checking(page)) {
            // The title line carries the page's number and the number of pages.
            const std::string title = trimmed(split_lines(text)[0]);
            EXPECT_TRUE(ends_with(title, "page " + std::to_string(page) + " of " + std::to_string(pages_))) << title;
        }
    }
    // `rows` lines of a page from the one holding `first`.
    std::vector<std::string> page_lines(int page, const std::string& first, int rows) const {
        std::vector<std::string> lines = split_lines(page_text_.at(page));
        for (size_t i = 0; i < lines.size(); ++i)
            if (has(lines[i], first)) {
                std::vector<std::string> part(lines.begin() + static_cast<long>(i),
                                              lines.begin() + static_cast<long>(std::min(lines.size(), i + rows)));
                return part;
            }
        ADD_FAILURE() << "page " << page << " has no line with " << first << ":\n" << page_text_.at(page);
        return {};
    }
    std::string page_picture(int page, const std::string& first, int rows) const {
        return unindented(page_lines(page, first, rows));
    }
    // The page says this, however its lines are broken: the steps the walk
    // does are the steps the page asks for.
    void expect_page_says(int page, const std::string& phrase) const {
        std::string flowing;
        for (const std::string& line : split_lines(page_text_.at(page))) {
            for (char c : trimmed(line) + " ")
                if (c != ' ' || (!flowing.empty() && flowing.back() != ' ')) flowing += c;
        }
        EXPECT_TRUE(has(flowing, phrase)) << "page " << page << " does not say: " << phrase << "\n" << page_text_.at(page);
    }
    // The line of a page after the one holding `before`, trimmed.
    std::string line_after(int page, const std::string& before) const {
        std::vector<std::string> lines = page_lines(page, before, 3);
        for (size_t i = 1; i < lines.size(); ++i)
            if (!trimmed(lines[i]).empty()) return trimmed(lines[i]);
        return "";
    }
    // The chart as the window shows it, unindented.
    static std::string chart(int top, int left, int bottom, int right) {
        return unindented(split_lines(grid_picture(top, left, bottom, right)));
    }
    static std::string cell(int row, int col) {
        return grid_picture(row, col, row, col);
    }
    // The top-left corner of everything on the chart.
    static std::pair<int, int> chart_corner() {
        int top = 0, left = 0;
        for (int r = 1; r <= doc().rows; ++r)
            for (int c = 1; c <= doc().cols; ++c)
                if (!is_blank_code(*grid_cell(doc(), r, c))) {
                    if (!top) top = r;
                    if (!left || c < left) left = c;
                }
        return {top, left};
    }
    bool file_exists(const std::string& name) const { return std::filesystem::exists(file_path(name)); }

    void page_01_what_the_tutorial_shows();
    void page_02_the_screen();
    void page_03_typing_text();
    void page_04_the_first_box();
    void page_05_if_the_box_is_not_right();
    void page_06_the_second_row();
    void page_07_drawing_lines();
    void page_08_a_line_at_one_stroke();
    void page_09_line_types();
    void page_10_erasing_lines();
    void page_11_lining_up_the_text();
    void page_12_moving();
    void page_13_make_pretty();
    void page_14_saving();
    void page_15_getting_a_chart();
    void page_16_printing();
    void page_17_menus_and_help();
    void page_18_leaving();

    status_watch clock_;
    screen_watch keyboard_;
    int pages_ = 0;
    int checked_ = 0;
    std::map<int, std::string> page_text_;
};

// Where a page lists Shift-F4 with what it does, it says what the key does:
// it blanks the cell under the cursor, whatever the cell holds, text
// included; no line of the page pairs it with joining.
void expect_shift_f4_named_for_what_it_does(const std::string& page_text, int page) {
    int listed = 0;
    for (const std::string& line : split_lines(page_text)) {
        if (!has(line, "Shift-F4")) continue;
        EXPECT_FALSE(has(line, "join")) << "page " << page << ": " << line;
        if (trimmed(line).rfind("Shift-F4", 0) == 0) {
            ++listed;
            EXPECT_TRUE(has(line, "blank")) << "page " << page << ": " << line;
        }
    }
    EXPECT_EQ(listed, 1) << "page " << page << " lists Shift-F4 once:\n" << page_text;
}

// The chart the tutorial builds, where pages 6 to 8 put it: President in
// rows 4 to 6, Sales and Works in rows 11 to 13.
const int CHART_TOP = 4, CHART_LEFT = 16, CHART_BOTTOM = 13, CHART_RIGHT = 53;

// The same chart after Make Pretty: the lines down to Sales and Works are
// as short as the one below President.
const char tidied_chart[] =
    "            ┌───────────┐\n"
    "            │ President │\n"
    "            └─────┬─────┘\n"
    "                  │\n"
    "    ┌─────────────┴──────────────┐\n"
    "    │                            │\n"
    "┌───┴───┐                    ┌───┴───┐\n"
    "│ Sales │                    │ Works │\n"
    "└───────┘                    └───────┘";

void TutorialWalk::page_01_what_the_tutorial_shows() {
    read_page(1);
    if (checking(1)) {
        EXPECT_TRUE(has(page_text_[1], "YOUR FIRST CHART, STEP BY STEP")) << page_text_[1];
        // The finished chart: three boxes and the lines between them.
        EXPECT_EQ(page_picture(1, "┌───────────┐", 10),
                  "            ┌───────────┐\n"
                  "            │ President │\n"
                  "            └─────┬─────┘\n"
                  "                  │\n"
                  "    ┌─────────────┴──────────────┐\n"
                  "    │                            │\n"
                  "    │                            │\n"
                  "┌───┴───┐                    ┌───┴───┐\n"
                  "│ Sales │                    │ Works │\n"
                  "└───────┘                    └───────┘");
    }
}

void TutorialWalk::page_02_the_screen() {
    read_page(2);
    const int first_arrow = mark();
    arrows_to(5, 30);
    if (checking(2)) {
        expect_page_says(2, "move the cursor to row 5, column 30");
        const std::string start = text_of(screen_at(first_arrow));
        EXPECT_EQ(trimmed(screen_row(0, 71, 78, screen_at(first_arrow))), "Row 9") << start;
        EXPECT_EQ(trimmed(screen_row(1, 71, 78, screen_at(first_arrow))), "Col 39");
        for (const char* part : {"F1 for Menu", "Shift-F1 for Help", "F8 Lines ────", "Shift-F8 Boxes ────"})
            EXPECT_TRUE(has(start, part)) << part << "\n" << start;
        EXPECT_EQ(ed.cursor_row, 5);
        EXPECT_EQ(ed.cursor_col, 30);
        EXPECT_EQ(trimmed(screen_row(0, 71, 78, screen_at_end())), "Row 5");
        EXPECT_EQ(trimmed(screen_row(1, 71, 78, screen_at_end())), "Col 30");
    }
}

void TutorialWalk::page_03_typing_text() {
    read_page(3);
    text("President");
    act();
    if (checking(3)) {
        EXPECT_EQ(chart(5, 30, 5, 40), "President");
        EXPECT_EQ(ed.cursor_row, 5);
        EXPECT_EQ(ed.cursor_col, 39);
    }
    // Enter, a second line, and Backspace over it.
    script("Enter");
    text("Vice");
    act();
    if (checking(3)) {
        EXPECT_EQ(chart(5, 30, 6, 40), "President\nVice");
    }
    press(KEY_BACKSPACE_PC, 4);
    act();
    if (checking(3)) {
        expect_page_says(3, "press Enter, type Vice and press Backspace four times");
        expect_page_says(3, "the cursor is at row 6, column 30");
        // Backspace stays on the new row: the cursor is not back after President.
        EXPECT_EQ(chart(5, 1, 7, 80), "President") << "Vice is gone";
        EXPECT_EQ(ed.cursor_row, 6);
        EXPECT_EQ(ed.cursor_col, 30);
    }
    press(-SC_UP);
    press(-SC_RIGHT, 9);
    act();
    if (checking(3)) {
        expect_page_says(3, "↑ once, then the right arrow nine times, to row 5, column 39");
        EXPECT_EQ(ed.cursor_row, 5);
        EXPECT_EQ(ed.cursor_col, 39);
        EXPECT_EQ(chart(1, 1, 20, 80), "\n\n\n\nPresident") << "row 5 only";
        EXPECT_EQ(error_tones(), 0);
    }
}

void TutorialWalk::page_04_the_first_box() {
    read_page(4);
    const size_t moments_before = clock_.moments.size();
    keys({CTRL_F8});
    act();
    if (checking(4)) {
        EXPECT_EQ(doc().settings[SET_BOX_SIZE].value, 1) << "variable size";
        // The banner shows in the third part of the status lines while the
        // corner keeps showing the cursor's row.
        bool shown = false;
        for (size_t i = moments_before; i < clock_.moments.size(); ++i)
            if (clock_.moments[i].third_part == "Variable-size box") {
                shown = true;
                EXPECT_EQ(clock_.moments[i].corner, "Row 5");
            }
        EXPECT_TRUE(shown) << "no banner in the third part of the status lines";
        EXPECT_TRUE(has(page_text_[4], "third part of the status lines")) << page_text_[4];
        EXPECT_FALSE(has(page_text_[4], "top right corner")) << page_text_[4];
    }
    script("F2");
    act();
    if (checking(4)) {
        EXPECT_EQ(chart(4, 28, 6, 40), page_picture(4, "┌───────────┐", 3));
        EXPECT_EQ(chart(4, 28, 6, 40), "┌───────────┐\n│ President │\n└───────────┘");
        // Where the text of a next box on the row would begin: three blank
        // columns, its side and its blank column further right.
        EXPECT_EQ(ed.cursor_row, 5);
        EXPECT_EQ(ed.cursor_col, 40 + 3 + 1 + 1 + 1);
        EXPECT_EQ(error_tones(), 0);
    }
}

void TutorialWalk::page_05_if_the_box_is_not_right() {
    read_page(5);
    if (checking(5)) {
        EXPECT_TRUE(has(page_text_[5], "Ctrl-Z takes back the last command")) << page_text_[5];
        expect_shift_f4_named_for_what_it_does(page_text_[5], 5);
    }
    press(-SC_LEFT, 7);
    act();
    if (checking(5)) {
        expect_page_says(5, "press ← seven times, so that the cursor is inside the box, just after the text (row 5, column 39)");
        EXPECT_EQ(ed.cursor_row, 5);
        EXPECT_EQ(ed.cursor_col, 39);
    }
    keys({SHIFT_F2});
    act();
    if (checking(5)) {
        expect_page_says(5, "Press Shift-F2: the box goes and the word stays");
        EXPECT_EQ(chart(3, 20, 8, 50), "\n\nPresident") << "the box goes, the word stays";
    }
    script("F2");
    act();
    if (checking(5)) {
        EXPECT_EQ(chart(4, 28, 6, 40), page_picture(4, "┌───────────┐", 3));
        EXPECT_EQ(error_tones(), 0);
    }
}

void TutorialWalk::page_06_the_second_row() {
    read_page(6);
    arrows_to(12, 18);
    text("Sales");
    script("F2");
    act();
    if (checking(6)) {
        EXPECT_EQ(chart(11, 16, 13, 24), "┌───────┐\n│ Sales │\n└───────┘");
        expect_page_says(6, "down to row 12 and left to column 18");
        expect_page_says(6, "the cursor jumps right to column 30");
        // Column 30, three blank columns past the box (25 to 27).
        EXPECT_EQ(ed.cursor_row, 12);
        EXPECT_EQ(ed.cursor_col, 30);
    }
    arrows_to(12, 47);
    text("Works");
    script("F2");
    act();
    if (checking(6)) {
        // The page's picture leaves out the blank rows 7 to 10.
        std::vector<std::string> picture = page_lines(6, "┌───────────┐", 7);
        ASSERT_EQ(picture.size(), 7u);
        const std::string whole = unindented(picture);
        std::vector<std::string> rows = split_lines(whole);
        EXPECT_EQ(chart(CHART_TOP, CHART_LEFT, CHART_BOTTOM, CHART_RIGHT),
                  rows[0] + "\n" + rows[1] + "\n" + rows[2] + "\n\n\n\n\n" + rows[4] + "\n" + rows[5] + "\n" + rows[6]);
        EXPECT_TRUE(has(page_text_[6], "rows 4 to 6 and 11 to 13"));
        EXPECT_EQ(error_tones(), 0);
    }
}

void TutorialWalk::page_07_drawing_lines() {
    read_page(7);
    arrows_to(6, 34);
    if (checking(7)) {
        EXPECT_EQ(cell(5, 34), "i") << "under the i";
    }
    script("Ins");
    const int drawing = mark();
    press(-SC_DOWN, 2);
    act();
    if (checking(7)) {
        EXPECT_EQ(trimmed(screen_row(0, 45, 65, screen_at(drawing))), "Draw lines w/cursor");
        // The cell the cursor stands on is drawn when the line goes on from it.
        EXPECT_EQ(chart(6, 28, 8, 40), "└─────┬─────┘\n      │");
        EXPECT_EQ(ed.cursor_row, 8);
    }
    arrows_to(8, 20);
    arrows_to(11, 20);  // onto the top side of the Sales box
    script("Enter");
    act();
    if (checking(7)) {
        expect_page_says(7, "go on to column 20");
        EXPECT_EQ(cell(11, 20), "┴");
        EXPECT_EQ(chart(6, CHART_LEFT, 12, CHART_RIGHT), page_picture(7, "└─────┬─────┘", 7));
        EXPECT_EQ(ed.edit_mode, 0) << "Enter stops drawing";
        EXPECT_EQ(error_tones(), 0);
    }
}

void TutorialWalk::page_08_a_line_at_one_stroke() {
    read_page(8);
    arrows_to(8, 34);
    if (checking(8)) {
        EXPECT_EQ(cell(8, 34), "┘");
    }
    script("Ins");
    arrows_to(8, 49);
    if (checking(8)) {
        EXPECT_EQ(cell(8, 34), "┴");
    }
    script("F6");
    const int aiming = mark();
    script("Down");
    act();
    if (checking(8)) {
        expect_page_says(8, "column 49: the corner becomes ┴");
        EXPECT_EQ(trimmed(screen_row(1, 45, 65, screen_at(aiming))), "Cursor: Shoot line");
        EXPECT_EQ(cell(11, 49), "┴") << "joined into the side of the Works box";
        EXPECT_EQ(ed.cursor_row, 8);
        EXPECT_EQ(ed.cursor_col, 49);
    }
    script("Enter");
    act();
    if (checking(8)) {
        EXPECT_EQ(ed.edit_mode, 0);
        EXPECT_EQ(chart(6, CHART_LEFT, 12, CHART_RIGHT), page_picture(8, "└─────┬─────┘", 7));
        // The chart of the first page is done.
        EXPECT_EQ(chart(CHART_TOP, CHART_LEFT, CHART_BOTTOM, CHART_RIGHT), page_picture(1, "┌───────────┐", 10));
        EXPECT_EQ(error_tones(), 0);
    }
}

void TutorialWalk::page_09_line_types() {
    read_page(9);
    keys({SHIFT_F8});
    act();
    if (checking(9)) {
        EXPECT_EQ(trimmed(screen_row(1, 23, 43, screen_at_end())), "Shift-F8 Boxes ════");
    }
    arrows_to(16, 30);
    text("Hello");
    script("F2");
    act();
    if (checking(9)) {
        expect_page_says(9, "move the cursor below the chart to row 16, column 30, type Hello and press F2");
        EXPECT_EQ(chart(15, 28, 17, 36), "╔═══════╗\n║ Hello ║\n╚═══════╝");
    }
    keys({SHIFT_F8, SHIFT_F8});
    act();
    if (checking(9)) {
        EXPECT_EQ(doc().settings[SET_BOX_LINE_TYPE].value, 0);
        EXPECT_EQ(trimmed(screen_row(1, 23, 43, screen_at_end())), "Shift-F8 Boxes ────");
        EXPECT_EQ(error_tones(), 0);
    }
}

void TutorialWalk::page_10_erasing_lines() {
    read_page(10);
    if (checking(10)) expect_shift_f4_named_for_what_it_does(page_text_[10], 10);
    arrows_to(16, 33);
    keys({SHIFT_F4});
    act();
    if (checking(10)) {
        expect_page_says(10, "second l (row 16, column 33) and press Shift-F4: the box says \"Hel o\"");
        EXPECT_EQ(chart(15, 28, 17, 36), "╔═══════╗\n║ Hel o ║\n╚═══════╝");
    }
    keys({CTRL_F2});
    act();
    if (checking(10)) {
        EXPECT_EQ(chart(14, 1, 20, 80), "");
        EXPECT_EQ(chart(CHART_TOP, CHART_LEFT, CHART_BOTTOM, CHART_RIGHT), page_picture(1, "┌───────────┐", 10));
        EXPECT_EQ(error_tones(), 0);
    }
}

void TutorialWalk::page_11_lining_up_the_text() {
    read_page(11);
    arrows_to(16, 30);
    text("Board\rof Directors");
    script("F2");
    act();
    const char* centred = "┌──────────────┐\n│    Board     │\n│ of Directors │\n└──────────────┘";
    if (checking(11)) {
        expect_page_says(11, "at row 16, column 30, type Board, press Enter, type of Directors and press F2");
        expect_page_says(11, "(column 41) and press F3 four times");
        EXPECT_EQ(chart(15, 28, 18, 43), centred);
    }
    arrows_to(ed.cursor_row, 41);
    const char* after_each_f3[] = {
        centred,
        "┌──────────────┐\n│        Board │\n│ of Directors │\n└──────────────┘",
        "┌──────────────┐\n│ Board        │\n│ of Directors │\n└──────────────┘",
        centred,
    };
    for (const char* expected : after_each_f3) {
        script("F3");
        act();
        if (checking(11)) {
            EXPECT_EQ(chart(15, 28, 18, 43), expected);
        }
    }
    keys({CTRL_F2});
    act();
    if (checking(11)) {
        EXPECT_EQ(chart(14, 1, 20, 80), "");
        EXPECT_EQ(error_tones(), 0);
        // What the page says of President, tried after the page's steps (the
        // walk goes on without it): each way of lining it up looks the same.
        expect_page_says(11, "President fills its box, and F3 cannot move it");
        arrows_to(5, 34);
        const std::string before = chart(4, 28, 6, 40);
        EXPECT_TRUE(has(before, "│ President │")) << before;
        for (int press_count = 0; press_count < 3; ++press_count) {
            script("F3");
            act();
            EXPECT_EQ(chart(4, 28, 6, 40), before);
        }
        EXPECT_EQ(error_tones(), 0);
    }
}

void TutorialWalk::page_12_moving() {
    read_page(12);
    arrows_to(9, 49);
    if (checking(12)) {
        expect_page_says(12, "press F5, then the right arrow three times, and Enter");
        expect_page_says(12, "Press F5 again, the left arrow three times and Enter");
        EXPECT_EQ(cell(8, 49), "┐");
        EXPECT_EQ(cell(9, 49), "│");
    }
    script("F5");
    press(-SC_RIGHT, 3);
    script("Enter");
    act();
    if (checking(12)) {
        // The line and the box below it moved; the horizontal line stayed.
        EXPECT_EQ(chart(8, 34, 13, 56),
                  "┴──────────────┐\n"
                  "                  │\n"
                  "                  │\n"
                  "              ┌───┴───┐\n"
                  "              │ Works │\n"
                  "              └───────┘");
    }
    script("F5");
    press(-SC_LEFT, 3);
    script("Enter");
    act();
    if (checking(12)) {
        EXPECT_EQ(chart(CHART_TOP, CHART_LEFT, CHART_BOTTOM, CHART_RIGHT), page_picture(1, "┌───────────┐", 10));
        EXPECT_EQ(error_tones(), 0);
    }
}

void TutorialWalk::page_13_make_pretty() {
    read_page(13);
    script("F7");
    const int explained = mark();
    script("Space");
    const int settings = mark();
    script("End");
    const int done = mark();
    script("Space");
    const int looking = mark();
    script("Down Up Enter");
    act();
    if (checking(13)) {
        EXPECT_TRUE(has(text_of(screen_at(explained)), "any other key: go on")) << text_of(screen_at(explained));
        EXPECT_TRUE(has(text_of(screen_at(settings)), "MAKE PRETTY SETTINGS")) << text_of(screen_at(settings));
        EXPECT_TRUE(has(text_of(screen_at(done)), "MAKE PRETTY IS DONE")) << text_of(screen_at(done));
        EXPECT_TRUE(has(text_of(screen_at(looking)), "Press Enter to KEEP")) << text_of(screen_at(looking));
        EXPECT_EQ(chart(CHART_TOP, CHART_LEFT, CHART_BOTTOM, CHART_RIGHT), tidied_chart);
        EXPECT_EQ(chart(10, 16, 12, 24), "┌───┴───┐\n│ Sales │\n└───────┘") << "one row higher, rows 10 to 12";
        EXPECT_TRUE(has(page_text_[13], "rows 10 to 12")) << page_text_[13];
        EXPECT_EQ(chart_corner(), std::make_pair(CHART_TOP, CHART_LEFT));
        EXPECT_FALSE(file_exists("M!TEMP1.$$$"));
        EXPECT_EQ(error_tones(), 0);
    }
}

void TutorialWalk::page_14_saving() {
    read_page(14);
    const std::string name = line_after(14, "for example");
    script("F10");
    const int dialog = mark();
    text(name.c_str());
    script("Enter");
    const int after = mark();
    act();
    if (checking(14)) {
        EXPECT_FALSE(name.empty());
        // Not one of the charts that come with the program: saving must not
        // ask to replace one.
        EXPECT_TRUE(shipped_bytes(name + ".CHT").empty()) << name << " is a shipped chart";
        const std::string list = text_of(screen_at(dialog));
        for (const char* sample : {"ORGCHART", "PROJECT", "FAMILY"}) EXPECT_TRUE(has(list, sample)) << list;
        EXPECT_FALSE(has(text_of(screen_at(after)), "File exists")) << text_of(screen_at(after));
        EXPECT_TRUE(file_exists(name + ".CHT")) << name;
        EXPECT_TRUE(has(page_text_[14], name + ".CHT"));
        for (const char* sample : {"ORGCHART.CHT", "PROJECT.CHT", "FAMILY.CHT"})
            EXPECT_EQ(read_file(sample), shipped_bytes(sample)) << sample << " is left as shipped";
    }
    // The next F10 offers the same name.
    script("F10");
    const int again = mark();
    script("Enter");
    const int asked = mark();
    script("Y");
    act();
    if (checking(14)) {
        EXPECT_TRUE(has(text_of(screen_at(again)), "File name . . . . . . . . " + name)) << text_of(screen_at(again));
        // The file is there now: Enter alone does not save, Y does.
        EXPECT_TRUE(has(text_of(screen_at(asked)), "File exists. Replace (Y/N)?")) << text_of(screen_at(asked));
        EXPECT_FALSE(has(page_text_[14], "just press Enter")) << page_text_[14];
        EXPECT_TRUE(file_exists(name + ".CHT"));
        EXPECT_EQ(error_tones(), 0);
    }
}

void TutorialWalk::page_15_getting_a_chart() {
    read_page(15);
    const std::string name = line_after(14, "for example");
    keys({SHIFT_F10});
    const int opened = mark();
    script("Down");
    const int on_drive = mark();
    script("Up");
    const int on_name = mark();
    text(name.c_str());
    script("Enter");
    act();
    if (checking(15)) {
        expect_page_says(15, "Shift-F10, type " + name + " and press Enter");
        expect_page_says(15, "at row 3, column 3");
        EXPECT_FALSE(has(page_text_[15], "look it up")) << page_text_[15];
        // The arrows go between the name and the drive, never into the list.
        const text_screen_state& dialog = screen_at(opened);
        int name_row = -1, drive_row = -1;
        for (int r = 0; r < SCREEN_ROWS; ++r) {
            if (has(screen_row(r, 0, 79, dialog), "File name . .")) name_row = r;
            if (has(screen_row(r, 0, 79, dialog), "Drive . .")) drive_row = r;
        }
        EXPECT_EQ(dialog.cursor_row, name_row) << text_of(dialog);
        EXPECT_EQ(screen_at(on_drive).cursor_row, drive_row);
        EXPECT_EQ(screen_at(on_name).cursor_row, name_row);
        // The chart is back, its top left corner at row 3, column 3.
        EXPECT_EQ(chart_corner(), std::make_pair(3, 3));
        EXPECT_EQ(chart(3, 3, 12, 40), tidied_chart);
        EXPECT_EQ(error_tones(), 0);
    }
}

void TutorialWalk::page_16_printing() {
    read_page(16);
    // To the printer: title lines, settings, preview, then F9.
    script("F9 Space");
    const int titles = mark();
    script("End Space");
    const int settings = mark();
    script("End");
    const int preview_box = mark();
    script("Space");
    const int preview = mark();
    script("Enter");
    const int ready = mark();
    script("F9");
    act();
    if (checking(16)) {
        EXPECT_TRUE(has(text_of(screen_at(titles)), "TITLE LINES")) << text_of(screen_at(titles));
        EXPECT_TRUE(has(text_of(screen_at(settings)), "PRINT SETTINGS")) << text_of(screen_at(settings));
        EXPECT_TRUE(has(text_of(screen_at(preview_box)), "THE PAGE PREVIEW")) << text_of(screen_at(preview_box));
        EXPECT_TRUE(has(text_of(screen_at(preview)), "Press Enter to PRINT")) << text_of(screen_at(preview));
        EXPECT_TRUE(has(text_of(screen_at(ready)), "READY TO PRINT")) << text_of(screen_at(ready));
        const std::string printed = read_file("PRN");
        for (const char* word : {"President", "Sales", "Works"}) EXPECT_TRUE(has(printed, word)) << printed;
        EXPECT_EQ(chart_corner(), std::make_pair(3, 3));
    }
    // Into a file: the printer "Text file (.PRN)", then a file name.
    int text_file = -1;
    for (int i = 0; i < printers.choices.count; ++i)
        if (std::string(printers.choices.names[i]) == "Text file (.PRN)") text_file = i;
    ASSERT_GE(text_file, 0);
    const int first_key = mark();
    script("F9 Space End Space");
    press(-SC_DOWN, 11);  // "Printer" is the twelfth line of the print settings
    press(-SC_RIGHT, text_file - doc().settings[SET_PRINTER].value);
    const int chosen = mark();
    script("End");
    const int asked = mark();
    text("MYCHART");
    script("Enter");
    const int back = mark();
    act();
    if (checking(16)) {
        EXPECT_TRUE(has(text_of(screen_at(chosen)), "Printer  . . . . . . . . . . . . .    Text file (.PRN)"))
            << text_of(screen_at(chosen));
        EXPECT_TRUE(has(text_of(screen_at(asked)), "PRINT TO DISK")) << text_of(screen_at(asked));
        // No preview and no message: the next screen the user sees is the chart.
        for (const auto& [index, screen] : keyboard_.screens) {
            if (index >= first_key) {
                EXPECT_FALSE(has(text_of(screen), "PREVIEW")) << text_of(screen);
            }
        }
        EXPECT_EQ(screen_row(0, 1, 21, screen_at(back)), "      F1 for Menu    ") << text_of(screen_at(back));
        EXPECT_TRUE(has(text_of(screen_at(back)), "│ President │"));
        expect_page_says(16, "choose the printer \"Text file (.PRN)\"");
        expect_page_says(16, "in the print settings: ↓ to \"Printer\", then the right arrow");
        expect_page_says(16, "type MYCHART and press Enter. MYCHART.PRN is written at once in the chart folder");
        expect_page_says(16, "with no preview and no message");
        const std::string file = read_file("MYCHART.PRN");
        for (const char* word : {"President", "Sales", "Works"}) EXPECT_TRUE(has(file, word)) << file;
        EXPECT_EQ(chart_corner(), std::make_pair(3, 3));
        EXPECT_EQ(chart(3, 3, 12, 40), tidied_chart);
        EXPECT_EQ(error_tones(), 0);
    }
}

void TutorialWalk::page_17_menus_and_help() {
    read_page(17);
    script("F1");
    const int menu = mark();
    keys({KEY_ESC, SHIFT_F1, -SC_F2});
    const int help = mark();
    script("Esc");
    const int chart_again = mark();
    keys({ALT_F1});
    act();
    if (checking(17)) {
        EXPECT_TRUE(has(text_of(screen_at(menu)), "MAIN MENU")) << text_of(screen_at(menu));
        EXPECT_TRUE(has(text_of(screen_at(help)), "F2  DRAW A BOX")) << text_of(screen_at(help));
        EXPECT_EQ(screen_row(0, 1, 21, screen_at(chart_again)), "      F1 for Menu    ");
        EXPECT_EQ(novice_mode(doc()), 0) << "expert";
    }
    keys({ALT_F1});
    act();
    if (checking(17)) {
        EXPECT_EQ(novice_mode(doc()), 1) << "novice again";
        EXPECT_EQ(chart(3, 3, 12, 40), tidied_chart);
        EXPECT_EQ(error_tones(), 0);
    }
}

void TutorialWalk::page_18_leaving() {
    read_page(18);
    const std::string name = line_after(14, "for example");
    script("Esc");
    const int asked = mark();
    script("n");
    const int back = mark();
    // F10 at the question: the save dialog offers the chart's name.
    script("Esc F10 Enter Y");
    const int stayed = mark();
    script("Esc Y");
    act();
    if (checking(18)) {
        const std::string question = text_of(screen_at(asked));
        for (const char* answer : {"Y", "F10"}) EXPECT_TRUE(has(question, answer)) << question;
        EXPECT_EQ(screen_row(0, 1, 21, screen_at(back)), "      F1 for Menu    ") << text_of(screen_at(back));
        EXPECT_EQ(screen_row(0, 1, 21, screen_at(stayed)), "      F1 for Menu    ") << text_of(screen_at(stayed));
        // Y left the program: it never waited for a key past the script.
        EXPECT_EQ(platform.headless.keys.closed(), 0);
        // What F10 saved is the chart as it was at the end, with the print
        // file printer that page 16 chose (the save of page 14 had the
        // first printer).
        restart();
        keys({SHIFT_F10});
        text(name.c_str());
        script("Enter");
        ASSERT_TRUE(start());
        loop();
        EXPECT_EQ(chart(3, 3, 12, 40), tidied_chart);
        EXPECT_STREQ(printers.choices.names[doc().settings[SET_PRINTER].value], "Text file (.PRN)");
    }
}

void TutorialWalk::run_page(int page) {
    switch (page) {
        case 1: page_01_what_the_tutorial_shows(); break;
        case 2: page_02_the_screen(); break;
        case 3: page_03_typing_text(); break;
        case 4: page_04_the_first_box(); break;
        case 5: page_05_if_the_box_is_not_right(); break;
        case 6: page_06_the_second_row(); break;
        case 7: page_07_drawing_lines(); break;
        case 8: page_08_a_line_at_one_stroke(); break;
        case 9: page_09_line_types(); break;
        case 10: page_10_erasing_lines(); break;
        case 11: page_11_lining_up_the_text(); break;
        case 12: page_12_moving(); break;
        case 13: page_13_make_pretty(); break;
        case 14: page_14_saving(); break;
        case 15: page_15_getting_a_chart(); break;
        case 16: page_16_printing(); break;
        case 17: page_17_menus_and_help(); break;
        case 18: page_18_leaving(); break;
        default: ADD_FAILURE() << "no walk for page " << page;
    }
}

void TutorialWalk::walk_to(int page) {
    ASSERT_EQ(pages_, PAGES) << "a walk for every page of the tutorial";
    checked_ = page;
    for (int p = 1; p <= page; ++p) {
        if (p == page) clear_tones();
        run_page(p);
    }
}

TEST_P(TutorialWalk, PageDoesWhatItSays) { walk_to(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Pages, TutorialWalk, ::testing::Range(1, PAGES + 1),
                         [](const ::testing::TestParamInfo<int>& page) {
                             return "Page" + std::string(page.param < 10 ? "0" : "") + std::to_string(page.param);
                         });

}  // namespace
