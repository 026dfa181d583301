// The chart's shape reading: boxes, line networks and the box sides they
// join, loose ends and the text outside boxes, each picture beside what the
// editor's find_box makes of it where the two readings part.
#include "chart/chart_shape.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/boxes.h"
#include "support/chart_fixture.h"
#include "support/picture.h"

namespace {

const int TOP = 2, LEFT = 3;  // where each picture goes

struct place {
    int top, left, bottom, right;  // in the picture, from 0
    bool operator==(const place&) const = default;
};

// "r,c-r,c" per box, in reading order, as the picture's own cells.
std::string boxes_of(const std::vector<shape_box>& boxes) {
    std::string out;
    for (const shape_box& b : boxes)
        out += (out.empty() ? "" : " ") + std::to_string(b.top - TOP) + "," + std::to_string(b.left - LEFT) + "-" +
               std::to_string(b.bottom - TOP) + "," + std::to_string(b.right - LEFT);
    return out;
}

// Per network the boxes (by number) and sides it joins: "0b 1t|0r 1l".
std::string joins_of(const chart_links& links) {
    std::string out;
    for (const std::vector<shape_join>& network : links.networks) {
        if (!out.empty()) out += '|';
        std::string one;
        for (const shape_join& j : network) one += (one.empty() ? "" : " ") + std::to_string(j.box) + j.side;
        out += one;
    }
    return out;
}

// The text outside boxes, each code as often as it stands there, by code.
std::string free_text_of(const chart_shape& shape) {
    std::string out;
    for (int code = 0; code < 256; ++code) out.append(shape.free_text[static_cast<size_t>(code)], static_cast<char>(code));
    return out;
}

struct shape_case {
    const char* name;
    const char* picture;
    const char* boxes;   // as boxes_of gives them
    const char* joins;   // as joins_of gives them
    int networks;        // line networks and border-to-border pairs, joining boxes or not
    int loose_ends;
    const char* free_text;
    int from_row, from_col;  // find_box from this cell...
    const char* found;       // ...gives this box, as boxes_of gives it, or "" for none
};

const shape_case cases[] = {
    {"nested boxes: only the inner one is a box; its frame is a line that joins nothing",
     "┌────────┐\n"
     "│ ┌────┐ │\n"
     "│ │ AB │ │\n"
     "│ └────┘ │\n"
     "└────────┘",
     "1,2-3,7", "", 1, 0, "", 2, 1, "0,0-4,9"},
    {"a line inside a box ending short of its sides: no box, and its words are free text",
     "┌─────┐\n"
     "│ ─── │\n"
     "│ B   │\n"
     "└─────┘",
     "", "", 2, 2, "B", 2, 5, "0,0-3,6"},
    {"the same from below the line: find_box climbs onto the line and finds nothing",
     "┌─────┐\n"
     "│ ─── │\n"
     "│ B   │\n"
     "└─────┘",
     "", "", 2, 2, "B", 2, 2, ""},
    {"a divider from side to side: two boxes joined border to border where it meets the sides, "
     "where find_box sees one",
     "┌─────┐\n"
     "│ A   │\n"
     "├─────┤\n"
     "│ B   │\n"
     "└─────┘",
     "0,0-2,6 2,0-4,6", "0b 1t|0b 1t", 2, 0, "", 3, 2, "0,0-4,6"},
    {"two boxes touching border to border: joined as a pair",
     "┌───┐┌───┐\n"
     "│ A ├┤ B │\n"
     "└───┘└───┘",
     "0,0-2,4 0,5-2,9", "0r 1l", 1, 0, "", 1, 7, "0,5-2,9"},
    {"two boxes sharing a side: two boxes here, the rectangle round both for find_box from the left one",
     "┌───┬───┐\n"
     "│ A │ B │\n"
     "└───┴───┘",
     "0,0-2,4 0,4-2,8", "0r 1l|0r 1l", 2, 0, "", 1, 2, "0,0-2,8"},
    {"a line from a box's bottom that ends nowhere: one loose end",
     "┌───┐\n"
     "│ A │\n"
     "└─┬─┘\n"
     "  │",
     "0,0-2,4", "0b", 1, 1, "", 1, 2, "0,0-2,4"},
    {"a parent and two children on one network",
     "    ┌───┐\n"
     "    │ P │\n"
     "    └─┬─┘\n"
     "  ┌───┴───┐\n"
     "┌─┴─┐   ┌─┴─┐\n"
     "│ A │   │ B │\n"
     "└───┘   └───┘",
     "0,4-2,8 4,0-6,4 4,8-6,12", "0b 1t 2t", 1, 0, "", 5, 10, "4,8-6,12"},
    {"text outside boxes is free text; the box's own words are not",
     "Hi ┌───┐\n"
     "   │ A │\n"
     "   └───┘ yo",
     "0,3-2,7", "", 0, 0, "Hioy", 1, 5, "0,3-2,7"},
    {"an open border: neither reading finds a box",
     "┌─────┐\n"
     "│ AB  │\n"
     "│      \n"
     "└─────┘",
     "", "", 1, 2, "AB", 1, 2, ""},
    {"a corner that is a junction closes the box here, not for find_box",
     "      │\n"
     "┌─────┤\n"
     "│ AB  │\n"
     "└─────┘",
     "1,0-3,6", "0t", 1, 1, "", 2, 2, ""},
};

class ChartShape : public ChartValueFixture {};

TEST_F(ChartShape, ReadsEachPictureAndPartsFromFindBoxWhereItShould) {
    for (const shape_case& c : cases) {
        SCOPED_TRACE(c.name);
        value = chart::blank();
        put_picture(TOP, LEFT, c.picture);
        const chart_links links = read_chart_links(doc());
        const chart_shape shape = read_chart_shape(doc());
        EXPECT_EQ(boxes_of(links.boxes), c.boxes);
        EXPECT_EQ(joins_of(links), c.joins);
        EXPECT_EQ(static_cast<int>(shape.networks.size()), c.networks);
        EXPECT_EQ(shape.boxes.size(), links.boxes.size());
        EXPECT_EQ(shape.loose_ends, c.loose_ends);
        EXPECT_EQ(free_text_of(shape), c.free_text);
        box_spec box = {};
        std::vector<shape_box> found;
        if (find_box(doc(), TOP + c.from_row, LEFT + c.from_col, &box))
            found.push_back({box.top, box.left, box.bottom, box.right});
        EXPECT_EQ(boxes_of(found), c.found);
    }
}

TEST_F(ChartShape, KeysABoxBySizeAndWordsAndMovesNothingElse) {
    put_picture(TOP, LEFT,
                "┌──────────┐   ┌──────────┐\n"
                "│ Ann  Lee │   │ Ann  Lee │\n"
                "│  Chief   │   │ Chief    │\n"
                "└─────┬────┘   └─────┬────┘\n"
                "      │              │");
    const chart_shape shape = read_chart_shape(doc());
    // The words and their rows, not where they stand in the box.
    EXPECT_EQ(shape.boxes, (std::vector<std::string>{"3x11|Ann Lee|Chief", "3x11|Ann Lee|Chief"}));
    EXPECT_EQ(shape.networks, (std::vector<std::string>{"3x11|Ann Lee|Chief#b;", "3x11|Ann Lee|Chief#b;"}));
    EXPECT_EQ(box_key(chart_cells(doc()), {TOP, LEFT, TOP + 3, LEFT + 11}), "3x11|Ann Lee|Chief");
    // The same boxes and joins elsewhere are the same shape; a line
    // lengthened keeps it, one loose end more or a join lost does not.
    chart moved = chart::blank();
    ::put_picture(moved, TOP + 5, LEFT + 1,
                "┌──────────┐  ┌──────────┐\n"
                "│ Ann  Lee │  │ Ann Lee  │\n"
                "│  Chief   │  │ Chief    │\n"
                "└─────┬────┘  └─────┬────┘\n"
                "      │             │");
    EXPECT_EQ(read_chart_shape(moved), shape);
    *moved.cell(TOP + 10, LEFT + 7) = 0xB3;  // the first line one longer
    EXPECT_EQ(read_chart_shape(moved), shape);
    *moved.cell(TOP + 10, LEFT + 7) = 0xB4;  // its end a ┤: an arm to the left that meets nothing
    EXPECT_EQ(read_chart_shape(moved).loose_ends, shape.loose_ends + 1);
    EXPECT_FALSE(shape_kept(shape, read_chart_shape(moved)));
    *moved.cell(TOP + 10, LEFT + 7) = 0xB3;
    EXPECT_TRUE(shape_kept(shape, read_chart_shape(moved)));
    *moved.cell(TOP + 9, LEFT + 21) = 0x20;  // the second line gone: a box side no longer joined
    EXPECT_FALSE(shape_kept(shape, read_chart_shape(moved)));
}

// The pieces the shape model reads with, on one picture: the search from a
// corner and how far it read, and the loose ends of single cells.
TEST_F(ChartShape, SearchFromACornerTellsHowFarItRead) {
    put_picture(TOP, LEFT,
                "┌───┐ ┌──┐\n"
                "│ A │ │  │\n"
                "└─┬─┘ └──\n"
                "  ├─\n");
    const arms_view view = {chart_cells(doc())};
    struct search {
        const char* name;
        int row, col;  // in the picture
        const char* found;
        place read;
    } searches[] = {
        {"a closed box", 0, 0, "0,0-2,4", {0, 0, 2, 4}},
        {"an open box: its top edge and sides as far as they go", 0, 6, "", {0, 6, 2, 9}},
        {"a junction with right and down arms: its edge to the first cell past it", 3, 2, "", {3, 2, 3, 4}},
        {"a cell without a down arm reads only itself", 3, 3, "", {3, 3, 3, 3}},
    };
    for (const search& s : searches) {
        SCOPED_TRACE(s.name);
        shape_box box = {};
        cell_extent read = {TOP + s.row, LEFT + s.col, TOP + s.row, LEFT + s.col};
        std::vector<shape_box> found;
        if (box_from_corner_reading(view, TOP + s.row, LEFT + s.col, &box, &read)) found.push_back(box);
        EXPECT_EQ(boxes_of(found), s.found);
        EXPECT_EQ((place{read.top - TOP, read.left - LEFT, read.bottom - TOP, read.right - LEFT}), s.read);
    }
    EXPECT_EQ(view.loose_ends_at(TOP + 2, LEFT + 2), 0);  // ┬ with the line below it
    EXPECT_EQ(view.loose_ends_at(TOP + 3, LEFT + 2), 1);  // ├: nothing below, the right arm answered
    EXPECT_EQ(view.loose_ends_at(TOP + 3, LEFT + 3), 1);
    EXPECT_EQ(cell_loose_ends(view, TOP + 3, LEFT + 3), 1);
    // At the chart's edge an arm off the chart is loose.
    put_picture(1, 1, "─┐");
    EXPECT_EQ(view.loose_ends_at(1, 1), 1);
    EXPECT_EQ(view.loose_ends_at(1, 2), 1);
}

}  // namespace
