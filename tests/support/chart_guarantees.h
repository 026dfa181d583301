// What Make Pretty must keep, judged by the independent structure reader:
// every box with its size and words, every box's parents, and no more loose
// line ends than before.
#pragma once
#include <string>

#include "chart/chart.h"
#include "support/chart_structure.h"

// The chart's rows and columns as a picture for the reader.
cp437_picture grid_as_picture(const chart& c);
chart_structure read_grid_structure(const chart& c);

// "" when `after` keeps the guarantees of `before`; else what broke.
std::string broken_guarantees(const chart_structure& before, const chart_structure& after);
