// A compact tree layout of org charts: a forest of boxes, each with its text
// and its children in order, placed and drawn into a chart value the way
// Make Pretty leaves a finished chart, so that drawing a tree afresh needs
// no tidying after it.
//
// The look of a finished chart, which every drawing keeps:
// - a parent with several children feeds a horizontal line (the bus) from
//   the centre of its bottom border; the bus runs from the first child's
//   drop to the last one's, and the parent's line meets it at its middle,
//   first drop + (last drop - first drop) / 2; every child hangs from the
//   bus on a drop into the centre of its top border;
// - an only child hangs straight under its parent's line, centred under it;
// - every vertical connector between a border and the line it meets is
//   `line_length` cells long;
// - the subtrees of brothers and sisters are packed against each other by
//   their contours, row by row (not by their bounding boxes): each one
//   stands exactly `box_gap` blank columns from its elder siblings' subtrees
//   at the row where they come closest;
// - a family of two leaves or more may instead hang one below another on a
//   side line from the parent's bottom border, each on a one-cell branch
//   into the middle of its side, a blank row between them, the first
//   branch a connector's length below the border. The line leaves the
//   border at its centre; with `branch_position` Left two inside the left
//   corner, with Right two inside the right corner and the leaves hung on
//   its left, wherever the leaves bar Make Pretty from centring it (on a
//   narrower parent it stays at the centre). Per family the chart takes
//   the bus or the side line so that it fits, narrowest first, then lowest
//   (tree_choice.cpp says how);
// - the trees of the forest stand side by side like brothers and sisters,
//   tops on one row, while they fit the chart's width; a tree that would
//   pass its right edge starts a row of trees of its own below, 2 x
//   `line_length` + 1 blank rows under the lowest cell of the row above;
// - the centre of a border is its middle cell, or the left one of its two
//   middle cells; the middle of a side likewise, or the upper one;
// - every line cell gets the character its arms make, so every arm is
//   answered by its neighbour's.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "chart/chart.h"

// One box of the forest.
struct tree_box {
    std::vector<std::string> text;  // its lines, top first, code page 437 (one character at least; blanks make a blank box)
    int border = 0;                 // box type: 0 single, 1 double, 2 dashed
    int lines = 0;                  // type of the lines from it down to its children: 0 single, 1 double, 2 dashed
    std::vector<int> children;      // indexes into tree_forest::boxes, left to right
};

// Boxes and their trees. Every box is a root or the child of one box, once.
struct tree_forest {
    std::vector<tree_box> boxes;
    std::vector<int> roots;  // the trees, left to right
};

// A code a box's text may hold: text, no control code, no line character.
bool tree_text_code(uint8_t code);

// What the layout reads from a chart's settings, each held inside its range.
struct tree_settings {
    int line_length = 1;      // mp_line_length, 1-10: cells of each vertical connector
    int box_gap = 3;          // mp_box_gap, 0-10: blank columns between side-by-side subtrees
    int branch_position = 1;  // mp_branch_position: a side line leaves the parent 0 left, 1 centre, 2 right
    int margin = 1;           // box text margin, 0-5: blank columns between the text and each side
    int justification = 1;    // 0 left, 1 centre, 2 right: how shorter text lines sit in the box
};

// The settings of a chart: the Make Pretty entries, the box text margin, and
// the justification Make Pretty gives box texts (the box justification when
// it justifies none).
tree_settings tree_settings_of(const chart& c);

// A box as drawn: its border rows and columns, in chart coordinates.
struct placed_box {
    int top = 0, left = 0, bottom = 0, right = 0;
};

struct tree_layout {
    std::vector<placed_box> boxes;  // per box of the forest
    std::vector<bool> stacked;      // per box: its children hang on a side line instead of a bus
    int top = 0, left = 0;          // the drawing's top-left cell
    int rows = 0, cols = 0;         // the drawing's size (0 x 0 for an empty forest)
};

struct tree_result {
    bool ok = false;
    std::string error;  // when not ok: what is wrong with the forest, or how much room it needs
    tree_layout layout;
};

// Places the forest with its top-left cell at (top, left) so that it fits
// rows x cols cells of chart (rows and columns from 1), without drawing it.
tree_result place_forest(const tree_forest& forest, const tree_settings& settings, int top, int left, int rows,
                         int cols);

// Draws into c the placement place_forest made of this forest with these
// settings: every cell of its boxes (borders, text and blank insides) and of
// its lines. Other cells stay as they are, so the drawing is clean on blank
// cells.
void draw_forest(const tree_forest& forest, const tree_settings& settings, const tree_layout& layout, chart& c);

// Both, with the settings of c: the forest placed at (top, left) of c, within
// its rows and columns, and drawn. Nothing is drawn when it fails.
tree_result lay_out_forest(const tree_forest& forest, chart& c, int top, int left);
