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
