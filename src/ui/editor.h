// The editor: the chart it edits and everything of the editing session that
// is not the chart, in one state struct. Making a new editor puts the program
// back to its start.
#pragma once

#include <cstdint>
#include <cstdio>

#include "chart/chart.h"
#include "chart/grid.h"
#include "chart/rectangles.h"
#include "files/chart_copy.h"
#include "files/file_names.h"
#include "files/rescue.h"
#include "platform/held_file.h"
#include "platform/shipped_files.h"
#include "platform/window_kit.h"
#include "ui/help_text.h"
#include "ui/status.h"
#include "ui/undo_history.h"

// Room for a message made up at the time the program ends: the longest is
// the one that names the shipped files missing and every folder searched.
enum { EXIT_TEXT_SIZE = DOS_PATH_MAX * (SHIPPED_SEARCH_MAX + 1) + 400 };
// The longest text Find takes.
enum { FIND_TEXT_MAX = 40 };

struct editor {
    // A new editor: the chart with the start settings and no titles (and no
    // cells until start-up gives it its size), the status texts, the windows
    // laid out, no texts open.
    editor();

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
    // The cell the run typed last, and the box it widened to take its text:
    // that box's outline now and its right border before the run widened it
    // (0: none). Backspace narrows it back no further than that.
    int typed_row = 0;
    int typed_col = 0;
    box_spec widened_box = {};
    int widened_from = 0;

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
    held_file help_file;
    held_file tutorial_file;
    held_file printer_info_file;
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

    // The record passed to the box routines, and the justification the next
    // F3 applies (0 left, 1 centre, 2 right), shared by all boxes.
    box_spec box_record = {};
    int justify_cycle = 1;

    // The cursor shape and the video mode as they were before the program
    // changed them, to be put back (255 and -1: not taken yet).
    uint8_t remembered_cursor_start = 255;
    uint8_t remembered_cursor_end = 255;
    int remembered_video_mode = -1;

    // The names of the chart's file, the temporary files and the source of
    // Get partial chart, and the drives there are.
    disk_names disk = {};
    // The chart as it was when it last matched a file (or at start-up), to
    // tell whether a stop without a quit has changes to rescue.
    rescue_mark saved_chart;

    // 1 while the main loop runs: from start-up until the quit is confirmed.
    int running = 0;
    // How the program ends: its exit code, and the message printed once the
    // terminal is given back (a fixed text, or exit_text).
    int exit_code = 1;
    const char* exit_message = "";
    char exit_text[EXIT_TEXT_SIZE] = {};

    // The special symbol Ctrl-F3 places.
    int last_symbol = '.';

    // A rectangle being marked (Ctrl-Space, or a drag of the mouse): the
    // corner where the marking began; the cursor is the other corner.
    bool marking = false;
    int mark_row = 0, mark_col = 0;
    // The rectangle copied or cut last, which Ctrl-V pastes.
    cell_piece held_cells;
    // The text Find looked for last (Ctrl-S), for Find again (Ctrl-G).
    char find_text[FIND_TEXT_MAX + 1] = {};
    // The pages the tutorial and the printer information open at.
    int tutorial_page = 2;
    int printer_page = 2;
};

// The one editor of the program.
extern editor ed;

// The program's editor replaced by a new one (the old one's texts closed),
// its chart window fitted to the screen.
void editor_reset();
