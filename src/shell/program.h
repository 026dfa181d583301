// Start-up, the main loop with typing, and the exit path.
#pragma once
#include "chart/grid.h"

extern const char memory_message[];
extern const char disk_message[];

// The program back to its start: a new editor (editor_reset), and no
// printer names yet.
void program_reset();
// The start-up steps; 1 when the main loop may run, 0 after a failure (the
// exit code and message say which).
int program_start(int argc, char** argv, grid_allocator allocate);
// Run until the quit confirmation is answered 'Y' or the keyboard closes.
void main_loop();
// Restore the display and clear the screen; returns the exit code. The caller
// prints ed.exit_message once the terminal is given back.
int program_exit();
