// Box recognition, outlines, Draw box and Erase box: see boxes.h.
#include "boxes.h"

#include "chart/chart.h"

const box_chars box_char_sets[3] = {
    {0xC4, 0xB3, 0xDA, 0xBF, 0xD9, 0xC0},  // single
    {0xCD, 0xBA, 0xC9, 0xBB, 0xBC, 0xC8},  // double
    {0xFA, 0xF9, 0xDA, 0xBF, 0xD9, 0xC0},  // dashed edges, single corners
};

const uint8_t box_corner_lists[4][BOX_CORNER_CHOICES] = {
    {0xDA, 0xC9, 0xD5, 0xD6},  // up the left side: top-left
    {0xBF, 0xBB, 0xB8, 0xB7},  // right along the top: top-right
    {0xD9, 0xBC, 0xBE, 0xBD},  // down the right side: bottom-right
    {0xC0, 0xC8, 0xD4, 0xD3},  // left along the bottom: bottom-left
};

namespace {

const int step_row[4] = {-1, 0, 1, 0};
const int step_col[4] = {0, 1, 0, -1};

inline int on_chart(const chart& doc, int row, int col) {
    return row >= 1 && row <= doc.rows && col >= 1 && col <= doc.cols;
}
inline int class_at(const chart& doc, int row, int col) { return char_class[*doc.cell(row, col)]; }
// The class of a cell the box search looks at, noted in the extent when one is kept.
inline int class_read(const chart& doc, int row, int col, cell_extent* read) {
    if (read) {
        if (row < read->top) read->top = row;
        if (row > read->bottom) read->bottom = row;
        if (col < read->left) read->left = col;
        if (col > read->right) read->right = col;
    }
    return class_at(doc, row, col);
}
inline int is_line_char(int cls) { return (cls & CC_LINE) && !(cls & CC_BLANK); }

int in_corner_list(int heading, uint8_t code) {
    for (uint8_t corner : box_corner_lists[heading])
        if (corner == code) return 1;
    return 0;
}

// The top-right corner of the box whose top edge or left side is above the
// cell, found by climbing to the top edge and following it right. 0 none.
int find_top_right(const chart& doc, int row, int col, int* row_out, int* col_out, cell_extent* read) {
    int r = row, c = col;
    if (!on_chart(doc, r, c)) return 0;
    // Up over text and blanks to the first line character.
    while (!is_line_char(class_read(doc, r, c, read)))
        if (--r < 1) return 0;
    // On up to the top edge: the first cell with a right arm.
    for (;;) {
        int cls = class_read(doc, r, c, read);
        if (!is_line_char(cls)) return 0;
        if (cls & ARM_RIGHT) break;
        if (--r < 1) return 0;
    }
    // Right along the edge to its end.
    while (class_read(doc, r, c, read) & ARM_RIGHT)
        if (++c > doc.cols) return 0;
    int cls = class_read(doc, r, c, read);
    if (!(cls & ARM_DOWN)) return 0;
    // A junction on the right side (a line inside the box taken for its top):
    // climb the side to the real corner.
    if (cls & ARM_UP) {
        while (class_read(doc, r, c, read) & ARM_UP)
            if (--r < 1) return 0;
        cls = class_read(doc, r, c, read);
    }
    if (!(cls & ARM_LEFT) || (cls & ARM_RIGHT)) return 0;
    *row_out = r;
    *col_out = c;
    return 1;
}

}  // namespace

int find_box(const chart& doc, int row, int col, box_spec* box) {
    return find_box_reading(doc, row, col, box, nullptr);
}

int find_box_reading(const chart& doc, int row, int col, box_spec* box, cell_extent* read) {
    box->top = box->left = box->bottom = box->right = 0;
    int r, c;
    if (!find_top_right(doc, row, col, &r, &c, read)) return 0;
    // Clockwise round the box from below the top-right corner: each side ends
    // at the corner its heading expects; five sides bring us back to the
    // bottom-right corner.
    int heading = DIR_DOWN;
    int sides = 0;
    r += 1;
    while (sides < 5) {
        if (!on_chart(doc, r, c)) return 0;
        uint8_t code = *doc.cell(r, c);
        int cls = class_read(doc, r, c, read);
        if (!is_line_char(cls)) return 0;
        if (cls & CC_CORNER) {
            if (!in_corner_list(heading, code)) return 0;
            switch (heading) {
                case DIR_DOWN: box->bottom = static_cast<int16_t>(r); break;
                case DIR_LEFT: box->left = static_cast<int16_t>(c); break;
                case DIR_UP: box->top = static_cast<int16_t>(r); break;
                default: box->right = static_cast<int16_t>(c); break;
            }
            heading = (heading + 1) % 4;  // down, left, up, right: clockwise
            if (++sides == 5) break;
        }
        r += step_row[heading];
        c += step_col[heading];
    }
    return 1;
}

int draw_box_outline(chart& doc, box_spec* box, int clear) {
    int top = box->top, left = box->left, bottom = box->bottom, right = box->right;
    int type = box_type_of(*box);
    if (top < 1 || bottom > doc.rows || left < 1 || right > doc.cols) return 0;
    // An outline needs two distinct rows and columns.
    if (top >= bottom || left >= right) return 0;
    if (type > 2 || (box->flags & BOX_RESERVED_MASK) || box_justify_of(*box) > 2) return 0;
    const box_chars& set = box_char_sets[type];
    if (clear && !clear_rect(doc, top, left, bottom, right)) return 0;
    for (int c = left; c <= right; ++c)
        if (!(class_at(doc, top, c) & CC_BLANK) || !(class_at(doc, bottom, c) & CC_BLANK)) return 0;
    for (int r = top; r <= bottom; ++r)
        if (!(class_at(doc, r, left) & CC_BLANK) || !(class_at(doc, r, right) & CC_BLANK)) return 0;
    *doc.cell(top, left) = set.top_left;
    *doc.cell(top, right) = set.top_right;
    *doc.cell(bottom, right) = set.bottom_right;
    *doc.cell(bottom, left) = set.bottom_left;
    for (int c = left + 1; c < right; ++c) *doc.cell(top, c) = *doc.cell(bottom, c) = set.horizontal;
    for (int r = top + 1; r < bottom; ++r) *doc.cell(r, left) = *doc.cell(r, right) = set.vertical;
    return 1;
}

int erase_box(chart& doc, int row, int col, int with_text) {
    box_spec box = {};
    if (!find_box(doc, row, col, &box)) return 0;
    if (with_text) {
        clear_rect(doc, box.top, box.left, box.bottom, box.right);
    } else {
        for (int c = box.left; c <= box.right; ++c) *doc.cell(box.top, c) = *doc.cell(box.bottom, c) = 0x20;
        for (int r = box.top; r <= box.bottom; ++r) *doc.cell(r, box.left) = *doc.cell(r, box.right) = 0x20;
    }
    return 1;
}
