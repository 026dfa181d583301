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

// A cell that may take one more arm: a straight piece or a junction. A
// corner takes none, so that a box keeps its corners when a line end comes
// by them.
bool can_take_arm(int code) { return is_line_code(code) && !(char_class[code] & CC_CORNER); }

// 1 when the code points an arm toward its neighbour in direction.
bool points(int code, int direction) { return (char_class[code] & arms_toward[direction]) != 0; }

// The chart's cells before a change, and how the cells that moved moved.
struct before_change {
    const std::vector<piece_code>& cells;
    int stride;
    bool moved;
    int dr, dc;
    int at(int row, int col) const { return cells[static_cast<size_t>(row) * stride + col]; }
};

bool in_chart(const chart& doc, int row, int col) { return row >= 1 && row <= doc.rows && col >= 1 && col <= doc.cols; }

// A cell on the border of the cells put down (placed) and its neighbour
// outside them in direction. Where one points at the other and is not
// answered: the lines meet, and the other takes the arm if it can (not a
// corner); or the arm was cut (it answered the cell that was there before),
// and lets go where it can.
void rejoin_placed(chart& doc, const before_change& before, int row, int col, int direction) {
    const int out_row = row + step_row[direction], out_col = col + step_col[direction];
    if (!in_chart(doc, out_row, out_col)) return;
    const int back = (direction + 2) % 4;
    const int in = *doc.cell(row, col), out = *doc.cell(out_row, out_col);
    const bool in_points = points(in, direction), out_points = points(out, back);
    if (in_points == out_points) return;
    if (in_points) {
        if (can_take_arm(out)) {
            join_cell(doc, out_row, out_col, 0);
            if (points(*doc.cell(out_row, out_col), back)) return;
        }
        // Nothing takes it: let it go if it was joined where it came from.
        if (!before.moved) return;
        const int from_row = row - before.dr + step_row[direction], from_col = col - before.dc + step_col[direction];
        if (in_chart(doc, from_row, from_col) && points(before.at(from_row, from_col), back))
            join_cell(doc, row, col, 0);
        return;
    }
    if (points(before.at(row, col), direction))
        join_cell(doc, out_row, out_col, 0);  // it answered what was here: cut
    else if (can_take_arm(in))
        join_cell(doc, row, col, 0);  // a line end that meets the cell put down
}

// A cell left blank and its neighbour outside in direction: an arm of the
// neighbour that the cell answered is cut, and the neighbour lets go of it
// where it can (a junction becomes the line it was on).
void rejoin_vacated(chart& doc, const before_change& before, int row, int col, int direction) {
    const int out_row = row + step_row[direction], out_col = col + step_col[direction];
    if (!in_chart(doc, out_row, out_col)) return;
    if (points(*doc.cell(out_row, out_col), (direction + 2) % 4) && points(before.at(row, col), direction))
        join_cell(doc, out_row, out_col, 0);
}

// Every border cell of a rectangle with the direction out of it, once per
// side it is on.
template <typename Visit>
void each_edge(const cell_rect& rect, Visit visit) {
    for (int c = rect.left; c <= rect.right; ++c) {
        visit(rect.top, c, DIR_UP);
        visit(rect.bottom, c, DIR_DOWN);
    }
    for (int r = rect.top; r <= rect.bottom; ++r) {
        visit(r, rect.left, DIR_LEFT);
        visit(r, rect.right, DIR_RIGHT);
    }
}

// After cells were blanked (vacated) and put down (placed), either may be
// null: the lines across both rectangles' edges joined again.
void rejoin(chart& doc, const before_change& before, const cell_rect* vacated, const cell_rect* placed) {
    if (placed)
        each_edge(*placed, [&](int r, int c, int d) { rejoin_placed(doc, before, r, c, d); });
    if (vacated)
        each_edge(*vacated, [&](int r, int c, int d) {
            const int out_row = r + step_row[d], out_col = c + step_col[d];
            if (placed && (placed->holds(r, c) || placed->holds(out_row, out_col))) return;
            rejoin_vacated(doc, before, r, c, d);
        });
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
    const std::vector<piece_code> cells = doc.cells;
    clear_rect(doc, rect.top, rect.left, rect.bottom, rect.right);
    rejoin(doc, {cells, doc.stride, false, 0, 0}, &rect, nullptr);
    return 1;
}

int place_cells(chart& doc, const cell_piece& piece, int top, int left) {
    if (piece.empty()) return PLACE_OFF_CHART;
    const cell_rect to = {top, left, top + piece.rows - 1, left + piece.cols - 1};
    if (!rect_in_chart(doc, to)) return PLACE_OFF_CHART;
    if (!rect_is_blank(doc, to.top, to.left, to.bottom, to.right)) return PLACE_TAKEN;
    const std::vector<piece_code> cells = doc.cells;
    write_piece(doc, piece, top, left);
    rejoin(doc, {cells, doc.stride, false, 0, 0}, nullptr, &to);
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
    const std::vector<piece_code> cells = doc.cells;
    const cell_piece piece = copy_cells(doc, *rect);
    const cell_rect from = *rect;
    clear_rect(doc, from.top, from.left, from.bottom, from.right);
    const cell_rect to = shifted(from, k, direction);
    write_piece(doc, piece, to.top, to.left);
    rejoin(doc, {cells, doc.stride, true, to.top - from.top, to.left - from.left}, &from, &to);
    *rect = to;
    return k;
}
