// The command table: every key the program gives a meaning of its own, with
// its menu item, help topic, line-mode rule and handler. The dispatcher, the
// line-mode filter, the menus and the on-screen help's keys all read it.
//
// A new command is one row here and its handler in a commands_*.cpp file;
// its menu item (if any) shows in the named menu after the rows before it.
#include "chart/grid.h"
#include "platform/key_codes.h"
#include "shell/dispatch.h"
#include "shell/undo_commands.h"
#include "ui/help_topics.h"
#include "ui/command_list.h"

namespace {

// Adapters from the handler shape of a row to the commands' own arguments.
template <void (*command)()>
void plain(dispatch_request*) {
    command();
}
template <int direction>
void arrow(dispatch_request* req) {
    command_arrow(direction, req);
}
template <int direction>
void page(dispatch_request*) {
    command_page(direction);
}
template <int with_text>
void erase_box(dispatch_request*) {
    command_erase_box(with_text);
}

constexpr int LINE_MODE = CMD_IN_LINE_MODE;
constexpr int HELP_VIEWER = CMD_IN_LINE_MODE | CMD_KEEPS_TYPING;

// A row: key, name, handler, help topic (by its name in the help source),
// flags, then its menu and item there.
// A menu shows its commands' items in the order of their rows.
constexpr command_info table[] = {
    // Cursor and view.
    {SC_UP, "Cursor up", arrow<DIR_UP>, TOPIC_CURSOR_KEYS, LINE_MODE},
    {SC_RIGHT, "Cursor right", arrow<DIR_RIGHT>, TOPIC_CURSOR_KEYS, LINE_MODE},
    {SC_DOWN, "Cursor down", arrow<DIR_DOWN>, TOPIC_CURSOR_KEYS, LINE_MODE},
    {SC_LEFT, "Cursor left", arrow<DIR_LEFT>, TOPIC_CURSOR_KEYS, LINE_MODE},
    {KEY_TAB, "Cursor five steps on", command_tab, TOPIC_TAB, LINE_MODE},
    {SC_PGUP, "Page up", page<DIR_UP>, TOPIC_CURSOR_KEYS},
    {SC_PGDN, "Page down", page<DIR_DOWN>, TOPIC_CURSOR_KEYS},
    {SC_CTRL_RIGHT, "Page right", page<DIR_RIGHT>, TOPIC_CURSOR_KEYS},
    {SC_CTRL_LEFT, "Page left", page<DIR_LEFT>, TOPIC_CURSOR_KEYS},
    {SC_HOME, "Cursor home", plain<command_home>, TOPIC_CURSOR_HOME},
    // Ending a line mode; out of one, Esc is the quit question and Enter typing.
    {KEY_ENTER, "End the line mode", command_line_mode_end, NO_HELP_TOPIC, LINE_MODE},
    {KEY_ESC, "End the line mode", command_line_mode_end, NO_HELP_TOPIC, LINE_MODE},
    // Keys the main loop takes itself, listed for their help topics.
    {SC_F1, "Main menu", nullptr, TOPIC_MAIN_MENU, LINE_MODE},
    {KEY_BACKSPACE_PC, "Backspace while typing", nullptr, TOPIC_BACKSPACE},
    {KEY_SPACE, "Typing text", nullptr, TOPIC_TYPING},
    // Taking commands back and giving them again.
    {SC_UNDO, "Undo", plain<command_undo>, TOPIC_UNDO},
    {SC_REDO, "Redo", plain<command_redo>, TOPIC_REDO},
    // Symbols.
    {SC_SHIFT_F3, "Pick a symbol", plain<command_pick_symbol>, TOPIC_SYMBOLS},
    {SC_CTRL_F3, "Place the symbol", plain<command_place_symbol>, TOPIC_SYMBOLS},

    // HELP OPTIONS
    {SC_SHIFT_F1, "On-screen help", plain<command_help>, NO_HELP_TOPIC, HELP_VIEWER, IN_HELP_OPTIONS,
     "On-screen help    Shift-F1"},
    {SC_CTRL_F1, "Tutorial", plain<command_tutorial>, TOPIC_TUTORIAL, HELP_VIEWER, IN_HELP_OPTIONS,
     "Tutorial           Ctrl-F1"},
    {SC_ALT_F1, "Expert or novice help", plain<command_novice_toggle>, TOPIC_NOVICE_TOGGLE, LINE_MODE, IN_HELP_OPTIONS,
     "Expert/Novice help  Alt-F1"},
    {SC_SHIFT_F9, "Printer information", plain<command_printer_info>, TOPIC_PRINTER_INFO, HELP_VIEWER, IN_HELP_OPTIONS,
     "Printer info.     Shift-F9"},

    // LINE OPERATIONS
    {SC_INS, "Draw line", plain<command_draw_mode>, TOPIC_DRAW_LINE, LINE_MODE, IN_LINE_OPERATIONS,
     "Draw line       Insert key"},
    {SC_DEL, "Erase line", plain<command_erase_mode>, TOPIC_ERASE_LINE, LINE_MODE, IN_LINE_OPERATIONS,
     "Erase line      Delete key"},
    {SC_F6, "Shoot or unshoot", command_shoot, TOPIC_SHOOT, LINE_MODE, IN_LINE_OPERATIONS,
     "Shoot or unshoot        F6"},
    {SC_F4, "Join lines", command_join, TOPIC_JOIN_LINES, LINE_MODE, IN_LINE_OPERATIONS, "Join lines              F4"},
    {SC_SHIFT_F4, "Un-join lines", command_unjoin, TOPIC_UNJOIN, LINE_MODE, IN_LINE_OPERATIONS,
     "Un-join lines     Shift-F4"},
    {SC_F8, "Change line type", command_line_type, TOPIC_LINE_TYPE, LINE_MODE, IN_LINE_OPERATIONS,
     "Change line type        F8"},

    // BOX OPERATIONS
    {SC_F2, "Draw box", plain<command_draw_box>, TOPIC_DRAW_BOX, 0, IN_BOX_OPERATIONS, "Draw box                F2"},
    {SC_SHIFT_F2, "Erase box", erase_box<0>, TOPIC_ERASE_BOX, 0, IN_BOX_OPERATIONS, "Erase box         Shift-F2"},
    {SC_CTRL_F2, "Erase box and text", erase_box<1>, TOPIC_ERASE_BOX_AND_TEXT, 0, IN_BOX_OPERATIONS,
     "Erase box & text   Ctrl-F2"},
    {SC_ALT_F2, "Erase group", plain<command_erase_group>, TOPIC_ERASE_GROUP, 0, IN_BOX_OPERATIONS,
     "Erase group         Alt-F2"},
    {SC_F5, "Move box or group", plain<command_move>, TOPIC_MOVE_BOX_OR_GROUP, 0, IN_BOX_OPERATIONS,
     "Move box or group       F5"},
    {SC_CTRL_F5, "Move keeping the lines joined", plain<command_move_joined>, TOPIC_MOVE_JOINED, 0,
     IN_BOX_OPERATIONS, "Move, lines joined Ctrl-F5"},
    {SC_SHIFT_F5, "Move entire chart", plain<command_move_chart>, TOPIC_MOVE_CHART, 0, IN_BOX_OPERATIONS,
     "Move entire chart Shift-F5"},
    {SC_SHIFT_F8, "Change box line type", command_box_line_type, TOPIC_BOX_LINE_TYPE, LINE_MODE, IN_BOX_OPERATIONS,
     "Change type       Shift-F8"},
    {SC_CTRL_F8, "Change fixed or variable box size", plain<command_box_size_toggle>, TOPIC_BOX_SIZE_TOGGLE, 0,
     IN_BOX_OPERATIONS, "Change fixed/var   Ctrl-F8"},
    {SC_ALT_F8, "Change settings", plain<command_settings>, TOPIC_CHANGE_SETTINGS, 0, IN_BOX_OPERATIONS,
     "Change settings     Alt-F8"},

    // DISK OPERATIONS
    {SC_F10, "Save chart", plain<command_save_chart>, TOPIC_SAVE_CHART, 0, IN_DISK_OPERATIONS,
     "Save chart             F10"},
    {SC_SHIFT_F10, "Get chart", plain<command_get_chart>, TOPIC_GET_CHART, 0, IN_DISK_OPERATIONS,
     "Get chart        Shift-F10"},
    {SC_CTRL_F10, "Other disk features", plain<command_disk_menu>, TOPIC_DISK_MENU, 0, IN_DISK_OPERATIONS,
     "Other features    Ctrl-F10"},

    // EDIT OPERATIONS: rectangles and finding
    {SC_MARK, "Mark a rectangle", plain<command_mark>, TOPIC_MARK_RECTANGLE, 0, IN_EDIT_OPERATIONS,
     "Mark rectangle  Ctrl-Space"},
    {SC_COPY, "Copy the marked rectangle", plain<command_copy>, TOPIC_COPY_AND_CUT, 0, IN_EDIT_OPERATIONS,
     "Copy rectangle      Ctrl-C"},
    {SC_CUT, "Cut the marked rectangle", plain<command_cut>, TOPIC_COPY_AND_CUT, 0, IN_EDIT_OPERATIONS,
     "Cut rectangle       Ctrl-X"},
    {SC_PASTE_CELLS, "Paste the rectangle", plain<command_paste_cells>, TOPIC_PASTE_CELLS, 0, IN_EDIT_OPERATIONS,
     "Paste rectangle     Ctrl-V"},
    {SC_FIND, "Find a text", plain<command_find>, TOPIC_FIND, 0, IN_EDIT_OPERATIONS, "Find text           Ctrl-S"},
    {SC_FIND_AGAIN, "Find the text again", plain<command_find_again>, TOPIC_FIND, 0, IN_EDIT_OPERATIONS,
     "Find again          Ctrl-G"},

    // MAIN MENU, after its submenus
    {SC_F3, "Justify text", plain<command_justify>, TOPIC_JUSTIFY, 0, IN_MAIN_MENU, "Justify text      F3"},
    {SC_F7, "Make Pretty", plain<command_make_pretty>, TOPIC_MAKE_PRETTY, 0, IN_MAIN_MENU, "Make Pretty       F7"},
    {SC_SHIFT_F7, "Lay out afresh", plain<command_lay_out_afresh>, TOPIC_LAY_OUT_AFRESH, 0, IN_MAIN_MENU,
     "Draw afresh Shift-F7"},
    {SC_F9, "Print", plain<command_print>, TOPIC_PRINT, 0, IN_MAIN_MENU, "Print             F9"},
    {SC_CTRL_HOME, "Clear the chart", plain<command_clear>, TOPIC_CLEAR, 0, IN_MAIN_MENU, "Clear      Ctrl-Home"},
};

}  // namespace

std::span<const command_info> command_list() { return table; }

const command_info* find_command(int code) {
    for (const command_info& c : table)
        if (c.code == code) return &c;
    return nullptr;
}
