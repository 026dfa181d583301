// Rectangles of chart cells, whatever they hold: taken out as a piece,
// blanked, put back elsewhere and slid as a whole.
//
// The lines across the edges of the cells blanked or put down are joined
// again, cell by cell, where an arm on one side is not answered on the
// other: where the arm answered the cell that was there before, it was
// cut, and its cell lets go of it if it can (a junction becomes the line it
// was on; a straight end stays, so that the two ends are joined once they
// meet again); where it answered nothing before, the lines meet now, and
// the cell on the other side takes the arm if it can (F4's join; a corner
// takes none, so that boxes keep their corners). So a box
// slid along the line it hangs from takes its junction along, and a piece
// slid away and back is joined as it was.
#pragma once
#include <vector>

#include "chart/chart.h"

// Rows top..bottom, columns left..right of the chart, both ends included.
struct cell_rect {
    int top = 0, left = 0, bottom = -1, right = -1;
    int rows() const { return bottom - top + 1; }
    int cols() const { return right - left + 1; }
    bool holds(int row, int col) const { return row >= top && row <= bottom && col >= left && col <= right; }
    bool operator==(const cell_rect&) const = default;
};

// The rectangle with these two cells at opposite corners, in any order.
cell_rect rect_between(int row1, int col1, int row2, int col2);
// 1 when the rectangle is not empty and lies inside the chart.
int rect_in_chart(const chart& doc, const cell_rect& rect);

// The codes of a rectangle, row by row, as the chart holds them.
using piece_code = decltype(chart::cells)::value_type;
struct cell_piece {
    int rows = 0, cols = 0;
    std::vector<piece_code> codes;
    bool empty() const { return rows <= 0 || cols <= 0; }
    piece_code at(int row, int col) const { return codes[static_cast<size_t>(row) * cols + col]; }
};

// The cells of a rectangle inside the chart (an empty piece otherwise).
cell_piece copy_cells(const chart& doc, const cell_rect& rect);
// The rectangle filled with blanks, the lines around it that led into it
// joined again with what is left. 0 when the rectangle is not inside the chart.
int blank_cells(chart& doc, const cell_rect& rect);

enum place_result { PLACE_DONE = 0, PLACE_OFF_CHART = 1, PLACE_TAKEN = 2 };
// The piece written with its top-left cell at (top, left), its lines
// joined with those they meet at its edges. Refused, with nothing written,
// when it would leave the chart, or when any cell it covers is not blank.
int place_cells(chart& doc, const cell_piece& piece, int top, int left);

// The largest count up to the request by which the rectangle can slide in
// direction: inside the chart, onto blank cells or cells of its own.
int rect_move_room(const chart& doc, const cell_rect& rect, int count, int direction);
// The rectangle slid that far, blanks left behind, the lines across its
// old and new edges joined again; *rect becomes where it went. The count
// moved (0: no room, nothing changed).
int move_cells(chart& doc, cell_rect* rect, int count, int direction);
