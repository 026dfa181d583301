// What a mouse key stands for: the terminal's report of a button pressed or
// let go, a drag or a wheel turn, on one cell of the screen. The keyboard
// gives the mouse key (minus SC_MOUSE of key_codes.h) like any other key, and
// its event through take_mouse.
#pragma once

enum mouse_kind {
    MOUSE_NONE = 0,  // no event (take_mouse before any mouse key)
    MOUSE_LEFT_PRESS,
    MOUSE_LEFT_RELEASE,  // also a release whose button the terminal did not say
    MOUSE_DRAG,          // moved with the left button held
    MOUSE_WHEEL_UP,
    MOUSE_WHEEL_DOWN,
    MOUSE_OTHER,  // another button pressed, let go or dragged; see button
};

// No default member values: the key decoder, which holds one, is cleared
// with memset. mouse_event{} is no event.
struct mouse_event {
    int kind;    // a mouse_kind
    int row;     // screen cell, from 0 at the top
    int col;     // from 0 at the left
    bool shift;  // modifiers held, as far as the terminal tells them
    bool alt;
    bool ctrl;
    // The terminal's button number, modifiers and motion left out: 0 left,
    // 1 middle, 2 right, 3 none said, 64 and 65 the wheel, 66 and 67 the
    // wheel tilted, 128 and up the extra buttons.
    int button;
    bool release;  // a button let go (MOUSE_LEFT_RELEASE, or MOUSE_OTHER)
    bool motion;   // moved with the button held (MOUSE_DRAG, or MOUSE_OTHER)
};
