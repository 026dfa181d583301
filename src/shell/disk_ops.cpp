// Save chart, Get chart, Erase a chart, the temporary copies and the file error message.
#include "disk_ops.h"

#include <cstdio>
#include <cstring>

#include "chart/grid.h"
#include "chart/settings.h"
#include "files/chart_copy.h"
#include "files/chart_file.h"
#include "platform/devices.h"
#include "platform/dos_files.h"
#include "platform/key_codes.h"
#include "shell/program.h"
#include "ui/cursor.h"
#include "ui/editor.h"
#include "ui/file_dialog.h"
#include "ui/keys.h"
#include "ui/messages.h"
#include "ui/status.h"
#include "ui/system.h"
#include "ui/view.h"
#include "ui/windows.h"

const char TEMP_COPY_1[] = "M!TEMP1";
const char TEMP_COPY_2[] = "M!TEMP2";


void remember_view(view_state* state) {
    *state = {ed.view_row, ed.view_col, ed.cursor_row, ed.cursor_col, ed.text_row, ed.text_col};
}

void restore_view(const view_state& state) {
    ed.view_row = state.view_row;
    ed.view_col = state.view_col;
    ed.cursor_row = state.cursor_row;
    ed.cursor_col = state.cursor_col;
    ed.text_row = state.text_row;
    ed.text_col = state.text_col;
    wk_goto(&ed.chart_window, ed.cursor_row - ed.view_row, ed.cursor_col - ed.view_col, 0);
    // A view kept from before a resize is moved as far as the window now needs.
    fit_chart_window();
    refresh_view();
    show_position();
}

chart_read_report& latest_chart_read() {
    static chart_read_report latest;
    return latest;
}

// The damaged-file message: which file, what was read of it, its first
// fault, then the closing lines. A help topic cannot name the file, so the
// text is made here. With any_key the first key closes it, otherwise only Esc.
static int damaged_file_box(const char* const closing[], int closing_count, int any_key) {
    const chart_read_report& r = latest_chart_read();
    char file_line[48], read_line[48], fault_line[48];
    std::snprintf(file_line, sizeof file_line, "File:  %.40s", r.name);
    std::snprintf(read_line, sizeof read_line, "Read:  %s", damage_read_text(r).c_str());
    std::snprintf(fault_line, sizeof fault_line, "%s", damage_fault_text(r).c_str());

    const char* lines[4 + 3] = {file_line, read_line, fault_line, ""};
    int count = 4;
    for (int i = 0; i < closing_count && count < 7; ++i) lines[count++] = closing[i];
    return text_lines_box("DAMAGED CHART FILE", lines, count, any_key);
}

int text_lines_box(const char* title, const char* const lines[], int count, int any_key) {
    error_tone(LONG_ERROR_TONE);
    wk_open(&ed.message_window);
    wk_clear(&ed.message_window);
    int width = wk_width(&ed.message_window);
    wk_write_fast(&ed.message_window, 0, (width - static_cast<int>(std::strlen(title))) / 2, title);
    for (int i = 0; i < count; ++i) wk_write_fast(&ed.message_window, 2 + i, 0, lines[i]);
    int key = any_key ? read_answer_key() : read_key();
    while (!any_key && key != KEY_ESC && !platform.keyboard->closed()) {
        error_tone(ERROR_TONE);
        key = read_key();
    }
    refresh_view();
    return key;
}

void file_error(int code) {
    if (code < 1) return;
    if (code == FILE_DAMAGED) {
        static const char* const closing[] = {"Only what could be read was used.", "",
                                              "              Press Esc to go on."};
        damaged_file_box(closing, 3, 0);
        return;
    }
    error_tone(LONG_ERROR_TONE);
    message_box(topic_of(MSG_DISK_ERROR_BASE + code), KEY_ESC);
}

int ask_damaged_load() {
    static const char* const closing[] = {"Y      load what could be read; the chart",
                                          "       gets no name, so a save asks for one",
                                          "other  keep the chart on the screen"};
    int key = damaged_file_box(closing, 3, 1);
    return key == 'Y' || key == 'y';
}

int delete_file(const file_ref* ref, const char* extension) {
    char name[FULL_NAME_MAX];
    if (!build_file_name(name, ref, extension)) return 0;
    return dos_delete(name) == 0;
}

// The grid emptied and the window drawn from it.
static void clear_chart() {
    clear_rect(ed.doc, 1, 1, ed.doc.rows, ed.doc.cols);
    refresh_view();
}

int save_temp_copy(file_ref* ref, const char* name) {
    remember_view(&ed.saved_view);
    set_file_ref(ref, ed.disk.chart_ref.drive >= 'A' ? ed.disk.chart_ref.drive : ed.disk.default_drive_letter, name);
    measure_chart(ed.doc);
    ed.temp_copy.release();
    int code = write_chart_file(ed.doc, ref, EXT_TEMP);
    if (code != FILE_DONE) return code;
    build_file_name(ed.temp_copy.name, ref, EXT_TEMP);
    code = ed.temp_copy.take(ed.doc);
    // A chart that could not be put back must not be taken away: no copy, no file.
    if (code != FILE_DONE) delete_file(ref, EXT_TEMP);
    return code;
}

void drop_temp_copy(const file_ref* ref) {
    delete_file(ref, EXT_TEMP);
    ed.temp_copy.release();
}

// An image read with code 0 or FILE_DAMAGED into the emptied grid at row 3,
// column 3, or at row 1, column 1 when it does not fit there.
static int place_at_row_3(const chart_image& image, int take_settings) {
    int code = place_chart_image(ed.doc, &image, 1, 1, 1, take_settings, 0);
    if (code == FILE_AREA_TAKEN) code = place_chart_image(ed.doc, &image, 1, 1, 0, take_settings, 0);
    return code;
}

int load_whole_chart(const file_ref* ref, const char* extension, int take_settings) {
    clear_chart();
    const std::unique_ptr<chart_image> image = new_chart_image();
    int code = read_chart_image(ref, extension, image.get());
    latest_chart_read() = image->report;
    if (code != FILE_DONE && code != FILE_DAMAGED) return code;
    int placed = place_at_row_3(*image, take_settings);
    return placed ? placed : code;
}

int load_temp_copy() {
    clear_chart();
    const std::unique_ptr<chart_image> image = new_chart_image();
    int code = ed.temp_copy.read(image.get());
    latest_chart_read() = image->report;
    if (code != FILE_DONE && code != FILE_DAMAGED) return code;
    int placed = place_at_row_3(*image, 0);
    return placed ? placed : code;
}

int restore_temp_copy(file_ref* ref) {
    int code = load_temp_copy();
    if (code != FILE_DONE && code != FILE_DAMAGED) return code;
    // What a damaged copy held is back where it was; the copy itself stays,
    // as the only record of the rest.
    if (code == FILE_DONE) drop_temp_copy(ref);
    restore_view(ed.saved_view);
    return code;
}

int save_chart() {
    if (file_dialog(&ed.disk.chart_ref, EXT_CHART, MSG_DISK_LAYOUT, OP_SAVE) == KEY_ESC) return 0;
    please_wait(1);
    measure_chart(ed.doc);
    int code = write_chart_file(ed.doc, &ed.disk.chart_ref, EXT_CHART);
    please_wait(0);
    file_error(code);
    return code == FILE_DONE;
}

// The file is read whole before the chart on the screen is touched, and the
// chart stays, under its own name, until a chart has been read that fits the
// chart area: a name with no file, a file that cannot be read or is no chart
// change nothing but show the file error. A damaged one replaces it only when
// the user says so, and then the chart keeps no name: a save must not put the
// part that could be read over the file that still holds the rest.
int get_chart() {
    const file_ref own_name = ed.disk.chart_ref;
    if (file_dialog(&ed.disk.chart_ref, EXT_CHART, MSG_DISK_LAYOUT, OP_GET) == KEY_ESC) return 0;
    please_wait(1);
    const std::unique_ptr<chart_image> image = new_chart_image();
    int code = read_chart_image(&ed.disk.chart_ref, EXT_CHART, image.get());
    latest_chart_read() = image->report;
    const int damaged = code == FILE_DAMAGED;
    please_wait(0);
    if (code != FILE_DONE && !damaged) {
        ed.disk.chart_ref = own_name;
        file_error(code);
        return 0;
    }
    if (damaged && !ask_damaged_load()) {
        ed.disk.chart_ref = own_name;
        return 0;
    }
    if (!chart_image_fits(ed.doc, image.get())) {
        ed.disk.chart_ref = own_name;
        file_error(FILE_AREA_TAKEN);
        return 0;
    }
    please_wait(1);
    clear_chart();
    int placed = place_at_row_3(*image, 1);
    if (placed) code = placed;
    please_wait(0);
    if (damaged) ed.disk.chart_ref.name[0] = 0;
    if (code != FILE_DAMAGED) file_error(code);  // the user has heard of the damage already
    home_view(1);
    ed.doc.settings[SET_BOX_LINE_TYPE].value =
        static_cast<int16_t>(cycle_line_type(ed.doc.settings[SET_BOX_LINE_TYPE].value - 1, 6));
    return code == FILE_DONE;
}

int erase_charts() {
    ed.disk.scratch_ref.drive = ed.disk.chart_ref.drive;
    for (;;) {
        ed.disk.scratch_ref.name[0] = 0;
        if (file_dialog(&ed.disk.scratch_ref, EXT_CHART, MSG_DISK_LAYOUT, OP_ERASE) == KEY_ESC) return 1;
        delete_file(&ed.disk.scratch_ref, EXT_CHART);  // a chart that is not there is passed over
    }
}
