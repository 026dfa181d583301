// Key codes as the program sees them: an ordinary key is its ASCII code,
// an extended key is minus its BIOS scan code. These are the scan codes.
#pragma once

enum scan_code {
    SC_F1 = 0x3B, SC_F2 = 0x3C, SC_F3 = 0x3D, SC_F4 = 0x3E, SC_F5 = 0x3F,
    SC_F6 = 0x40, SC_F7 = 0x41, SC_F8 = 0x42, SC_F9 = 0x43, SC_F10 = 0x44,
    SC_HOME = 0x47, SC_UP = 0x48, SC_PGUP = 0x49, SC_LEFT = 0x4B,
    SC_RIGHT = 0x4D, SC_END = 0x4F, SC_DOWN = 0x50, SC_PGDN = 0x51,
    SC_INS = 0x52, SC_DEL = 0x53,
    SC_SHIFT_F1 = 0x54,   // Shift-F1 .. Shift-F10 = 0x54 .. 0x5D
    SC_CTRL_F1 = 0x5E,    // Ctrl-F1 .. Ctrl-F10 = 0x5E .. 0x67
    SC_ALT_F1 = 0x68,     // Alt-F1 .. Alt-F10 = 0x68 .. 0x71
    SC_CTRL_LEFT = 0x73, SC_CTRL_RIGHT = 0x74, SC_CTRL_END = 0x75,
    SC_CTRL_PGDN = 0x76, SC_CTRL_HOME = 0x77, SC_CTRL_PGUP = 0x84,
};

enum ascii_key {
    KEY_BACKSPACE_PC = 0x08,       // the PC's Backspace
    KEY_TAB = 0x09,
    KEY_ENTER = 0x0D,
    KEY_ESC = 0x1B,
    KEY_CTRL_BACKSPACE = 0x7F,     // the PC's Ctrl-Backspace
};

// Key code of function key n (1..10) with a modifier: 0 none, 1 Shift, 2 Ctrl, 3 Alt.
constexpr int function_key(int n, int modifier = 0) {
    return -((modifier == 0 ? SC_F1 : modifier == 1 ? SC_SHIFT_F1 : modifier == 2 ? SC_CTRL_F1 : SC_ALT_F1) + n - 1);
}
