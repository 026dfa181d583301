// Ctrl-F5, the move that keeps the lines joined, through the whole program:
// what the lines do as a box, a family or a group moves, the cursor going
// along, refused steps with their tone and their explanation in novice
// mode, and a 30-person chart drawn by `marvelux outline`. Its undo step is
// among every command's in undo_test.cpp; the guarantees on generated
// charts are in layout/joined_move_property_test.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "chart/settings.h"
#include "support/chart_guarantees.h"
#include "layout/tree/chart_trees.h"
#include "support/cli_runner.h"
#include "shell/undo_commands.h"
#include "support/harness.h"
#include "ui/editor.h"

namespace {

class JoinedMoveKeys : public ChartTest {
protected:
    // The shipped help, for the explanations of novice mode.
    void SetUp() override {
        ProgramTest::SetUp();
        use_shipped("M!HELP.TXT");
        fresh(0);
    }
    // A program started afresh in the mode, with no tones yet.
    void fresh(int novice) {
        restart();
        ASSERT_TRUE(start());
        novice_mode(doc()) = static_cast<int16_t>(novice);
        clear_tones();
    }
    // The chart from the pictures' corner, row 3, column 5.
    static std::string shown() { return chart(3, 5, doc().rows, 90); }
    static bool on_screen(const std::string& text) {
        return screen_dump(screen_at_end()).find(text) != std::string::npos;
    }
};

// A parent over a bus to two children, a and b.
const char* const bus_family =
    "     ┌──────┐\n"
    "     │Parent│\n"
    "     └──┬───┘\n"
    "        │\n"
    "  ┌─────┴─────┐\n"
    "  │           │\n"
    "┌─┴─┐       ┌─┴─┐\n"
    "│ a │       │ b │\n"
    "└───┘       └───┘";

// A family of leaves hung on a side line.
const char* const side_line_family =
    "┌───────┐\n"
    "│  Ann  │\n"
    "│ Sales │\n"
    "└───┬───┘\n"
    "    │ ┌─────┐\n"
    "    ├─┤ Sam │\n"
    "    │ └─────┘\n"
    "    │\n"
    "    │ ┌─────┐\n"
    "    ├─┤ Sue │\n"
    "    │ └─────┘\n"
    "    │\n"
    "    │ ┌─────┐\n"
    "    └─┤ Sid │\n"
    "      └─────┘";

// The same with its side line two cells below the parent.
const char* const stacked_family =
    "┌───────┐\n"
    "│  Ann  │\n"
    "│ Sales │\n"
    "└───┬───┘\n"
    "    │\n"
    "    │ ┌─────┐\n"
    "    ├─┤ Sam │\n"
    "    │ └─────┘\n"
    "    │\n"
    "    │ ┌─────┐\n"
    "    └─┤ Sid │\n"
    "      └─────┘";

// A parent straight over its only child.
const char* const only_child =
    "┌───┐\n"
    "│ P │\n"
    "└─┬─┘\n"
    "  │\n"
    "  │\n"
    "┌─┴─┐\n"
    "│ C │\n"
    "└───┘";

const char* const double_only_child =
    "╔═══╗\n"
    "║ P ║\n"
    "╚═╦═╝\n"
    "  ║\n"
    "  ║\n"
    "╔═╩═╗\n"
    "║ C ║\n"
    "╚═══╝";

const char* const double_bus =
    "     ╔══════╗\n"
    "     ║Parent║\n"
    "     ╚══╦═══╝\n"
    "  ╔═════╩═════╗\n"
    "╔═╩═╗       ╔═╩═╗\n"
    "║ a ║       ║ b ║\n"
    "╚═══╝       ╚═══╝";

struct keys_case {
    const char* name;
    const char* picture;  // at row 3, column 5
    int row, col;         // the cursor, in the picture (from 0)
    const char* keys;
    const char* moved;  // the picture afterwards
    int row_after, col_after;
};

const keys_case keys_cases[] = {
    {"a child on a bus moved right: the bus grows", bus_family, 7, 13, "C-F5 Right*2 Enter",
     "     ┌──────┐\n"
     "     │Parent│\n"
     "     └──┬───┘\n"
     "        │\n"
     "  ┌─────┴───────┐\n"
     "  │             │\n"
     "┌─┴─┐         ┌─┴─┐\n"
     "│ a │         │ b │\n"
     "└───┘         └───┘",
     7, 15},
    {"a child on a bus moved left: the bus shortens", bus_family, 7, 13, "C-F5 Left*2 Enter",
     "     ┌──────┐\n"
     "     │Parent│\n"
     "     └──┬───┘\n"
     "        │\n"
     "  ┌─────┴───┐\n"
     "  │         │\n"
     "┌─┴─┐     ┌─┴─┐\n"
     "│ a │     │ b │\n"
     "└───┘     └───┘",
     7, 11},
    {"a child moved left as far as under its parent", bus_family, 7, 13, "C-F5 Left*6 Enter",
     "     ┌──────┐\n"
     "     │Parent│\n"
     "     └──┬───┘\n"
     "        │\n"
     "  ┌─────┤\n"
     "  │     │\n"
     "┌─┴─┐ ┌─┴─┐\n"
     "│ a │ │ b │\n"
     "└───┘ └───┘",
     7, 7},
    {"a child moved down: the line above grows", bus_family, 7, 13, "C-F5 Down Enter",
     "     ┌──────┐\n"
     "     │Parent│\n"
     "     └──┬───┘\n"
     "        │\n"
     "  ┌─────┴─────┐\n"
     "  │           │\n"
     "┌─┴─┐         │\n"
     "│ a │       ┌─┴─┐\n"
     "└───┘       │ b │\n"
     "            └───┘",
     8, 13},
    {"the parent moved right: its junction slides along the bus", bus_family, 1, 7, "C-F5 Right*3 Enter",
     "        ┌──────┐\n"
     "        │Parent│\n"
     "        └──┬───┘\n"
     "           │\n"
     "  ┌────────┴──┐\n"
     "  │           │\n"
     "┌─┴─┐       ┌─┴─┐\n"
     "│ a │       │ b │\n"
     "└───┘       └───┘",
     1, 10},
    {"a box on a side line moved down", side_line_family, 9, 8, "C-F5 Down Enter",
     "┌───────┐\n"
     "│  Ann  │\n"
     "│ Sales │\n"
     "└───┬───┘\n"
     "    │ ┌─────┐\n"
     "    ├─┤ Sam │\n"
     "    │ └─────┘\n"
     "    │\n"
     "    │\n"
     "    │ ┌─────┐\n"
     "    ├─┤ Sue │\n"
     "    │ └─────┘\n"
     "    │ ┌─────┐\n"
     "    └─┤ Sid │\n"
     "      └─────┘",
     10, 8},
    {"the last box on a side line moved up: the side line shortens", side_line_family, 13, 8, "C-F5 Up Enter",
     "┌───────┐\n"
     "│  Ann  │\n"
     "│ Sales │\n"
     "└───┬───┘\n"
     "    │ ┌─────┐\n"
     "    ├─┤ Sam │\n"
     "    │ └─────┘\n"
     "    │\n"
     "    │ ┌─────┐\n"
     "    ├─┤ Sue │\n"
     "    │ └─────┘\n"
     "    │ ┌─────┐\n"
     "    └─┤ Sid │\n"
     "      └─────┘",
     12, 8},
    {"a box on a side line moved right: its branch grows", side_line_family, 9, 8, "C-F5 Right Enter",
     "┌───────┐\n"
     "│  Ann  │\n"
     "│ Sales │\n"
     "└───┬───┘\n"
     "    │ ┌─────┐\n"
     "    ├─┤ Sam │\n"
     "    │ └─────┘\n"
     "    │\n"
     "    │  ┌─────┐\n"
     "    ├──┤ Sue │\n"
     "    │  └─────┘\n"
     "    │\n"
     "    │ ┌─────┐\n"
     "    └─┤ Sid │\n"
     "      └─────┘",
     9, 9},
    {"a stacked family moved right by its side line: the line bends", stacked_family, 5, 4, "C-F5 Right Enter",
     "┌───────┐\n"
     "│  Ann  │\n"
     "│ Sales │\n"
     "└───┬───┘\n"
     "    └┐\n"
     "     │ ┌─────┐\n"
     "     ├─┤ Sam │\n"
     "     │ └─────┘\n"
     "     │\n"
     "     │ ┌─────┐\n"
     "     └─┤ Sid │\n"
     "       └─────┘",
     5, 5},
    {"the parent of a side line moved right: its line bends", side_line_family, 1, 2, "C-F5 Right Enter",
     " ┌───────┐\n"
     " │  Ann  │\n"
     " │ Sales │\n"
     " └───┬───┘\n"
     "    ┌┘┌─────┐\n"
     "    ├─┤ Sam │\n"
     "    │ └─────┘\n"
     "    │\n"
     "    │ ┌─────┐\n"
     "    ├─┤ Sue │\n"
     "    │ └─────┘\n"
     "    │\n"
     "    │ ┌─────┐\n"
     "    └─┤ Sid │\n"
     "      └─────┘",
     1, 3},
    {"a parent moved right twice: its drop line bends and the bend grows", only_child, 1, 1, "C-F5 Right*2 Enter",
     "  ┌───┐\n"
     "  │ P │\n"
     "  └─┬─┘\n"
     "  ┌─┘\n"
     "  │\n"
     "┌─┴─┐\n"
     "│ C │\n"
     "└───┘",
     1, 3},
    {"an only child moved right and back: the bend comes and goes", only_child, 6, 1, "C-F5 Right Right Left Left Enter",
     only_child, 6, 1},
    {"double lines bend with double corners", double_only_child, 6, 1, "C-F5 Right*2 Enter",
     "╔═══╗\n"
     "║ P ║\n"
     "╚═╦═╝\n"
     "  ║\n"
     "  ╚═╗\n"
     "  ╔═╩═╗\n"
     "  ║ C ║\n"
     "  ╚═══╝",
     6, 3},
    {"a double bus grows with double junctions", double_bus, 5, 13, "C-F5 Right Enter",
     "     ╔══════╗\n"
     "     ║Parent║\n"
     "     ╚══╦═══╝\n"
     "  ╔═════╩══════╗\n"
     "╔═╩═╗        ╔═╩═╗\n"
     "║ a ║        ║ b ║\n"
     "╚═══╝        ╚═══╝",
     5, 14},
    {"a group moved by its vertical line, the bus below it along", bus_family, 3, 8, "C-F5 Right*2 Enter",
     "     ┌──────┐\n"
     "     │Parent│\n"
     "     └──┬───┘\n"
     "        └─┐\n"
     "    ┌─────┴─────┐\n"
     "    │           │\n"
     "  ┌─┴─┐       ┌─┴─┐\n"
     "  │ a │       │ b │\n"
     "  └───┘       └───┘",
     3, 10},
    {"Esc ends the moving as Enter does and keeps it", bus_family, 7, 13, "C-F5 Right Esc",
     "     ┌──────┐\n"
     "     │Parent│\n"
     "     └──┬───┘\n"
     "        │\n"
     "  ┌─────┴──────┐\n"
     "  │            │\n"
     "┌─┴─┐        ┌─┴─┐\n"
     "│ a │        │ b │\n"
     "└───┘        └───┘",
     7, 14},
    {"Tab moves five cells", bus_family, 7, 13, "C-F5 Right Tab Enter",
     "     ┌──────┐\n"
     "     │Parent│\n"
     "     └──┬───┘\n"
     "        │\n"
     "  ┌─────┴───────────┐\n"
     "  │                 │\n"
     "┌─┴─┐             ┌─┴─┐\n"
     "│ a │             │ b │\n"
     "└───┘             └───┘",
     7, 19},
};

TEST_F(JoinedMoveKeys, TheLinesFollowWhatMoves) {
    for (const keys_case& c : keys_cases) {
        SCOPED_TRACE(c.name);
        fresh(0);
        put_picture(3, 5, c.picture);
        at(3 + c.row, 5 + c.col);
        script(c.keys);
        loop();
        EXPECT_EQ(shown(), c.moved);
        EXPECT_EQ(ed.cursor_row, 3 + c.row_after);
        EXPECT_EQ(ed.cursor_col, 5 + c.col_after);
        EXPECT_EQ(error_tones(), 0);
    }
}

// The bus right under the children, and a note at its right end.
const char* const tight_bus =
    "     ┌──────┐\n"
    "     │Parent│\n"
    "     └──┬───┘\n"
    "  ┌─────┴─────┐x\n"
    "┌─┴─┐       ┌─┴─┐\n"
    "│ a │       │ b │\n"
    "└───┘       └───┘";

// A parent whose only child touches its bottom border.
const char* const touching =
    "┌───┐\n"
    "│ P │\n"
    "└─┬─┘\n"
    "┌─┴─┐\n"
    "│ C │\n"
    "└───┘";

struct refused_case {
    const char* name;
    const char* picture;  // at row 3, column 5
    int row, col;         // the cursor, in the picture
    const char* keys;     // the refused step last: the script's end answers Esc
    const char* why;      // the explanation's title in novice mode
};

const refused_case refused_cases[] = {
    {"nothing at the cursor", bus_family, 12, 30, "C-F5 Right", "NOTHING TO MOVE HERE"},
    {"a box against the line it hangs from", tight_bus, 5, 13, "C-F5 Up", "NO ROOM THERE"},
    {"a bus that would grow into text", tight_bus, 5, 13, "C-F5 Right", "A LINE IS IN THE WAY"},
    {"a line with no room to bend", touching, 4, 1, "C-F5 Right", "THE LINE CANNOT STAY JOINED"},
};

// A refused step sounds the error tone and changes nothing; in novice mode
// a box says why.
TEST_F(JoinedMoveKeys, ARefusedStepChangesNothingAndSaysWhy) {
    for (const refused_case& c : refused_cases) {
        for (int novice = 0; novice <= 1; ++novice) {
            SCOPED_TRACE(std::string(c.name) + (novice ? ", novice" : ", expert"));
            fresh(novice);
            put_picture(3, 5, c.picture);
            start_history();
            const std::string before = shown();
            at(3 + c.row, 5 + c.col);
            script(c.keys);
            loop();
            EXPECT_EQ(shown(), before);
            EXPECT_EQ(error_tones(), 1);
            EXPECT_EQ(on_screen(c.why), novice == 1) << screen_dump(screen_at_end());
            EXPECT_EQ(ed.history.steps(), 0u);  // nothing to undo
        }
    }
}

// The moving goes on after a refused step: another way may be free.
TEST_F(JoinedMoveKeys, AfterARefusedStepTheMovingGoesOn) {
    put_picture(3, 5, tight_bus);
    start_history();
    at(3 + 5, 5 + 13);
    script("C-F5 Right Left Left Enter");
    loop();
    EXPECT_EQ(shown(),
              "     ┌──────┐\n"
              "     │Parent│\n"
              "     └──┬───┘\n"
              "  ┌─────┴───┐  x\n"
              "┌─┴─┐     ┌─┴─┐\n"
              "│ a │     │ b │\n"
              "└───┘     └───┘");
    EXPECT_EQ(error_tones(), 1);
    EXPECT_EQ(ed.history.steps(), 1u);  // the whole move, one step
}

// While it moves, the status line says how; afterwards it is as before.
TEST_F(JoinedMoveKeys, TheStatusLineNamesTheMoveWhileItLasts) {
    put_picture(3, 5, bus_family);
    at(3 + 7, 5 + 13);
    script("C-F5 Right");  // the script ends inside the moving
    loop();
    EXPECT_TRUE(on_screen("Move, lines joined")) << screen_dump(screen_at_end());
    EXPECT_TRUE(on_screen("Press ENTER if done"));
    script("Enter");
    loop();
    EXPECT_FALSE(on_screen("Move, lines joined")) << screen_dump(screen_at_end());
}

// Tab goes as far as it can of its five cells, without a tone.
TEST_F(JoinedMoveKeys, TabStopsWhereTheWayIsBlocked) {
    put_picture(3, 5, bus_family);
    put_picture(3 + 7, 5 + 21, "x");
    at(3 + 7, 5 + 13);
    script("C-F5 Right Tab Enter");
    loop();
    EXPECT_EQ(grid_picture(3 + 6, 5 + 12, 3 + 8, 5 + 21),
              "    ┌─┴─┐\n"
              "    │ b │x\n"
              "    └───┘");
    EXPECT_EQ(error_tones(), 0);
}

// An outline of 30 people: a head, four departments, their teams.
const char* const thirty_people =
    "Head | Director\n"
    "  Ann | Sales\n"
    "    Abe\n"
    "    Amy\n"
    "    Art\n"
    "    Ava\n"
    "  Bob | Works\n"
    "    Bea\n"
    "      Ben\n"
    "      Bo\n"
    "    Bud\n"
    "      Bix\n"
    "  Cy | Finance\n"
    "    Cal\n"
    "    Cat\n"
    "    Cid\n"
    "      Cob\n"
    "      Cox\n"
    "      Cue\n"
    "  Dee | Staff\n"
    "    Dan\n"
    "      Dot\n"
    "      Dub\n"
    "    Del\n"
    "    Dex\n"
    "      Dix\n"
    "    Dom\n"
    "    Don\n"
    "      Doy\n"
    "    Dru\n";

// Every box by its label with its parents' labels, sorted.
std::vector<std::string> families_of(const chart& c) {
    const chart_structure s = read_grid_structure(c);
    std::vector<std::string> lines;
    for (size_t b = 0; b < s.boxes.size(); ++b) {
        std::string line = label_of(s.boxes[b]) + " <";
        for (int p : s.parents[b]) line += " " + label_of(s.boxes[static_cast<size_t>(p)]);
        lines.push_back(line);
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

// The program's own reading: per box its words (the first row of them) and
// its parent's.
std::vector<std::string> program_families(const chart& c) {
    const chart_trees t = read_chart_trees(c);
    auto words = [&](int box) {
        const shape_box& b = t.links.boxes[static_cast<size_t>(box)];
        std::string w;
        for (int col = b.left + 1; col < b.right; ++col) {
            const uint8_t code = *c.cell(b.top + 1, col);
            if (code != 0 && code != 0x20) w += static_cast<char>(code);
        }
        return w;
    };
    std::vector<std::string> lines;
    for (size_t b = 0; b < t.nodes.size(); ++b)
        lines.push_back(words(static_cast<int>(b)) + " <" +
                        (t.nodes[b].parent < 0 ? std::string() : " " + words(t.nodes[b].parent)));
    std::sort(lines.begin(), lines.end());
    return lines;
}

TEST_F(JoinedMoveKeys, ABoxOfAThirtyPersonChartMovedTwoStepsRightStaysInTheTree) {
    write_file("staff.txt", thirty_people);
    const cli_result drawn = run_cli({"outline", file_path("staff.txt"), "-o", file_path("drawn.txt")});
    ASSERT_EQ(drawn.code, 0) << drawn.err;
    put_picture(1, 1, read_file("drawn.txt"));
    const std::vector<std::string> before = families_of(doc()), program_before = program_families(doc());
    ASSERT_EQ(before.size(), 30u);
    // Every box that has a parent, in turn, in a chart drawn afresh.
    const chart_structure s = read_grid_structure(doc());
    int moved = 0;
    for (const found_box& box : s.boxes) {
        if (label_of(box) == "Head/Director") continue;
        SCOPED_TRACE(label_of(box));
        fresh(0);
        put_picture(1, 1, read_file("drawn.txt"));
        at(box.top + 2, box.left + 2);
        script("C-F5 Right Right Enter");
        loop();
        if (error_tones() > 0) continue;  // no room beside it
        ++moved;
        EXPECT_EQ(families_of(doc()), before);
        EXPECT_EQ(program_families(doc()), program_before);
        EXPECT_EQ(read_grid_structure(doc()).loose_ends.size(), 0u);
    }
    // Most of them have the room.
    EXPECT_GT(moved, 20);
}

}  // namespace
