// The chart grid and its cell-level routines: see grid.h.
#include "grid.h"

#include <cstdlib>
#include <cstring>

// Sorts the 256 cell codes into classes, a 16-bit word each with the line arms in the low twelve
// bits, and builds the cell routines on that table. To join lines, arms_around reads the four
// neighbours, arms_pointing_in packs their arms with a count, and arms_code turns these back into
// a character through the same table. Separately, measure_chart records the extent of the rows in
// doc.spans, and blank_spans erases what the spans mark. The cells must exist, as after
// grid_alloc, before the other routines read or write them.
static constexpr uint16_t make_class(uint8_t code) {
    switch (code) {
        case 0x00: case 0x20: case 0xFF: return 0x5000;
        case 0xB3: return 0x1005; case 0xB4: return 0x100D; case 0xB5: return 0x1085;
        case 0xB6: return 0x1058; case 0xB7: return 0x3048; case 0xB8: return 0x3084;
        case 0xB9: return 0x10D0; case 0xBA: return 0x1050; case 0xBB: return 0x30C0;
        case 0xBC: return 0x3090; case 0xBD: return 0x3018; case 0xBE: return 0x3081;
        case 0xBF: return 0x300C; case 0xC0: return 0x3003; case 0xC1: return 0x100B;
        case 0xC2: return 0x100E; case 0xC3: return 0x1007; case 0xC4: return 0x100A;
        case 0xC5: return 0x100F; case 0xC6: return 0x1025; case 0xC7: return 0x1052;
        case 0xC8: return 0x3030; case 0xC9: return 0x3060; case 0xCA: return 0x10B0;
        case 0xCB: return 0x10E0; case 0xCC: return 0x1070; case 0xCD: return 0x10A0;
        case 0xCE: return 0x10F0; case 0xCF: return 0x10A1; case 0xD0: return 0x101A;
        case 0xD1: return 0x10A4; case 0xD2: return 0x104A; case 0xD3: return 0x3012;
        case 0xD4: return 0x3021; case 0xD5: return 0x3024; case 0xD6: return 0x3042;
        case 0xD7: return 0x105A; case 0xD8: return 0x10A5; case 0xD9: return 0x3009;
        case 0xDA: return 0x3006; case 0xF9: return 0x1500; case 0xFA: return 0x1A00;
        default: return CC_TEXT;
    }
}

struct class_table {
    uint16_t words[256];
    constexpr class_table() : words() {
        for (int i = 0; i < 256; ++i) words[i] = make_class(static_cast<uint8_t>(i));
    }
};
// Built as a constant so that the static_assert below can test it; char_class takes its words from
// here.
static constexpr class_table built_classes;

static constexpr bool no_arms_below_0x80() {
    for (int code = 0; code < 0x80; ++code)
        if (built_classes.words[code] & ARMS_MASK) return false;
    return true;
}
static_assert(no_arms_below_0x80(), "any_high_code passes over codes below 0x80 as cells without arms");
const uint16_t char_class[256] = {
#define ROW(b) built_classes.words[b], built_classes.words[b + 1], built_classes.words[b + 2], built_classes.words[b + 3], \
               built_classes.words[b + 4], built_classes.words[b + 5], built_classes.words[b + 6], built_classes.words[b + 7]
    ROW(0x00), ROW(0x08), ROW(0x10), ROW(0x18), ROW(0x20), ROW(0x28), ROW(0x30), ROW(0x38),
    ROW(0x40), ROW(0x48), ROW(0x50), ROW(0x58), ROW(0x60), ROW(0x68), ROW(0x70), ROW(0x78),
    ROW(0x80), ROW(0x88), ROW(0x90), ROW(0x98), ROW(0xA0), ROW(0xA8), ROW(0xB0), ROW(0xB8),
    ROW(0xC0), ROW(0xC8), ROW(0xD0), ROW(0xD8), ROW(0xE0), ROW(0xE8), ROW(0xF0), ROW(0xF8),
#undef ROW
};

int grid_alloc(chart& doc, grid_allocator allocate) {
    int rows = GRID_MAX_ROWS, cols = GRID_MAX_COLS;
    while (rows >= GRID_MIN_ROWS && cols >= GRID_MIN_COLS) {
        // One row and one column more than the chart counts, because row 0 and column 0 are stored
        // too: 151 * 431 = 65081 bytes at full size.
        size_t bytes = static_cast<size_t>(rows + 1) * static_cast<size_t>(cols + 1);
        // The allocator says whether a block of this size may be had; the
        // chart then holds its cells itself.
        void* block = allocate(bytes);
        if (block) {
            // The block was only a probe, so the allocator must return memory that std::free
            // accepts.
            std::free(block);
            doc.cells.assign(bytes, 0);
            doc.rows = rows;
            doc.cols = cols;
            doc.stride = cols + 1;
            return 1;
        }
        // Both limits are reached together: 26 steps lead from 150 x 430 to 124 x 300, the last
        // size tried.
        rows -= 1;
        cols -= 5;
    }
    return 0;
}

// Rows, cols and stride keep their values, so has_cells and not the size must tell whether cells
// may be read.
void grid_release(chart& doc) {
    doc.cells.clear();
    doc.cells.shrink_to_fit();
}

int grid_code(const chart& doc, int row, int col) {
    // Row 0 is stored but reads as -1 here, so a stem standing there never counts as a neighbour.
    if (row < 1 || row > doc.rows || col < 1 || col > doc.cols) return -1;
    return *doc.cell(row, col);
}

int arms_pointing_in(const int codes[4]) {
    int arms = 0, count = 0;
    for (int d = 0; d < 4; ++d) {
        if (codes[d] < 0) continue;
        int cls = char_class[codes[d]];
        int got;
        switch (d) {
            // A neighbour's arm becomes the opposite arm of this cell, two bits away in the same
            // group of four: 0xB3 above has the down arm 0x0004, which gives the up arm 0x0001.
            case DIR_UP: got = (cls & ARM_DOWN) >> 2; break;
            case DIR_RIGHT: got = (cls & ARM_LEFT) >> 2; break;
            case DIR_DOWN: got = (cls & ARM_UP) << 2; break;
            default: got = (cls & ARM_RIGHT) << 2; break;
        }
        if (got) {
            arms |= got;
            ++count;
        }
    }
    // With 0xB3 above and 0xC4 to the right, the arms are 0x0001 and 0x0002 and the result is
    // 0x2003, which arms_code turns into 0xC0.
    return arms | (count << 12);
}

int arms_around(const chart& doc, int row, int col) {
    // The order must be that of the direction enum, since arms_pointing_in picks the arm by index.
    const int codes[4] = {grid_code(doc, row - 1, col), grid_code(doc, row, col + 1), grid_code(doc, row + 1, col),
                          grid_code(doc, row, col - 1)};
    return arms_pointing_in(codes);
}

int char_for_arms(int arms) {
    arms &= ARMS_MASK;
    // The lowest code wins, so no arms at all gives 0x00, a blank, and not -1.
    for (int code = 0; code < 256; ++code)
        if ((char_class[code] & ARMS_MASK) == arms) return code;
    return -1;
}

int arms_code(int arms, int count, int extend) {
    arms &= ARMS_MASK;
    if (count == 1) {
        if (!extend) return -1;
        // Adds the arm opposite the only one: up 0x0001 becomes 0x0005, code 0xB3, and left 0x0008
        // becomes 0x000A, code 0xC4.
        arms |= (arms & 0x0333) ? (arms << 2) : (arms >> 2);
        arms &= ARMS_MASK;
    }
    // Only the two straight dashed pieces have codes. Other mixtures fold the dashed bits onto the
    // single ones: 0x0508 becomes 0x000D, code 0xB4.
    if ((arms & ARMS_DASHED) && arms != 0x0500 && arms != 0x0A00) arms = (arms | ((arms & ARMS_DASHED) >> 8)) & 0x00FF;
    return char_for_arms(arms);
}

int put_arms_at(chart& doc, int row, int col, int arms, int count, int extend) {
    int code = arms_code(arms, count, extend);
    // Some mixtures have no character, such as single up with double down (0x0041); the cell then
    // keeps its code.
    if (code < 0) return 0;
    *doc.cell(row, col) = static_cast<uint8_t>(code);
    return 1;
}

unsigned clear_rect(chart& doc, int top, int left, int bottom, int right) {
    if (top < 1 || top > bottom || bottom > doc.rows || left < 1 || left > right || right > doc.cols) return 0;
    for (int r = top; r <= bottom; ++r) std::memset(doc.cell(r, left), 0x20, static_cast<size_t>(right - left + 1));
    // The full grid of 150 x 430 is 64500 cells, which still fits in 16 bits.
    return static_cast<uint16_t>((bottom - top + 1) * (right - left + 1));
}

int first_text_col(const chart& doc, int row, int left, int right) {
    for (int col = left; col <= right; ++col) {
        int code = grid_code(doc, row, col);
        // Columns outside the chart read as -1 and are passed over, so left and right need no
        // clipping by the caller.
        if (code >= 0 && (char_class[code] & CC_TEXT)) return col;
    }
    return 0;
}

int rect_is_blank(const chart& doc, int top, int left, int bottom, int right) {
    // A rectangle that is inverted or reaches outside the chart counts as not blank.
    if (top < 1 || top > bottom || bottom > doc.rows || left < 1 || left > right || right > doc.cols) return 0;
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c)
            if (!is_blank_code(*doc.cell(r, c))) return 0;
    return 1;
}

// Leftmost and rightmost non-blank column of a row, or 0 when it is blank.
static int row_extent(const chart& doc, int row, int* first, int* last) {
    const uint8_t* cells = doc.cell(row, 0);
    int f = 0, l = 0;
    for (int c = 1; c <= doc.cols; ++c)
        if (!is_blank_code(cells[c])) {
            if (!f) f = c;
            l = c;
        }
    *first = f;
    *last = l;
    return f != 0;
}

int measure_chart(chart& doc) {
    for (int r = 0; r <= doc.rows; ++r) doc.spans[r] = {0, 0};
    int first, last, bottom = 0;
    for (int r = doc.rows; r >= 1 && !bottom; --r)
        if (row_extent(doc, r, &first, &last)) bottom = r;
    // An empty chart leaves every span cleared.
    if (!bottom) return 0;
    int top = 0, smallest = doc.cols;
    for (int r = 1; r <= bottom; ++r) {
        if (row_extent(doc, r, &first, &last)) {
            if (!top) top = r;
            if (first < smallest) smallest = first;
            doc.spans[r] = {static_cast<int16_t>(first), static_cast<int16_t>(last)};
        } else if (top) {
            // A blank row between filled ones gets a one-cell span, since a first of 0 would end
            // the marked run. If row 3 starts at column 7 and row 4 is blank, row 4 gets {7, 7}.
            doc.spans[r] = {static_cast<int16_t>(smallest), static_cast<int16_t>(smallest)};
        }
    }
    return bottom - top + 1;
}

void blank_spans(chart& doc) {
    int r = 0;
    while (r <= doc.rows && doc.spans[r].first == 0) ++r;
    // Only the first unbroken run of marked rows is erased; later runs stay.
    for (; r <= doc.rows && doc.spans[r].first != 0; ++r) {
        // Row 0 counts: a group traced from a box in row 1 has its stem there.
        int first = doc.spans[r].first, last = doc.spans[r].last;
        // A negative first still counts as marked above, so it is clipped before it is used as a
        // column.
        if (first < 0) first = 0;
        if (last > doc.cols) last = doc.cols;
        for (int c = first; c <= last; ++c) *doc.cell(r, c) = 0x20;
    }
}
