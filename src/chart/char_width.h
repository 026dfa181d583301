// The columns a terminal gives a character, as the chart counts them: a
// letter takes one cell or, East Asian wide and fullwidth letters and the
// emoji drawn as pictures, two; a combining mark takes none and stays with
// the letter before it.
#pragma once

// 0, 1 or 2. Only for characters that can stand in a chart cell (no
// control codes); the table is tools/make_char_width.py's.
int char_columns(char32_t c);
