// Cursor movement, paging, Home and Clear.
#include "chart/grid.h"
#include "chart/titles.h"
#include "shell/dispatch.h"
#include "ui/cursor.h"
#include "ui/editor.h"
#include "ui/line_state.h"
#include "ui/messages.h"
#include "ui/status.h"
#include "ui/view.h"
#include "ui/windows.h"

// Turns cursor keys into a request for a later step to carry out: direction and step count go into
// the request, the lasting heading into ed.move_dir. Paging, Home and Clear act on the view at
// once instead.
void command_arrow(int direction, dispatch_request* req) {
    req->move = 1;
    req->direction = direction;
    if (ed.edit_mode & MODE_SHOOT)
        ed.edit_mode |= MODE_SHOT;  // the arrow aims the shoot; move_dir stays
    else
        ed.move_dir = direction;
}

// Tab has no direction of its own to aim a waiting shoot with, so it drops the shoot and asks for
// five steps along the last heading.
void command_tab(dispatch_request* req) {
    if (ed.edit_mode & MODE_SHOOT) {
        ed.edit_mode &= ~MODE_SHOOT;
        ed.status_slots[5] = 0;
        ed.status_dirty = 1;
    }
    req->move = 1;
    req->steps = 5;
    req->direction = ed.move_dir;
}

void command_page(int direction) {
    const int amount = direction == DIR_UP || direction == DIR_DOWN ? page_rows() : page_cols();
    page_view(direction, amount, &ed.chart_window);
}

void command_home() {
    end_line_mode();
    home_view(1);
}

void command_clear() {
    int answer = question_box(topic_of(MSG_CLEAR));
    if (answer != 'y' && answer != 'Y') return;
    please_wait(1);
    clear_rect(ed.doc, 1, 1, ed.doc.rows, ed.doc.cols);
    end_line_mode();
    home_view(1);
    // The last title line keeps its text.
    for (int i = 0; i < TITLE_LINES - 1; ++i) ed.doc.titles[i][0] = 0;
}

void plain_cursor_step(const dispatch_request& req) {
    if (move_cursor(1, req.steps, ed.move_dir, &ed.chart_window)) hint_beep(0);
}
