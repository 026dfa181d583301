// Print to disk (printer types Z and W): the chart with its title lines
// composed in an image of its own from the temporary copy and written to a
// print file, as plain text (Z) or as a word-processor document (W).
#pragma once
#include <cstdio>

#include "print/print_file.h"

enum { MSG_PRINT_FILE_LAYOUT = 0x8B };

// F9 after a file was written, Esc when the dialog was cancelled or after a failure.
int print_to_file();
