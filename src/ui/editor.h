// The editor: the chart it edits and everything of the editing session that
// is not the chart, in one state struct. Making a new editor puts the program
// back to its start.
#pragma once

#include <cstdint>
#include <cstdio>

#include "chart/chart.h"
#include "chart/grid.h"
#include "files/chart_copy.h"
#include "platform/window_kit.h"
#include "ui/help_text.h"
#include "ui/status.h"
#include "ui/undo_history.h"


struct editor {
    // The chart being edited.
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

    // The status lines: their texts, the text shown in each of the six
    // slots, and whether they are to be drawn again before the next key.
    char status_texts[STATUS_TEXT_COUNT][STATUS_TEXT_LEN + 1] = {};
    int status_slots[6] = {1, 5, 0, 2, 6, 0};
    int status_dirty = 0;

    // 1 while the main loop waits for a key with nothing open over the
    // chart, so that a resize may draw the whole screen at once; otherwise a
    // resize leaves the chart to be drawn whole before the next key.
    int chart_showing = 0;
    int redraw_pending = 0;

    // The windows of the screen: the chart window, the status and position
    // lines, the dialog pages and headers, message boxes and menus.
    text_window chart_window = {};
    text_window status_window = {};
    text_window position_window = {};
    text_window header_window = {};
    text_window page_window = {};
    text_window message_window = {};
    text_window menu_window = {};
    text_window submenu_window = {};
    text_window screen_window = {};

    // The help, tutorial and printer-information texts: the open files,
    // their topic offsets, and the text of the topic read last.
    FILE* help_file = nullptr;
    FILE* tutorial_file = nullptr;
    FILE* printer_info_file = nullptr;
    int32_t help_index[HELP_TOPICS + 1] = {};
    int32_t tutorial_index[TUTORIAL_TOPICS + 1] = {};
    int32_t printer_index[PRINTER_TOPICS + 1] = {};
    char topic_text[TOPIC_TEXT_SIZE] = {};

    // While a command uses the grid as a work area: the view as it was, and
    // the chart as it was, held in memory (its file is on disk as well).
    view_state saved_view = {};
    chart_copy temp_copy;

    // The commands given so far, to be taken back and given again; and the
    // view before the command (or run of typing, or line) now going on.
    undo_history history;
    view_state command_start = {};
    bool command_open = false;

    // The special symbol Ctrl-F3 places.
    int last_symbol = '.';
    // The pages the tutorial and the printer information open at.
    int tutorial_page = 2;
    int printer_page = 2;
};

// The one editor of the program.
extern editor ed;

// A new editor.
void editor_reset();
