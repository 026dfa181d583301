// Joining cells: see joins.h.
#include "joins.h"

#include "chart/grid.h"

// Rebuilds a cell from its neighbours' arms alone, so an arm of its own that no neighbour answers
// is dropped.
int join_cell(chart& doc, int row, int col, int extend) {
    int code = grid_code(doc, row, col);
    if (code < 0 || (char_class[code] & CC_TEXT)) return 0;
    int around = arms_around(doc, row, col);
    return put_arms_at(doc, row, col, around & ARMS_MASK, (around >> 12) & 0xF, extend);
}
