// Writing a file without destroying the one it replaces: the new contents go
// to a temporary name beside it and take the real name only once they are
// completely written and flushed to the disk. A full disk or a write error
// therefore leaves the old file as it was.
#pragma once
#include <cstdio>

#include "files/file_names.h"

struct replacement_file {
    FILE* file;
    char final_name[FULL_NAME_MAX];
    char temp_name[FULL_NAME_MAX];
};

// Create the temporary file for ref + extension (binary): always a new file
// of mode 0600, never through a link; a stale temporary of the same name is
// removed first. FILE_DONE, FILE_NO_NAME or FILE_NOT_OPENED.
int replacement_open(replacement_file* out, const file_ref* ref, const char* extension);
// Flush, sync and close the temporary file and give it the real name.
// FILE_DONE, or FILE_WRITE_FAILED with the temporary file removed and the old
// file untouched. write_failed: the caller already saw a write fail.
int replacement_commit(replacement_file* f, int write_failed);
