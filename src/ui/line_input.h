// The one-line text field of the file dialog and the title editor.
#pragma once

struct text_window;

// text must hold maximum + 1 bytes. Returns the key that ended the input
// (Enter, Esc, End, Up or Down), or 0 when the edit flag is clear.
int line_input(char* text, int maximum, text_window* window, int edit);
