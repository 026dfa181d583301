// The two status lines, the position display and the blinking banners.
#pragma once

enum { STATUS_TEXT_COUNT = 20, STATUS_TEXT_LEN = 22 };
// The note after a paste, on both lines of the third slot.
enum { STATUS_LEFT_OUT = 17, STATUS_DID_NOT_FIT = 18 };


struct editor;
// The status texts of a new editor.
void status_fill(editor& e);
void show_status(int mode, int t1 = 0, int t2 = 0, int t3 = 0, int t4 = 0, int t5 = 0, int t6 = 0);
void show_position();
void show_banner(int show, int blank_first, const char* line1, const char* line2);
void please_wait(int show);
int cycle_line_type(int current, int status_text);
// After a paste: how many of its characters the chart could not take, in the
// third slot of both status lines ("N characters" over "did not fit") until
// the next key; end_paste_note takes it away (nothing when none is shown).
void show_paste_note(int left_out);
void end_paste_note();
