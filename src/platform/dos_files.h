// Drives and files as the program knows them from DOS. Drive C: is a host
// folder (the working folder, or a test's temporary folder) and the last
// drive; A: and B: are diskette drives that are never ready. File names are
// matched without regard to case, as on DOS, and can only name files directly
// inside the drive's folder.
#pragma once
#include <cstdio>

enum { DOS_PATH_MAX = 1024, DOS_NAME_MAX = 13 };

void dos_set_root(const char* folder);  // "" or "." is the working folder
const char* dos_root();

int dos_current_drive();              // 0 = A:, 1 = B:, 2 = C:
int dos_select_drive(int drive);      // returns the number of logical drives
int dos_drive_ready(int letter);      // 1 for C, 0 for A and B (and unknown)

// Host path of a DOS file name ("ORG.CHT" or "C:ORG.CHT"). An existing file
// whose name differs only in case is found. Returns 0, or 2 when the drive is
// not ready, or 1 when the name cannot be a file of the drive's folder.
int dos_resolve(const char* name, char* path, int size);

// The folder is shared with whoever else can write to it, so a name may hold
// a symbolic link, a FIFO or a device instead of the file the program expects.
// Reading takes regular files only (a link to one is fine): anything else is
// refused at once instead of blocking or reading without end.
FILE* dos_open_regular(const char* name);  // binary; nullptr when refused or missing
// A file made new for writing (binary), with these permission bits (before
// the umask). Fails when anything at all exists under the name, links
// included, so nothing is ever written through a link the program did not
// make. Remove the program's own stale file with dos_delete first.
FILE* dos_create_new(const char* name, unsigned permissions);
// fopen-like modes, with the rules above: reading takes regular files only,
// writing never follows a link and never opens anything but a regular file.
FILE* dos_open(const char* name, const char* mode);
// Takes away the name itself: a link goes, never what it points to; a folder
// is never removed.
int dos_delete(const char* name);          // 0 done
int dos_rename(const char* from, const char* to);  // 0 done; replaces `to`
int dos_file_exists(const char* name);

// Date and time of a file as DOS keeps them (seconds in units of 2). 0 done.
int dos_file_time(const char* name, int* year, int* month, int* day, int* hour, int* minute, int* second);
// Free bytes on a drive letter, or -1 when the drive is not ready.
long long dos_free_space(int letter);

// The same on a plain file name (no drive) in another folder of the host,
// such as the data folder of the shipped files (shipped_files.h), by the
// same rules: names found without regard to case, regular files only, no
// writing through links.
FILE* dos_open_regular_in(const char* folder, const char* name);
FILE* dos_create_new_in(const char* folder, const char* name, unsigned permissions);
int dos_delete_in(const char* folder, const char* name);
int dos_file_exists_in(const char* folder, const char* name);
int dos_file_time_in(const char* folder, const char* name, int* year, int* month, int* day, int* hour, int* minute,
                     int* second);
// Whether anything at all is under the name: a file, a folder, a FIFO, a
// link (one pointing nowhere too).
int dos_name_taken_in(const char* folder, const char* name);

// Find first and next: pattern such as "C:*.CHT" (DOS wildcards ? and *).
struct dos_find {
    void* dir;
    char pattern[DOS_NAME_MAX];
    char name[DOS_NAME_MAX];  // upper-case DOS name of the file found
};
int dos_find_first(dos_find* find, const char* pattern);  // 0 found, else 18 (no more files)
int dos_find_next(dos_find* find);
void dos_find_close(dos_find* find);
