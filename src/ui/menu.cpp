// The menus' layout, their instruction box and the menu loop.
#include "menu.h"

#include <cctype>

#include "platform/devices.h"
#include "platform/key_codes.h"
#include "ui/command_list.h"
#include "ui/keys.h"
#include "ui/windows.h"

// Builds a menu's list from its fixed items and the matching commands, then loops, turning keys
// and mouse reports into a selection. A choice closes the windows and hands back a key code, so
// the action itself is left to the caller. An item with a submenu calls run_menu again in the
// second window while its parent stays dimmed behind; a choice there ends both menus, a cancel
// returns to the parent.
#define MENU_TITLE(text) "\xB2\xB2" text "\xB2\xB2"

// These submenus have no fixed items; shown_items fills them with the commands whose menu matches
// the third member.
static const menu_def help_options = {MENU_TITLE(" HELP OPTIONS "), {}, IN_HELP_OPTIONS};
static const menu_def line_operations = {MENU_TITLE(" LINE OPERATIONS "), {}, IN_LINE_OPERATIONS};
static const menu_def box_operations = {MENU_TITLE(" BOX OPERATIONS "), {}, IN_BOX_OPERATIONS};
static const menu_def disk_operations = {MENU_TITLE(" DISK OPERATIONS "), {}, IN_DISK_OPERATIONS};
static const menu_def edit_operations = {MENU_TITLE(" EDIT OPERATIONS "), {}, IN_EDIT_OPERATIONS};

static const menu_item main_submenus[] = {
    {'H', "Help", &help_options, 6},
    {'L', "Lines", &line_operations, 7},
    {'B', "Boxes", &box_operations, 8},
    {'D', "Disk", &disk_operations, 9},
    {'E', "Edit", &edit_operations, 10},
};
const menu_def main_menu = {MENU_TITLE(" MAIN MENU "), main_submenus, IN_MAIN_MENU};

static const menu_item disk_features[] = {
    {'G', "Get partial chart", nullptr, 0},
    {'S', "Save partial chart", nullptr, 0},
    {'E', "Erase a chart", nullptr, 0},
    {'I', "Import ASCII chart", nullptr, 0},
};
const menu_def disk_features_menu = {MENU_TITLE(" DISK FEATURES "), disk_features};

static const border_def menu_border = {ATTR_MESSAGE, {0xB2, 0xB2, 0xB2, 0xB2, 0xB2, 0xB2}};
static const border_def dimmed_border = {ATTR_NORMAL, {0xB0, 0xB0, 0xB0, 0xB0, 0xB0, 0xB0}};

// The box of instructions under a menu; each menu (a submenu too) opens its own.
static void open_instructions(text_window* box, const text_window* menu) {
    // Centres the 30-column box under the menu: a menu over columns 30 to 50 is 21 wide, so left
    // is 30 - (31 - 21) / 2 = 25 and the box covers 25 to 54.
    int width = menu->right - menu->left + 1;
    int left = menu->left - (31 - width) / 2;
    wk_define(box, menu->bottom + 1, left, menu->bottom + 3, left + 29, 0, 0, nullptr, ATTR_HIGHLIGHT, ATTR_HIGHLIGHT,
              1);
    wk_open(box);
    wk_write(box, "  Use cursor keys to select\n   Press Enter for action\n     Press Esc to cancel");
}

// Item 0 goes on window row 1. mouse_key uses the same item + 1 to map a click back to an item, so
// the two must change together.
static void write_label(text_window* w, int item, const char* label, int attr) {
    wk_set_attr(w, attr);
    wk_goto(w, item + 1, 0, 0);
    wk_write(w, label);
}

enum { MENU_MAX_ITEMS = 16 };

// The items as shown: the menu's own, then its commands' in table order.
static int shown_items(const menu_def& menu, menu_item* shown) {
    int n = 0;
    for (const menu_item& item : menu.items)
        if (n < MENU_MAX_ITEMS) shown[n++] = item;
    // Without this return, a command marked NOT_IN_MENU would match the test below and be listed.
    if (menu.commands == NOT_IN_MENU) return n;
    // The command code is stored negated, the form run_menu compares scan-code keys in (-SC_UP and
    // the like), so pressing a command's own key chooses its item.
    for (const command_info& command : command_list())
        if (command.menu == menu.commands && n < MENU_MAX_ITEMS)
            shown[n++] = {static_cast<int16_t>(-command.code), command.menu_label, nullptr, 0};
    return n;
}

// Shows the menu as active (bright) or dimmed behind a submenu.
static void set_menu_look(text_window* w, int active) {
    wk_set_border(w, active ? &menu_border : &dimmed_border);
    wk_set_attr(w, active ? ATTR_MESSAGE : ATTR_NORMAL);
    wk_attr_window(w, active ? ATTR_MESSAGE : ATTR_NORMAL);
}

// What a mouse report does in a menu: a click on an item chooses it (Enter
// on it), a click outside the menu cancels (Esc), the wheel moves the
// selection; 0 for the rest.
static int mouse_key(const text_window* window, int count, const mouse_event& event, int* selected) {
    // The wheel becomes an arrow key and so wraps at the ends of the list as the arrows do.
    if (event.kind == MOUSE_WHEEL_UP) return -SC_UP;
    if (event.kind == MOUSE_WHEEL_DOWN) return -SC_DOWN;
    if (event.kind != MOUSE_LEFT_PRESS) return 0;
    // Rows include the top and bottom edges, columns leave out the side edges. A click on the
    // title row is therefore inside, finds no item and gives 0; one on a side edge gives 0 through
    // the test below.
    const bool inside = event.row >= window->top && event.row <= window->bottom && event.col > window->left &&
                        event.col < window->right;
    if (!inside)
        return event.row >= window->top && event.row <= window->bottom &&
                       (event.col == window->left || event.col == window->right)
                   ? 0
                   : KEY_ESC;
    for (int i = 0; i < count; ++i)
        if (event.row == wk_screen_row(window, i + 1)) {
            *selected = i;
            return KEY_ENTER;
        }
    return 0;
}

int run_menu(const menu_def& menu, text_window* window, text_window* sub_window) {
    menu_item items[MENU_MAX_ITEMS];
    int count = shown_items(menu, items);
    if (count == 0) return 0;
    // Room for the items, a free row above and below them, and two border rows: 5 items give top +
    // 8, nine rows in all.
    window->bottom = window->top + count + 3;
    window->border = &menu_border;
    window->attr = ATTR_MESSAGE;
    window->save_beneath = 1;
    window->title = menu.title;
    wk_open(window);
    for (int i = 0; i < count; ++i) write_label(window, i, items[i].label, ATTR_MESSAGE);
    text_window instruction_box;
    open_instructions(&instruction_box, window);

    int selected = 0, result = 0;
    for (;;) {
        // The highlight lasts just for the wait and is taken off after the key, so the branches
        // below can change selected without repainting the old line.
        write_label(window, selected, items[selected].label, ATTR_SELECTED);
        int key = platform.keyboard->read_key();
        write_label(window, selected, items[selected].label, ATTR_MESSAGE);
        // Closed input ends the menu like a cancel, with result still 0.
        if (platform.keyboard->closed()) break;
        if (key == -SC_PASTE) {
            refuse_paste();
            continue;
        }
        if (key == -SC_MOUSE) {
            key = mouse_key(window, count, platform.keyboard->take_mouse(), &selected);
            if (key == 0) continue;
        }
        // Item letters are in upper case, so h chooses H. Negative scan-code keys are kept away
        // from toupper, which is undefined for them.
        if (key > 0 && key < 256) key = std::toupper(key);
        // A matching key becomes Enter, so both ways of choosing share one path. The first match
        // wins, which puts the menu's own items ahead of commands with the same key.
        for (int i = 0; i < count; ++i)
            if (items[i].key == key) {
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
            const menu_item& item = items[selected];
            // Without a second window the item's own key is returned instead. The nested call
            // passes null, so menus go no deeper than two levels.
            if (!item.submenu || !sub_window) {
                result = item.key;
                break;
            }
            sub_window->top = item.submenu_row;
            // Closed before the submenu opens, because the submenu brings its own instruction box.
            wk_close(&instruction_box);
            set_menu_look(window, 0);
            int chosen = run_menu(*item.submenu, sub_window, nullptr);
            if (chosen) {
                result = chosen;
                // The instruction box is already closed; only the menu remains.
                wk_close(window);
                return result;
            }
            set_menu_look(window, 1);
            open_instructions(&instruction_box, window);
            // After a cancelled submenu the selection moves on to the next item, from the last to
            // the first.
            selected = selected == count - 1 ? 0 : selected + 1;
        }
    }
    wk_close(&instruction_box);
    wk_close(window);
    return result;
}
