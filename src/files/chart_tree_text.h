// A chart's trees with the text of their boxes, for the writers that give
// a chart's structure as text (outline, JSON, DOT, Mermaid, PlantUML, CSV):
// who hangs from whom as the layout reads it (layout/tree/chart_trees.h), each
// box's words in UTF-8.
#pragma once
#include <string>
#include <vector>

#include "chart/chart.h"
#include "chart/chart_shape.h"

struct text_tree_box {
    shape_box place;
    std::vector<std::string> text;  // UTF-8, one entry per interior row that holds words, joined by one space
    std::vector<int> kids;          // left to right
};

struct text_tree {
    std::vector<text_tree_box> boxes;
    std::vector<int> roots;  // in rows of trees, each row left to right
};

text_tree read_text_tree(const chart& c);
