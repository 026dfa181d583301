// Soft fonts for page printers: a ready-made PCL soft font file copied to
// the printer between the font-ID and the make-permanent commands, each
// distinct file once per run, under a font ID of its own (its slot number).
#pragma once

enum { SOFT_FONT_SLOTS = 10, SOFT_FONT_NAME = 12 };

// Upper-case file names of the fonts sent so far; the used slots come first.
extern char downloaded_fonts[SOFT_FONT_SLOTS][SOFT_FONT_NAME + 1];

// 1 the font is in the printer (sent now or before), 0 it could not be sent
// (no such file, or ten other fonts sent already). force sends it again.
int download_font(const char* name, int force);
// The list emptied (start of a run).
void soft_font_reset();
