// The two status lines, the position display and the blinking banners.
#pragma once

enum { STATUS_TEXT_COUNT = 24, STATUS_TEXT_LEN = 22 };
// The note after a paste, on both lines of the third slot.
enum { STATUS_LEFT_OUT = 17, STATUS_DID_NOT_FIT = 18 };
// The third slots while a rectangle is marked (Ctrl-Space).
enum { STATUS_MARK_KEYS = 19, STATUS_MARK_DONE = 20 };
// The note after a find that found nothing: "Not found:" over the text.
enum { STATUS_NOT_FOUND = 21, STATUS_WANTED = 22 };
// The third slot of the top line while Ctrl-F5 moves.
enum { STATUS_MOVE_JOINED = 23 };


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
// After a find that found nothing: "Not found:" over the text looked for,
// in the third slot of both lines, until end_find_note (the next key).
void show_find_note(const char* wanted);
void end_find_note();
