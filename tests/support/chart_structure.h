// A second, deliberately simple reading of a chart's boxes and lines, for
// tests to check the program's layout against. It shares nothing with the
// program's own scanning: its own table of line arms, its own box finder.
#pragma once
#include <string>
#include <utility>
#include <vector>

// Code page 437 bytes, row 0 first. Rows may differ in length; cells past
// the end of a row are blank.
struct cp437_picture {
    std::vector<std::string> rows;
};

// A UTF-8 text picture ('\n' between rows) as code page 437 bytes; a
// character with no code becomes '?'.
cp437_picture picture_from_utf8(const std::string& utf8);

struct found_box {
    int top = 0, left = 0, bottom = 0, right = 0;  // border cells, inclusive
    // One entry per interior row: its words joined by one space ("" when blank).
    std::vector<std::string> words_by_row;
};

struct chart_structure {
    std::vector<found_box> boxes;                 // by top-left corner, row by row
    std::vector<std::vector<int>> parents;        // per box: indexes of its parents, sorted
    std::vector<std::pair<int, int>> loose_ends;  // (row, col) once per unanswered arm, row by row
    int networks = 0;                             // connected groups of line cells
};

chart_structure read_chart_structure(const cp437_picture& picture);

// The box's non-empty text rows joined with '/', to name boxes in tests.
std::string label_of(const found_box& box);

// Arms of a code: bit 0 up, 1 right, 2 down, 3 left; 0 for text and blanks.
unsigned line_arms(unsigned char code);

// How tidy a chart is, measured on what the reader finds: boxes are indexes
// into read_chart_structure's boxes of the same picture, rows and columns
// count from 0. A box's subtree is its box, the boxes hanging below it (each
// box with one parent counts as that parent's child) and the lines leaving
// any of them downward; the trees are the boxes without a parent.

// Two brothers or sisters (or two trees) next to each other whose subtrees
// share a row, in order of their top rows, then left columns.
struct sibling_gap {
    int left_box = 0, right_box = 0;
    int pair = 0;    // blank columns between the two subtrees at the row where they come closest
    int elders = 0;  // the same between the right one's subtree and all its elder siblings' together
};

// A parent whose one line down meets a horizontal line ending in two drops
// (a bus), or the top border of a child straight below.
struct parent_offset {
    int box = 0;
    int offset = 0;  // the line's column less the middle of the bus or child: first + (last - first) / 2
};

// A straight vertical line from a box's top or bottom border to the first
// cell with a horizontal arm (a junction, or a border).
struct connector {
    int box = 0;
    bool above = false;  // from the top border, else from the bottom one
    int cells = 0;       // between the border and that cell
};

// A line leaving a box.
struct border_line {
    int box = 0;
    char side = 'T';  // T, B, L or R
    int offset = 0;   // its column less the border's centre (T, B), or its row less the side's middle (L, R)
};

struct chart_tidiness {
    std::vector<sibling_gap> gaps;
    std::vector<parent_offset> parents;   // by box
    std::vector<connector> connectors;    // by box, above first, left to right
    std::vector<border_line> lines;       // by box, sides T B L R
    int top = 0, left = 0, bottom = -1, right = -1;  // the non-blank cells' rectangle
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

// The centre of a border is its middle cell, the left one of two middle
// cells; the middle of a side likewise the upper one.
chart_tidiness measure_tidiness(const cp437_picture& picture);
