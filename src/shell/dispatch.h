// The command dispatcher: every key that is not typing goes here as its scan
// code (or 9, 0x7F, and Enter and Esc in a line mode). The commands live in
// one file per family (commands_*.cpp); the table of keys is command_table.cpp.
#pragma once

// What a command asks the dispatcher to do once it has run.
struct dispatch_request {
    int steps;      // cursor steps for the move request
    int move;       // 1: do the cursor step of the editing mode
    int end_shoot;  // 1: leave a pending shoot, the line mode stays
    int direction;  // the arrow's direction (a shoot uses it without changing move_dir)
};

void dispatch_key(int code);
// 1 when a line mode lets the code's command run.
int allowed_in_line_mode(int code);

// View and cursor (commands_view.cpp).
void command_arrow(int direction, dispatch_request* req);
void command_tab(dispatch_request* req);
// A page of the chart window (its size less two rows, less four columns).
void command_page(int direction);
void command_home();
void command_clear();
void plain_cursor_step(const dispatch_request& req);

// Mode toggles and line types (commands_modes.cpp).
void command_novice_toggle();
void command_box_size_toggle();
void command_line_type(dispatch_request* req);
void command_box_line_type(dispatch_request* req);

// Lines, joins, boxes and justification (commands_draw.cpp).
void command_draw_mode();
void command_erase_mode();
void command_shoot(dispatch_request* req);
void command_line_mode_end(dispatch_request* req);
void command_draw_box();
void command_justify();
void command_join(dispatch_request* req);
void command_unjoin(dispatch_request* req);
void command_erase_box(int with_text);
void line_cursor_step(const dispatch_request& req);

// Help viewers, symbols, settings, moves and groups (commands_edit.cpp, commands_help.cpp).
void command_help();
void command_tutorial();
void command_printer_info();
void command_pick_symbol();
void command_place_symbol();
void command_settings();
void command_move();
void command_move_joined();
void command_erase_group();
void command_move_chart();

// Disk, layout and print (commands_disk.cpp and later families).
void command_save_chart();
void command_get_chart();
void command_disk_menu();
void command_make_pretty();
void command_lay_out_afresh();
void command_print();

// Rectangles and finding (commands_rectangles.cpp).
void command_mark();
void command_copy();
void command_cut();
void command_paste_cells();
void command_find();
void command_find_again();
