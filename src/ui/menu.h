// Menus: static tables of items. Choosing an item returns its key code, which
// the caller handles exactly like a key the user typed.
#pragma once
#include <cstdint>

struct text_window;

struct menu_item {
    int16_t key;              // returned when chosen, and the key that chooses it; 0 ends the table
    const char* label;        // the item's line; the end item's label is the menu's title
    const menu_item* submenu; // opened by this item, or null
    int16_t submenu_row;      // screen row where the submenu window starts
};

extern const menu_item main_menu[];
extern const menu_item disk_features_menu[];

// The chosen item's key code, or 0 when cancelled (or the menu is empty).
int run_menu(const menu_item* menu, text_window* window, text_window* submenu_window);
