// Soft fonts for page printers: a ready-made PCL soft font file copied to
// the printer between the font-ID and the make-permanent commands, each
// distinct file once per run, under a font ID of its own (its slot number).
#pragma once

#include "print/print_prompts.h"
#include "print/printer_defs.h"

// The names of the fonts sent so far are in printers.downloaded_fonts.

// 1 the font is in the printer (sent now or before), 0 it could not be sent
// (no such file, or ten other fonts sent already). force sends it again.
// The banner of the prompts is up while it is sent.
int download_font(const char* name, int force, const print_prompts& prompts);
// The list emptied (start of a run).
void soft_font_reset();
