// PC attribute bytes as curses colours and video attributes: see terminal_colors.h.
#include "terminal_colors.h"

// Curses numbers colours red = 1, green = 2, yellow = 3, blue = 4, magenta = 5,
// cyan = 6, white = 7; the PC has blue = 1 and red = 4.
static const int curses_of_pc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

int pc_to_curses_colour(int pc_colour) { return curses_of_pc[pc_colour & 7]; }

bool video_mode_is_mono(int video_mode) { return video_mode == 2 || video_mode == 7; }

cell_look pc_colour_look(uint8_t attr, int colours) {
    const int fg = attr & 0x0F;
    const int bg = (attr >> 4) & 0x07;
    cell_look look{};
    look.bg = pc_to_curses_colour(bg);
    if (colours >= 16) {
        look.fg = pc_to_curses_colour(fg) + (fg & 8);
    } else {
        look.fg = pc_to_curses_colour(fg);
        look.bold = (fg & 8) != 0;
    }
    look.blink = (attr & 0x80) != 0;
    look.blank = fg == bg;
    return look;
}

cell_look pc_mono_look(uint8_t attr, int video_mode) {
    const int fg = attr & 0x0F;
    const int bg = (attr >> 4) & 0x07;
    cell_look look{};
    look.fg = -1;
    look.bg = -1;
    look.blink = (attr & 0x80) != 0;
    if (bg == 0) {
        if (fg == 0) {
            look.blank = true;
            look.blink = false;
        } else if (fg == 8) {
            look.dim = true;
        } else {
            look.bold = (fg & 8) != 0;
            look.underline = video_mode == 7 && (fg & 7) == 1;
        }
    } else {
        look.reverse = true;
        if (fg == 8)
            look.dim = true;
        else if (fg & 8)
            look.bold = true;
        else if (fg == bg)
            look.blank = true;  // a solid bar, as 0x77 shows
    }
    return look;
}
