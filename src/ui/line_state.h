// Line editing: the bits of the editing mode (the state itself is the
// editor's), and leaving a line mode.
#pragma once

#include "ui/editor.h"

enum edit_mode_bits { MODE_DRAW = 0x0001, MODE_ERASE = 0x0002, MODE_SHOT = 0x0004, MODE_SHOOT = 0x0008 };

inline int in_line_mode() { return (ed.edit_mode & (MODE_DRAW | MODE_ERASE)) != 0; }
// Leave any line mode: the cell under the cursor joined with the lines around
// it (in a line mode), no line under construction, status lines back to normal.
void end_line_mode();
