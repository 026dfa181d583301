// Sliding marked regions, boxes and groups: see moves.h.
#include "moves.h"

#include "chart/boxes.h"
#include "chart/grid.h"
#include "chart/text_block.h"
#include "chart/trace_group.h"

namespace {

const int step_row[4] = {-1, 0, 1, 0};
const int step_col[4] = {0, 1, 0, -1};

// The marked region: the first run of consecutive marked rows from row 1.
struct region {
    int top, bottom;
};

int find_region(const chart& doc, region* found) {
    int r = 1;
    while (r <= doc.rows && doc.spans[r].first == 0) ++r;
    if (r > doc.rows) return 0;
    found->top = r;
    while (r + 1 <= doc.rows && doc.spans[r + 1].first != 0) ++r;
    found->bottom = r;
    return 1;
}

// A row's span clipped to the chart; 0 when nothing of it is left.
int span_of(const chart& doc, int row, int* first, int* last) {
    int f = doc.spans[row].first, l = doc.spans[row].last;
    if (f < 1) f = 1;
    if (l > doc.cols) l = doc.cols;
    *first = f;
    *last = l;
    return f <= l;
}

int in_region(const chart& doc, const region& reg, int row, int col) {
    if (row < reg.top || row > reg.bottom) return 0;
    int first, last;
    return span_of(doc, row, &first, &last) && first <= col && col <= last;
}

// The first k from 1 at which a row of the region, moved by k in
// direction, would leave the chart or land on a cell outside the region
// that is not blank; limit when none does before it. Each row is looked
// at only as far as the cells it would reach: sideways, the cells beyond
// the row's own span; up or down, the cells of its span in the rows it
// would pass.
int first_blocked(const chart& doc, const region& reg, int limit, int direction) {
    int blocked = limit;
    for (int r = reg.top; r <= reg.bottom && blocked > 1; ++r) {
        int first, last;
        if (!span_of(doc, r, &first, &last)) continue;
        // Where the row leaves the chart.
        const int out = direction == DIR_UP      ? r
                        : direction == DIR_DOWN  ? doc.rows - r + 1
                        : direction == DIR_LEFT  ? first
                                                 : doc.cols - last + 1;
        if (out < blocked) blocked = out;
        if (direction == DIR_RIGHT || direction == DIR_LEFT) {
            // The cells it slides over beyond its span, nearest first.
            const int step = direction == DIR_RIGHT ? 1 : -1;
            const int edge = direction == DIR_RIGHT ? last : first;
            for (int k = 1; k < blocked; ++k)
                if (!is_blank_code(*doc.cell(r, edge + step * k))) {
                    blocked = k;
                    break;
                }
            continue;
        }
        const int dr = step_row[direction];
        for (int c = first; c <= last && blocked > 1; ++c)
            for (int k = 1; k < blocked; ++k) {
                const int to_row = r + dr * k;
                if (!is_blank_code(*doc.cell(to_row, c)) && !in_region(doc, reg, to_row, c)) {
                    blocked = k;
                    break;
                }
            }
    }
    return blocked;
}

}  // namespace

int move_room(const chart& doc, int count, int direction) {
    if (direction < DIR_UP || direction > DIR_LEFT || count < 1) return 0;
    region reg;
    if (!find_region(doc, &reg)) return 0;
    // The region slides only as far as it is free in every row, whatever
    // its shape: every destination cell of every count up to it is free.
    const int blocked = first_blocked(doc, reg, count + 1, direction);
    return blocked - 1;
}

int shift_region(chart& doc, int count, int direction) {
    if (count < 1 || direction < DIR_UP || direction > DIR_LEFT) return 0;
    region reg;
    if (!find_region(doc, &reg)) return 0;
    int dr = step_row[direction] * count, dc = step_col[direction] * count;
    for (int r = reg.top; r <= reg.bottom; ++r) {
        int first, last;
        if (!span_of(doc, r, &first, &last)) continue;
        if (r + dr < 1 || r + dr > doc.rows || first + dc < 1 || last + dc > doc.cols) return 0;
    }
    // Up and left take rows and cells in increasing order, down and right in
    // decreasing order, so no cell is overwritten before it has moved.
    int backwards = direction == DIR_DOWN || direction == DIR_RIGHT;
    for (int i = 0; i <= reg.bottom - reg.top; ++i) {
        int r = backwards && dr ? reg.bottom - i : reg.top + i;
        int first, last;
        if (!span_of(doc, r, &first, &last)) continue;
        for (int j = 0; j <= last - first; ++j) {
            int c = backwards && dc ? last - j : first + j;
            uint8_t* from = doc.cell(r, c);
            uint8_t code = *from;
            *from = 0x20;
            *doc.cell(r + dr, c + dc) = code;
        }
    }
    return 1;
}

int move_box(chart& doc, int row, int col, int count, int direction, box_spec* box) {
    *box = {};
    if (!find_box(doc, row, col, box) && !find_text_block(doc, row, col, box)) return -1;
    for (int r = 0; r <= doc.rows; ++r) doc.spans[r].first = 0;
    for (int r = box->top; r <= box->bottom; ++r) doc.spans[r] = {box->left, box->right};
    int k = move_room(doc, count, direction);
    if (k < 1) return 0;
    shift_region(doc, k, direction);
    return k;
}

int move_marked(chart& doc, int count, int direction) {
    int k = move_room(doc, count, direction);
    if (k < 1) return 0;
    shift_region(doc, k, direction);
    return k;
}

int move_group(chart& doc, int row, int col, int count, int direction) {
    if (!trace_group_from(doc, row, col, 0)) return -1;
    return move_marked(doc, count, direction);
}
