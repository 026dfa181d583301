// Menus: a title, the menu's own items, then the items of the commands the
// command table puts in it. Choosing an item returns its key code, which the
// caller handles exactly like a key the user typed.
#pragma once
#include <cstdint>
#include <span>

#include "ui/command_list.h"

struct text_window;
struct menu_def;

struct menu_item {
    int16_t key;              // returned when chosen, and the key that chooses it
    const char* label;        // the item's line
    const menu_def* submenu;  // opened by this item, or null
    int16_t submenu_row;      // screen row where the submenu window starts
};

struct menu_def {
    const char* title;
    std::span<const menu_item> items;     // shown before the commands' items
    command_menu commands = NOT_IN_MENU;  // the commands whose rows name this menu
};

extern const menu_def main_menu;
extern const menu_def disk_features_menu;

// The chosen item's key code, or 0 when cancelled (or the menu is empty).
int run_menu(const menu_def& menu, text_window* window, text_window* sub_window);
