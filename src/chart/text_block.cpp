// Text runs, text blocks and justification: see text_block.h.
#include "text_block.h"

#include <cstring>

#include "chart/chart.h"

namespace {

inline int cls_at(const chart& doc, int row, int col) { return char_class[*doc.cell(row, col)]; }
inline int is_line_cell(int cls) { return (cls & CC_LINE) && !(cls & CC_BLANK); }

// One side of a run: from the scan position towards step (-1 or +1), the
// last column of the run on that side. A second blank in a row or a line
// character ends the run; so does the chart edge, which counts like a line.
int run_end(const chart& doc, int row, int col, int step) {
    int b = 0;
    int c = col;
    for (;; c += step) {
        if (c < 1 || c > doc.cols) {
            ++b;
            break;
        }
        int cls = cls_at(doc, row, c);
        if (cls & CC_TEXT) {
            b = 0;
        } else if (cls & CC_BLANK) {
            if (++b == 2) break;
        } else if (is_line_cell(cls)) {
            ++b;
            break;
        }
    }
    return c - step * b;
}

}  // namespace

int text_run(const chart& doc, int row, int col, box_spec* rect) {
    if (row < 1 || row > doc.rows || col < 1 || col > doc.cols) return 0;
    if (!(cls_at(doc, row, col) & CC_TEXT)) return 0;
    int left = run_end(doc, row, col, -1);
    int right = run_end(doc, row, col, +1);
    rect->left = static_cast<int16_t>(left);
    rect->right = static_cast<int16_t>(right);
    return right - left + 1;
}

// The run through the first text cell of row `row` between the block's
// columns, widening the block by it. 0 when the row has no text there.
static int widen_by_row(const chart& doc, int row, box_spec* block) {
    int col = first_text_col(doc, row, block->left, block->right);
    if (!col) return 0;
    box_spec run = *block;
    text_run(doc, row, col, &run);
    if (run.left < block->left) block->left = run.left;
    if (run.right > block->right) block->right = run.right;
    return 1;
}

int find_text_block(const chart& doc, int row, int col, box_spec* block) {
    if (row < 1 || row > doc.rows) return 0;
    box_spec near = {};
    near.left = static_cast<int16_t>(col - 3 < 1 ? 1 : col - 3);
    near.right = static_cast<int16_t>(col + 3 > doc.cols ? doc.cols : col + 3);
    int first = first_text_col(doc, row, near.left, near.right);
    if (!first) return 0;
    text_run(doc, row, first, &near);
    block->left = near.left;
    block->right = near.right;
    block->top = block->bottom = static_cast<int16_t>(row);
    for (int r = row - 1; r >= 1 && widen_by_row(doc, r, block); --r) block->top = static_cast<int16_t>(r);
    for (int r = row + 1; r <= doc.rows && widen_by_row(doc, r, block); ++r) block->bottom = static_cast<int16_t>(r);
    return 1;
}

void justify_text(chart& doc, const box_spec* area) {
    int left = area->left, right = area->right;
    int how = (area->flags >> 2) & 3;  // 0 left, 2 right, anything else centre
    if (area->top < 1 || area->bottom > doc.rows || left < 1 || right > doc.cols) return;
    // The scratch copy of a run: at most a chart row.
    uint8_t held[GRID_MAX_COLS + 1];
    for (int r = area->top; r <= area->bottom; ++r) {
        int first = first_text_col(doc, r, left, right);
        if (!first) continue;
        box_spec run = *area;
        int n = text_run(doc, r, first, &run);
        if (n < 1 || n > right - left) continue;
        std::memcpy(held, doc.cell(r, run.left), static_cast<size_t>(n));
        std::memset(doc.cell(r, run.left), 0x20, static_cast<size_t>(n));
        int start = how == 0 ? left : how == 2 ? right - n + 1 : left + (right - left + 1 - n) / 2;
        std::memcpy(doc.cell(r, start), held, static_cast<size_t>(n));
    }
}
