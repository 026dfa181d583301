// Save chart, Get chart, Erase a chart, the temporary copies and the file error message.
#include "disk_ops.h"

#include "chart/grid.h"
#include "chart/view.h"
#include "files/chart_file.h"
#include "files/file_dialog.h"
#include "platform/dos_files.h"
#include "platform/key_codes.h"
#include "shell/program.h"
#include "ui/cursor.h"
#include "ui/messages.h"
#include "ui/settings.h"
#include "ui/status.h"
#include "ui/system.h"
#include "ui/windows.h"

// Runs the disk commands from dialog to error message and keeps temporary copies of the chart.
// Saving measures the chart first, so that row_spans marks the rows to write; loading empties the
// grid first, because placement refuses an area that is not blank. A temporary copy also relies on
// saved_view, filled when the copy is saved and used when it is restored.
const char TEMP_COPY_1[] = "M!TEMP1";
const char TEMP_COPY_2[] = "M!TEMP2";

view_state saved_view;

void remember_view(view_state* state) {
    *state = {view_row, view_col, cursor_row, cursor_col, text_row, text_col};
}

void restore_view(const view_state& state) {
    view_row = state.view_row;
    view_col = state.view_col;
    cursor_row = state.cursor_row;
    cursor_col = state.cursor_col;
    text_row = state.text_row;
    text_col = state.text_col;
    // The window takes positions relative to the view: cursor_row 12 with view_row 10 goes to 2.
    wk_goto(&chart_window, cursor_row - view_row, cursor_col - view_col, 0);
    refresh_view(0);
    show_position();
}

void file_error(int code) {
    // The code is the message's offset from MSG_DISK_ERROR_BASE, so a new status code needs a
    // topic at that offset; 0 shows nothing.
    if (code < 1) return;
    error_tone(LONG_ERROR_TONE);
    message_box(topic_of(MSG_DISK_ERROR_BASE + code), KEY_ESC);
}

int delete_file(const file_ref* ref, const char* extension) {
    char name[FULL_NAME_MAX];
    if (!build_file_name(name, ref, extension)) return 0;
    return dos_delete(name) == 0;
}

// The window is redrawn at once, so that no later capture brings the old
// chart back from the screen.
static void clear_chart() {
    clear_rect(1, 1, chart_rows, chart_cols);
    refresh_view(0);
}

int save_temp_copy(file_ref* ref, const char* name) {
    remember_view(&saved_view);
    refresh_view(1);
    set_file_ref(ref, chart_ref.drive >= 'A' ? chart_ref.drive : default_drive_letter, name);
    measure_chart();
    return write_chart_file(row_spans, ref, EXT_TEMP);
}

int restore_temp_copy(file_ref* ref) {
    clear_chart();
    int code = read_chart_file(1, 1, row_spans, ref, EXT_TEMP, 1, 0, 0);
    // The first try starts at row 3, column 3. An area as tall as the chart would end two rows too
    // low there and gets code 6 with the grid untouched, so row 1, column 1 is tried next.
    if (code) code = read_chart_file(1, 1, row_spans, ref, EXT_TEMP, 0, 0, 0);
    if (code) return code;
    // Reached only with code 0: after a failed read the copy stays on the disk.
    delete_file(ref, EXT_TEMP);
    restore_view(saved_view);
    return code;
}

int save_chart() {
    refresh_view(1);
    if (file_dialog(&chart_ref, EXT_CHART, MSG_DISK_LAYOUT, OP_SAVE) == KEY_ESC) return 0;
    please_wait(1);
    measure_chart();
    int code = write_chart_file(row_spans, &chart_ref, EXT_CHART);
    please_wait(0);
    file_error(code);
    return code == FILE_DONE;
}

int get_chart() {
    if (file_dialog(&chart_ref, EXT_CHART, MSG_DISK_LAYOUT, OP_GET) == KEY_ESC) return 0;
    please_wait(1);
    clear_chart();
    int code = read_chart_file(1, 1, row_spans, &chart_ref, EXT_CHART, 1, 1, 0);
    if (code) code = read_chart_file(1, 1, row_spans, &chart_ref, EXT_CHART, 0, 1, 0);
    please_wait(0);
    file_error(code);
    home_view(1);
    settings_table[SET_BOX_LINE_TYPE].value =
        static_cast<int16_t>(cycle_line_type(settings_table[SET_BOX_LINE_TYPE].value - 1, 6));
    return code == FILE_DONE;
}

int erase_charts() {
    refresh_view(1);
    scratch_ref.drive = chart_ref.drive;
    for (;;) {
        // Only the name is emptied for the next round, the record keeps its drive.
        scratch_ref.name[0] = 0;
        if (file_dialog(&scratch_ref, EXT_CHART, MSG_DISK_LAYOUT, OP_ERASE) == KEY_ESC) return 1;
        delete_file(&scratch_ref, EXT_CHART);  // a chart that is not there is passed over
    }
}
