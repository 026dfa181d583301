// Lay out afresh (Shift-F7) through the whole program: the trees drawn again
// where they stood, Enter keeping and Esc giving back the chart as it was,
// the explanations of novice mode, and the charts it leaves alone with a
// message: no tree to draw, trees that do not fit, a copy that cannot be
// written. Its undo step is among every command's in undo_test.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "chart/grid.h"
#include "chart/settings.h"
#include "chart/chart.h"
#include "chart/chart_delta.h"
#include "files/chart_file.h"
#include "layout/engine/layout_state.h"
#include "platform/devices.h"
#include "platform/key_codes.h"
#include "shell/undo_commands.h"
#include "support/fixture_charts.h"
#include "support/harness.h"
#include "ui/cursor.h"
#include "ui/editor.h"

namespace {

const int AFRESH = -SC_SHIFT_F7;

const char* const untidy = messy_family;

// The same tree drawn afresh with the settings every chart starts with:
// boxes one blank wider than their text each side, connectors of one cell,
// three blank columns between brothers, each parent's line at the middle of
// the bus it feeds. Its top-left cell is where the old tree's was.
const char* const drawn_afresh =
    "      ┌────────┐\n"
    "      │ Parent │\n"
    "      └───┬────┘\n"
    "          │\n"
    "  ┌───────┼───────┐\n"
    "  │       │       │\n"
    "┌─┴─┐   ┌─┴─┐   ┌─┴─┐\n"
    "│ A │   │ B │   │ C │\n"
    "└─┬─┘   └───┘   └───┘\n"
    "  │\n"
    "┌─┴──┐\n"
    "│ A1 │\n"
    "└────┘";

// A picture as grid_picture shows it with its top-left cell at (row, col)
// of an otherwise blank chart.
std::string placed(const std::string& picture, int row, int col) {
    std::string out(static_cast<size_t>(row - 1), '\n');
    size_t at = 0;
    while (at <= picture.size()) {
        const size_t end = std::min(picture.find('\n', at), picture.size());
        const std::string line = picture.substr(at, end - at);
        if (!line.empty()) out += std::string(static_cast<size_t>(col - 1), ' ') + line;
        if (end < picture.size()) out += '\n';
        at = end + 1;
    }
    return out;
}

// The tree at row 8, column 30 and a note far below it, which stays.
const int TREE_ROW = 8, TREE_COL = 30, NOTE_ROW = 40;
const char* const note = "a note to keep";

// The whole chart with the tree as pictured.
std::string with_note(const std::string& tree) {
    const int last_row = TREE_ROW + static_cast<int>(std::count(tree.begin(), tree.end(), '\n'));
    return placed(tree, TREE_ROW, TREE_COL) + std::string(static_cast<size_t>(NOTE_ROW - last_row), '\n') +
           placed(note, 1, 5);
}
std::string untidy_chart() { return with_note(untidy); }
std::string chart_drawn_afresh() { return with_note(drawn_afresh); }

class AfreshCommand : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        use_shipped("M!HELP.TXT");
    }
    // A fresh start in the given mode with the picture at its top-left cell,
    // the view and the cursor away from the chart's corner, and an empty
    // history.
    void start_with(int novice, const std::string& picture, int row, int col) {
        restart();
        ASSERT_TRUE(start());
        novice_mode(doc()) = static_cast<int16_t>(novice);
        put_picture(row, col, picture);
        ed.view_row = 5;
        ed.view_col = 40;
        at(20, 90);
        refresh_view();
        start_history();
        clear_tones();
    }
    void start_untidy(int novice) {
        start_with(novice, untidy, TREE_ROW, TREE_COL);
        put_picture(NOTE_ROW, 5, note);
        start_history();
    }
    static void at(int row, int col) {
        place_cursor(1, row - ed.view_row, col - ed.view_col, &ed.chart_window);
        ed.cursor_row = row;
        ed.cursor_col = col;
    }
    static std::string whole() {
        std::string picture = grid_picture(1, 1, doc().rows, doc().cols);
        while (!picture.empty() && picture.back() == '\n') picture.pop_back();
        return picture;
    }
    // The chart in the state before: every cell (blank codes alike), the
    // settings and the title lines, as undo sees a chart.
    static bool same_as(const chart& before) { return chart_difference(before, doc()).empty(); }
    // The chart untouched: its cells, row spans, settings and title lines.
    static bool untouched_since(const chart& before) {
        const chart& now = doc();
        bool same = now.cells == before.cells && std::memcmp(now.titles, before.titles, sizeof now.titles) == 0;
        for (int r = 0; r <= now.rows; ++r)
            same = same && now.spans[r].first == before.spans[r].first && now.spans[r].last == before.spans[r].last;
        for (int i = 0; i < SETTINGS_COUNT; ++i) same = same && now.settings[i].value == before.settings[i].value;
        return same;
    }
    int backup_left() const { return std::filesystem::exists(file_path("M!TEMP1.$$$")); }
    static bool on_screen(const std::string& text) {
        return screen_dump(screen_at_end()).find(text) != std::string::npos;
    }
    // Run on the keys scripted since; the script's end answers Esc.
    void run_keys(std::initializer_list<int> pressed) {
        keys(pressed);
        loop();
    }
};

TEST_F(AfreshCommand, EnterKeepsTheTreeDrawnAfreshWhereItStood) {
    start_untidy(0);
    ASSERT_EQ(whole(), untidy_chart());
    run_keys({AFRESH, KEY_ENTER});
    EXPECT_EQ(whole(), chart_drawn_afresh());
    EXPECT_EQ(window_differs_from_grid(), "");
    EXPECT_EQ(ed.history.steps(), 1u);  // one step for Ctrl-Z to take back
    EXPECT_FALSE(backup_left());
    EXPECT_EQ(tones_at(2000), 3);  // the three beeps at the end of the work, as after F7
    EXPECT_EQ(error_tones(), 0);
}

TEST_F(AfreshCommand, TheBannerWaitsOverTheNewTreeAndEscGivesTheOldChartBack) {
    start_untidy(0);
    const chart before = doc();
    const int view_row = ed.view_row, view_col = ed.view_col;
    // The script ends at the banner (its Esc cancels) after a look around.
    run_keys({AFRESH, -SC_HOME, -SC_DOWN, -SC_RIGHT});
    EXPECT_TRUE(on_screen("Press Enter to KEEP"));
    EXPECT_TRUE(on_screen("Press Esc to CANCEL"));
    EXPECT_TRUE(on_screen("┌───────┼───────┐"));  // the new drawing was on the screen meanwhile
    EXPECT_EQ(whole(), untidy_chart());
    EXPECT_TRUE(same_as(before));
    EXPECT_EQ(ed.cursor_row, 20);
    EXPECT_EQ(ed.cursor_col, 90);
    EXPECT_EQ(ed.view_row, view_row);
    EXPECT_EQ(ed.view_col, view_col);
    EXPECT_EQ(ed.history.steps(), 0u);  // nothing changed: nothing to undo
    EXPECT_FALSE(backup_left());
}

// Novice mode: an explanation before the work (Esc there: not now), one
// after it (Esc there cancels at once), then the banner. Each case's script
// ends where the screen is read; the script's end answers Esc.
struct novice_case {
    const char* name;
    std::vector<int> keys;
    const char* shown;  // on the screen when the script ended
    bool kept;
};

TEST_F(AfreshCommand, NoviceModeExplainsBeforeAndAfterTheWork) {
    const novice_case cases[] = {
        {"the explanation before", {AFRESH}, "Draws every tree of boxes and lines again", false},
        {"the explanation after", {AFRESH, 'x'}, "THE TREES ARE DRAWN AFRESH", false},
        {"then the banner", {AFRESH, 'x', 'x'}, "Press Enter to KEEP", false},
        {"Enter at the banner keeps", {AFRESH, 'x', 'x', KEY_ENTER}, nullptr, true},
    };
    for (const novice_case& c : cases) {
        SCOPED_TRACE(c.name);
        start_untidy(1);
        for (int key : c.keys) keys({key});
        loop();
        if (c.shown) {
            EXPECT_TRUE(on_screen(c.shown)) << screen_dump(screen_at_end());
        }
        EXPECT_EQ(whole(), c.kept ? chart_drawn_afresh() : untidy_chart());
        EXPECT_FALSE(backup_left());
        EXPECT_EQ(error_tones(), 0);
    }
}

// Charts that have no tree the layout can read whole: what is drawn stays,
// and a message says so in either mode.
struct no_tree_case {
    const char* name;
    const char* picture;
    int novice;
};

TEST_F(AfreshCommand, AChartWithNoTreeToDrawStaysAsItIsWithAMessage) {
    const no_tree_case cases[] = {
        {"text, a box without lines and a line", "a note\n\n┌────┐\n│ Hi │\n└────┘\n\n  ─────┬────", 0},
        {"a box with two boxes above it",
         "┌───┐     ┌───┐\n"
         "│ A │     │ B │\n"
         "└─┬─┘     └─┬─┘\n"
         "  └────┬────┘\n"
         "    ┌──┴──┐\n"
         "    │  C  │\n"
         "    └─────┘",
         1},
        {"an empty chart", "", 0},
    };
    for (const no_tree_case& c : cases) {
        SCOPED_TRACE(c.name);
        start_with(c.novice, c.picture, 5, 12);
        const chart before = doc();
        keys({AFRESH});
        if (c.novice) script("x");  // past the explanation before the work
        loop();
        EXPECT_TRUE(on_screen("NO TREE TO DRAW")) << screen_dump(screen_at_end());
        EXPECT_TRUE(untouched_since(before));
        EXPECT_EQ(ed.history.steps(), 0u);
        EXPECT_EQ(error_tones(), 1);
        EXPECT_EQ(tones_at(2000), 0);  // no work was done
        EXPECT_FALSE(backup_left());
    }
}

// Thirteen boxes one under another take 51 rows with connectors of one
// cell; with connectors of ten they would take 159, more than the chart has.
std::string chain_of_13() {
    std::string picture;
    for (int i = 0; i < 13; ++i) {
        const std::string name(1, static_cast<char>('A' + i));
        picture += i ? "┌─┴─┐\n" : "┌───┐\n";
        picture += "│ " + name + " │\n";
        picture += i < 12 ? "└─┬─┘\n  │\n" : "└───┘";
    }
    return picture;
}

TEST_F(AfreshCommand, TreesThatDoNotFitLeaveTheChartAsItIsAndSayWhy) {
    start_with(0, chain_of_13(), 1, 1);
    doc().settings[SET_MP_LINE_LENGTH].value = 10;
    start_history();
    const chart before = doc();
    run_keys({AFRESH});  // the script's Esc closes the message
    EXPECT_TRUE(on_screen("CANNOT LAY OUT AFRESH"));
    EXPECT_TRUE(on_screen("The chart does not fit: it needs 159 rows and")) << screen_dump(screen_at_end());
    EXPECT_TRUE(on_screen("The chart is as it was."));
    EXPECT_TRUE(untouched_since(before));
    EXPECT_EQ(ed.history.steps(), 0u);
    EXPECT_EQ(tones_at(1000), 1);  // the long error tone
    EXPECT_EQ(tones_at(2000), 0);
    EXPECT_FALSE(backup_left());

    // With the connectors the chart has room for, the same chain is drawn.
    start_with(0, chain_of_13(), 1, 1);
    doc().settings[SET_MP_LINE_LENGTH].value = 9;
    run_keys({AFRESH, KEY_ENTER});
    EXPECT_EQ(grid_picture(146, 1, 147, 5), "│ M │\n└───┘");
}

TEST_F(AfreshCommand, ACopyThatCannotBeWrittenIsShownAndNothingChanges) {
    start_untidy(0);
    const chart before = doc();
    long long (*probe)(int) = platform.free_space;
    platform.free_space = [](int) { return 0LL; };
    run_keys({AFRESH});  // the script's Esc closes the disk message
    platform.free_space = probe;
    EXPECT_EQ(tones_at(1000), 1);  // the long error tone of a disk problem
    EXPECT_EQ(tones_at(2000), 0);
    EXPECT_TRUE(same_as(before));  // the copy's writer marks the rows it takes, as for F7
    EXPECT_EQ(ed.history.steps(), 0u);
    EXPECT_FALSE(backup_left());
}

}  // namespace
