// The print command: see print_command.h.
#include "print_command.h"

#include <cstring>

#include "chart/grid.h"
#include "chart/titles.h"
#include "files/date_line.h"
#include "platform/key_codes.h"
#include "platform/window_kit.h"
#include "print/page_layout.h"
#include "print/print_settings.h"
#include "print/printer_defs.h"
#include "print/printer_output.h"
#include "shell/disk_ops.h"
#include "shell/page_in_editor.h"
#include "shell/print_to_disk.h"
#include "ui/cursor.h"
#include "ui/editor.h"
#include "ui/help_text.h"
#include "ui/line_input.h"
#include "ui/messages.h"
#include "ui/pointing.h"
#include "ui/print_prompts_ui.h"
#include "ui/settings_dialog.h"
#include "ui/status.h"
#include "ui/system.h"
#include "ui/windows.h"
#include "ui/work_observer.h"

const char exceeds_note[] = "NOTE: Chart exceeds margins.";

namespace {

// Where the title fields go when the page topic does not say.
enum { TITLE_FIELD_ROW = 4, TITLE_FIELD_STEP = 2, TITLE_FIELD_COL = 10, NOTE_ROW = 9, NOTE_RIGHT = 69 };

int param_or(int value, int fallback, int highest) { return (value > 0 && value <= highest) ? value : fallback; }

void show_exceeds_note() {
    text_window note;
    const int width = static_cast<int>(sizeof exceeds_note - 1) + 4;
    wk_define(&note, NOTE_ROW, NOTE_RIGHT - width + 1, NOTE_ROW + 2, NOTE_RIGHT, 1, 1, &block_border, ATTR_MESSAGE,
              ATTR_HIGHLIGHT, 1);
    wk_open(&note);
    wk_goto(&note, 0, 0, 0);
    wk_write(&note, exceeds_note);
    beeps(2);
    delay_ticks(34);
    wk_close(&note);
}

// Preview, the last question and the printing; the result of print_to_printer.
int preview_and_print(const page_plan& p) {
    please_wait(0);
    refresh_view();
    int key = 'A';
    if (novice_mode(ed.doc)) key = message_box(topic_of(MSG_PRINT_PREVIEW), 0);
    if (p.exceeds) show_exceeds_note();
    if (key == KEY_ESC) return KEY_ESC;
    show_banner(1, 1, "Press Enter to PRINT", "Press Esc to CHANGE");
    key = await_enter();
    show_status(3);
    if (key == KEY_ESC) return KEY_ENTER;
    key = message_box(topic_of(MSG_PRINT_LAST_SCREEN), 0);
    if (key != -SC_F9) return key;
    print_pages(ed.doc, p, editor_print_prompts());
    return KEY_ESC;
}

// The end of the job before the chart comes back: the message of its
// status code, with the chart window as the job left it.
void job_ended(int code) {
    show_status(3);
    refresh_view();
    file_error(code);
    please_wait(1);
}

}  // namespace

int titles_dialog() {
    char date_line[TITLE_LINE_LEN + 1];
    std::memcpy(date_line, ed.doc.titles[4], sizeof date_line);
    wk_open(&ed.header_window);
    wk_open(&ed.page_window);
    int params[TOPIC_PARAMS] = {0, 0, 0, 0, 0, 0};
    show_topic(help_topic_offset(topic_of(MSG_TITLES_PAGE)), ed.topic_text, params, ed.help_file, &ed.page_window);
    int unused[TOPIC_PARAMS];
    show_topic(help_topic_offset(topic_of(MSG_TITLES_HEADER)), ed.topic_text, unused, ed.help_file, &ed.header_window);
    const int height = wk_height(&ed.page_window);
    const int first_row = param_or(params[1], TITLE_FIELD_ROW, height - 1);
    const int step = param_or(params[2], TITLE_FIELD_STEP, height);
    const int col = param_or(params[3], TITLE_FIELD_COL, wk_width(&ed.page_window) - 1);
    // Fields that would run off the window follow each other on the next rows.
    const int row_step = first_row + 4 * step < height ? step : 1;
    for (int k = 0; k < TITLE_LINES; ++k) {
        wk_goto(&ed.page_window, first_row + k * row_step, col, 0);
        line_input(ed.doc.titles[k], TITLE_LINE_LEN, &ed.page_window, 0);
    }
    int k = 0, key;
    for (;;) {
        wk_goto(&ed.page_window, first_row + k * row_step, col, 0);
        key = line_input(ed.doc.titles[k], TITLE_LINE_LEN, &ed.page_window, 1);
        if (key == -SC_END || key == KEY_ESC) break;
        if (key == -SC_UP)
            k = k == 0 ? TITLE_LINES - 1 : k - 1;
        else
            k = k == TITLE_LINES - 1 ? 0 : k + 1;
    }
    if (std::strcmp(date_line, ed.doc.titles[4]) != 0) ed.doc.settings[SET_DATE_FORMAT].value = 0;
    wk_open(&ed.status_window);
    wk_open(&ed.position_window);
    show_status(0);
    show_position();
    refresh_view();
    return key;
}

int print_to_printer() {
    int result = KEY_ESC;
    please_wait(1);
    const int code = save_temp_copy(&ed.disk.scratch_ref, TEMP_COPY_1);
    if (code != FILE_DONE) {
        job_ended(code);
        delete_file(&ed.disk.scratch_ref, EXT_TEMP);
        please_wait(0);
        return result;
    }
    page_plan plan;
    plan_page(ed.doc, &plan, *current_printer(ed.doc));
    // The page is composed, previewed and printed in an image of its own;
    // the chart window shows it while it is the editor's chart.
    chart page = page_image_for(ed.doc);
    {
        page_in_editor on_page(page);
        const int composed = compose_page(ed.doc, &plan, ed.temp_copy, &latest_chart_read());
        if (composed == FILE_DONE) result = preview_and_print(plan);
        job_ended(composed);
    }
    keep_page_changes(&ed.doc, page);
    // The chart comes back as from the copy: at row 3, column 3. A copy that
    // cannot be put back stays, on disk too; the message says why.
    file_error(restore_temp_copy(&ed.disk.scratch_ref));
    please_wait(0);
    return result;
}

void print_command() {
    int key = 'A';
    while (key != KEY_ESC && key != -SC_F9) {
        if (novice_mode(ed.doc) && message_box(topic_of(MSG_PRINT_START), 0) == KEY_ESC) break;
        if (titles_dialog() == KEY_ESC) break;
        if (novice_mode(ed.doc) && message_box(topic_of(MSG_PRINT_SETTINGS_NEXT), 0) == KEY_ESC) break;
        const int ended = settings_dialog(topic_of(MSG_PRINT_SETTINGS));
        today_text(ed.doc.titles[4], ed.doc.settings[SET_DATE_FORMAT].value);
        if (ended == KEY_ESC) break;
        const char type = current_printer(ed.doc)->printer_type;
        key = is_print_file_type(type) ? print_to_file() : print_to_printer();
    }
    show_status(0);
    ed.status_dirty = 1;
}
