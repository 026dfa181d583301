// Moving a box, a text block or a group one cell while every line joined to
// it stays joined: the lines outside stretch, shorten, slide their junction
// along the line they meet or bend, and the chart's trees read the same
// afterwards. A step that cannot keep that is refused and changes nothing.
#pragma once

#include "chart/grid.h"

enum joined_move_result {
    JOINED_MOVED,        // moved one cell; every line joined to it still is
    JOINED_NOTHING,      // no box, text or vertical line at the cell
    JOINED_NO_ROOM,      // it would leave the chart or land on something
    JOINED_CROSSING,     // a line would have to run over another line, a box or text
    JOINED_CANNOT_JOIN,  // a line cannot stay joined there: no room to bend it, no
                         // character for the join, or the trees would read otherwise
};

enum joined_piece { JOINED_BOX, JOINED_TEXT, JOINED_GROUP };

struct joined_move {
    joined_move_result result = JOINED_NOTHING;
    joined_piece piece = JOINED_BOX;
    box_spec rect = {};  // a box's or text block's rectangle before the step
};

// One cell in direction (DIR_UP .. DIR_LEFT): the box around (row, col),
// else the text block there, else the group hanging from the vertical line
// there, as F5 picks them; or the group below the corner where a line that
// bent to follow it turns down. A refused step leaves the chart as it was,
// its row spans too.
joined_move move_keeping_lines(chart& doc, int row, int col, int direction);
