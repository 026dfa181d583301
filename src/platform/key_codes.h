// Key codes as the program sees them: an ordinary key is its ASCII code,
// an extended key is minus its BIOS scan code. These are the scan codes.
#pragma once

enum scan_code {
    SC_CTRL_2 = 0x03,  // the PC's Ctrl-2 (Ctrl-@)
    // Ctrl-Space, which a terminal sends as it sends Ctrl-2 and Ctrl-@ (a
    // NUL byte): mark a rectangle.
    SC_MARK = SC_CTRL_2,
    SC_REDO = 0x15,    // Ctrl-Y (the scan code of Y): redo
    SC_FIND = 0x1F,    // Ctrl-S (the scan code of S): find a text
    SC_FIND_AGAIN = 0x22,  // Ctrl-G (G): find the text again
    SC_UNDO = 0x2C,    // Ctrl-Z (the scan code of Z): undo
    SC_CUT = 0x2D,     // Ctrl-X (X): cut the marked rectangle
    SC_COPY = 0x2E,    // Ctrl-C (C): copy the marked rectangle
    SC_PASTE_CELLS = 0x2F,  // Ctrl-V (V): paste the rectangle copied or cut last
    SC_PASTE = 0x7C,   // text pasted in the terminal, whole (the keyboard's take_paste gives it)
    SC_MOUSE = 0x7D,   // a mouse report: click, release, drag or wheel (the keyboard's take_mouse gives it)
    SC_F1 = 0x3B,
    SC_F2 = 0x3C,
    SC_F3 = 0x3D,
    SC_F4 = 0x3E,
    SC_F5 = 0x3F,
    SC_F6 = 0x40,
    SC_F7 = 0x41,
    SC_F8 = 0x42,
    SC_F9 = 0x43,
    SC_F10 = 0x44,
    SC_HOME = 0x47,
    SC_UP = 0x48,
    SC_PGUP = 0x49,
    SC_LEFT = 0x4B,
    SC_RIGHT = 0x4D,
    SC_END = 0x4F,
    SC_DOWN = 0x50,
    SC_PGDN = 0x51,
    SC_INS = 0x52,
    SC_DEL = 0x53,
    SC_SHIFT_F1 = 0x54,
    SC_SHIFT_F2 = 0x55,
    SC_SHIFT_F3 = 0x56,
    SC_SHIFT_F4 = 0x57,
    SC_SHIFT_F5 = 0x58,
    SC_SHIFT_F6 = 0x59,
    SC_SHIFT_F7 = 0x5A,
    SC_SHIFT_F8 = 0x5B,
    SC_SHIFT_F9 = 0x5C,
    SC_SHIFT_F10 = 0x5D,
    SC_CTRL_F1 = 0x5E,
    SC_CTRL_F2 = 0x5F,
    SC_CTRL_F3 = 0x60,
    SC_CTRL_F4 = 0x61,
    SC_CTRL_F5 = 0x62,
    SC_CTRL_F6 = 0x63,
    SC_CTRL_F7 = 0x64,
    SC_CTRL_F8 = 0x65,
    SC_CTRL_F9 = 0x66,
    SC_CTRL_F10 = 0x67,
    SC_ALT_F1 = 0x68,
    SC_ALT_F2 = 0x69,
    SC_ALT_F3 = 0x6A,
    SC_ALT_F4 = 0x6B,
    SC_ALT_F5 = 0x6C,
    SC_ALT_F6 = 0x6D,
    SC_ALT_F7 = 0x6E,
    SC_ALT_F8 = 0x6F,
    SC_ALT_F9 = 0x70,
    SC_ALT_F10 = 0x71,
    SC_CTRL_LEFT = 0x73,
    SC_CTRL_RIGHT = 0x74,
    SC_CTRL_END = 0x75,
    SC_CTRL_PGDN = 0x76,
    SC_CTRL_HOME = 0x77,
    SC_CTRL_PGUP = 0x84,
};

enum ascii_key {
    KEY_BACKSPACE_PC = 0x08,  // the PC's Backspace
    KEY_TAB = 0x09,
    KEY_ENTER = 0x0D,
    KEY_ESC = 0x1B,
    KEY_SPACE = 0x20,
    KEY_CTRL_BACKSPACE = 0x7F,  // the PC's Ctrl-Backspace
};

// Key code of function key n (1..10) with a modifier: 0 none, 1 Shift, 2 Ctrl, 3 Alt.
constexpr int function_key(int n, int modifier = 0) {
    return -((modifier == 0 ? SC_F1 : modifier == 1 ? SC_SHIFT_F1 : modifier == 2 ? SC_CTRL_F1 : SC_ALT_F1) + n - 1);
}
