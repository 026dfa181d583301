// Menus and their instruction box.
#include "menu.h"

#include <cctype>

#include "platform/devices.h"
#include "platform/key_codes.h"
#include "ui/windows.h"

#define MENU_TITLE(text) "\xB2\xB2" text "\xB2\xB2"

static const menu_item help_options[] = {
    {-SC_SHIFT_F1, "On-screen help    Shift-F1", nullptr, 0},
    {-SC_CTRL_F1, "Tutorial           Ctrl-F1", nullptr, 0},
    {-SC_ALT_F1, "Expert/Novice help  Alt-F1", nullptr, 0},
    {-SC_SHIFT_F9, "Printer info.     Shift-F9", nullptr, 0},
    {0, MENU_TITLE(" HELP OPTIONS "), nullptr, 0},
};

static const menu_item line_operations[] = {
    {-SC_INS, "Draw line       Insert key", nullptr, 0},
    {-SC_DEL, "Erase line      Delete key", nullptr, 0},
    {-SC_F6, "Shoot or unshoot        F6", nullptr, 0},
    {-SC_F4, "Join lines              F4", nullptr, 0},
    {-SC_SHIFT_F4, "Un-join lines     Shift-F4", nullptr, 0},
    {-SC_F8, "Change line type        F8", nullptr, 0},
    {0, MENU_TITLE(" LINE OPERATIONS "), nullptr, 0},
};

static const menu_item box_operations[] = {
    {-SC_F2, "Draw box                F2", nullptr, 0},
    {-SC_SHIFT_F2, "Erase box         Shift-F2", nullptr, 0},
    {-SC_CTRL_F2, "Erase box & text   Ctrl-F2", nullptr, 0},
    {-SC_ALT_F2, "Erase group         Alt-F2", nullptr, 0},
    {-SC_F5, "Move box or group       F5", nullptr, 0},
    {-SC_SHIFT_F5, "Move entire chart Shift-F5", nullptr, 0},
    {-SC_SHIFT_F8, "Change type       Shift-F8", nullptr, 0},
    {-SC_CTRL_F8, "Change fixed/var   Ctrl-F8", nullptr, 0},
    {-SC_ALT_F8, "Change settings     Alt-F8", nullptr, 0},
    {0, MENU_TITLE(" BOX OPERATIONS "), nullptr, 0},
};

static const menu_item disk_operations[] = {
    {-SC_F10, "Save chart             F10", nullptr, 0},
    {-SC_SHIFT_F10, "Get chart        Shift-F10", nullptr, 0},
    {-SC_CTRL_F10, "Other features    Ctrl-F10", nullptr, 0},
    {0, MENU_TITLE(" DISK OPERATIONS "), nullptr, 0},
};

const menu_item main_menu[] = {
    {'H', "Help", help_options, 6},
    {'L', "Lines", line_operations, 7},
    {'B', "Boxes", box_operations, 8},
    {'D', "Disk", disk_operations, 9},
    {-SC_F3, "Justify text      F3", nullptr, 0},
    {-SC_F7, "Make Pretty       F7", nullptr, 0},
    {-SC_F9, "Print             F9", nullptr, 0},
    {-SC_CTRL_HOME, "Clear      Ctrl-Home", nullptr, 0},
    {0, MENU_TITLE(" MAIN MENU "), nullptr, 0},
};

const menu_item disk_features_menu[] = {
    {'G', "Get partial chart", nullptr, 0},
    {'S', "Save partial chart", nullptr, 0},
    {'E', "Erase a chart", nullptr, 0},
    {'I', "Import ASCII chart", nullptr, 0},
    {0, MENU_TITLE(" DISK FEATURES "), nullptr, 0},
};

static const border_def menu_border = {ATTR_MESSAGE, {0xB2, 0xB2, 0xB2, 0xB2, 0xB2, 0xB2}};
static const border_def dimmed_border = {ATTR_NORMAL, {0xB0, 0xB0, 0xB0, 0xB0, 0xB0, 0xB0}};

static text_window instruction_box;

static void open_instructions(const text_window* menu) {
    int width = menu->right - menu->left + 1;
    int left = menu->left - (31 - width) / 2;
    wk_define(&instruction_box, menu->bottom + 1, left, menu->bottom + 3, left + 29, 0, 0, nullptr, ATTR_HIGHLIGHT,
              ATTR_HIGHLIGHT, 1);
    wk_open(&instruction_box);
    wk_write(&instruction_box, "  Use cursor keys to select\n   Press Enter for action\n     Press Esc to cancel");
}

static void write_label(text_window* w, int item, const char* label, int attr) {
    wk_set_attr(w, attr);
    wk_goto(w, item + 1, 0, 0);
    wk_write(w, label);
}

static int menu_length(const menu_item* menu) {
    int n = 0;
    while (menu[n].key != 0) ++n;
    return n;
}

// Shows the menu as active (bright) or dimmed behind a submenu.
static void set_menu_look(text_window* w, int active) {
    wk_set_border(w, active ? &menu_border : &dimmed_border);
    wk_set_attr(w, active ? ATTR_MESSAGE : ATTR_NORMAL);
    wk_attr_window(w, active ? ATTR_MESSAGE : ATTR_NORMAL);
}

int run_menu(const menu_item* menu, text_window* window, text_window* submenu_window) {
    int count = menu_length(menu);
    if (count == 0) return 0;
    window->bottom = window->top + count + 3;
    window->border = &menu_border;
    window->attr = ATTR_MESSAGE;
    window->save_beneath = 1;
    window->title = menu[count].label;
    wk_open(window);
    for (int i = 0; i < count; ++i) write_label(window, i, menu[i].label, ATTR_MESSAGE);
    open_instructions(window);

    int selected = 0, result = 0;
    for (;;) {
        write_label(window, selected, menu[selected].label, ATTR_SELECTED);
        int key = platform.keyboard->read_key();
        write_label(window, selected, menu[selected].label, ATTR_MESSAGE);
        if (platform.keyboard->closed()) break;
        if (key > 0 && key < 256) key = std::toupper(key);
        for (int i = 0; i < count; ++i)
            if (menu[i].key == key) {
                selected = i;
                key = KEY_ENTER;
                break;
            }
        if (key == -SC_UP || key == -SC_LEFT || key == -SC_PGUP) {
            selected = selected == 0 ? count - 1 : selected - 1;
        } else if (key == -SC_DOWN || key == -SC_RIGHT || key == -SC_PGDN) {
            selected = selected == count - 1 ? 0 : selected + 1;
        } else if (key == -SC_HOME) {
            selected = 0;
        } else if (key == -SC_END) {
            selected = count - 1;
        } else if (key == KEY_ESC) {
            break;
        } else if (key == KEY_ENTER) {
            const menu_item& item = menu[selected];
            if (!item.submenu || !submenu_window) {
                result = item.key;
                break;
            }
            submenu_window->top = item.submenu_row;
            wk_close(&instruction_box);
            set_menu_look(window, 0);
            int chosen = run_menu(item.submenu, submenu_window, nullptr);
            if (chosen) {
                result = chosen;
                // The instruction box is already closed; only the menu remains.
                wk_close(window);
                return result;
            }
            set_menu_look(window, 1);
            open_instructions(window);
            selected = selected == count - 1 ? 0 : selected + 1;
        }
    }
    wk_close(&instruction_box);
    wk_close(window);
    return result;
}
