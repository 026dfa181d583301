// Line-editing state: the editing mode bits, the current direction and the
// line under construction.
#pragma once

enum edit_mode_bits { MODE_DRAW = 0x0001, MODE_ERASE = 0x0002, MODE_SHOT = 0x0004, MODE_SHOOT = 0x0008 };

extern int edit_mode;
extern int move_dir;
extern int came_from;
extern int came_type;
extern int line_type;

void line_state_reset();
inline int in_line_mode() { return (edit_mode & (MODE_DRAW | MODE_ERASE)) != 0; }
// Leave any line mode: the cell under the cursor joined with the lines around
// it (in a line mode), no line under construction, status lines back to normal.
void end_line_mode();
