// Text that fits its box: see box_typing.h.
#include "shell/box_typing.h"

#include <algorithm>

#include "chart/settings.h"
#include "chart/text_block.h"
#include "layout/tree/box_fit.h"
#include "ui/cursor.h"
#include "ui/editor.h"
#include "ui/messages.h"

namespace {

int text_margin() { return std::max<int>(0, ed.doc.settings[SET_BOX_MARGIN].value); }

bool same_box(const box_spec& a, const box_spec& b) {
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

// Widens the box by `columns`; all or nothing.
int widen_by(box_spec* box, int columns) {
    if (columns <= 0) return 1;
    chart before = ed.doc;
    for (int i = 0; i < columns; ++i) {
        if (widen_box(ed.doc, box) != BOX_FIT_DONE) {
            ed.doc = std::move(before);
            return 0;
        }
    }
    return 1;
}

}  // namespace

int widen_for_typing(int row, int col, int* message) {
    box_spec box{};
    if (!box_around_text(ed.doc, row, col, &box)) {
        // On the right border, right after the character typed before it.
        const bool after_typed = ed.typed_row == row && ed.typed_col == col - 1;
        if (!after_typed || !box_around_text(ed.doc, row, col - 1, &box) || box.right != col) return 1;
    }
    const int columns = col + text_margin() + 1 - box.right;
    if (columns <= 0) return 1;
    const box_spec was = box;
    if (!widen_by(&box, columns)) {
        *message = MSG_BOX_CANNOT_WIDEN;
        return 0;
    }
    if (!ed.widened_from || !same_box(ed.widened_box, was)) ed.widened_from = was.right;
    ed.widened_box = box;
    refresh_view();
    return 1;
}

void typed_at(int row, int col) {
    ed.typed_row = row;
    ed.typed_col = col;
}

void narrow_after_backspace(int row, int col) {
    // Typing may go on from the cell before, onto the border too.
    typed_at(row, col - 1);
    box_spec box{};
    if (!ed.widened_from || !box_around_text(ed.doc, row, col, &box) || !same_box(box, ed.widened_box)) return;
    const int margin = text_margin();
    bool narrowed = false;
    while (box.right > ed.widened_from) {
        // The last column of text and the margin after it must be free;
        // narrow_box itself looks at the column by the border.
        const int first = std::max<int>(box.left + 1, box.right - 1 - margin);
        if (!rect_is_blank(ed.doc, box.top + 1, first, box.bottom - 1, box.right - 1)) break;
        if (narrow_box(ed.doc, &box) != BOX_FIT_DONE) break;
        narrowed = true;
    }
    ed.widened_box = box;
    if (narrowed) refresh_view();
}

int fit_box_to_text(box_spec* outline, int* message) {
    const int inset = text_margin() + 1;
    int longest = 0;
    for (int r = outline->top + 1; r < outline->bottom; ++r) {
        const int first = first_text_col(ed.doc, r, outline->left + 1, outline->right - 1);
        box_spec run{};
        if (first) longest = std::max(longest, text_run(ed.doc, r, first, &run));
    }
    const int width = outline->right - outline->left + 1 - 2 * inset;
    if (!widen_by(outline, longest - width)) {
        *message = MSG_BOX_CANNOT_WIDEN;
        return 0;
    }
    // Lines standing out of the text area (into a margin) move into it, at its left.
    const int left = outline->left + inset, right = outline->right - inset;
    for (int r = outline->top + 1; r < outline->bottom; ++r) {
        const int first = first_text_col(ed.doc, r, outline->left + 1, outline->right - 1);
        box_spec run{};
        const int n = first ? text_run(ed.doc, r, first, &run) : 0;
        if (n == 0 || (run.left >= left && run.right <= right)) continue;
        uint8_t text[GRID_MAX_COLS];
        for (int i = 0; i < n; ++i) {
            text[i] = *ed.doc.cell(r, run.left + i);
            *ed.doc.cell(r, run.left + i) = 0x20;
        }
        for (int i = 0; i < n; ++i) *ed.doc.cell(r, left + i) = text[i];
    }
    return 1;
}
