// The print command (F9): the title lines, the print settings, then either
// the page image with its preview and the printing of its pages, or, for a
// definition of type Z or W, a print file.
#pragma once

#include "print/print_job.h"

enum {
    MSG_PRINT_SETTINGS = 0x95,
    MSG_TITLES_PAGE = 0xA6,
    MSG_PRINT_START = 0xA7,
    MSG_PRINT_SETTINGS_NEXT = 0xA8,
    MSG_TITLES_HEADER = 0xA9,
    MSG_PRINT_PREVIEW = 0xAA,
    MSG_PRINT_LAST_SCREEN = 0xB4,
};

extern const char exceeds_note[];  // "NOTE: Chart exceeds margins."

void print_command();
// The five title lines edited in their fields; returns End or Esc. The
// edits stay either way; typing over the date line makes its format
// "Manually entered".
int titles_dialog();
// Esc when the job is done or abandoned, Enter when the user wants to
// change the settings, or the other key that ended the last question.
int print_to_printer();
