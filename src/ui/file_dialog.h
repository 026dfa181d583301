// The file-name dialog of every disk command and of print to disk, and the
// diskette check with its "DISK PROBLEM!" window.
#pragma once
#include "files/file_names.h"

// Operations: the letter, the title shown and the question an existing file asks.
enum file_operation { OP_GET = 'R', OP_SAVE = 'W', OP_PRINT = 'P', OP_ERASE = 'E', OP_IMPORT = 'I' };

// Layout of the dialog inside the page window. The layout topic may move the
// fields and the list with its parameters 1-5: row of the name field, column
// of both fields, row of the drive field, first and last list row; a
// parameter left 0 (or out of place) keeps the value below.
enum {
    DIALOG_NAME_ROW = 3,
    DIALOG_FIELD_COL = 22,
    DIALOG_DRIVE_ROW = 5,
    DIALOG_LIST_FIRST = 8,
    DIALOG_LIST_LAST = 19,
    DIALOG_TITLE_COL = 26,
    DIALOG_LIST_COL = 3,
    DIALOG_LIST_WIDTH = 12,
    DIALOG_QUESTION_GAP = 9,
};

// Edits ref's name and drive; returns the key that ended the dialog: Esc
// (0x1B) cancelled, also whenever the name is empty; Enter, End, 'Y' or 'y'
// go on. layout is the message number of the layout topic.
int file_dialog(file_ref* ref, const char* extension, int layout, int operation);
// drive 0 = A, 1 = B. 0 ready (or not a diskette drive), 1 ready after the
// user fixed it, 2 the user pressed Esc to take another drive.
int check_diskette(int drive);
