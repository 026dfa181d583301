// Drives and files: see dos_files.h.
#include "dos_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cctype>
#include <cstring>
#include <ctime>

// Maps DOS file names onto one host folder, held in root_folder until dos_set_root replaces it. A
// name first loses its drive prefix, the drive is checked, and resolve_in turns the rest into a
// host path, preferring an existing entry's own spelling; the variants ending in _in start at that
// last step with a folder of their own. Files are opened as descriptors, which stream_of then
// wraps as a FILE. A search runs from dos_find_first to dos_find_next, keeping its open directory
// in the caller's dos_find until the entries run out or dos_find_close is called.
static char root_folder[DOS_PATH_MAX] = ".";

void dos_set_root(const char* folder) {
    // Null and empty both become the working folder, because resolve_in refuses an empty folder.
    if (!folder || !*folder) folder = ".";
    std::snprintf(root_folder, sizeof root_folder, "%s", folder);
}

const char* dos_root() { return root_folder; }

int dos_current_drive() { return 2; }
// The argument is ignored and no state changes, so the current drive stays C: whatever is asked
// for.
int dos_select_drive(int) { return 3; }
int dos_drive_ready(int letter) { return std::toupper(letter) == 'C'; }

// Splits off "X:" and returns the drive letter ('C' when none is given).
static const char* split_drive(const char* name, int* letter) {
    *letter = 'C';
    // name[0] is tested first so that an empty name is not read past its end. "C:ORG.CHT" gives
    // 'C' and a pointer to "ORG.CHT" inside the caller's string; "C:" alone leaves an empty rest,
    // which is_plain_file_name refuses.
    if (name[0] && name[1] == ':') {
        *letter = std::toupper(static_cast<unsigned char>(name[0]));
        return name + 2;
    }
    return name;
}

static int is_plain_file_name(const char* base) {
    // With separators, colons and the two dot names refused, the path joined in resolve_in names
    // an entry directly inside the folder.
    if (!*base || std::strlen(base) >= 256) return 0;
    if (!std::strcmp(base, ".") || !std::strcmp(base, "..")) return 0;
    for (const char* p = base; *p; ++p)
        if (*p == '/' || *p == '\\' || *p == ':' || static_cast<unsigned char>(*p) < 0x20) return 0;
    return 1;
}

// The host path of a plain file name in folder, found without regard to case.
static int resolve_in(const char* folder, const char* base, char* path, int size) {
    if (!folder || !*folder || !is_plain_file_name(base)) return 1;
    const char* found = base;
    // A folder that cannot be listed is no error here: the name is used as typed, and the later
    // call on the path reports the failure.
    DIR* dir = opendir(folder);
    struct dirent* entry = nullptr;
    if (dir) {
        while ((entry = readdir(dir)) != nullptr) {
            if (!strcasecmp(entry->d_name, base)) {
                found = entry->d_name;
                break;
            }
        }
    }
    // found may point into the directory entry, whose memory belongs to dir, so the path is built
    // before closedir.
    int n = std::snprintf(path, size, "%s/%s", folder, found);
    if (dir) closedir(dir);
    // snprintf returns the length it wanted without the terminator, so n == size already means a
    // cut path: 1023 characters fit a buffer of 1024, 1024 do not.
    return (n < 0 || n >= size) ? 1 : 0;
}

int dos_resolve(const char* name, char* path, int size) {
    int letter;
    const char* base = split_drive(name, &letter);
    if (!dos_drive_ready(letter)) return 2;
    return resolve_in(root_folder, base, path, size);
}

// The folder and plain name a DOS name stands for: "C:ORG.CHT" is ORG.CHT of
// the chart folder. nullptr when the drive is not ready.
static const char* folder_of(const char* name, const char** base) {
    int letter;
    *base = split_drive(name, &letter);
    return dos_drive_ready(letter) ? root_folder : nullptr;
}

// Opens path with flags and O_NONBLOCK, so that a FIFO without a writer (or
// a reader) cannot hold the program; keeps the descriptor only when it is a
// regular file, and then gives it back its blocking reads and writes.
static int open_regular_fd(const char* path, int flags, mode_t permissions) {
    int fd = open(path, flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, permissions);
    if (fd < 0) return -1;
    struct stat st;
    int status = fcntl(fd, F_GETFL);
    // The type is checked on the open descriptor, not on the path, so the name cannot come to mean
    // another file between check and use. Only O_NONBLOCK is taken out of the flags read back,
    // which leaves O_APPEND in force for append mode.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || status < 0 || fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

static FILE* stream_of(int fd, const char* mode) {
    // A failed open passes through as nullptr, so callers hand over the descriptor unchecked. On
    // success the stream owns it and fclose closes it; when fdopen fails it is still open and must
    // be closed here.
    if (fd < 0) return nullptr;
    FILE* f = fdopen(fd, mode);
    if (!f) close(fd);
    return f;
}

FILE* dos_open_regular_in(const char* folder, const char* name) {
    char path[DOS_PATH_MAX];
    if (resolve_in(folder, name, path, sizeof path)) return nullptr;
    return stream_of(open_regular_fd(path, O_RDONLY, 0), "rb");
}

FILE* dos_open_regular(const char* name) {
    const char* base;
    const char* folder = folder_of(name, &base);
    return folder ? dos_open_regular_in(folder, base) : nullptr;
}

FILE* dos_create_new_in(const char* folder, const char* name, unsigned permissions) {
    char path[DOS_PATH_MAX];
    if (resolve_in(folder, name, path, sizeof path)) return nullptr;
    // O_EXCL with O_NOFOLLOW: a link under the name, even one pointing
    // nowhere, makes the open fail rather than create or write its target.
    int fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, static_cast<mode_t>(permissions & 07777));
    return stream_of(fd, "wb");
}

FILE* dos_create_new(const char* name, unsigned permissions) {
    const char* base;
    const char* folder = folder_of(name, &base);
    return folder ? dos_create_new_in(folder, base, permissions) : nullptr;
}

FILE* dos_open(const char* name, const char* mode) {
    char path[DOS_PATH_MAX];
    if (dos_resolve(name, path, sizeof path)) return nullptr;
    int update = std::strchr(mode, '+') != nullptr;
    int fd = -1;
    switch (mode[0]) {
        case 'r':
            // Plain reading may follow a link, but "r+" can also write, so it gets O_NOFOLLOW like
            // the writing modes.
            fd = open_regular_fd(path, update ? (O_RDWR | O_NOFOLLOW) : O_RDONLY, 0);
            break;
        case 'w':
            // Truncated only once it is known to be a regular file of its own name.
            fd = open_regular_fd(path, (update ? O_RDWR : O_WRONLY) | O_CREAT | O_NOFOLLOW, 0666);
            // fdopen does not truncate for "w" as fopen would, so the old contents are dropped
            // here.
            if (fd >= 0 && ftruncate(fd, 0) != 0) {
                close(fd);
                fd = -1;
            }
            break;
        case 'a':
            fd = open_regular_fd(path, (update ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND | O_NOFOLLOW, 0666);
            break;
        default:
            return nullptr;
    }
    return stream_of(fd, mode);
}

int dos_delete_in(const char* folder, const char* name) {
    char path[DOS_PATH_MAX];
    if (resolve_in(folder, name, path, sizeof path)) return 1;
    return unlink(path) == 0 ? 0 : 1;
}

int dos_delete(const char* name) {
    const char* base;
    const char* folder = folder_of(name, &base);
    return folder ? dos_delete_in(folder, base) : 1;
}

int dos_rename(const char* from, const char* to) {
    char from_path[DOS_PATH_MAX], to_path[DOS_PATH_MAX];
    // The target is resolved too: renaming to "org.cht" while "ORG.CHT" exists replaces that file
    // and keeps its spelling, instead of leaving two names that differ only in case.
    if (dos_resolve(from, from_path, sizeof from_path) || dos_resolve(to, to_path, sizeof to_path)) return 1;
    return std::rename(from_path, to_path) == 0 ? 0 : 1;
}

int dos_file_exists_in(const char* folder, const char* name) {
    char path[DOS_PATH_MAX];
    struct stat st;
    if (resolve_in(folder, name, path, sizeof path)) return 0;
    // stat follows links, so a link to a regular file counts as existing and one pointing nowhere
    // does not.
    return stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

int dos_file_exists(const char* name) {
    const char* base;
    const char* folder = folder_of(name, &base);
    return folder ? dos_file_exists_in(folder, base) : 0;
}

int dos_name_taken_in(const char* folder, const char* name) {
    char path[DOS_PATH_MAX];
    struct stat st;
    if (resolve_in(folder, name, path, sizeof path)) return 0;
    // lstat looks at the link itself, so one pointing nowhere still counts as taken.
    return lstat(path, &st) == 0;
}

int dos_file_time(const char* name, int* year, int* month, int* day, int* hour, int* minute, int* second) {
    const char* base;
    const char* folder = folder_of(name, &base);
    return folder ? dos_file_time_in(folder, base, year, month, day, hour, minute, second) : 1;
}

int dos_file_time_in(const char* folder, const char* name, int* year, int* month, int* day, int* hour, int* minute,
                     int* second) {
    char path[DOS_PATH_MAX];
    struct stat st;
    if (resolve_in(folder, name, path, sizeof path) || stat(path, &st) != 0) return 1;
    struct tm local;
    time_t t = st.st_mtime;
    // The outputs are written only after every step has succeeded. struct tm counts years from
    // 1900 and months from 0, and the integer division rounds seconds down to even: 59 / 2 * 2 is
    // 58.
    if (!localtime_r(&t, &local)) return 1;
    *year = local.tm_year + 1900;
    *month = local.tm_mon + 1;
    *day = local.tm_mday;
    *hour = local.tm_hour;
    *minute = local.tm_min;
    *second = local.tm_sec / 2 * 2;
    return 0;
}

long long dos_free_space(int letter) {
    if (!dos_drive_ready(letter)) return -1;
    struct statvfs fs;
    if (statvfs(root_folder, &fs) != 0) return -1;
    // f_bavail counts the blocks an unprivileged user may still take, in units of f_frsize. Both
    // are widened before multiplying.
    return static_cast<long long>(fs.f_bavail) * static_cast<long long>(fs.f_frsize);
}

// DOS wildcard match, without regard to case.
static int wildcard_match(const char* pattern, const char* name) {
    if (!*pattern) return !*name;
    if (*pattern == '*') {
        // The star tries every tail of the name, the empty one included, so "ORG*" matches "ORG".
        // For "*.CHT" and "A.CHT", the tail "A.CHT" fails on its first character and ".CHT" then
        // matches.
        for (const char* n = name;; ++n) {
            if (wildcard_match(pattern + 1, n)) return 1;
            if (!*n) return 0;
        }
    }
    if (!*name) return 0;
    if (*pattern != '?' && std::toupper(static_cast<unsigned char>(*pattern)) != std::toupper(static_cast<unsigned char>(*name)))
        return 0;
    return wildcard_match(pattern + 1, name + 1);
}

// A host file counts only when its name has the DOS 8.3 shape.
static int fits_dos_name(const char* name) {
    const char* dot = std::strchr(name, '.');
    size_t base = dot ? static_cast<size_t>(dot - name) : std::strlen(name);
    // A leading dot gives a base of length 0, which drops ".", ".." and hidden host files.
    if (base == 0 || base > 8) return 0;
    if (dot && (std::strlen(dot + 1) > 3 || std::strchr(dot + 1, '.'))) return 0;
    for (const char* p = name; *p; ++p)
        if (*p == ' ' || static_cast<unsigned char>(*p) < 0x21 || static_cast<unsigned char>(*p) > 0x7E) return 0;
    return 1;
}

int dos_find_first(dos_find* find, const char* pattern) {
    int letter;
    const char* base = split_drive(pattern, &letter);
    // Cleared before the first return, so that dos_find_next and dos_find_close have no stray
    // pointer to use after a failure.
    find->dir = nullptr;
    find->name[0] = 0;
    if (!dos_drive_ready(letter)) return 18;
    std::snprintf(find->pattern, sizeof find->pattern, "%s", base);
    find->dir = opendir(root_folder);
    if (!find->dir) return 18;
    return dos_find_next(find);
}

int dos_find_next(dos_find* find) {
    if (!find->dir) return 18;
    DIR* dir = static_cast<DIR*>(find->dir);
    while (struct dirent* entry = readdir(dir)) {
        if (!fits_dos_name(entry->d_name) || !wildcard_match(find->pattern, entry->d_name)) continue;
        char path[DOS_PATH_MAX];
        struct stat st;
        if (std::snprintf(path, sizeof path, "%s/%s", root_folder, entry->d_name) >= static_cast<int>(sizeof path)) continue;
        // stat instead of the entry's own type, so a link to a regular file is listed too.
        if (stat(path, &st) != 0 || !S_ISREG(st.st_mode)) continue;
        int i = 0;
        // fits_dos_name allows at most 8 + 1 + 3 = 12 characters, which with the terminator fills
        // DOS_NAME_MAX exactly.
        for (; entry->d_name[i] && i < DOS_NAME_MAX - 1; ++i)
            find->name[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(entry->d_name[i])));
        find->name[i] = 0;
        return 0;
    }
    // Running out closes the directory and nulls it, so further calls keep returning 18. A caller
    // that stops earlier must call dos_find_close itself.
    dos_find_close(find);
    return 18;
}

void dos_find_close(dos_find* find) {
    if (find->dir) closedir(static_cast<DIR*>(find->dir));
    find->dir = nullptr;
}
