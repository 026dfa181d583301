// Drawing, erasing, shooting and unshooting lines on the chart window: see lines.h.
#include "lines.h"

#include "chart/grid.h"
#include "platform/window_kit.h"
#include "ui/chart_window.h"
#include "ui/cursor.h"
#include "ui/editor.h"
#include "ui/line_state.h"
#include "ui/view.h"

namespace {

const int step_row[4] = {-1, 0, 1, 0};
const int step_col[4] = {0, 1, 0, -1};

inline int opposite(int direction) { return (direction + 2) % 4; }
inline int vertical(int direction) { return direction == DIR_UP || direction == DIR_DOWN; }
inline int fold_dashed(int arms) { return (arms | ((arms & ARMS_DASHED) >> 8)) & 0x00FF; }
inline int under_cursor(text_window* window) { return window_code(window->row, window->col, window); }

// Puts the window cursor on a chart cell that is in view and shows it there.
void cursor_to_cell(int row, int col, text_window* window) {
    int wrow = row - ed.view_row, wcol = col - ed.view_col;
    if (!in_window(wrow, wcol, window)) return;
    place_cursor(1, wrow, wcol, window);
    ed.cursor_row = row;
    ed.cursor_col = col;
}

}  // namespace

int straight_piece(int type, int is_vertical) {
    static const uint8_t pieces[3][2] = {{0xC4, 0xB3}, {0xCD, 0xBA}, {0xFA, 0xF9}};
    if (type < 0 || type > 2) type = LINE_SINGLE;
    return pieces[type][is_vertical ? 1 : 0];
}

int draw_line_step(int from, int from_type, int direction, int type, text_window* window) {
    if (from < -1 || from > 3 || from_type < 0 || from_type > 2 || type < 0 || type > 2 || direction < 0 ||
        direction > 3)
        return 0;
    // Bring the next cell into view first; at the chart edge there is none.
    if (!in_window(window->row + step_row[direction], window->col + step_col[direction], window)) {
        if (move_cursor(1, 1, direction, window)) return 0;
        move_cursor(1, 1, opposite(direction), window);
    }
    int reversing = from == direction;
    int add;
    if (from == -1) {
        int around = window_arms_around(window) & ARMS_MASK;
        if (around == 0) {
            add = arm_bit(opposite(direction), type) | arm_bit(direction, type);
        } else if (around == arm_bit(direction, type)) {
            // Just short of a line drawn into: carry on along it, this cell stays.
            reversing = 1;
            add = around;
        } else {
            add = around | arm_bit(direction, type);
        }
    } else {
        add = arm_bit(from, from_type) | arm_bit(direction, type);
    }
    int code = under_cursor(window);
    if (code < 0) return 0;
    int cls = char_class[code];
    int blank = (cls & CC_BLANK) != 0;
    int old = cls & ARMS_MASK;
    // Dashed pieces survive only as a straight dashed run; everything else
    // that touches dashes turns, crosses and joins as a single line.
    if ((add | old) & ARMS_DASHED) {
        int straight = arm_bit(direction, LINE_DASHED) | arm_bit(opposite(direction), LINE_DASHED);
        if (!((add & ARMS_DASHED) == straight && (blank || old == straight))) {
            add = fold_dashed(add);
            old = fold_dashed(old);
        }
    }
    if (old == 0 && !blank) return 0;  // text
    int wanted = char_for_arms(old | add);
    if (wanted < 0 && !reversing) return 0;
    if (!reversing) put_window_cell(window, static_cast<uint8_t>(wanted));
    move_cursor(1, 1, direction, window);
    return blank ? 1 : 2;
}

int erase_line_step(int direction, text_window* window) {
    if (!window_cell_not_text(window)) return 0;
    if (move_cursor(1, 1, direction, window)) return 0;
    if (!window_cell_not_text(window)) {
        move_cursor(1, 1, opposite(direction), window);
        return 0;
    }
    put_blank(window);
    // The cell left behind keeps what its other neighbours still give it.
    step_in_window(1, opposite(direction), window);
    int around = window_arms_around(window);
    if (!put_window_arms(around & ARMS_MASK, (around >> 12) & 0xF, 0, window)) put_blank(window);
    step_in_window(1, direction, window);
    place_cursor(1, window->row, window->col, window);
    return 1;
}

int shoot_cell(int row, int col, int straight, int mode, text_window* window) {
    int code = window_code(row, col, window);
    if (code < 0) return 0;
    int take = mode ? (code == straight || (char_class[code] & CC_BLANK)) : code == straight;
    if (!take) return 0;
    wk_goto(window, row, col, 0);
    put_window_cell(window, static_cast<uint8_t>(mode ? straight : 0x20));
    return 1;
}

int shoot_line(int type, int direction, int mode, text_window* window) {
    if (direction < 0 || direction > 3) return 0;
    int straight = straight_piece(type, vertical(direction));
    int start_row = window->row, start_col = window->col;
    int row = start_row, col = start_col;
    while (in_window(row, col, window) && shoot_cell(row, col, straight, mode, window)) {
        row += step_row[direction];
        col += step_col[direction];
    }
    if (!in_window(row, col, window)) return 1;
    wk_goto(window, row, col, 0);
    if (!mode && !(char_class[under_cursor(window)] & CC_TEXT)) {
        // The junction the removed line ran into loses that arm, and the cell
        // the unshoot started from is rebuilt afresh by the caller.
        put_blank(window);
        int from_row = start_row - step_row[direction], from_col = start_col - step_col[direction];
        if (in_window(from_row, from_col, window)) {
            wk_goto(window, from_row, from_col, 0);
            put_blank(window);
            wk_goto(window, row, col, 0);
        }
    }
    return join_window_cell(1, window);
}

int shoot_from_cursor(int direction, text_window* window) {
    int row = ed.cursor_row, col = ed.cursor_col;
    int drawn = draw_line_step(ed.came_from, ed.came_type, direction, ed.line_type, window);
    if (drawn) shoot_line(ed.line_type, direction, 1, window);
    cursor_to_cell(row, col, window);
    return drawn ? 1 : 0;
}

int unshoot_from_cursor(int direction, text_window* window) {
    if (!window_cell_not_text(window)) return 0;
    int row = ed.cursor_row, col = ed.cursor_col;
    if (move_cursor(0, 1, direction, window)) {
        cursor_to_cell(row, col, window);
        return 0;
    }
    // Remove the type of line that leaves the start cell this way.
    int cls = char_class[under_cursor(window) & 0xFF];
    int type = ed.line_type;
    if (cls & arm_bit(direction, LINE_SINGLE)) type = LINE_SINGLE;
    if (cls & arm_bit(direction, LINE_DOUBLE)) type = LINE_DOUBLE;
    if (cls & arm_bit(direction, LINE_DASHED)) type = LINE_DASHED;
    shoot_line(type, direction, 0, window);
    cursor_to_cell(row, col, window);
    return join_window_cell(1, window);
}
