// Rectangles (Ctrl-Space, Ctrl-C, Ctrl-X, Ctrl-V) and finding (Ctrl-S, Ctrl-G).
#include "shell/dispatch.h"
#include "shell/find_command.h"
#include "shell/rectangle_commands.h"

void command_mark() { mark_rectangle(); }
// Copy and cut work on the marked rectangle, inside the marking itself.
void command_copy() { copy_or_cut_unmarked(); }
void command_cut() { copy_or_cut_unmarked(); }
void command_paste_cells() { paste_cells(); }
void command_find() { find_command(); }
void command_find_again() { find_again_command(); }
