// Graphviz dot's layout of a forest, to measure the tree layout beside: the
// forest written as a DOT graph whose boxes have the sizes ours draw in
// character cells and whose gaps are ours, dot run on it as a program, and
// its plain output (-Tplain) read back.
#pragma once
#include <string>
#include <vector>

#include "layout/tree/tree_layout.h"

// One character cell in dot's inches: 9 x 18 points, which dot keeps
// exactly (it rounds node sizes to whole points). A Courier character is
// 0.6 em wide, so at 15 points it is one cell.
constexpr double DOT_CELL_WIDTH = 0.125, DOT_CELL_HEIGHT = 0.25;

// A box's size in cells as the tree layout draws it with these settings:
// its widest text line, a margin each side and the borders; its lines and
// the borders.
int box_columns(const tree_box& box, const tree_settings& settings);
int box_rows(const tree_box& box);

// The label of box b as the DOT file spells it, between its quotes: the
// text lines as UTF-8, '"' and '\' escaped, joined by \n.
std::string dot_label(const tree_box& box);

// The forest as a DOT digraph: box b is node "n<b>", a fixed-size box of
// box_columns x box_rows cells; an edge from each parent to each child, in
// order (ordering=out keeps them so); top to bottom, the nodes settings.box_gap
// cells apart and the ranks as far apart as a bus puts a parent's bottom
// border from its children's tops (2 x line_length + 1 rows).
std::string forest_as_dot(const tree_forest& forest, const tree_settings& settings);

// A node of dot's drawing: its name, its label as written (between the
// quotes, escapes as they are), its centre and its size, in inches, y up.
struct dot_node {
    std::string name, label;
    double x = 0, y = 0, width = 0, height = 0;
};

struct dot_drawing {
    double scale = 0, width = 0, height = 0;  // of the whole graph, in inches
    std::vector<dot_node> nodes;              // in the order dot gave them
};

// dot's plain output read: the graph line, each node line, "stop" at the
// end (edge lines are passed over). false, with what is wrong, for text
// that is not such output.
bool read_dot_plain(const std::string& text, dot_drawing& drawing, std::string& error);

// The path of an executable file of this name in a folder of PATH, "" when
// there is none.
std::string program_on_path(const std::string& name);

// `dot -Tplain FILE` run as a process (no shell) with this process's
// environment: true with what it wrote, else false and why.
bool run_dot_plain(const std::string& dot, const std::string& file, std::string& plain, std::string& error);
