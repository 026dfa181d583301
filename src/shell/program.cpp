// Start-up, main loop and exit path.
#include "program.h"

#include <cstdio>
#include <cstdlib>

#include "chart/line_state.h"
#include "chart/view.h"
#include "files/file_names.h"
#include "files/titles.h"
#include "platform/devices.h"
#include "platform/dos_files.h"
#include "platform/key_codes.h"
#include "platform/window_kit.h"
#include "print/printer_defs.h"
#include "shell/dispatch.h"
#include "ui/cursor.h"
#include "ui/help_text.h"
#include "ui/help_viewer.h"
#include "ui/keys.h"
#include "ui/menu.h"
#include "ui/messages.h"
#include "ui/settings.h"
#include "ui/status.h"
#include "ui/system.h"
#include "ui/title_screen.h"
#include "ui/windows.h"

int typing_run = 0;
int exit_code = 1;
const char* exit_message = "";
char default_drive_letter = 'C';
char last_drive_letter = 'C';
static int running = 0;

const char memory_message[] = "\aSorry, your computer does not have enough memory for MARVELUX!\n\n";
const char disk_message[] = "\aProblems with your disks.  Try another copy.\n\n";
// Input ended without a quit (a signal or a hang-up): the chart was not saved.
static const char stopped_message[] = "\aMARVELUX was stopped before its chart was saved.\n\n";

static void* zeroed_block(size_t bytes) { return std::calloc(1, bytes); }

void program_reset() {
    grid_release();
    chart_rows = GRID_MAX_ROWS;
    chart_cols = GRID_MAX_COLS;
    grid_stride = chart_cols + 1;
    grid_row_count = chart_rows + 1;
    for (row_span& span : row_spans) span = {0, 0};
    view_reset();
    line_state_reset();
    status_reset();
    settings_reset();
    titles_reset();
    file_refs_reset();
    cursor_state_reset();
    dispatch_reset();
    help_text_reset();
    help_viewer_reset();
    pending_key = 0;
    typing_run = 0;
    exit_code = 1;
    exit_message = "";
    running = 0;
    define_windows();
}

static int start_up_failed(const char* message) {
    exit_message = message;
    return 0;
}

int program_start(int argc, char** argv, grid_allocator allocate) {
    (void)argv;
    if (!allocate) allocate = zeroed_block;
    cursor_visible(0);
    clear_screen();
    if (argc > 1) display_mode(1);
    wk_init(attribute_table, ATTR_ENTRIES);
    define_windows();
    settings_table[SET_VERSION].value = PROGRAM_VERSION;
    title_screen(title_block_length(), title_block_seed());
    delay_ticks(35);

    exit_code = 1;
    exit_message = memory_message;
    if (!grid_alloc(allocate)) return start_up_failed(memory_message);
    void* reserve = allocate(2000);
    if (!reserve) return start_up_failed(memory_message);
    std::free(reserve);

    int drive = dos_current_drive();
    default_drive_letter = static_cast<char>('A' + drive);
    last_drive_letter = static_cast<char>('A' + dos_select_drive(drive) - 1);
    set_file_drives(default_drive_letter);

    // The built-in printer; a printer definition file replaces it.
    std::snprintf(printer_names[0], PRINTER_NAME_LEN, "%s", "Any 10-pitch");
    printer_name_count = 1;
    load_printer_defs();

    open_text_file("M!HELP.TXT", "help", &help_file);
    open_text_file("M!TUTOR.TXT", "tutorial", &tutorial_file);
    open_text_file("M!PRTR.TXT", "printer information", &printer_info_file);
    if (!help_file || !tutorial_file || !printer_info_file) return start_up_failed(disk_message);
    if (!load_index(help_index, HELP_TOPICS, help_file, "M!HELP.TXT", "M!HELP.NDX"))
        return start_up_failed(disk_message);

    date_text(title_lines[4], settings_table[SET_DATE_FORMAT].value);
    clear_screen();
    if (!wk_open(&chart_window) || !wk_open(&status_window) || !wk_open(&position_window))
        return start_up_failed(memory_message);

    view_row = view_col = 1;
    wk_goto(&chart_window, 8, 38, 0);
    cursor_row = 9;
    cursor_col = 39;
    place_cursor(1, 8, 38, &chart_window);
    refresh_view(0);
    show_status(0);
    show_position();
    show_banner(1, 0, "Welcome to", "MARVELUX!");
    show_welcome(1);
    if (!load_index(tutorial_index, TUTORIAL_TOPICS, tutorial_file, "M!TUTOR.TXT", "M!TUTOR.NDX") ||
        !load_index(printer_index, PRINTER_TOPICS, printer_info_file, "M!PRTR.TXT", "M!PRTR.NDX"))
        return start_up_failed(disk_message);
    delay_ticks(15);
    show_banner(0, 0, "", "");
    read_key();
    show_welcome(0);
    status_dirty = 1;
    typing_run = 0;

    running = 1;
    exit_message = "";
    exit_code = 0;
    return 1;
}

// One typed key: printable text, Enter or Backspace of a typing run.
static void type_key(int key) {
    came_from = -1;
    if (!typing_run) {
        text_row = cursor_row;
        text_col = cursor_col;
        edit_mode &= ~(MODE_DRAW | MODE_ERASE | MODE_SHOT | MODE_SHOOT);
        move_dir = DIR_RIGHT;
        typing_run = 1;
        status_slots[2] = 0;
        status_slots[5] = 0;
        status_dirty = 1;
    }
    if (key >= 0x20) {
        int code = wk_read_char(&chart_window);
        if (char_class[code] & (CC_TEXT | CC_BLANK)) {
            *grid_cell(cursor_row, cursor_col) = static_cast<uint8_t>(key);
            wk_put_char(&chart_window, static_cast<uint8_t>(key));
            if (move_cursor(1, 1, move_dir, &chart_window)) hint_beep(0);
        } else {
            hint_beep(0);
        }
    } else if (key == KEY_ENTER) {
        move_cursor(1, cursor_col - text_col, DIR_LEFT, &chart_window);
        if (move_cursor(1, 1, DIR_DOWN, &chart_window)) hint_beep(0);
    } else if (key == KEY_BACKSPACE_PC) {
        int back = (move_dir + 2) % 4;
        if (move_cursor(1, 1, back, &chart_window)) {
            hint_beep(0);
            return;
        }
        int code = wk_read_char(&chart_window);
        if (char_class[code] & (CC_TEXT | CC_BLANK)) {
            *grid_cell(cursor_row, cursor_col) = 0x20;
            put_blank(&chart_window);
            place_cursor(1, chart_window.row, chart_window.col, &chart_window);
        } else {
            move_cursor(1, 1, move_dir, &chart_window);
            hint_beep(0);
        }
    } else {
        hint_beep(0);
    }
}

static void quit_confirmation() {
    int key = message_box(topic_of(MSG_QUIT), 0);
    if (key > 0 && key < 256 && (key == 'y' || key == 'Y')) {
        running = 0;
    } else if (key == -(SC_ALT_F1 + 6)) {  // Alt-F7
        show_version();
    } else if (key == -SC_F10) {
        dispatch_key(SC_F10);
    }
}

void main_loop() {
    while (running) {
        if (platform.keyboard->closed()) {
            exit_code = 1;
            exit_message = stopped_message;
            return;
        }
        if (status_dirty) {
            show_status(0);
            show_position();
            status_dirty = 0;
        }
        int key = pending_key ? pending_key : platform.keyboard->read_key();
        pending_key = 0;
        if (platform.keyboard->closed() && key == KEY_ESC) continue;
        if (key == -SC_F1) {
            show_status(3);
            key = run_menu(main_menu, &menu_window, &submenu_window);
            show_status(0);
        }
        if (key == 0) continue;
        if (key == KEY_TAB || key == KEY_CTRL_BACKSPACE) key = -key;
        if ((key == KEY_ENTER || key == KEY_ESC) && in_line_mode()) key = -key;
        if (key == KEY_ESC) {
            quit_confirmation();
            continue;
        }
        if (key < 0) {
            dispatch_key(-key);
            continue;
        }
        type_key(key);
    }
}

int program_exit() {
    display_mode(0);
    cursor_visible(1);
    clear_screen();
    return exit_code;
}
