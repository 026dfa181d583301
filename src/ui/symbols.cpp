// The special symbol picker and placing a symbol at the cursor.
#include "symbols.h"

#include "chart/grid.h"
#include "platform/key_codes.h"
#include "ui/chart_window.h"
#include "ui/cursor.h"
#include "ui/editor.h"
#include "ui/keys.h"
#include "ui/line_state.h"
#include "ui/messages.h"
#include "ui/view.h"
#include "ui/windows.h"

// The picker takes its size from this table, ended by 0.
const uint8_t symbol_table[] = {0x11, 0x10, 0xAE, 0xAF, 0xB1, 0xB2, 0xA9, 0xAA, 0xF0, 0xF2, 0xF3, 0xF6, 0xF7, 0xFE, 0};

// Each symbol takes two columns, so the last of a full row stands at column 32.
enum { SYMBOLS_PER_ROW = 17 };

static const border_def symbol_border = {ATTR_MESSAGE, {0xDB, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB}};

static void show_selection(text_window* symbol_window, int s, int attr) {
    wk_goto(symbol_window, s / SYMBOLS_PER_ROW + 2, (s % SYMBOLS_PER_ROW) * 2, 0);
    wk_attr_cell(symbol_window, attr);
}

// Runs its own key loop until Enter or Esc. Esc is returned as its key code, so the table must not
// hold 0x1B, or that choice would look like a cancel.
int pick_symbol() {
    int count = 0;
    while (symbol_table[count]) ++count;
    // n is the last index, not the count: 13 for the 14 symbols here, which makes a single row and
    // a window bottom of 12.
    int n = count - 1;
    text_window symbol_window;
    wk_define(&symbol_window, 4, 4, 4 + n / SYMBOLS_PER_ROW + 8, 41, 1, 1, &symbol_border, ATTR_MESSAGE, ATTR_HIGHLIGHT,
              1);
    wk_open(&symbol_window);
    wk_goto(&symbol_window, 0, 7, 0);
    wk_write(&symbol_window, "Select A Special Symbol");
    for (int i = 0; i <= n; ++i) {
        wk_goto(&symbol_window, i / SYMBOLS_PER_ROW + 2, (i % SYMBOLS_PER_ROW) * 2, 0);
        wk_put_char(&symbol_window, symbol_table[i]);
    }
    wk_goto(&symbol_window, n / SYMBOLS_PER_ROW + 4, 0, 0);
    wk_write(&symbol_window, "Highlight symbol with cursor keys.\nPress Enter to keep symbol.\nPress Esc to cancel.\n");

    int s = 0, result;
    for (;;) {
        show_selection(&symbol_window, s, ATTR_HIGHLIGHT);
        int key = read_key();
        // The old symbol loses its highlight before s changes, since its place is worked out from
        // s.
        show_selection(&symbol_window, s, ATTR_MESSAGE);
        int column = s % SYMBOLS_PER_ROW;
        if (key == -SC_END) {
            s = n;
        } else if (key == -SC_HOME) {
            s = 0;
        } else if (key == -SC_DOWN || key == -SC_PGDN) {
            s += SYMBOLS_PER_ROW;
            // Past the end, wrap to the same column of the top row: with n = 13, Down from 5 gives
            // 22, then 5 again.
            if (s > n) s %= SYMBOLS_PER_ROW;
        } else if (key == -SC_UP || key == -SC_PGUP) {
            s -= SYMBOLS_PER_ROW;
            // Up from the top row goes to the same column of the last row, or back to the top row
            // where the last one is too short. With n = 19, Up from 1 gives 18, but from 5 it
            // gives 22 and so 5.
            if (s < 0) s = (n / SYMBOLS_PER_ROW) * SYMBOLS_PER_ROW + column;
            if (s > n) s = column;
        } else if (key == -SC_LEFT) {
            s = s == 0 ? n : s - 1;
        } else if (key == KEY_ENTER) {
            result = symbol_table[s];
            break;
        } else if (key == KEY_ESC) {
            result = KEY_ESC;
            break;
        } else {
            // Right has no case of its own: any key not handled above steps forward, wrapping to
            // 0.
            s = s == n ? 0 : s + 1;
        }
    }
    wk_close(&symbol_window);
    return result;
}

void place_symbol(int code) {
    put_window_cell(&ed.chart_window, static_cast<uint8_t>(code));
    if (move_cursor(1, 1, ed.move_dir, &ed.chart_window)) hint_beep(0);
}
