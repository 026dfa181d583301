// Rectangles of cells: see rectangles.h.
#include "rectangles.h"

#include <algorithm>

#include "chart/grid.h"
#include "chart/joins.h"

namespace {

const int step_row[4] = {-1, 0, 1, 0};
const int step_col[4] = {0, 1, 0, -1};
const int arms_toward[4] = {ARM_UP, ARM_RIGHT, ARM_DOWN, ARM_LEFT};

// A cell a line may be joined in: a line or corner character.
bool is_line_code(int code) {
    const int cls = char_class[code];
    return !(cls & (CC_TEXT | CC_BLANK)) && (cls & ARMS_MASK);
}

// 1 when the cell points an arm toward its neighbour in direction.
bool points(int code, int direction) { return (char_class[code] & arms_toward[direction]) != 0; }

// Two neighbours, `inner` and the cell one step in direction from it: where
// exactly one points at the other, the other takes the arm if it is a line
// cell that can; failing that the one pointing lets go of it, if it can.
void join_pair(chart& doc, int row, int col, int direction) {
    const int row2 = row + step_row[direction], col2 = col + step_col[direction];
    const int a = grid_code(doc, row, col), b = grid_code(doc, row2, col2);
    if (a < 0 || b < 0) return;
    const bool a_points = points(a, direction), b_points = points(b, (direction + 2) % 4);
    if (a_points == b_points) return;
    const int taker_row = a_points ? row2 : row, taker_col = a_points ? col2 : col;
    const int giver_row = a_points ? row : row2, giver_col = a_points ? col : col2;
    if (is_line_code(a_points ? b : a)) {
        join_cell(doc, taker_row, taker_col, 0);
        const int taker = grid_code(doc, taker_row, taker_col);
        if (points(taker, a_points ? (direction + 2) % 4 : direction)) return;
    }
    if (is_line_code(a_points ? a : b)) join_cell(doc, giver_row, giver_col, 0);
}

void write_piece(chart& doc, const cell_piece& piece, int top, int left) {
    for (int r = 0; r < piece.rows; ++r)
        std::copy_n(&piece.codes[static_cast<size_t>(r) * piece.cols], piece.cols, doc.cell(top + r, left));
}

cell_rect shifted(const cell_rect& rect, int count, int direction) {
    const int dr = step_row[direction] * count, dc = step_col[direction] * count;
    return {rect.top + dr, rect.left + dc, rect.bottom + dr, rect.right + dc};
}

// 1 when the rectangle moved by k lands inside the chart on blank cells or
// cells of its own.
int can_move_by(const chart& doc, const cell_rect& rect, int k, int direction) {
    const cell_rect to = shifted(rect, k, direction);
    if (!rect_in_chart(doc, to)) return 0;
    for (int r = to.top; r <= to.bottom; ++r)
        for (int c = to.left; c <= to.right; ++c)
            if (!rect.holds(r, c) && !is_blank_code(*doc.cell(r, c))) return 0;
    return 1;
}

}  // namespace

cell_rect rect_between(int row1, int col1, int row2, int col2) {
    return {std::min(row1, row2), std::min(col1, col2), std::max(row1, row2), std::max(col1, col2)};
}

int rect_in_chart(const chart& doc, const cell_rect& rect) {
    return doc.has_cells() && rect.top >= 1 && rect.left >= 1 && rect.top <= rect.bottom && rect.left <= rect.right &&
           rect.bottom <= doc.rows && rect.right <= doc.cols;
}

cell_piece copy_cells(const chart& doc, const cell_rect& rect) {
    cell_piece piece;
    if (!rect_in_chart(doc, rect)) return piece;
    piece.rows = rect.rows();
    piece.cols = rect.cols();
    piece.codes.reserve(static_cast<size_t>(piece.rows) * piece.cols);
    for (int r = rect.top; r <= rect.bottom; ++r)
        piece.codes.insert(piece.codes.end(), doc.cell(r, rect.left), doc.cell(r, rect.right) + 1);
    return piece;
}

int blank_cells(chart& doc, const cell_rect& rect) {
    if (!rect_in_chart(doc, rect)) return 0;
    clear_rect(doc, rect.top, rect.left, rect.bottom, rect.right);
    join_across_edges(doc, rect);
    return 1;
}

int place_cells(chart& doc, const cell_piece& piece, int top, int left) {
    if (piece.empty()) return PLACE_OFF_CHART;
    const cell_rect to = {top, left, top + piece.rows - 1, left + piece.cols - 1};
    if (!rect_in_chart(doc, to)) return PLACE_OFF_CHART;
    if (!rect_is_blank(doc, to.top, to.left, to.bottom, to.right)) return PLACE_TAKEN;
    write_piece(doc, piece, top, left);
    join_across_edges(doc, to);
    return PLACE_DONE;
}

int rect_move_room(const chart& doc, const cell_rect& rect, int count, int direction) {
    if (direction < DIR_UP || direction > DIR_LEFT || count < 1 || !rect_in_chart(doc, rect)) return 0;
    for (int k = 1; k <= count; ++k)
        if (!can_move_by(doc, rect, k, direction)) return k - 1;
    return count;
}

int move_cells(chart& doc, cell_rect* rect, int count, int direction) {
    const int k = rect_move_room(doc, *rect, count, direction);
    if (k < 1) return 0;
    const cell_piece piece = copy_cells(doc, *rect);
    const cell_rect from = *rect;
    clear_rect(doc, from.top, from.left, from.bottom, from.right);
    const cell_rect to = shifted(from, k, direction);
    write_piece(doc, piece, to.top, to.left);
    join_across_edges(doc, from);
    join_across_edges(doc, to);
    *rect = to;
    return k;
}

void join_across_edges(chart& doc, const cell_rect& rect) {
    if (!rect_in_chart(doc, rect)) return;
    for (int c = rect.left; c <= rect.right; ++c) {
        join_pair(doc, rect.top, c, DIR_UP);
        join_pair(doc, rect.bottom, c, DIR_DOWN);
    }
    for (int r = rect.top; r <= rect.bottom; ++r) {
        join_pair(doc, r, rect.left, DIR_LEFT);
        join_pair(doc, r, rect.right, DIR_RIGHT);
    }
}
