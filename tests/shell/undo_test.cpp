// Undo and redo through the keys: for every kind of command, Ctrl-Z gives
// back the exact cells, settings, title lines, cursor and view from before
// it and Ctrl-Y those from after it; a command that changed nothing makes
// no step; nothing to undo sounds the error tone; a new command drops what
// could have been redone.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <initializer_list>
#include <string>
#include <vector>

#include "chart/grid.h"
#include "chart/settings.h"
#include "files/chart_value.h"
#include "layout/engine/make_pretty.h"
#include "platform/key_codes.h"
#include "shell/undo_commands.h"
#include "support/harness.h"
#include "support/org_chart_generator.h"
#include "support/picture.h"
#include "ui/cursor.h"
#include "ui/editor.h"

namespace {

const int UNDO = -SC_UNDO, REDO = -SC_REDO;

// What undo puts back: the chart as shown, the settings a user sets, the
// title lines, the cursor and the view.
struct editor_state {
    std::string cells;
    std::vector<int> settings;
    std::string titles;
    int cursor_row, cursor_col, view_row, view_col;
    bool operator==(const editor_state&) const = default;
};

editor_state state_now() {
    editor_state s;
    s.cells = grid_picture(ed.doc, 1, 1, ed.doc.rows, ed.doc.cols);
    for (int i = 0; i < SET_AREA_TOP; ++i) s.settings.push_back(ed.doc.settings[i].value);
    for (const auto& t : ed.doc.titles) s.titles += std::string(t) + "|";
    s.cursor_row = ed.cursor_row;
    s.cursor_col = ed.cursor_col;
    s.view_row = ed.view_row;
    s.view_col = ed.view_col;
    return s;
}

const char* const family =
    "       ┌──────┐\n"
    "       │Parent│\n"
    "       └──┬───┘\n"
    "    ┌─────┴─────┐\n"
    "  ┌─┴─┐       ┌─┴─┐\n"
    "  │ A │       │ B │\n"
    "  └───┘       └───┘";

// A chart file in expert mode with a line of text, for Get chart.
std::string other_chart_file() {
    chart c = chart::blank();
    put_picture(c, 4, 6, "Other chart");
    c.settings[SET_NOVICE].value = 0;
    FILE* out = std::tmpfile();
    EXPECT_EQ(write_chart_value(out, c), 0);
    std::rewind(out);
    std::string bytes;
    for (int ch = std::fgetc(out); ch != EOF; ch = std::fgetc(out)) bytes += static_cast<char>(ch);
    std::fclose(out);
    return bytes;
}

const char* const box_with_text = "┌──────────┐\n│Hi        │\n└──────────┘";

class UndoTest : public ProgramTest {
public:
    // The keys of a command in the table below.
    void press(std::initializer_list<int> codes) { keys(codes); }
    void type(const char* typed) { text(typed); }

protected:
    void SetUp() override {
        ProgramTest::SetUp();
        use_shipped("M!HELP.TXT");
    }
    // Start-up in expert mode with a picture at (row, col) and the cursor at
    // (at_row, at_col); the history starts from there.
    void start_with(const char* picture, int row, int col, int at_row, int at_col) {
        ASSERT_TRUE(start());
        novice_mode(doc()) = 0;
        if (picture) put_picture(row, col, picture);
        place_cursor(1, at_row - ed.view_row, at_col - ed.view_col, &ed.chart_window);
        ed.cursor_row = at_row;
        ed.cursor_col = at_col;
        refresh_view();
        start_history();
        clear_tones();
    }
};

struct undo_case {
    const char* name;
    const char* picture;
    int row, col;        // where the picture goes
    int at_row, at_col;  // the cursor
    std::function<void(UndoTest&)> command;
};

const std::vector<undo_case>& cases() {
    static const std::vector<undo_case> all = {
        {"a box drawn (F2)", nullptr, 0, 0, 9, 39, [](UndoTest& t) { t.press({-SC_F2}); }},
        {"a box erased (Shift-F2)", box_with_text, 5, 10, 6, 12, [](UndoTest& t) { t.press({-SC_SHIFT_F2}); }},
        {"a box erased with its text (Ctrl-F2)", box_with_text, 5, 10, 6, 12,
         [](UndoTest& t) { t.press({-SC_CTRL_F2}); }},
        {"a justify (F3)", box_with_text, 5, 10, 6, 12, [](UndoTest& t) { t.press({-SC_F3}); }},
        {"a join (F4)", " │\n───\n", 5, 10, 6, 11, [](UndoTest& t) { t.press({-SC_F4}); }},
        {"an un-join (Shift-F4)", " │\n─┴─\n", 5, 10, 6, 11, [](UndoTest& t) { t.press({-SC_SHIFT_F4}); }},
        {"a line drawn (Ins to Enter)", nullptr, 0, 0, 9, 39,
         [](UndoTest& t) { t.press({-SC_INS, -SC_RIGHT, -SC_RIGHT, -SC_RIGHT, -SC_DOWN, -SC_DOWN, KEY_ENTER}); }},
        {"a line erased (Del to Esc)", "──────", 9, 39, 9, 39,
         [](UndoTest& t) { t.press({-SC_DEL, -SC_RIGHT, -SC_RIGHT, KEY_ESC}); }},
        {"a shoot (Ins F6 arrow, Enter)", "          │", 9, 39, 9, 40,
         [](UndoTest& t) { t.press({-SC_INS, -SC_F6, -SC_RIGHT, KEY_ENTER}); }},
        {"a move (F5 until Enter)", box_with_text, 5, 10, 6, 12,
         [](UndoTest& t) { t.press({-SC_F5, -SC_RIGHT, -SC_RIGHT, -SC_DOWN, KEY_ENTER}); }},
        {"a move keeping the lines joined (Ctrl-F5 until Enter)", family, 3, 5, 8, 20,
         [](UndoTest& t) { t.press({-SC_CTRL_F5, -SC_RIGHT, -SC_RIGHT, -SC_DOWN, KEY_ENTER}); }},
        {"Move entire chart (Shift-F5)", family, 3, 5, 4, 14,
         [](UndoTest& t) {
             t.press({-SC_SHIFT_F5});
             for (int i = 0; i < 8; ++i) t.press({-SC_DOWN});
             for (int i = 0; i < 18; ++i) t.press({-SC_RIGHT});
             t.press({KEY_ENTER});
         }},
        {"Erase group (Alt-F2)", family, 3, 5, 8, 9, [](UndoTest& t) { t.press({-SC_ALT_F2}); }},
        {"the whole family erased from the parent (Alt-F2)", family, 3, 5, 4, 14,
         [](UndoTest& t) { t.press({-SC_ALT_F2}); }},
        {"a symbol placed (Ctrl-F3)", nullptr, 0, 0, 9, 39, [](UndoTest& t) { t.press({-SC_CTRL_F3}); }},
        {"Clear chart (Ctrl-Home, Y)", family, 3, 5, 4, 14, [](UndoTest& t) { t.press({-SC_CTRL_HOME, 'y'}); }},
        {"Get chart (Shift-F10) over a chart not saved", family, 3, 5, 4, 14,
         [](UndoTest& t) {
             t.press({-SC_SHIFT_F10});
             t.type("other\r");
         }},
        {"Import ASCII chart", family, 3, 5, 4, 14,
         [](UndoTest& t) {
             t.press({-SC_CTRL_F10, 'I'});
             t.type("pic\r");
         }},
        {"a Make Pretty kept with Enter (F7)", family, 3, 5, 4, 14,
         [](UndoTest& t) { t.press({-SC_F7, -SC_END, KEY_ENTER}); }},
        {"a lay out afresh kept with Enter (Shift-F7)", family, 3, 5, 4, 14,
         [](UndoTest& t) { t.press({-SC_SHIFT_F7, KEY_ENTER}); }},
        {"the settings dialog (Alt-F8)", nullptr, 0, 0, 9, 39,
         [](UndoTest& t) { t.press({-SC_ALT_F8, -SC_DOWN, -SC_DOWN, '2', '0', KEY_ENTER, -SC_END}); }},
        {"the title lines (F9)", nullptr, 0, 0, 9, 39,
         [](UndoTest& t) {
             t.press({-SC_F9});
             t.type("Staff");
             t.press({KEY_ESC});
         }},
        {"a run of typing, Enter and Backspace included", nullptr, 0, 0, 9, 39,
         [](UndoTest& t) { t.type("Ann\rBob\b\bx"); }},
        {"a paste into the chart", nullptr, 0, 0, 9, 39, [](UndoTest&) { headless_push_paste("Ann\nBob"); }},
        {"a rectangle cut across the bus (Ctrl-Space, arrows, Ctrl-X)", family, 3, 5, 6, 16,
         [](UndoTest& t) {
             t.press({-SC_MARK, -SC_DOWN, -SC_DOWN, -SC_DOWN});
             for (int i = 0; i < 7; ++i) t.press({-SC_RIGHT});
             t.press({-SC_CUT});
         }},
        {"a rectangle blanked (Ctrl-Space, arrows, Del)", family, 3, 5, 6, 15,
         [](UndoTest& t) { t.press({-SC_MARK, -SC_DOWN, -SC_DOWN, -SC_LEFT, -SC_DEL}); }},
        {"a rectangle moved (Ctrl-Space, arrows, F5 until Enter)", family, 3, 5, 7, 19,
         [](UndoTest& t) {
             t.press({-SC_MARK, -SC_DOWN, -SC_DOWN, -SC_RIGHT, -SC_RIGHT, -SC_RIGHT, -SC_RIGHT});
             t.press({-SC_F5, -SC_RIGHT, -SC_RIGHT, -SC_DOWN, -SC_LEFT, KEY_ENTER});
         }},
        {"a rectangle pasted (Ctrl-V) where it was copied from (Ctrl-C) before", family, 3, 5, 12, 7,
         [](UndoTest& t) {
             // Up to child A, marked and copied; back down; pasted.
             for (int i = 0; i < 5; ++i) t.press({-SC_UP});
             t.press({-SC_MARK, -SC_DOWN, -SC_DOWN, -SC_RIGHT, -SC_RIGHT, -SC_RIGHT, -SC_RIGHT, -SC_COPY});
             t.press({-SC_DOWN, -SC_DOWN, -SC_DOWN, -SC_LEFT, -SC_LEFT, -SC_LEFT, -SC_LEFT, -SC_PASTE_CELLS});
         }},
    };
    return all;
}

TEST_F(UndoTest, EachCommandIsTakenBackAndGivenAgainWhole) {
    for (const undo_case& c : cases()) {
        SCOPED_TRACE(c.name);
        restart();
        // A chart to get and a picture to import, for the disk commands.
        write_file("OTHER.CHT", other_chart_file());
        write_file("PIC.PRN", "imported\r\n  text\r\n");
        start_with(c.picture, c.row, c.col, c.at_row, c.at_col);
        const editor_state before = state_now();
        c.command(*this);
        loop();
        const editor_state after = state_now();
        ASSERT_FALSE(after == before) << "the command changed nothing";
        clear_tones();
        keys({UNDO});
        loop();
        EXPECT_EQ(state_now(), before);
        keys({REDO});
        loop();
        EXPECT_EQ(state_now(), after);
        keys({UNDO});
        loop();
        EXPECT_EQ(state_now(), before);
        EXPECT_EQ(error_tones(), 0);
    }
}

TEST_F(UndoTest, CommandsThatChangeNothingMakeNoStepAndNothingToUndoSoundsTheTone) {
    start_with(box_with_text, 5, 10, 20, 60);
    const editor_state before = state_now();
    // Refused (no box here; no tree to lay out afresh; nothing copied to
    // paste), cancelled (Esc in Make Pretty, at the last question and in the
    // settings; marking stopped), looking (help, the menu, finding a text),
    // moving, copying.
    script("S-F2 S-F7 Esc F7 End Esc A-F8 Esc F1 Esc Up PgDn C-V C-Space Right Esc C-S hi Enter C-Space Down C-C");
    loop();
    EXPECT_EQ(ed.history.steps(), 0u);
    clear_tones();
    keys({UNDO, REDO});
    loop();
    EXPECT_EQ(error_tones(), 2);
    EXPECT_EQ(state_now().cells, before.cells);
    // The find went to the H of "Hi" (row 6), the marking one row down from it.
    EXPECT_EQ(ed.cursor_row, 7);
    EXPECT_EQ(ed.cursor_col, 11);
}

TEST_F(UndoTest, InNoviceModeNothingToUndoExplainsItself) {
    start_with(nullptr, 0, 0, 9, 39);
    novice_mode(doc()) = 1;
    start_history();
    keys({UNDO});
    loop();
    EXPECT_NE(screen_dump(screen_at_end()).find("NOTHING TO UNDO"), std::string::npos);
}

TEST_F(UndoTest, StepsGoBackOneByOneAndANewCommandDropsTheRedo) {
    start_with(nullptr, 0, 0, 9, 39);
    text("one");
    script("Down");  // the cursor leaves the run: "one" is a step of its own
    text("two");
    script("C-F3");  // a command ends the run of "two" and is a step too
    loop();
    EXPECT_EQ(ed.history.steps(), 3u);
    const std::string all = state_now().cells;
    keys({UNDO, UNDO});
    loop();
    EXPECT_EQ(grid_picture(9, 39, 10, 45), "one\n");
    keys({UNDO});
    loop();
    EXPECT_EQ(grid_picture(1, 1, doc().rows, doc().cols).find_first_not_of(" \n"), std::string::npos);
    keys({REDO, REDO, REDO});
    loop();
    EXPECT_EQ(state_now().cells, all);
    keys({UNDO, UNDO});
    text("new");  // a new command: the two undone steps cannot come back
    script("Up");
    loop();
    clear_tones();
    keys({REDO});
    loop();
    EXPECT_EQ(error_tones(), 1);
    EXPECT_EQ(ed.history.steps(), 2u);
}

TEST_F(UndoTest, SavingKeepsTheHistory) {
    start_with(nullptr, 0, 0, 9, 39);
    text("kept");
    script("F10");
    text("saved\r");
    keys({UNDO});
    loop();
    EXPECT_EQ(grid_picture(9, 39, 9, 42), "");
    EXPECT_FALSE(read_file("SAVED.CHT").empty());
}

// A few thousand random commands and undos, redos among them: undoing every
// step gives back the chart the history started from, redoing every one the
// chart it ended on.
TEST_F(UndoTest, RandomCommandsUndoneAllAndRedoneAll) {
    start_with(family, 3, 5, 4, 14);
    const editor_state start = state_now();
    std::mt19937 rng(1988);
    const std::vector<std::vector<int>> commands = {
        {'x'}, {'y', 'z'}, {KEY_ENTER}, {KEY_BACKSPACE_PC}, {-SC_RIGHT}, {-SC_DOWN}, {-SC_LEFT}, {-SC_UP},
        {-SC_F2}, {-SC_SHIFT_F2}, {-SC_F3}, {-SC_F4}, {-SC_SHIFT_F4}, {-SC_CTRL_F3},
        {-SC_INS, -SC_RIGHT, -SC_DOWN, KEY_ENTER}, {-SC_DEL, -SC_LEFT, KEY_ENTER},
        {-SC_F5, -SC_RIGHT, KEY_ENTER}, {-SC_ALT_F2}, {UNDO}, {UNDO}, {REDO},
    };
    for (int i = 0; i < 3000; ++i) {
        const std::vector<int>& c = commands[rng() % commands.size()];
        for (int key : c) keys({key});
    }
    script("Up");  // the last run of typing ends
    loop();
    const editor_state end = state_now();
    ASSERT_GT(ed.history.steps(), 100u);
    int undone = 0;
    while (ed.history.can_undo()) {
        keys({UNDO});
        loop();
        ++undone;
    }
    EXPECT_EQ(state_now().cells, start.cells);
    EXPECT_EQ(state_now().settings, start.settings);
    for (int i = 0; i < undone; ++i) keys({REDO});
    loop();
    EXPECT_EQ(state_now().cells, end.cells);
}

// A long run of typing and 200 Make Prettys of a large chart (a generated
// untidy org chart of over 150 boxes, tidied and put back by turns): the
// history stays inside its bound, keeps every step, and undoing them all
// gives back the chart it started from.
TEST(UndoHistory, TypingAndMakePrettysOfALargeChartStayInsideTheBound) {
    const generated_chart g = generate_org_chart(209);
    ASSERT_GE(g.boxes.size(), 150u);
    chart untidy = chart::blank();
    for (int r = 1; r <= g.rows; ++r)
        for (int col = 1; col <= g.cols; ++col) *untidy.cell(r, col) = chart_cell(g, r, col);
    chart tidy = untidy;
    make_pretty_chart(tidy);
    undo_history history;
    chart now = untidy;
    history.reset(now);
    const view_state here = {1, 1, 9, 39, 9, 39};
    for (int i = 0; i < 500; ++i) {
        *now.cell(148, 1 + i % 400) = static_cast<uint8_t>('a' + i % 26);
        ASSERT_EQ(history.record(now, here, here), 1);
    }
    const chart typed = now;
    for (int i = 0; i < 200; ++i) {
        chart next = i % 2 == 0 ? tidy : untidy;
        std::memcpy(next.cell(148, 0), typed.cell(148, 0), static_cast<size_t>(typed.stride));
        now = next;
        ASSERT_EQ(history.record(now, here, here), 1);
    }
    EXPECT_EQ(history.steps(), 700u);
    EXPECT_LE(history.bytes(), undo_history::MEMORY_BOUND);
    view_state at;
    while (history.undo(now, at)) {
    }
    EXPECT_EQ(now.cells, untidy.cells);
}

}  // namespace
