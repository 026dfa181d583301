// Forests of boxes for the tree layout's tests and benchmark, and pictures
// of the chart value a layout was drawn into.
#pragma once
#include <string>

#include "chart/chart.h"
#include "layout/tree/tree_layout.h"
#include "support/chart_structure.h"

// A forest from an indented outline: two spaces a level, "Name | Title" for
// two text lines, and an optional "@" with two letters for the box type and
// the type of the lines below it, each s (single), d (double) or - (dashed):
// "Ann | Chief @d-" is a double box with dashed lines to its children.
tree_forest forest_from_outline(const std::string& outline);

struct random_forest_options {
    int max_boxes = 60;
    int max_text = 14;      // characters of a text line at most
    int max_depth = 1000;   // levels below the roots at most
    int only_child = 30;    // percent of the families grown that are one child
};

// A seeded forest of every shape: deep chains, wide families, families of
// leaves, one- and two-line labels of any width, every box and line type.
tree_forest random_forest(unsigned seed, const random_forest_options& options = {});

// The org of a generated untidy chart (support/org_chart_generator.h) as a
// forest: its boxes with their two-line labels and box types, each one's
// children from left to right, the trees from left to right.
struct generated_chart;
tree_forest forest_of(const generated_chart& chart);

// Chart rows top..bottom, columns left..right as UTF-8, trailing blanks and
// blank rows at the end dropped.
std::string chart_text(const chart& c, int top, int left, int bottom, int right);
// The same cells as code page 437 bytes for the structure reader.
cp437_picture chart_cells(const chart& c, int top, int left, int bottom, int right);
