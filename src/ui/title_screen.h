// The title page shown at start-up, and the hidden version display.
#pragma once

enum { VERSION_ROW = 17, VERSION_COL = 55 };

void title_screen(int length, int seed);
// The stored block's length and seed, for the start-up call.
int title_block_length();
int title_block_seed();
void show_version();
// "3.10": the program's version as shown.
void version_text(char* buffer, int size);
