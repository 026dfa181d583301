// The one way every output is written, by the editor and the command line:
//
// - A regular file (or a name not yet taken) is replaced whole: the bytes go
//   to a temporary name beside it and take the real name only once they are
//   all written and on the disk, so a full disk, a write error or a killed
//   run leaves the old file as it was. The new file keeps the owner, group
//   and mode of the old one where the writer may set them. A file with other
//   hard links is refused, as replacing it would part it from them.
// - A symbolic link is followed to its target, which is replaced in its own
//   folder; the link stays a link. A link in a shared folder (sticky and
//   writable by all, such as /tmp) is followed only when its owner is the
//   writer or the folder's owner, as the kernel itself does.
// - A character device or a FIFO (/dev/null, a printer, a pipe's end) is
//   written in place, and /dev/stdout, /dev/stderr and /dev/fd/N are the
//   program's own open streams. Where only a regular file will do (the
//   editor's charts), they are refused.
// - The temporary name is the file's name with ".$W$" added (cut and made
//   unique when the name is too long for that). A temporary left by a killed
//   run is removed by the next write of that name; one that another program
//   is writing at that moment is left alone and the write refused.
#pragma once
#include <sys/types.h>

#include <cstdio>
#include <string>

enum class output_targets { any, regular_only };

struct output_file {
    FILE* file = nullptr;  // where the bytes go until output_commit
    std::string path;      // what ends up holding them (a link's target)
    std::string temp;      // the temporary name; empty when written in place
    bool replaces = false; // an existing file is replaced: keep its owner, group and mode
    uid_t owner = 0;
    gid_t group = 0;
    mode_t mode = 0;
};

// Opens the output for path. false with error saying why (without the path).
bool output_open(output_file& out, const std::string& path, output_targets targets, std::string& error);
// Flushes, syncs and closes the output, giving a replaced file its name.
// false with error saying why: the temporary is then removed and an old
// file as it was. write_failed: the caller already saw a write fail.
bool output_commit(output_file& out, bool write_failed, std::string& error);
// Gives up an open output: the temporary is removed.
void output_abandon(output_file& out);

// The temporary name the output of path is written under.
std::string output_temp_name(const std::string& path);
