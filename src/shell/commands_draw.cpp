// Lines, joins, boxes and justification: the line modes and their cursor
// step, shoot, join and un-join, Draw box, Erase box and Justify text.
#include "chart/boxes.h"
#include "chart/grid.h"
#include "chart/settings.h"
#include "chart/text_block.h"
#include "shell/box_typing.h"
#include "shell/dispatch.h"
#include "ui/chart_window.h"
#include "ui/cursor.h"
#include "ui/draw_box.h"
#include "ui/editor.h"
#include "ui/line_state.h"
#include "ui/lines.h"
#include "ui/messages.h"
#include "ui/status.h"
#include "ui/system.h"
#include "ui/view.h"
#include "ui/windows.h"

// Keeps the line modes as bits in ed.edit_mode: draw or erase, MODE_SHOOT while a shoot waits for
// its arrow, and MODE_SHOT once the arrow has aimed it. The mode commands only set bits and status
// texts; the drawing and erasing is done in line_cursor_step, from the request and the last
// direction moved. A command that ends a waiting shoot just sets end_shoot in its request. Draw
// box and Justify text use the shared ed.box_record instead.
enum { STATUS_DRAW_LINES = 3, STATUS_ERASE_LINES = 4, STATUS_SHOOT = 7, STATUS_UNSHOOT = 8, STATUS_ENTER_DONE = 15 };

static void enter_line_mode(int mode, int status_text) {
    if (novice_mode(ed.doc)) tone(2000, 1);
    ed.came_from = -1;
    // All four mode bits go before the new one is set, so changing from draw to erase also drops a
    // waiting shoot; other bits of edit_mode stay.
    ed.edit_mode = (ed.edit_mode & ~(MODE_DRAW | MODE_ERASE | MODE_SHOT | MODE_SHOOT)) | mode;
    ed.status_slots[2] = status_text;
    ed.status_slots[5] = STATUS_ENTER_DONE;
    ed.status_dirty = 1;
}

void command_draw_mode() { enter_line_mode(MODE_DRAW, STATUS_DRAW_LINES); }
void command_erase_mode() { enter_line_mode(MODE_ERASE, STATUS_ERASE_LINES); }

// A second press while a shoot waits asks for its end; the first needs draw or erase mode and
// otherwise changes no mode bit.
void command_shoot(dispatch_request* req) {
    if (ed.edit_mode & MODE_SHOOT) {
        req->end_shoot = 1;
        return;
    }
    if (ed.edit_mode & MODE_DRAW)
        ed.status_slots[5] = STATUS_SHOOT;
    else if (ed.edit_mode & MODE_ERASE)
        ed.status_slots[5] = STATUS_UNSHOOT;
    else {
        hint_beep(MSG_SHOOT_OUTSIDE_LINE_MODE);
        return;
    }
    ed.edit_mode |= MODE_SHOOT;
    ed.status_dirty = 1;
}

void command_line_mode_end(dispatch_request* req) {
    if (ed.edit_mode & MODE_SHOOT)
        req->end_shoot = 1;
    else
        end_line_mode();
}

void command_draw_box() {
    int type = ed.doc.settings[SET_BOX_LINE_TYPE].value;
    int justify = ed.doc.settings[SET_BOX_JUSTIFY].value;
    int variable = ed.doc.settings[SET_BOX_SIZE].value;
    // The fields are added, not or-ed, so each value must fit its own bits or it would carry into
    // the next field.
    ed.box_record.flags = static_cast<int16_t>(BOX_FLAG_HIGH + (type << BOX_TYPE_SHIFT) +
                                               (justify << BOX_JUSTIFY_SHIFT) + (variable ? BOX_FLAG_VARIABLE : 0) +
                                               BOX_FLAG_DRAWN);
    if (!draw_box(&ed.box_record, 1)) hint_beep(MSG_DRAW_BOX_FAILED);
}

void command_justify() {
    if (!find_box(ed.doc, ed.cursor_row, ed.cursor_col, &ed.box_record)) {
        hint_beep(MSG_JUSTIFY_NO_BOX);
        return;
    }
    // Text too long for the box widens it first.
    int message = 0;
    if (!fit_box_to_text(&ed.box_record, &message)) {
        hint_beep(message);
        return;
    }
    // The record shrinks from the frame to the text area inside it: with a margin of 1, columns 10
    // to 30 become 12 to 28, while top and bottom move in by one row.
    int inset = ed.doc.settings[SET_BOX_MARGIN].value + 1;
    ed.box_record.top = static_cast<int16_t>(ed.box_record.top + 1);
    ed.box_record.bottom = static_cast<int16_t>(ed.box_record.bottom - 1);
    ed.box_record.left = static_cast<int16_t>(ed.box_record.left + inset);
    ed.box_record.right = static_cast<int16_t>(ed.box_record.right - inset);
    ed.box_record.flags =
        static_cast<int16_t>((ed.box_record.flags & ~BOX_JUSTIFY_MASK) | (ed.justify_cycle << BOX_JUSTIFY_SHIFT));
    // Advanced only after its use above, so repeated calls run through 0, 1, 2 and back to 0.
    ed.justify_cycle = (ed.justify_cycle + 1) % 3;
    justify_text(ed.doc, &ed.box_record);
    refresh_view();
}

void command_join(dispatch_request* req) {
    if (ed.edit_mode & MODE_SHOOT) req->end_shoot = 1;
    if (!join_window_cell(0, &ed.chart_window)) hint_beep(MSG_JOIN_FAILED);
}

void command_unjoin(dispatch_request* req) {
    if (ed.edit_mode & MODE_SHOOT) req->end_shoot = 1;
    unjoin_cell(&ed.chart_window);
}

void command_erase_box(int with_text) {
    if (!erase_box(ed.doc, ed.cursor_row, ed.cursor_col, with_text)) {
        hint_beep(MSG_ERASE_BOX_FAILED);
        return;
    }
    refresh_view();
}

void line_cursor_step(const dispatch_request& req) {
    switch (ed.edit_mode & (MODE_DRAW | MODE_ERASE | MODE_SHOT)) {
        case MODE_DRAW:
            for (int i = 0; i < req.steps; ++i) {
                // A refused step ends the mode but keeps the steps before it: of five, a refusal
                // at the third leaves two drawn.
                if (!draw_line_step(ed.came_from, ed.came_type, ed.move_dir, ed.line_type, &ed.chart_window)) {
                    hint_beep(MSG_CANNOT_DRAW);
                    end_line_mode();
                    return;
                }
                // The opposite of the move just made: direction 3 gives 1, direction 0 gives 2.
                ed.came_from = (ed.move_dir + 2) % 4;
                ed.came_type = ed.line_type;
            }
            return;
        case MODE_ERASE:
            for (int i = 0; i < req.steps; ++i) {
                if (!erase_line_step(ed.move_dir, &ed.chart_window)) {
                    hint_beep(MSG_CANNOT_ERASE);
                    end_line_mode();
                    return;
                }
                ed.came_from = (ed.move_dir + 2) % 4;
            }
            return;
        case MODE_DRAW | MODE_SHOT:
            if (!shoot_from_cursor(req.direction, &ed.chart_window)) hint_beep(MSG_CANNOT_DRAW);
            break;
        case MODE_ERASE | MODE_SHOT:
            if (!unshoot_from_cursor(req.direction, &ed.chart_window)) hint_beep(MSG_CANNOT_ERASE);
            break;
        default: break;
    }
    // Plain steps have returned above. Whether the shoot worked or was refused, it is over here,
    // and draw or erase mode stays on.
    ed.status_slots[5] = STATUS_ENTER_DONE;
    ed.status_dirty = 1;
    ed.edit_mode &= ~(MODE_SHOT | MODE_SHOOT);
}
