// The two status lines, the position display and the blinking banners.
#pragma once

enum { STATUS_TEXT_COUNT = 17, STATUS_TEXT_LEN = 22 };


void status_reset();
void show_status(int mode, int t1 = 0, int t2 = 0, int t3 = 0, int t4 = 0, int t5 = 0, int t6 = 0);
void show_position();
void show_banner(int show, int blank_first, const char* line1, const char* line2);
void please_wait(int show);
int cycle_line_type(int current, int status_text);
