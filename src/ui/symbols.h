// Special symbols: a picker of characters the keyboard cannot type.
#pragma once
#include <cstdint>

extern const uint8_t symbol_table[];

// The chosen code, or Esc (0x1B).
int pick_symbol();
// Store a code at the cursor, in grid and window, and step in move_dir.
void place_symbol(int code);
