// Replacing a file through a temporary name.
#include "safe_write.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "platform/dos_files.h"

// The temporary file is the record's name with this extension.
static const char EXT_NEW[] = ".$W$";

int replacement_open(replacement_file* out, const file_ref* ref, const char* extension) {
    out->file = nullptr;
    if (!build_file_name(out->final_name, ref, extension) || !build_file_name(out->temp_name, ref, EXT_NEW))
        return FILE_NO_NAME;
    // A temporary of this name can only be one a crash left behind, so it
    // goes first. Removing the name takes away a link planted there without
    // touching its target; the exclusive create then refuses anything put
    // under the name since, instead of writing through it. Private until it
    // takes the real name.
    dos_delete(out->temp_name);
    out->file = dos_create_new(out->temp_name, 0600);
    return out->file ? FILE_DONE : FILE_NOT_OPENED;
}

// The mode the file takes with its real name: that of the file it replaces,
// or what a new file gets under the umask.
static mode_t final_mode(const char* final_name) {
    char path[DOS_PATH_MAX];
    struct stat st;
    if (!dos_resolve(final_name, path, sizeof path) && lstat(path, &st) == 0 && S_ISREG(st.st_mode))
        return st.st_mode & 07777;
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

int replacement_commit(replacement_file* f, int write_failed) {
    int failed = write_failed || std::ferror(f->file);
    if (std::fflush(f->file) != 0) failed = 1;
    if (!failed && fchmod(fileno(f->file), final_mode(f->final_name)) != 0) failed = 1;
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
