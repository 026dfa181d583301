// The file-name dialog: two fields (name, drive), the list of the drive's
// files, the question before a file is replaced or erased.
#include "file_dialog.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "platform/devices.h"
#include "platform/dos_files.h"
#include "platform/key_codes.h"
#include "ui/cursor.h"
#include "ui/editor.h"
#include "ui/help_text.h"
#include "ui/keys.h"
#include "ui/line_input.h"
#include "ui/messages.h"
#include "ui/status.h"
#include "ui/system.h"
#include "ui/windows.h"

enum { MSG_DIALOG_HEADER = 0x9C };

// Positions inside the page window. draw_dialog fills them from the parameters of the help topic,
// and the fields, the question and the file list are all placed by them.
struct dialog_layout {
    int name_row, field_col, drive_row, list_first, list_last;
};

// What differs between the uses of the dialog. beeps is only a switch: any value but 0 sounds
// beeps(3) with the question.
struct operation_text {
    int letter;
    const char* title;
    const char* question;  // null: an existing file asks nothing
    int beeps;
};

static const operation_text operations[] = {
    {OP_GET, "GET", nullptr, 0},
    {OP_SAVE, "SAVE", "File exists. Replace (Y/N)?   ", 1},
    {OP_PRINT, "PRINT TO DISK", "File exists. Replace (Y/N)?   ", 1},
    {OP_ERASE, "ERASE", "   Really erase this (Y/N)?   ", 0},
    {OP_IMPORT, "IMPORT", nullptr, 0},
};

static const operation_text& operation_of(int letter) {
    for (const operation_text& op : operations)
        if (op.letter == letter) return op;
    // An unknown letter is treated as the first row, GET, which asks no question.
    return operations[0];
}

// A value of 0 or less, or one outside the limits, gives the fallback, which is not itself checked
// against the limits.
static int param_or(int value, int fallback, int lowest, int highest) {
    return (value > 0 && value >= lowest && value <= highest) ? value : fallback;
}

// Opens and fills both windows, then shows the two fields from the record. It runs again whenever
// the dialog must be redrawn, and the layout is read anew each time.
static void draw_dialog(const file_ref* ref, int layout_message, const operation_text& op, dialog_layout* layout) {
    int params[TOPIC_PARAMS];
    wk_open(&ed.header_window);
    show_topic(help_topic_offset(topic_of(MSG_DIALOG_HEADER)), ed.topic_text, params, ed.help_file, &ed.header_window);
    wk_open(&ed.page_window);
    // The second topic overwrites the text and parameters of the first, so the layout below comes
    // from this one.
    show_topic(help_topic_offset(topic_of(layout_message)), ed.topic_text, params, ed.help_file, &ed.page_window);
    int rows = wk_height(&ed.page_window);
    // The question goes right of the name field and must fit in the window.
    int widest_col = wk_width(&ed.page_window) - DIALOG_QUESTION_GAP - 37;
    layout->name_row = param_or(params[1], DIALOG_NAME_ROW, 1, rows - 1);
    layout->field_col = param_or(params[2], DIALOG_FIELD_COL, 1, widest_col);
    layout->drive_row = param_or(params[3], DIALOG_DRIVE_ROW, 1, rows - 1);
    layout->list_first = param_or(params[4], DIALOG_LIST_FIRST, 1, rows - 1);
    // list_first must be settled before this line, as it is the lower limit here: the list has at
    // least one row.
    layout->list_last = param_or(params[5], DIALOG_LIST_LAST, layout->list_first, rows - 1);
    wk_write_fast(&ed.page_window, 0, DIALOG_TITLE_COL, op.title);

    char name[FILE_NAME_LEN + 1];
    // line_input gets copies, so showing the fields does not touch the record.
    std::snprintf(name, sizeof name, "%s", ref->name);
    char drive[2] = {ref->drive, 0};
    wk_goto(&ed.page_window, layout->name_row, layout->field_col, 0);
    line_input(name, FILE_NAME_LEN, &ed.page_window, 0);
    wk_goto(&ed.page_window, layout->drive_row, layout->field_col, 0);
    line_input(drive, 1, &ed.page_window, 0);
}

// The names (without extension) of the drive's files that match the pattern,
// column by column.
static void list_files(char letter, const char* extension, const dialog_layout& layout) {
    int width = wk_width(&ed.page_window);
    for (int row = layout.list_first; row <= layout.list_last; ++row) {
        wk_goto(&ed.page_window, row, 0, 0);
        wk_put_chars(&ed.page_window, ' ', width);
    }
    char pattern[FULL_NAME_MAX];
    // No dot is added between the star and the extension, so the extension has to bring its own:
    // drive C and ".abc" give "C:*.abc".
    std::snprintf(pattern, sizeof pattern, "%c:*%s", letter, extension);
    dos_find find;
    int row = layout.list_first, col = DIALOG_LIST_COL;
    for (int found = dos_find_first(&find, pattern); found == 0; found = dos_find_next(&find)) {
        // The list ends when another column would not fit in the window; the remaining files are
        // left out.
        if (col + DIALOG_LIST_WIDTH > width - 1) break;
        char shown[DOS_NAME_MAX];
        std::snprintf(shown, sizeof shown, "%s", find.name);
        if (char* dot = std::strchr(shown, '.')) *dot = 0;
        wk_write_fast(&ed.page_window, row, col, shown);
        // Down the column first, then over to the next: with list rows 5 to 14 the eleventh name
        // starts again at row 5.
        if (++row > layout.list_last) {
            row = layout.list_first;
            col += DIALOG_LIST_WIDTH;
        }
    }
    // Reached after the early break as well, so the search is closed either way.
    dos_find_close(&find);
}

static char current_drive_letter() { return static_cast<char>('A' + dos_current_drive()); }

// The question before a file is replaced or erased: the key pressed once it
// was asked.
static int ask_question(const operation_text& op, const dialog_layout& layout) {
    int col = layout.field_col + DIALOG_QUESTION_GAP;
    wk_set_attr(&ed.page_window, ATTR_HIGHLIGHT);
    wk_write_fast(&ed.page_window, layout.name_row, col, op.question);
    wk_set_attr(&ed.page_window, ATTR_NORMAL);
    int end = col + static_cast<int>(std::strlen(op.question));
    // Blanks in the normal colour clear the cells after the question, where the text cursor waits
    // for the answer.
    wk_write_fast(&ed.page_window, layout.name_row, end, "       ");
    if (op.beeps) beeps(3);
    cursor_visible(1);
    wk_goto(&ed.page_window, layout.name_row, end, 1);
    int key = read_answer_key();
    cursor_visible(0);
    return key;
}

static void erase_question(const dialog_layout& layout) {
    int col = layout.field_col + DIALOG_QUESTION_GAP;
    wk_goto(&ed.page_window, layout.name_row, col, 0);
    // Clears to the right edge of the name row only; the name field to the left and the file list
    // stay.
    wk_put_chars(&ed.page_window, ' ', wk_width(&ed.page_window) - col);
}

// The drive field as typed: upper case, between A and the last drive.
static int clean_drive(char* drive) {
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(drive[0])));
    // An empty field fails the first test, since its 0 is below 'A'; a second character fails the
    // last. A refused field is left as typed.
    if (letter < 'A' || letter > ed.disk.last_drive_letter || drive[1]) return 0;
    drive[0] = letter;
    return 1;
}

// Each round lists the files if the drive has changed, lets one field be edited, and acts on the
// key that ended it. The result is Enter or -SC_END when no question was needed, 'Y' or 'y' when
// it was agreed to, and KEY_ESC otherwise. Accepted fields go into the record at once, so after
// Esc it can hold a new name or drive.
int file_dialog(file_ref* ref, const char* extension, int layout_message, int operation) {
    const operation_text& op = operation_of(operation);
    if (ref->drive < 'A') ref->drive = ed.disk.default_drive_letter;
    dialog_layout layout;
    draw_dialog(ref, layout_message, op, &layout);
    int field = 1;
    // The drive whose files are on screen. 0 is no drive letter, so the first round makes the
    // list.
    char listed = 0;
    char name[FILE_NAME_LEN + 1];
    std::snprintf(name, sizeof name, "%s", ref->name);
    int result = KEY_ESC;
    for (;;) {
        if (ref->drive != listed) {
            if (ref->drive < 'A' || ref->drive > ed.disk.last_drive_letter) ref->drive = ed.disk.default_drive_letter;
            int d = ref->drive - 'A';
            // Drives A and B may have no diskette in them. After Esc in that message (2) the
            // current drive is taken and the drive field comes next. Any answer but 0 means the
            // message was shown, so the dialog is drawn again.
            if (d == 0 || d == 1) {
                int ready = check_diskette(d);
                if (ready == 2) {
                    ref->drive = current_drive_letter();
                    field = 2;
                }
                if (ready) draw_dialog(ref, layout_message, op, &layout);
            }
            list_files(ref->drive, extension, layout);
            listed = ref->drive;
        }

        int key;
        if (field == 1) {
            wk_goto(&ed.page_window, layout.name_row, layout.field_col, 0);
            key = line_input(name, FILE_NAME_LEN, &ed.page_window, 1);
            if (!clean_file_name(name)) {
                // Refused: the record keeps its name; the text stays in the field
                // for correction, except that Esc always cancels.
                if (key == KEY_ESC) break;
                error_tone(ERROR_TONE);
                continue;
            }
            // Only a name that clean_file_name accepted reaches the record; the field is then
            // shown again in its cleaned form.
            std::snprintf(ref->name, sizeof ref->name, "%s", name);
            wk_goto(&ed.page_window, layout.name_row, layout.field_col, 0);
            line_input(name, FILE_NAME_LEN, &ed.page_window, 0);
        } else {
            char drive[2] = {ref->drive, 0};
            wk_goto(&ed.page_window, layout.drive_row, layout.field_col, 0);
            key = line_input(drive, 1, &ed.page_window, 1);
            if (!clean_drive(drive)) {
                if (key == KEY_ESC) break;
                error_tone(ERROR_TONE);
                continue;
            }
            ref->drive = drive[0];
            wk_goto(&ed.page_window, layout.drive_row, layout.field_col, 0);
            line_input(drive, 1, &ed.page_window, 0);
        }

        if (key == KEY_ESC) break;
        if (key == KEY_ENTER || key == -SC_END) {
            int d = ref->drive - 'A';
            // Checked again because the diskette may have been taken out since the list was made.
            // Setting listed to 0 makes the next round list the files of the new drive on the
            // redrawn page.
            if ((d == 0 || d == 1) && check_diskette(d) == 2) {
                ref->drive = current_drive_letter();
                field = 2;
                draw_dialog(ref, layout_message, op, &layout);
                listed = 0;
                continue;
            }
            char full[FULL_NAME_MAX];
            // The key is the result at once when the operation has no question, no full name can
            // be built, or there is no such file. The order matters: full is filled by
            // build_file_name before dos_file_exists reads it.
            if (!op.question || !build_file_name(full, ref, extension) || !dos_file_exists(full)) {
                result = key;
                break;
            }
            int answer = ask_question(op, layout);
            // result is still KEY_ESC here. Any answer other than Esc or Y takes the question away
            // and goes back to the field that was being edited.
            if (answer == KEY_ESC) break;
            if (answer == 'Y' || answer == 'y') {
                result = answer;
                break;
            }
            erase_question(layout);
            continue;
        }
        // With just two fields, any other key leads to the other one, Up included.
        if (key == -SC_UP)
            field = field == 1 ? 2 : 1;
        else
            field = field == 2 ? 1 : 2;
    }

    // The header lines covered the status windows; opening them clears them.
    wk_open(&ed.status_window);
    wk_open(&ed.position_window);
    show_status(0);
    show_position();
    refresh_view();
    // An empty name counts as a cancel whatever key ended the dialog, so a caller that gets
    // another result has a name.
    return ref->name[0] ? result : KEY_ESC;
}

// Returns 0 when the drive is ready at once or is not A or B, 1 when it became ready after the
// message, and 2 when Esc gave it up. Callers use any value but 0 as the sign that the message
// covered the screen.
int check_diskette(int drive) {
    if (drive != 0 && drive != 1) return 0;
    char letter = static_cast<char>('A' + drive);
    if (dos_drive_ready(letter)) return 0;

    wk_open(&ed.message_window);
    char door[40];
    std::snprintf(door, sizeof door, "close the door on drive %c.", letter);
    const char* lines[] = {"DISK PROBLEM!", "", "Insert a good diskette and", door, "",
                           "Press any key to continue, or Esc", "to use another disk drive."};
    int width = wk_width(&ed.message_window), row = 0;
    for (const char* line : lines) {
        int length = static_cast<int>(std::strlen(line));
        // Centred: a line of 26 characters in a window 40 wide starts at column 7. A line too long
        // for the window starts at 0, not at a negative column.
        wk_write_fast(&ed.message_window, row++, length < width ? (width - length) / 2 : 0, line);
    }
    // Keys typed ahead are dropped, so that they cannot answer the message before it is read.
    platform.keyboard->flush();
    int result;
    for (;;) {
        beeps(2);
        int key = read_key();
        // Esc is tested before the drive, so it gives 2 even if the diskette is ready by now. Any
        // other key tries the drive again, and the beeps repeat while it is not ready.
        if (key == KEY_ESC) {
            result = 2;
            break;
        }
        if (dos_drive_ready(letter)) {
            result = 1;
            break;
        }
    }
    wk_close(&ed.message_window);
    return result;
}
