// Replacing a file of the drive's folder: see safe_write.h.
#include "safe_write.h"

#include <string>

#include "platform/dos_files.h"

// The stream pointer is cleared first and set only once the output is open, so it stays null after
// each failure return.
int replacement_open(replacement_file* out, const file_ref* ref, const char* extension) {
    out->file = nullptr;
    char name[FULL_NAME_MAX];
    if (!build_file_name(name, ref, extension)) return FILE_NO_NAME;
    char path[DOS_PATH_MAX];
    if (dos_resolve(name, path, sizeof path)) return FILE_NOT_OPENED;
    std::string why;
    if (!output_open(out->output, path, output_targets::regular_only, why)) return FILE_NOT_OPENED;
    out->file = out->output.file;
    return FILE_DONE;
}

// Takes the caller's own write result into the commit; the stream pointer is cleared on success
// and failure alike, and why is dropped.
int replacement_commit(replacement_file* f, int write_failed) {
    std::string why;
    const bool done = output_commit(f->output, write_failed != 0, why);
    f->file = nullptr;
    return done ? FILE_DONE : FILE_WRITE_FAILED;
}
