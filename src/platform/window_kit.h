// Our text-window kit on the emulated screen: windows with borders, margins,
// a window cursor, an attribute index, optional title and saved screen area.
// Attributes are indexes into the table given to wk_init; the kit picks the
// monochrome or the colour column from the video mode.
#pragma once
#include <cstdint>

#include "text_screen.h"

struct border_def {
    int attr;           // attribute index of the border
    uint8_t chars[6];   // horizontal, vertical, top-left, top-right, bottom-right, bottom-left
};

struct text_window {
    int top, left, bottom, right;  // outer rectangle, screen positions
    int margin_left, margin_right;
    const border_def* border;      // null: no border
    int attr;                      // attribute index for writing
    int attr2;                     // highlight attribute index
    int save_beneath;              // 1: opening saves the screen, closing restores it
    const char* title;             // shown in the top border, or null
    int row, col;                  // window cursor, relative to the interior
    int is_open;
    // What the window covers, while it is open; a window that saves it
    // lies in the first SCREEN_ROWS x SCREEN_COLS cells.
    screen_cell saved[SCREEN_ROWS][SCREEN_COLS];
};

// Learn the video mode; returns the attribute column in use (0 mono, 1 colour).
int wk_init(const uint8_t (*attr_table)[2], int entries);
int wk_attr_column();
uint8_t wk_attr_value(int index);

void wk_define(text_window* w, int top, int left, int bottom, int right, int margin_left, int margin_right,
               const border_def* border, int attr, int attr2, int save_beneath);
int wk_open(text_window* w);   // 1 shown, 0 refused (rectangle off the screen)
void wk_close(text_window* w);
void wk_clear(text_window* w);

int wk_height(const text_window* w);  // interior rows
int wk_width(const text_window* w);   // interior columns
int wk_screen_row(const text_window* w, int row);
int wk_screen_col(const text_window* w, int col);

void wk_write(text_window* w, const char* text);  // at the cursor, "\n" starts a new line
void wk_write_fast(text_window* w, int row, int col, const char* text);
void wk_put_char(text_window* w, uint8_t ch);            // at the cursor, cursor stays
void wk_put_chars(text_window* w, uint8_t ch, int n);    // n copies, cursor moves past them
uint8_t wk_read_char(text_window* w);                    // character under the window cursor

void wk_set_attr(text_window* w, int index);        // attribute for later writes
void wk_attr_cell(text_window* w, int index);       // the cell under the cursor
void wk_attr_rest_of_row(text_window* w, int index);
void wk_attr_window(text_window* w, int index);

void wk_goto(text_window* w, int row, int col, int move_hardware);
void wk_place_hardware_cursor(const text_window* w);
void wk_set_border(text_window* w, const border_def* border);
void wk_set_title(text_window* w, const char* title);
