// Writing a file of the drive's folder without destroying the one it
// replaces, through the program's one output routine (output_file.h): the
// new contents go to a temporary name beside it and take the real name only
// once they are completely written and flushed to the disk. A full disk or
// a write error therefore leaves the old file as it was. Only regular files
// are written: a FIFO, a device or a folder under the name is refused.
#pragma once
#include <cstdio>

#include "files/file_names.h"
#include "files/output_file.h"

struct replacement_file {
    FILE* file;  // where the contents go
    output_file output;
};

// Open ref + extension for replacing (binary). FILE_DONE, FILE_NO_NAME or
// FILE_NOT_OPENED.
int replacement_open(replacement_file* out, const file_ref* ref, const char* extension);
// Flush, sync and close the temporary file and give it the real name.
// FILE_DONE, or FILE_WRITE_FAILED with the temporary file removed and the old
// file untouched. write_failed: the caller already saw a write fail.
int replacement_commit(replacement_file* f, int write_failed);
