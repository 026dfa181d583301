// The editor: the chart it edits and everything of the editing session that
// is not the chart, in one state struct. Making a new editor puts the program
// back to its start.
#pragma once

#include "chart/chart.h"
#include "chart/grid.h"

struct editor {
    // The chart being edited; the active chart while the editor runs.
    chart doc;

    // The chart cell the top-left corner of the chart window shows.
    int view_row = 1;
    int view_col = 1;
    // The chart cursor: the cell the commands work at.
    int cursor_row = 9;
    int cursor_col = 39;
    // Where the current run of typing started: Enter goes back to its column.
    int text_row = 1;
    int text_col = 1;
    // 1 while keys are typing text (a command ends the run).
    int typing_run = 0;

    // Line editing: the mode bits (edit_mode_bits), the direction the cursor
    // steps in, and the line under construction (where its last piece came
    // from, that piece's type, the type being drawn).
    int edit_mode = 0;
    int move_dir = DIR_RIGHT;
    int came_from = -1;
    int came_type = 0;
    int line_type = LINE_SINGLE;

    // A key read and pushed back to be read again, 0 none.
    int pending_key = 0;

    // The status lines: the text shown in each of the six slots, and whether
    // they are to be drawn again before the next key.
    int status_slots[6] = {1, 5, 0, 2, 6, 0};
    int status_dirty = 0;

    // The special symbol Ctrl-F3 places.
    int last_symbol = '.';
    // The pages the tutorial and the printer information open at.
    int tutorial_page = 2;
    int printer_page = 2;
};

// The one editor of the program.
extern editor ed;

// A new editor, its chart the active one.
void editor_reset();
