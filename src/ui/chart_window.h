// The chart cells as the chart window shows them: reading and writing the
// cell under the window cursor, and joining it with the lines in view. A
// cell's neighbours outside the window do not count here. Every write goes
// into the grid and onto the screen together.
#pragma once
#include <cstdint>

struct text_window;

// The code of the cell at a window position; -1 outside the window.
int window_code(int row, int col, const text_window* window);
// Writes the chart cell under the window cursor, in the grid and on screen.
void put_window_cell(text_window* window, uint8_t code);
void put_blank(text_window* window);
// 1 when the cell under the window cursor is not text.
int window_cell_not_text(const text_window* window);
// The arms the neighbours in the window point at the window cursor's cell
// with, and in bits 12-15 how many of them point.
int window_arms_around(const text_window* window);
// The character for those arms (see arms_code) under the window cursor.
// 1 written, 0 none.
int put_window_arms(int arms, int count, int extend, text_window* window);
// Joins the cell under the window cursor with the lines around it in view
// and shows the cursor there. 1 written, 0 not.
int join_window_cell(int extend, text_window* window);
// Writes a space under the window cursor, whatever the cell holds.
void unjoin_cell(text_window* window);
