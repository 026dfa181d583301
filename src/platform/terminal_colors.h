// How a PC attribute byte looks on a curses terminal. Pure functions, so the
// mapping can be checked without a terminal.
#pragma once
#include <cstdint>

// What to draw for one cell. Colours are curses colour numbers; -1 stands
// for the terminal's default colour (used by the monochrome modes).
struct cell_look {
    int fg;
    int bg;
    bool bold;
    bool blink;
    bool reverse;
    bool dim;
    bool underline;
    bool blank;  // the glyph is invisible: draw a space instead
};

// PC colour 0..7 (black, blue, green, cyan, red, magenta, brown, light grey)
// as the curses colour number (COLOR_BLACK, COLOR_BLUE, ...).
int pc_to_curses_colour(int pc_colour);

// Video modes 2 and 7 show no colours.
bool video_mode_is_mono(int video_mode);

// Colour modes: low nibble foreground, bits 4-6 background, bit 7 blink.
// With 16 or more colours the bright foregrounds use colours 8-15; with
// fewer they are the dark colour in bold.
cell_look pc_colour_look(uint8_t attr, int colours);

// Monochrome: normal, reverse (background set), bold (bright foreground),
// dim (dark grey), underline (mode 7, foreground 1), invisible (0x00).
cell_look pc_mono_look(uint8_t attr, int video_mode);
