// Replacing a file through a temporary name.
#include "safe_write.h"

#include <unistd.h>

#include <cstring>

#include "platform/dos_files.h"

// The temporary file is the record's name with this extension.
static const char EXT_NEW[] = ".$W$";

int replacement_open(replacement_file* out, const file_ref* ref, const char* extension) {
    out->file = nullptr;
    if (!build_file_name(out->final_name, ref, extension) || !build_file_name(out->temp_name, ref, EXT_NEW))
        return FILE_NO_NAME;
    out->file = dos_open(out->temp_name, "wb");
    return out->file ? FILE_DONE : FILE_NOT_OPENED;
}

int replacement_commit(replacement_file* f, int write_failed) {
    int failed = write_failed || std::ferror(f->file);
    if (std::fflush(f->file) != 0) failed = 1;
    if (!failed && fsync(fileno(f->file)) != 0) failed = 1;
    if (std::fclose(f->file) != 0) failed = 1;
    f->file = nullptr;
    if (!failed && dos_rename(f->temp_name, f->final_name) != 0) failed = 1;
    if (failed) {
        dos_delete(f->temp_name);
        return FILE_WRITE_FAILED;
    }
    return FILE_DONE;
}
