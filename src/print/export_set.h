// What the writers of a set of charts share: where the line of a box that
// goes on in another chart stands in that chart's export sheet.
#pragma once
#include "files/chart_set.h"
#include "files/chart_tree_text.h"
#include "print/export_sheet.h"

// The sheet cells of a pointer's line: its row and its first and last
// columns, from its first word's first character to its last word's last.
struct sheet_line {
    int row = 0, left = 0, right = -1;
};

// false when the line is not there (the tree is not the chart's reading).
bool pointer_line_cells(const chart& c, const text_tree& tree, const set_pointer& p, const export_sheet& sheet,
                        sheet_line& out);
