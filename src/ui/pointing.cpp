// Pointing with the cursor: see pointing.h.
#include "pointing.h"

#include "chart/grid.h"
#include "platform/key_codes.h"
#include "ui/cursor.h"
#include "ui/editor.h"
#include "ui/keys.h"
#include "ui/messages.h"
#include "ui/view.h"
#include "ui/windows.h"

// Reads keys and moves the cursor or the view until a key arrives that is not a movement key.
// navigate_key returns that key to its caller; await_enter calls it again, with a tone, until the
// key is Enter or Esc. A step stopped by the chart edge sounds the tone and reading goes on.
static void step(int count, int direction) {
    if (move_cursor(1, count, direction, &ed.chart_window)) hint_beep(0);  // the chart edge
}

int navigate_key() {
    // Lives for one call, so Tab goes right again in a new call until an arrow is pressed.
    int direction = DIR_RIGHT;
    for (;;) {
        int key = read_key();
        switch (key) {
            case -SC_UP: direction = DIR_UP; step(1, direction); break;
            case -SC_RIGHT: direction = DIR_RIGHT; step(1, direction); break;
            case -SC_DOWN: direction = DIR_DOWN; step(1, direction); break;
            case -SC_LEFT: direction = DIR_LEFT; step(1, direction); break;
            case KEY_TAB: step(5, direction); break;
            case -SC_PGUP: page_view(DIR_UP, page_rows(), &ed.chart_window); break;
            case -SC_PGDN: page_view(DIR_DOWN, page_rows(), &ed.chart_window); break;
            case -SC_CTRL_LEFT: page_view(DIR_LEFT, page_cols(), &ed.chart_window); break;
            case -SC_CTRL_RIGHT: page_view(DIR_RIGHT, page_cols(), &ed.chart_window); break;
            case -SC_HOME:
                // The 0 leaves the status lines as they are.
                home_view(0);
                break;
            default: return key;
        }
    }
}

int await_enter() {
    for (;;) {
        int key = navigate_key();
        if (key == KEY_ENTER || key == KEY_ESC) return key;
        hint_beep(0);
    }
}
