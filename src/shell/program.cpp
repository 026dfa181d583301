// Start-up, main loop and exit path.
#include "program.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "chart/chart.h"
#include "chart/settings.h"
#include "chart/titles.h"
#include "files/date_line.h"
#include "files/file_names.h"
#include "files/rescue.h"
#include "platform/devices.h"
#include "platform/dos_files.h"
#include "platform/key_codes.h"
#include "platform/paste_scanner.h"
#include "platform/shipped_files.h"
#include "platform/window_kit.h"
#include "print/printer_defs.h"
#include "shell/box_typing.h"
#include "shell/dispatch.h"
#include "shell/rectangle_commands.h"
#include "shell/undo_commands.h"
#include "ui/chart_window.h"
#include "ui/cursor.h"
#include "ui/editor.h"
#include "ui/help_text.h"
#include "ui/help_viewer.h"
#include "ui/keys.h"
#include "ui/line_state.h"
#include "ui/menu.h"
#include "ui/messages.h"
#include "ui/mouse_view.h"
#include "ui/status.h"
#include "ui/system.h"
#include "ui/title_screen.h"
#include "ui/view.h"
#include "ui/windows.h"

const char memory_message[] = "\aSorry, your computer does not have enough memory for MARVELUX!\n\n";
const char disk_message[] = "\aProblems with your disks.  Try another copy.\n\n";
// Input ended without a quit (a signal or a hang-up), with nothing lost: every
// change was in a file, or the chart was blank.
static const char stopped_saved_message[] = "MARVELUX was stopped; the chart had no unsaved changes.\n\n";
static const char stopped_blank_message[] = "MARVELUX was stopped; its chart was blank, so there was nothing to keep.\n\n";

static void* zeroed_block(size_t bytes) { return std::calloc(1, bytes); }

void program_reset() {
    editor_reset();  // its chart has no cells until start-up gives it its size
    // No printer names for the settings yet: the print state keeps those
    // apart from the editor and the chart.
    printers.choices = {};
}

// Over the welcome page, when charts rescued at an earlier stop are in the
// folder: what they are and how to get one. The key that ends the welcome
// page ends this too, and the note comes back at every start until the
// rescue files are gone.
static void show_rescue_note() {
    char names[3][DOS_NAME_MAX];
    const int count = rescued_charts(names, 3);
    if (count == 0 || !wk_open(&ed.message_window)) return;
    char base[FILE_NAME_LEN + 1];
    std::snprintf(base, sizeof base, "%.*s", static_cast<int>(std::strcspn(names[0], ".")), names[0]);
    char text[480];
    if (count == 1) {
        std::snprintf(text, sizeof text,
                      "A CHART WAS RESCUED\n\n"
                      "MARVELUX was stopped before its chart was\n"
                      "saved, and kept the chart as %s.\n\n"
                      "To get it: press Shift-F10 (Get chart), type\n"
                      "%s and press Enter. Save it under a\n"
                      "name of its own with F10, then erase %s\n"
                      "with Ctrl-F10.\n\n"
                      "Press any key.",
                      names[0], base, base);
    } else {
        // Three names fit on the line, or two and how many more.
        const int shown = count > 3 ? 2 : count;
        char listed[64] = "";
        for (int i = 0; i < shown; ++i) {
            std::strcat(listed, i ? "  " : "");
            std::strcat(listed, names[i]);
        }
        char more[32] = "";
        if (count > shown) std::snprintf(more, sizeof more, " and %d more", count - shown);
        std::snprintf(text, sizeof text,
                      "CHARTS WERE RESCUED\n\n"
                      "MARVELUX was stopped before its chart was\n"
                      "saved, and kept the charts as\n"
                      "%s%s.\n\n"
                      "To get one: press Shift-F10 (Get chart), type\n"
                      "its name (such as %s) and press Enter.\n"
                      "Save it under a name of its own with F10.\n\n"
                      "Press any key.",
                      listed, more, base);
    }
    wk_write(&ed.message_window, text);
}

// The shipped texts named, none of them in the chart folder or the data
// folder: which they are and where they were looked for.
static const char* missing_files_message(const char* const* names, int count) {
    std::string listed;
    for (int i = 0; i < count; ++i) listed += std::string(i == 0 ? "" : i + 1 == count ? " and " : ", ") + names[i];
    char chart_folder[PATH_MAX];
    if (!realpath(dos_root(), chart_folder)) std::snprintf(chart_folder, sizeof chart_folder, "%s", dos_root());
    const char* folders[SHIPPED_SEARCH_MAX];
    const int searched = shipped_folders_searched(folders);
    std::string where = std::string("the chart folder ") + chart_folder;
    if (searched == 0) where += " (the program's data folder is unknown)";
    for (int i = 0; i < searched; ++i) where += std::string(i + 1 == searched ? " and " : ", ") + folders[i];
    std::snprintf(ed.exit_text, sizeof ed.exit_text,
                  "\aMARVELUX cannot start without %s, which %s installed with it.\n"
                  "It looked in %s.\n"
                  "Install MARVELUX again, or put %s into the chart folder.\n\n",
                  listed.c_str(), count == 1 ? "is" : "are", where.c_str(), count == 1 ? "the file" : "the files");
    return ed.exit_text;
}

static int start_up_failed(const char* message) {
    ed.exit_message = message;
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
    ed.doc.settings[SET_VERSION].value = PROGRAM_VERSION;
    title_screen(title_block_length(), title_block_seed());
    delay_ticks(35);

    ed.exit_code = 1;
    ed.exit_message = memory_message;
    if (!grid_alloc(ed.doc, allocate)) return start_up_failed(memory_message);
    void* reserve = allocate(2000);
    if (!reserve) return start_up_failed(memory_message);
    std::free(reserve);

    int drive = dos_current_drive();
    ed.disk.default_drive_letter = static_cast<char>('A' + drive);
    ed.disk.last_drive_letter = static_cast<char>('A' + dos_select_drive(drive) - 1);
    set_file_drives(&ed.disk, ed.disk.default_drive_letter);

    // The built-in printer; a printer definition file replaces it.
    std::snprintf(printers.choices.names[0], PRINTER_NAME_LEN, "%s", "Any 10-pitch");
    printers.choices.count = 1;
    load_printer_defs(ed.doc);

    const char* help_folder = open_text_file("M!HELP.TXT", ed.help_file);
    const char* tutorial_folder = open_text_file("M!TUTOR.TXT", ed.tutorial_file);
    const char* printer_folder = open_text_file("M!PRTR.TXT", ed.printer_info_file);
    if (!help_folder || !tutorial_folder || !printer_folder) {
        const char* missing[3];
        int count = 0;
        if (!help_folder) missing[count++] = "M!HELP.TXT";
        if (!tutorial_folder) missing[count++] = "M!TUTOR.TXT";
        if (!printer_folder) missing[count++] = "M!PRTR.TXT";
        return start_up_failed(missing_files_message(missing, count));
    }
    if (!ed.help_file || !ed.tutorial_file || !ed.printer_info_file) return start_up_failed(disk_message);
    if (!load_index_in(ed.help_index, HELP_TOPICS, ed.help_file, help_folder, "M!HELP.TXT", "M!HELP.NDX"))
        return start_up_failed(disk_message);

    today_text(ed.doc.titles[4], ed.doc.settings[SET_DATE_FORMAT].value);
    clear_screen();
    if (!wk_open(&ed.chart_window) || !wk_open(&ed.status_window) || !wk_open(&ed.position_window))
        return start_up_failed(memory_message);

    ed.view_row = ed.view_col = 1;
    wk_goto(&ed.chart_window, 8, 38, 0);
    ed.cursor_row = 9;
    ed.cursor_col = 39;
    place_cursor(1, 8, 38, &ed.chart_window);
    refresh_view();
    show_status(0);
    show_position();
    show_banner(1, 0, "Welcome to", "MARVELUX!");
    show_welcome(1);
    if (!load_index_in(ed.tutorial_index, TUTORIAL_TOPICS, ed.tutorial_file, tutorial_folder, "M!TUTOR.TXT",
                       "M!TUTOR.NDX") ||
        !load_index_in(ed.printer_index, PRINTER_TOPICS, ed.printer_info_file, printer_folder, "M!PRTR.TXT",
                       "M!PRTR.NDX"))
        return start_up_failed(disk_message);
    delay_ticks(15);
    show_banner(0, 0, "", "");
    show_rescue_note();
    read_key();
    show_welcome(0);
    ed.status_dirty = 1;
    ed.typing_run = 0;
    // What a hang-up would rescue is judged from here: the empty chart.
    rescue_mark_saved(&ed.saved_chart, ed.doc);
    start_history();

    ed.running = 1;
    ed.exit_message = "";
    ed.exit_code = 0;
    return 1;
}

// What a typed key did to the chart.
enum typed_result {
    TYPED,          // taken, the cursor moved on
    TYPED_AT_EDGE,  // written into the chart's last cell of the row: the cursor could not move on
    REFUSED,        // nothing done (a line in the way, no row below, nothing to rub out)
    NO_ROOM,        // nothing done: the box of the text has no room to widen
};

// One typed key: printable text, Enter or Backspace of a typing run.
static typed_result type_code(int key) {
    ed.came_from = -1;
    if (!ed.typing_run) {
        ed.text_row = ed.cursor_row;
        ed.text_col = ed.cursor_col;
        ed.edit_mode &= ~(MODE_DRAW | MODE_ERASE | MODE_SHOT | MODE_SHOOT);
        ed.move_dir = DIR_RIGHT;
        ed.typing_run = 1;
        ed.typed_row = ed.typed_col = 0;
        ed.widened_from = 0;
        ed.status_slots[2] = 0;
        ed.status_slots[5] = 0;
        ed.status_dirty = 1;
    }
    if (key >= 0x20) {
        // Text in a box widens the box rather than run over its border.
        int message = 0;
        if (!widen_for_typing(ed.cursor_row, ed.cursor_col, &message)) return NO_ROOM;
        int code = window_code(ed.chart_window.row, ed.chart_window.col, &ed.chart_window);
        if (code < 0 || !(char_class[code] & (CC_TEXT | CC_BLANK))) return REFUSED;
        put_window_cell(&ed.chart_window, static_cast<uint8_t>(key));
        typed_at(ed.cursor_row, ed.cursor_col);
        return move_cursor(1, 1, ed.move_dir, &ed.chart_window) ? TYPED_AT_EDGE : TYPED;
    }
    if (key == KEY_ENTER) {
        move_cursor(1, ed.cursor_col - ed.text_col, DIR_LEFT, &ed.chart_window);
        return move_cursor(1, 1, DIR_DOWN, &ed.chart_window) ? REFUSED : TYPED;
    }
    if (key == KEY_BACKSPACE_PC) {
        int back = (ed.move_dir + 2) % 4;
        if (move_cursor(1, 1, back, &ed.chart_window)) return REFUSED;
        int code = window_code(ed.chart_window.row, ed.chart_window.col, &ed.chart_window);
        if (code >= 0 && (char_class[code] & (CC_TEXT | CC_BLANK))) {
            put_blank(&ed.chart_window);
            narrow_after_backspace(ed.cursor_row, ed.cursor_col);
            place_cursor(1, ed.chart_window.row, ed.chart_window.col, &ed.chart_window);
            return TYPED;
        }
        move_cursor(1, 1, ed.move_dir, &ed.chart_window);
        return REFUSED;
    }
    return REFUSED;
}

// A key typed by hand: anything but a plain step sounds the error tone, a
// letter in the last column too (it stays there, and the next one types over it).
static void type_key(int key) {
    const typed_result result = type_code(key);
    if (result == NO_ROOM)
        hint_beep(MSG_BOX_CANNOT_WIDEN);
    else if (result != TYPED)
        hint_beep(0);
}

// A paste, typed as its characters would be, line breaks as Enter. What the
// chart cannot take is left out without a sound: the rest of a line once a
// character fills the row's last cell or meets a line in the way, and all
// that follows a line break with no row below it. Returns how many
// characters were left out (line breaks not counted).
static int type_paste(const std::vector<uint8_t>& codes) {
    int left_out = 0;
    bool line_full = false;   // the rest of this line of the paste has no room
    bool chart_full = false;  // nor has anything after it
    for (uint8_t code : codes) {
        const bool line_break = code == KEY_ENTER;
        if (chart_full || (line_full && !line_break)) {
            if (!line_break) ++left_out;
            continue;
        }
        const typed_result result = type_code(code);
        if (line_break) {
            line_full = false;
            chart_full = result == REFUSED;
        } else if (result == TYPED_AT_EDGE) {
            line_full = true;
        } else if (result == REFUSED || result == NO_ROOM) {
            line_full = true;
            ++left_out;
        }
    }
    return left_out;
}

// A command key. Save chart and Get chart also settle which chart counts as
// being on the disk: after a save, when its file holds just this chart (a
// cancelled or failed save leaves the changes unsaved); after a get, when
// the chart differs from the one before (the dialog was not cancelled).
static void run_command_key(int code) {
    if (code == SC_SHIFT_F10) {
        const unsigned long long before = rescue_chart_print(ed.doc);
        dispatch_key(code);
        if (rescue_chart_print(ed.doc) != before) rescue_mark_saved(&ed.saved_chart, ed.doc);
        return;
    }
    dispatch_key(code);
    if (code == SC_F10 && rescue_chart_in_file(ed.doc, &ed.disk.chart_ref, EXT_CHART))
        rescue_mark_saved(&ed.saved_chart, ed.doc);
}

// Input ended without a quit: a chart with changes no file holds goes to a
// rescue file at once, before anything else can go wrong. A blank chart has
// nothing worth keeping.
static void stopped_without_quit() {
    ed.exit_code = 1;
    if (!rescue_chart_changed(ed.saved_chart, ed.doc)) {
        ed.exit_message = stopped_saved_message;
        return;
    }
    if (rescue_chart_blank(ed.doc)) {
        ed.exit_message = stopped_blank_message;
        return;
    }
    // Where the changes went, or that they are lost.
    char name[DOS_NAME_MAX];
    if (rescue_write(ed.doc, name, sizeof name) == FILE_DONE) {
        // Kept now: a later stop without further changes has nothing to add.
        rescue_mark_saved(&ed.saved_chart, ed.doc);
        std::snprintf(ed.exit_text, sizeof ed.exit_text,
                      "\aMARVELUX was stopped before its chart was saved.\n"
                      "The chart is kept as %s; Get chart (Shift-F10) reads it.\n\n",
                      name);
    } else {
        std::snprintf(ed.exit_text, sizeof ed.exit_text,
                      "\aMARVELUX was stopped before its chart was saved.\n"
                      "The chart could not be kept in a rescue file either.\n\n");
    }
    ed.exit_message = ed.exit_text;
}

static void quit_confirmation() {
    int key = question_box(topic_of(MSG_QUIT));
    if (key > 0 && key < 256 && (key == 'y' || key == 'Y')) {
        ed.running = 0;
    } else if (key == -SC_ALT_F7) {
        show_version();
    } else if (key == -SC_F10) {
        run_command_key(SC_F10);
    }
}

// A click puts the cursor on its cell and the wheel scrolls, as cursor keys
// do (a run of typing ends there); a drag marks the rectangle from where the
// button went down, as Ctrl-Space and the cursor keys do. While a line is
// drawn or erased the keys move the cursor, and a click sounds the error tone.
static void mouse_in_chart(const mouse_event& event) {
    const bool click = event.kind == MOUSE_LEFT_PRESS;
    const bool wheel = event.kind == MOUSE_WHEEL_UP || event.kind == MOUSE_WHEEL_DOWN;
    int row, col;
    // A drag that has not left the cell where the button went down marks nothing yet.
    if (event.kind == MOUSE_DRAG && !in_line_mode() && chart_window_cell(event.row, event.col, &row, &col) &&
        (row != ed.chart_window.row || col != ed.chart_window.col)) {
        end_command();
        ed.typing_run = 0;
        begin_command();
        mark_by_drag(event);
        end_command();
        return;
    }
    if (!click && !wheel) return;
    if (in_line_mode()) {
        if (click) hint_beep(0);
        return;
    }
    if (click && !chart_window_cell(event.row, event.col, &row, &col)) return;
    end_command();
    ed.typing_run = 0;
    if (click)
        click_to_cursor(event);
    else
        wheel_scroll(event);
}

void main_loop() {
    while (ed.running) {
        if (platform.keyboard->closed()) {
            stopped_without_quit();
            return;
        }
        if (ed.status_dirty) {
            show_status(0);
            show_position();
            ed.status_dirty = 0;
        }
        redraw_after_resize();
        ed.chart_showing = 1;
        int key = ed.pending_key ? ed.pending_key : platform.keyboard->read_key();
        ed.chart_showing = 0;
        ed.pending_key = 0;
        end_paste_note();
        end_find_note();
        if (platform.keyboard->closed() && key == KEY_ESC) continue;
        if (key == -SC_F1) {
            show_status(3);
            key = run_menu(main_menu, &ed.menu_window, &ed.submenu_window);
            show_status(0);
        }
        if (key == 0) continue;
        if (key == KEY_TAB || key == KEY_CTRL_BACKSPACE) key = -key;
        if ((key == KEY_ENTER || key == KEY_ESC) && in_line_mode()) key = -key;
        if (key == KEY_ESC) {
            end_command();
            quit_confirmation();
            continue;
        }
        if (key == -SC_MOUSE) {
            mouse_in_chart(platform.keyboard->take_mouse());
            continue;
        }
        if (key == -SC_PASTE) {
            begin_command();  // typed, as a run of typing
            const int left_out = type_paste(paste_codes(platform.keyboard->take_paste()));
            if (left_out) {
                hint_beep(0);  // once for all that did not fit
                show_paste_note(left_out);
            }
            continue;
        }
        if (key < 0) {
            // A run of typing ends at a command; a line goes on to its end.
            if (!in_line_mode()) end_command();
            begin_command();
            run_command_key(-key);
            if (!in_line_mode()) end_command();
            continue;
        }
        begin_command();
        type_key(key);
    }
}

int program_exit() {
    display_mode(0);
    cursor_visible(1);
    clear_screen();
    return ed.exit_code;
}
