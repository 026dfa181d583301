// Joining cells: see joins.h.
#include "joins.h"

#include "chart/grid.h"

// Rebuilds a non-text cell from its neighbours' arms; bits 12-15 of arms_around carry how many
// point in.
int join_cell(int row, int col, int extend) {
    int code = grid_code(row, col);
    if (code < 0 || (char_class[code] & CC_TEXT)) return 0;
    int around = arms_around(row, col);
    return put_arms_at(row, col, around & ARMS_MASK, (around >> 12) & 0xF, extend);
}
