// Inside the tree layout: which families of leaves hang on a side line
// instead of a bus.
#pragma once
#include <vector>

#include "layout/tree/tree_placement.h"

// Per box, whether its children are stacked on a side line, chosen so that
// the drawing fits max_cols x max_rows if it can: the narrowest drawing
// first, then the lowest (see tree_choice.cpp).
std::vector<bool> choose_side_lines(tree_placer& placer, int max_cols, int max_rows);
