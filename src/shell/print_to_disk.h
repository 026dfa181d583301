// Print to disk (printer types Z and W): the chart with its title lines
// composed in an image of its own from the temporary copy and written to a
// print file, as plain text (Z) or as a word-processor document (W).
#pragma once
#include <cstdio>

enum { MSG_PRINT_FILE_LAYOUT = 0x8B, WP_MARGIN_MAX = 250 };

// F9 after a file was written, Esc when the dialog was cancelled or after a failure.
int print_to_file();
// The rows that measure_chart marked, as a plain text file; 0 done, or the
// write-failed status code.
int write_plain_print(FILE* file);
// The same as a word-processor document with its margins at 1 and right_margin.
int write_wp_print(FILE* file, int right_margin);
