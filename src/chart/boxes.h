// Boxes: recognising the box around a cell from its corner characters, and
// drawing and erasing outlines.
// A box_spec holds either a box's outline or its text area, as each routine
// says; its flags carry the box type, justification and size mode.
#pragma once
#include <cstdint>

#include "chart/grid.h"

// Flag word of a box_spec.
enum box_flag_bits {
    BOX_FLAG_DRAWN = 0x0001,     // always set by Draw box; nothing reads it
    BOX_FLAG_VARIABLE = 0x0002,  // the box fits its text instead of the fixed size
    BOX_JUSTIFY_SHIFT = 2,       // bits 2-3: 0 left, 1 centre, 2 right
    BOX_JUSTIFY_MASK = 0x000C,
    BOX_RESERVED_MASK = 0x0030,  // bits 4-5 must be 0
    BOX_TYPE_SHIFT = 6,          // bits 6-7: 0 single, 1 double, 2 dashed
    BOX_TYPE_MASK = 0x00C0,
    BOX_FLAG_HIGH = 0x0700,      // the high byte Draw box puts in; nothing reads it
};

inline int box_type_of(const box_spec& box) { return (box.flags & BOX_TYPE_MASK) >> BOX_TYPE_SHIFT; }
inline int box_justify_of(const box_spec& box) { return (box.flags & BOX_JUSTIFY_MASK) >> BOX_JUSTIFY_SHIFT; }

// The characters of one box type.
struct box_chars {
    uint8_t horizontal, vertical, top_left, top_right, bottom_right, bottom_left;
};
extern const box_chars box_char_sets[3];

// Corners that end a side of the walk around a box, by heading (DIR_UP ..
// DIR_LEFT): walking up the left side ends at a top-left corner, and so on.
enum { BOX_CORNER_CHOICES = 4 };
extern const uint8_t box_corner_lists[4][BOX_CORNER_CHOICES];

// Finds the box around the cell (row, col) in the chart's grid and puts its outline
// into the record (flags untouched). 1 found, 0 none. This is the editor's
// search from one cell; the boxes of a whole chart, as Make Pretty keeps
// them and the chart's trees are read from, are chart_shape.h's, which
// differ for nested boxes, lines inside boxes and shared sides (see there).
int find_box(const chart& doc, int row, int col, box_spec* box);
// The rows and columns a search looked at, from its first cell on.
struct cell_extent {
    int top, left, bottom, right;
};
// find_box, widening *read (when given) to every cell it looks at: a search
// from the same cell finds the same while none of those cells change.
int find_box_reading(const chart& doc, int row, int col, box_spec* box, cell_extent* read);
// Draws an outline into the grid; with clear set, clears the rectangle first.
// 0 when the record is invalid or an outline cell is not blank (nothing written).
int draw_box_outline(chart& doc, box_spec* box, int clear);
// Removes the outline of the box around (row, col), and with with_text set
// everything inside it. 1 erased, 0 no box there.
int erase_box(chart& doc, int row, int col, int with_text);
