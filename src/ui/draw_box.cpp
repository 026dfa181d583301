// Draw box: see draw_box.h.
#include "draw_box.h"

#include "chart/boxes.h"
#include "chart/settings.h"
#include "chart/text_block.h"
#include "ui/cursor.h"
#include "ui/editor.h"
#include "ui/view.h"
#include "ui/windows.h"

int draw_box(box_spec* box, int justify) {
    box_spec block = {};
    int has_text = find_text_block(ed.doc, ed.cursor_row, ed.cursor_col, &block);
    if (!has_text) {
        // The usual case: Enter after typing left the cursor below the text.
        if (move_cursor(1, 1, DIR_UP, &ed.chart_window)) return 0;
        has_text = find_text_block(ed.doc, ed.cursor_row, ed.cursor_col, &block);
        // No text one row up either: the step is taken back, so that an empty box starts where the
        // cursor was.
        if (!has_text) move_cursor(1, 1, DIR_DOWN, &ed.chart_window);
    }
    int margin = ed.doc.settings[SET_BOX_MARGIN].value;
    if (has_text && (box->flags & BOX_FLAG_VARIABLE)) {
        box->top = block.top;
        box->left = block.left;
        box->bottom = block.bottom;
        box->right = block.right;
    } else {
        // A fixed box takes only its corner from the text, or from the cursor when there is none.
        // Edges are inclusive: top 5 and height 3 give bottom 7.
        box->top = static_cast<int16_t>(has_text ? block.top : ed.cursor_row);
        box->left = static_cast<int16_t>(has_text ? block.left : ed.cursor_col);
        box->bottom = static_cast<int16_t>(box->top + ed.doc.settings[SET_BOX_HEIGHT].value - 1);
        box->right = static_cast<int16_t>(box->left + ed.doc.settings[SET_BOX_WIDTH].value - 1);
    }
    // From the text area to the outline: one cell all round, and the margin at the sides only.
    // Text in columns 10 to 20 with margin 2 gets borders at 7 and 23.
    box->top = static_cast<int16_t>(box->top - 1);
    box->left = static_cast<int16_t>(box->left - 1 - margin);
    box->bottom = static_cast<int16_t>(box->bottom + 1);
    box->right = static_cast<int16_t>(box->right + 1 + margin);
    if (!draw_box_outline(ed.doc, box, 0)) return 0;
    int up = 0, right = 0;
    if (has_text) {
        up = ed.cursor_row - box->top - 1;
        // Needs the record to hold the outline still. With the right border at 20, margin 1 and
        // spacing 4 the cursor goes to column 27; a box for text there has its left border at 25,
        // leaving columns 21 to 24 free.
        right = box->right - ed.cursor_col + 2 + margin + ed.doc.settings[SET_BOX_SPACING].value;
    }
    box->top = static_cast<int16_t>(box->top + 1);
    box->left = static_cast<int16_t>(box->left + 1 + margin);
    box->bottom = static_cast<int16_t>(box->bottom - 1);
    box->right = static_cast<int16_t>(box->right - 1 - margin);
    if (justify) justify_text(ed.doc, box);
    draw_view(grid_cell(ed.doc, ed.view_row, ed.view_col), &ed.chart_window);
    move_cursor(0, up, DIR_UP, &ed.chart_window);
    move_cursor(1, right, DIR_RIGHT, &ed.chart_window);
    return 1;
}
