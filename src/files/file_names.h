// The file-name records of the disk features, the DOS names built from them,
// the status codes of the file routines, and the check of a name typed into
// the file dialog.
#pragma once

enum { FILE_NAME_LEN = 8, FULL_NAME_MAX = 16 };  // "C:" + 8 + ".EXT" + zero fits in 16

// A file named by drive and name; each operation supplies the extension.
struct file_ref {
    char drive;                     // 'A', 'B', ...; below 'A' means not set yet
    char zero;
    char name[FILE_NAME_LEN + 1];   // no drive, path or extension; empty: no file named
};

enum file_status {
    FILE_DONE = 0,
    FILE_NO_NAME = 1,      // the record's name part is empty
    FILE_NOT_OPENED = 2,   // cannot be opened or created
    FILE_NO_ROOM = 3,      // less free space than the writer's estimate
    FILE_WRITE_FAILED = 4, // writing, flushing, closing or renaming failed
    FILE_AREA_TAKEN = 6,   // the area would lie outside the grid or on cells that are not blank
    FILE_NOT_CHART = 8,    // no chart file identification line (or a header cut short)
};

extern const char EXT_CHART[];  // ".CHT"
extern const char EXT_PRINT[];  // ".PRN"
extern const char EXT_TEMP[];   // ".$$$"

// The names the program's files have on the disk.
struct disk_names {
    file_ref chart_ref;    // the chart's own name
    file_ref scratch_ref;  // temporary files, erasing and partial saving
    file_ref source_ref;   // the source of Get partial chart
    // The drive files are on unless a record names another, and the last
    // drive there is (both set at start-up).
    char default_drive_letter = 'C';
    char last_drive_letter = 'C';
};

// Start-up: the three records on the DOS current drive.
void set_file_drives(disk_names* names, char drive);
// drive and name into a record (name cut to 8 characters).
void set_file_ref(file_ref* ref, char drive, const char* name);

// 1 when c may stand in a DOS file name (letters, digits and ! # $ % & ' ( ) - @ ^ _ ` { } ~).
int dos_name_char(int c);
// "C:NAME.EXT" into buffer (FULL_NAME_MAX bytes). 1 done, 0 when the name part
// is empty or is not a DOS name (nothing is named then).
int build_file_name(char* buffer, const file_ref* ref, const char* extension);
// A name as typed: refused (0) when it holds a space or any other character a
// DOS name cannot hold, path separators among them; otherwise cut at the
// first '.', cut to 8 characters and turned to upper case in place (1).
int clean_file_name(char* name);
