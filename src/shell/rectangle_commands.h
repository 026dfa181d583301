// Rectangles of the chart (Ctrl-Space, Ctrl-C, Ctrl-X, Ctrl-V): a rectangle
// marked with the cursor keys or a drag of the mouse, shown in the marked
// colour, then copied (to the clipboard too), cut, blanked (Del) or moved
// (F5 and the cursor keys); the rectangle copied or cut last pasted at the
// cursor. Each change is one command for undo.
#pragma once

#include "platform/mouse_event.h"

// Marking from the cursor's cell, until a key does something with the
// rectangle or stops the marking (a key of no use here stops it and is
// read again by the main loop).
void mark_rectangle();
// A drag in the chart from where the button went down (the cursor) to the
// drag's cell, then marking goes on as after Ctrl-Space.
void mark_by_drag(const mouse_event& drag);
// Ctrl-C and Ctrl-X with no rectangle marked: only the hint.
void copy_or_cut_unmarked();
// The rectangle held pasted with its top-left corner at the cursor.
void paste_cells();
