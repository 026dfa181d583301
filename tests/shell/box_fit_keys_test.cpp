// Text that fits its box, through the keys: typing past the end of a box's
// line widens the box instead of running over its border, Backspace narrows
// it back as far as it had widened, Justify text (F3) widens a box whose
// line is too long, the lines joined to the box stay joined, and where
// there is no room the error tone sounds, with its explanation in novice
// mode, and nothing changes. One undo step gives back the chart as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "chart/settings.h"
#include "support/chart_guarantees.h"
#include "support/chart_structure.h"
#include "support/cli_runner.h"
#include "shell/undo_commands.h"
#include "support/harness.h"
#include "ui/editor.h"
#include "ui/view.h"

namespace {

class BoxFitKeys : public ChartTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        use_shipped("M!HELP.TXT");
        fresh(0);
    }
    void fresh(int novice) {
        restart();
        ASSERT_TRUE(start());
        novice_mode(doc()) = static_cast<int16_t>(novice);
        clear_tones();
    }
    static std::string shown() { return chart(3, 5, doc().rows, 60); }
    static bool on_screen(const std::string& text) {
        return screen_dump(screen_at_end()).find(text) != std::string::npos;
    }
};

const char* const lone_box =
    "┌─────┐\n"
    "│ Lea │\n"
    "└─────┘";

// A parent over a bus to two children.
const char* const bus_family =
    "     ┌──────┐\n"
    "     │Parent│\n"
    "     └──┬───┘\n"
    "  ┌─────┴──────┐\n"
    "┌─┴─┐        ┌─┴─┐\n"
    "│ a │        │ b │\n"
    "└───┘        └───┘";

// A box with a side line leaving its right border to a child.
const char* const side_line =
    "┌─────┐\n"
    "│ Ann ├─────┐\n"
    "└─────┘     │\n"
    "          ┌─┴─┐\n"
    "          │ c │\n"
    "          └───┘";

struct fit_case {
    const char* name;
    const char* picture;  // at row 3, column 5
    int row, col;         // the cursor, in the picture (from 0)
    const char* keys;
    const char* after;
};

const fit_case fit_cases[] = {
    {"a lone box widens with its line", lone_box, 1, 5, "ss",
     "┌───────┐\n"
     "│ Leass │\n"
     "└───────┘"},
    {"a lone box narrows back on Backspace", lone_box, 1, 5, "sss Backspace*2",
     "┌──────┐\n"
     "│ Leas │\n"
     "└──────┘"},
    {"Backspace narrows no further than the box was", lone_box, 1, 5, "ss Backspace*4",
     "┌─────┐\n"
     "│ L   │\n"
     "└─────┘"},
    {"text within the box leaves it as it is", lone_box, 1, 2, "Ma",
     "┌─────┐\n"
     "│ Maa │\n"
     "└─────┘"},
    {"a child on a bus widens, its connector stays", bus_family, 5, 3, "bc",
     "     ┌──────┐\n"
     "     │Parent│\n"
     "     └──┬───┘\n"
     "  ┌─────┴──────┐\n"
     "┌─┴───┐      ┌─┴─┐\n"
     "│ abc │      │ b │\n"
     "└─────┘      └───┘"},
    {"a parent on a bus widens, its connector stays", bus_family, 1, 11, "tsX",
     "     ┌─────────┐\n"
     "     │ParentsX │\n"
     "     └──┬──────┘\n"
     "  ┌─────┴──────┐\n"
     "┌─┴─┐        ┌─┴─┐\n"
     "│ a │        │ b │\n"
     "└───┘        └───┘"},
    {"a side line gets shorter as its box widens", side_line, 1, 5, "ie",
     "┌───────┐\n"
     "│ Annie ├───┐\n"
     "└───────┘   │\n"
     "          ┌─┴─┐\n"
     "          │ c │\n"
     "          └───┘"},
    {"and longer again on Backspace", side_line, 1, 5, "ie Backspace*2",
     "┌─────┐\n"
     "│ Ann ├─────┐\n"
     "└─────┘     │\n"
     "          ┌─┴─┐\n"
     "          │ c │\n"
     "          └───┘"},
};

TEST_F(BoxFitKeys, TypingWidensTheBoxAndBackspaceNarrowsIt) {
    for (const fit_case& c : fit_cases) {
        SCOPED_TRACE(c.name);
        fresh(0);
        put_picture(3, 5, c.picture);
        start_history();
        const std::string before = shown();
        at(3 + c.row, 5 + c.col);
        script(c.keys);
        loop();
        EXPECT_EQ(shown(), c.after);
        EXPECT_EQ(error_tones(), 0);
        EXPECT_EQ(window_differs_from_grid(), "");
        // The whole run of typing is one step.
        script("C-Z");
        loop();
        EXPECT_EQ(shown(), before);
    }
}

// The box's tree reads the same: its parents and children are kept.
TEST_F(BoxFitKeys, TheTreeReadsTheSameAfterWidening) {
    for (const fit_case& c : fit_cases) {
        SCOPED_TRACE(c.name);
        fresh(0);
        put_picture(3, 5, c.picture);
        const chart_structure before = read_grid_structure(doc());
        at(3 + c.row, 5 + c.col);
        script(c.keys);
        loop();
        const chart_structure after = read_grid_structure(doc());
        EXPECT_EQ(after.parents, before.parents);
        EXPECT_EQ(after.loose_ends, before.loose_ends);
        EXPECT_EQ(after.networks, before.networks);
    }
}

struct refused_case {
    const char* name;
    const char* picture;
    int row, col;
    const char* keys;
};

const refused_case refused_cases[] = {
    {"text right of the box", "┌─────┐\n│ Lea │x\n└─────┘", 1, 5, "s"},
    {"another box right of it", "┌─────┐┌─┐\n│ Lea ││b│\n└─────┘└─┘", 1, 5, "s"},
    {"a line passing by", "┌─────┐│\n│ Lea ││\n└─────┘│", 1, 5, "s"},
    {"a side line with no straight piece", "┌─────┐\n│ Ann ├┐\n└─────┘│", 1, 5, "s"},
};

TEST_F(BoxFitKeys, WithNoRoomTheToneSoundsAndNothingChanges) {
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
            EXPECT_EQ(on_screen("NO ROOM TO WIDEN THE BOX"), novice == 1) << screen_dump(screen_at_end());
            EXPECT_EQ(ed.history.steps(), 0u);
        }
    }
}

// Typing onto a box's border from outside the box's text is refused as before.
TEST_F(BoxFitKeys, TypingOntoABorderFromOutsideIsRefused) {
    put_picture(3, 5, lone_box);
    const std::string before = shown();
    at(3 + 1, 5 + 6);
    script("x");
    loop();
    EXPECT_EQ(shown(), before);
    EXPECT_EQ(error_tones(), 1);
}

// With no margin the line reaches the border cell, and the border moves on.
TEST_F(BoxFitKeys, WithNoMarginTheBorderMovesOnFromTheLastCell) {
    doc().settings[SET_BOX_MARGIN].value = 0;
    put_picture(3, 5, "┌───┐\n│Lea│\n└───┘");
    at(3 + 1, 5 + 3);
    script("asx");
    loop();
    EXPECT_EQ(shown(),
              "┌─────┐\n"
              "│Leasx│\n"
              "└─────┘");
    EXPECT_EQ(error_tones(), 0);
}

struct justify_case {
    const char* name;
    const char* picture;
    const char* after;  // after F3 (centre)
};

const justify_case justify_cases[] = {
    {"a line over the border's margin", "┌─────┐\n│ Leas│\n│ Mo  │\n└─────┘",
     "┌──────┐\n"
     "│ Leas │\n"
     "│  Mo  │\n"
     "└──────┘"},
    {"a line from border to border", "┌────┐\n│Lea │\n│Moss│\n└────┘",
     "┌──────┐\n"
     "│ Lea  │\n"
     "│ Moss │\n"
     "└──────┘"},
};

TEST_F(BoxFitKeys, JustifyWidensABoxWhoseLineIsTooLong) {
    for (const justify_case& c : justify_cases) {
        SCOPED_TRACE(c.name);
        fresh(0);
        put_picture(3, 5, c.picture);
        start_history();
        const std::string before = shown();
        at(3 + 1, 5 + 2);
        script("F3");
        loop();
        EXPECT_EQ(shown(), c.after);
        EXPECT_EQ(error_tones(), 0);
        script("C-Z");
        loop();
        EXPECT_EQ(shown(), before);
    }
}

TEST_F(BoxFitKeys, JustifyWithNoRoomSoundsTheToneAndChangesNothing) {
    for (int novice = 0; novice <= 1; ++novice) {
        fresh(novice);
        put_picture(3, 5, "┌─────┐\n│ Leas│x\n└─────┘");
        const std::string before = shown();
        at(3 + 1, 5 + 2);
        script("F3");
        loop();
        EXPECT_EQ(shown(), before);
        EXPECT_EQ(error_tones(), 1);
        EXPECT_EQ(on_screen("NO ROOM TO WIDEN THE BOX"), novice == 1);
    }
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
    "    Lea Moss\n";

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

TEST_F(BoxFitKeys, ANameTypedOnInAThirtyPersonChartStaysWholeInItsBox) {
    write_file("staff.txt", thirty_people);
    const cli_result drawn = run_cli({"outline", file_path("staff.txt"), "-o", file_path("drawn.txt")});
    ASSERT_EQ(drawn.code, 0) << drawn.err;
    put_picture(1, 1, read_file("drawn.txt"));
    start_history();
    const std::string before_picture = chart(1, 1, doc().rows, doc().cols);
    std::vector<std::string> families = families_of(doc());
    ASSERT_EQ(families.size(), 30u);
    const chart_structure s = read_grid_structure(doc());
    const auto lea = std::find_if(s.boxes.begin(), s.boxes.end(),
                                  [](const found_box& b) { return label_of(b) == "Lea Moss"; });
    ASSERT_NE(lea, s.boxes.end());
    // The cursor after the name.
    // (The reader counts rows and columns from 0, the chart from 1.)
    const int text_row = lea->top + 2;
    int end = 0;
    for (int col = lea->left + 1; col + 3 <= lea->right + 1; ++col)
        if (std::string(reinterpret_cast<const char*>(doc().cell(text_row, col)), 4) == "Moss") end = col + 4;
    ASSERT_GT(end, 0) << grid_picture(text_row, lea->left + 1, text_row, lea->right + 1);
    cursor_to_cell(text_row, end);  // the view moves to it
    script("-Bergstrom");
    loop();
    EXPECT_EQ(error_tones(), 0);
    const chart_structure after = read_grid_structure(doc());
    const auto grown = std::find_if(after.boxes.begin(), after.boxes.end(),
                                    [](const found_box& b) { return label_of(b) == "Lea Moss-Bergstrom"; });
    ASSERT_NE(grown, after.boxes.end()) << chart(10, 100, 24, 180);
    for (std::string& f : families)
        if (f.rfind("Lea Moss <", 0) == 0) f.replace(0, 8, "Lea Moss-Bergstrom");
    std::sort(families.begin(), families.end());
    EXPECT_EQ(families_of(doc()), families);
    EXPECT_EQ(after.loose_ends.size(), 0u);
    // Its border is closed: the box's text ends a margin before its right border.
    const std::string grown_row = grid_picture(grown->top + 2, grown->left + 1, grown->top + 2, grown->right + 1);
    EXPECT_NE(grown_row.find("Lea Moss-Bergstrom │"), std::string::npos) << grown_row;
    script("C-Z");
    loop();
    EXPECT_EQ(chart(1, 1, doc().rows, doc().cols), before_picture);
}

}  // namespace
