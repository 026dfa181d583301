// Save and Get partial chart: see partial_chart.h.
//
// Get partial chart uses the grid as its work area: the current chart goes
// to the first temporary copy, the source chart is loaded in its place, the
// chosen group goes to the second temporary copy, the current chart comes
// back and the group is read in at the cursor. However the command ends,
// the current chart comes back from the first copy. Both copies are held in
// memory too, and are put back from there; the files are what a failure or
// a crash leaves on disk.
#include "partial_chart.h"

#include "chart/grid.h"
#include "chart/groups.h"
#include "chart/settings.h"
#include "files/chart_file.h"
#include "platform/key_codes.h"
#include "shell/disk_ops.h"
#include "ui/cursor.h"
#include "ui/editor.h"
#include "ui/file_dialog.h"
#include "ui/messages.h"
#include "ui/pointing.h"
#include "ui/status.h"
#include "ui/system.h"
#include "ui/view.h"

enum {
    MSG_NO_GROUP_TO_SAVE = 0x8E,
    MSG_GET_PARTIAL = 0xA1,
    MSG_CHOOSE_SOURCE = 0xA2,
    MSG_NO_GROUP_THERE = 0xA3,
    MSG_AREA_NOT_BLANK = 0xA5,
};

// How far Get partial chart got, for its ending.
enum {
    STEP_STARTED = 1,
    STEP_COPY_MADE = 2,
    STEP_SOURCE_OPEN = 3,
    STEP_DAMAGED_COPY_BACK = 4,  // the first copy read back damaged: what it held is in the grid
    STEP_GROUP_COPIED = 5,
};

int save_partial_chart() {
    if (!select_group(ed.doc, ed.cursor_row, ed.cursor_col)) {
        hint_beep(MSG_NO_GROUP_TO_SAVE);
        return 0;
    }
    set_file_ref(&ed.disk.scratch_ref, ed.disk.chart_ref.drive, "");
    if (file_dialog(&ed.disk.scratch_ref, EXT_CHART, MSG_DISK_LAYOUT, OP_SAVE) == KEY_ESC) return 0;
    please_wait(1);
    int code = write_chart_file(ed.doc, &ed.disk.scratch_ref, EXT_CHART);
    please_wait(0);
    file_error(code);
    return code == FILE_DONE;
}

// The grid emptied and the window drawn from it.
static void clear_chart() {
    clear_rect(ed.doc, 1, 1, ed.doc.rows, ed.doc.cols);
    refresh_view();
}

// A chart file read into the emptied grid at row 3, column 3, or at row 1,
// column 1 when it does not fit there.
static int load_whole(const file_ref* ref, const char* extension) { return load_whole_chart(ref, extension, 0); }

// Lets the user point and press Enter, under a two-line banner; a key that
// closed the last explanation with Esc counts as cancelling. Returns Enter or Esc.
static int point_at(const char* line1, const char* line2, int last_key) {
    show_status(3);
    show_banner(1, 1, line1, line2);
    if (last_key == KEY_ESC) return KEY_ESC;
    return await_enter();
}

// Error tone, and in novice mode the explanation; returns the key that closed it.
static int refuse(int message) {
    error_tone(ERROR_TONE);
    return novice_mode(ed.doc) ? message_box(topic_of(message), 0) : 0;
}

// The steps up to the group read in at the cursor; on any way out *step and
// *code tell the ending what to undo and what to report. 1 placed.
static int copy_group(int* step, int* code, chart_copy* group) {
    if (novice_mode(ed.doc) && message_box(topic_of(MSG_GET_PARTIAL), 0) == KEY_ESC) return 0;
    please_wait(1);
    *code = save_temp_copy(&ed.disk.scratch_ref, TEMP_COPY_1);
    if (*code) return 0;
    *step = STEP_COPY_MADE;
    show_status(3);
    if (novice_mode(ed.doc) && message_box(topic_of(MSG_CHOOSE_SOURCE), 0) == KEY_ESC) return 0;
    please_wait(1);
    clear_chart();

    for (;;) {
        refresh_view();
        set_file_ref(&ed.disk.source_ref, ed.disk.chart_ref.drive, "");
        if (file_dialog(&ed.disk.source_ref, EXT_CHART, MSG_DISK_LAYOUT, OP_GET) == KEY_ESC) return 0;
        please_wait(1);
        int read = load_whole(&ed.disk.source_ref, EXT_CHART);
        if (read == FILE_DONE) break;
        file_error(read);
        // The user has been told what of a damaged source could be read and
        // sees it now: a group of that part may still be copied, or Esc
        // brings the current chart back.
        if (read == FILE_DAMAGED) break;
    }
    home_view(1);

    set_file_ref(&ed.disk.source_ref, ed.disk.chart_ref.drive, TEMP_COPY_2);
    *step = STEP_SOURCE_OPEN;
    int key = 0;
    for (;;) {
        if (point_at("Put cursor on stem to", "copy. Press Enter.", key) == KEY_ESC) return 0;
        if (select_group(ed.doc, ed.cursor_row, ed.cursor_col)) break;
        key = refuse(MSG_NO_GROUP_THERE);
    }
    please_wait(1);
    *code = write_chart_file(ed.doc, &ed.disk.source_ref, EXT_TEMP);
    if (*code) return 0;
    build_file_name(group->name, &ed.disk.source_ref, EXT_TEMP);
    *code = group->take(ed.doc);
    if (*code) return 0;

    *code = load_temp_copy();
    show_status(3);
    home_view(1);
    if (*code == FILE_DAMAGED) *step = STEP_DAMAGED_COPY_BACK;
    if (*code) return 0;

    *step = STEP_GROUP_COPIED;
    key = 0;
    for (;;) {
        if (point_at("Put cursor in blank", "area. Press Enter.", key) == KEY_ESC) return 0;
        please_wait(1);
        int placed = group->place(ed.doc, ed.cursor_row, ed.cursor_col, 0, 0, 0, &latest_chart_read());
        show_status(0);
        if (placed == FILE_DONE) return 1;
        if (placed != FILE_AREA_TAKEN) {
            // The group's own copy could not be read whole: no half group
            // goes into the chart, which comes back from the first copy.
            *code = placed;
            return 0;
        }
        key = refuse(MSG_AREA_NOT_BLANK);
    }
}

int get_partial_chart() {
    view_state start;
    remember_view(&start);
    int step = STEP_STARTED, code = FILE_DONE;
    chart_copy group;
    if (copy_group(&step, &code, &group)) {
        refresh_view();
        drop_temp_copy(&ed.disk.scratch_ref);
        delete_file(&ed.disk.source_ref, EXT_TEMP);
        show_status(0);
        return 1;
    }

    // Cancelled or failed: the current chart back from the first copy.
    show_status(3);
    file_error(code);
    please_wait(1);
    int delete_copy = step >= STEP_COPY_MADE;
    if (step == STEP_DAMAGED_COPY_BACK) {
        // The copy stays on disk, the only record of the rest; reading it
        // again would give the same part and the same message.
        delete_copy = 0;
    } else if (step >= STEP_COPY_MADE) {
        int back = load_temp_copy();
        if (back != FILE_DONE) {
            // The copy is the only chart left: keep it on disk and say why.
            file_error(back);
            delete_copy = 0;
        }
    }
    if (delete_copy) drop_temp_copy(&ed.disk.scratch_ref);
    if (step >= STEP_SOURCE_OPEN) delete_file(&ed.disk.source_ref, EXT_TEMP);
    restore_view(start);
    show_status(0);
    return 0;
}
