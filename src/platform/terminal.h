// The real terminal: ncursesw shows the emulated text screen, raw input bytes
// go through the key decoder. Keyboard, clock and speaker devices for it.
#pragma once
#include <cstdio>
#include "devices.h"

// Take over the terminal. Returns 1 on success. On failure (not a terminal,
// unknown terminal type) writes a clear message to message_out, leaves the
// terminal untouched and returns 0.
int terminal_start(FILE* message_out);
// Same on given streams and terminal type (benchmarks present into a pipe or
// /dev/null this way); no signal handlers are installed.
int terminal_start_on(FILE* out, FILE* in, const char* term_type, FILE* message_out);
// Whether terminal_start asks the terminal to report the mouse (clicks,
// drags with a button held, the wheel); on unless this turns it off, or the
// environment has MARVELUX_NOMOUSE=1. Called before terminal_start.
void terminal_set_mouse(bool on);
// Give the terminal back as it was. Safe to call more than once.
void terminal_stop();
// Send the cells of platform.screen that changed since the last call, and the cursor.
void terminal_present();
// Give platform.screen the terminal's size (see text_screen_resize); a resize of
// the terminal does this by itself.
void terminal_fit_screen();

// The quit signals (SIGINT, SIGTERM, SIGHUP) for a program that runs on other
// devices: the handlers terminal_start installs, with the same flag. Tests
// run the program headless in a child process and stop it this way. Nothing
// changes when the handlers are in place already.
void terminal_catch_signals();
// Wait, with no time limit, until a quit signal has come (as a key read does).
void terminal_wait_for_quit();

keyboard_device* terminal_keyboard();
clock_device* terminal_clock();
speaker_device* terminal_speaker();
// The system clipboard through the terminal (OSC 52), where the terminal
// takes it: its terminfo has tmux's Ms capability, or MARVELUX_CLIPBOARD=1
// is in the environment (MARVELUX_CLIPBOARD=0 keeps it off everywhere).
clipboard_device* terminal_clipboard();
