// The program's commands as the menus, the on-screen help and the dispatcher
// see them: one row per key, with its name, its menu item, its help topic,
// when it may run and what runs it. The rows are in shell/command_table.cpp.
#pragma once
#include <span>

struct dispatch_request;

// The menu a command's item sits in. A menu shows its own items (submenu
// openers) first, then the items of its commands in the table's order.
enum command_menu {
    NOT_IN_MENU,
    IN_MAIN_MENU,
    IN_HELP_OPTIONS,
    IN_LINE_OPERATIONS,
    IN_BOX_OPERATIONS,
    IN_DISK_OPERATIONS,
    IN_EDIT_OPERATIONS
};

enum command_flags {
    CMD_IN_LINE_MODE = 1,  // stays valid while a line mode is on
    CMD_KEEPS_TYPING = 2,  // looking at help does not end a run of typing
};

enum { NO_HELP_TOPIC = 0 };

struct command_info {
    int code;                                      // the dispatcher's code: a scan code, or Tab, Enter, Esc ...
    const char* name;                              // what the command does, for people reading
    void (*run)(dispatch_request* req) = nullptr;  // null: the main loop or typing takes the key itself
    int help_topic = NO_HELP_TOPIC;                // the on-screen help's topic for the key
    int flags = 0;
    command_menu menu = NOT_IN_MENU;
    const char* menu_label = nullptr;  // the item's line, key name included
};

// Every row, in the order the menus show them.
std::span<const command_info> command_list();
// The row of a code, or null when the code is no key of the table.
const command_info* find_command(int code);
