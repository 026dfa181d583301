// Print to disk (the print-file printer types): the chart with its title
// lines composed in an image of its own from the temporary copy and written
// to a print file: plain text (Z, .PRN), a word-processor document (W, .PRN),
// UTF-8 text (U, .TXT), SVG (S, .SVG) or PDF (P, .PDF).
#pragma once
#include <cstdio>

#include "print/print_file.h"

enum { MSG_PRINT_FILE_LAYOUT = 0x8B };

// F9 after a file was written, Esc when the dialog was cancelled or after a failure.
int print_to_file();
