// Writing an output: see output_file.h.
#include "output_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

const char TEMP_EXTENSION[] = ".$W$";
const int MOST_LINKS_FOLLOWED = 40;  // as the kernel follows at most

std::string reason(int error_number) { return std::strerror(error_number); }
std::string cannot_write(int error_number) { return "cannot be written: " + reason(error_number); }

std::string folder_of(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string name_of(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The descriptor a name such as /dev/stdout or /dev/fd/3 stands for, or -1.
int stream_number(const std::string& path) {
    if (path == "/dev/stdout") return 1;
    if (path == "/dev/stderr") return 2;
    const std::string own = "/proc/" + std::to_string(::getpid()) + "/fd/";
    for (const std::string& prefix : {std::string("/dev/fd/"), std::string("/proc/self/fd/"), own}) {
        if (path.compare(0, prefix.size(), prefix) != 0 || path.size() == prefix.size()) continue;
        const std::string digits = path.substr(prefix.size());
        if (digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos) return -1;
        return std::atoi(digits.c_str());
    }
    return -1;
}

// A link may be followed unless it sits in a folder anyone may write to but
// only owners may remove from (sticky, such as /tmp) and was made by someone
// other than the writer and the folder's owner: such a link may have been
// planted to turn the write onto a file of the writer's.
bool may_follow(const std::string& link, const struct stat& st, std::string& error) {
    struct stat folder;
    if (::stat(folder_of(link).c_str(), &folder) != 0) return true;
    const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    if (!shared || st.st_uid == ::geteuid() || st.st_uid == folder.st_uid) return true;
    error = "is a link made by another user in a shared folder, and is not followed";
    return false;
}

// What the link at path points to, as a path from here.
bool link_target(const std::string& path, std::string& target, std::string& error) {
    char text[PATH_MAX];
    const ssize_t n = ::readlink(path.c_str(), text, sizeof text - 1);
    if (n < 0) {
        error = cannot_write(errno);
        return false;
    }
    text[n] = 0;
    target = text[0] == '/' ? std::string(text) : folder_of(path) + "/" + text;
    return true;
}

// A temporary that nobody holds locked is left from a run that was killed;
// it goes (a link or anything else under the name goes too: the name is
// the writer's own). One locked is another program's write in progress.
bool remove_stale_temp(const std::string& temp, std::string& error) {
    struct stat named;
    if (::lstat(temp.c_str(), &named) != 0) return true;
    if (S_ISDIR(named.st_mode)) {
        error = "cannot be written: a folder is in the way at " + temp;
        return false;
    }
    if (S_ISREG(named.st_mode)) {
        const int fd = ::open(temp.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
                ::close(fd);
                error = "is being written by another program just now (" + name_of(temp) + " is in use)";
                return false;
            }
            struct stat held, again;
            const bool still = ::fstat(fd, &held) == 0 && ::lstat(temp.c_str(), &again) == 0 && same_file(held, again);
            if (still) ::unlink(temp.c_str());
            ::close(fd);
            return true;
        }
    }
    ::unlink(temp.c_str());
    return true;
}

// The temporary, made new and private, never through a link, and locked
// for as long as the write goes on. -1 with the reason.
int create_temp(const std::string& temp, std::string& error) {
    for (int attempt = 0; attempt < 4; ++attempt) {
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            struct stat made, named;
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &made) == 0 &&
                ::lstat(temp.c_str(), &named) == 0 && same_file(made, named))
                return fd;
            ::close(fd);  // taken away between the create and the lock: try again
            continue;
        }
        if (errno != EEXIST) {
            const int why = errno;
            error = why == ENOENT ? "cannot be written: its folder " + folder_of(temp) + " does not exist"
                                  : cannot_write(why);
            return -1;
        }
        if (!remove_stale_temp(temp, error)) return -1;
    }
    error = "cannot be written: its temporary name " + name_of(temp) + " keeps being taken";
    return -1;
}

bool open_replacement(output_file& out, const std::string& path, const struct stat* old, std::string& error) {
    if (old && old->st_nlink > 1) {
        error = "has " + std::to_string(old->st_nlink) +
                " hard links, and replacing it would part it from the others: write to another name";
        return false;
    }
    out.path = path;
    out.temp = output_temp_name(path);
    if (old) {
        out.replaces = true;
        out.owner = old->st_uid;
        out.group = old->st_gid;
        out.mode = old->st_mode & 07777;
    }
    const int fd = create_temp(out.temp, error);
    if (fd < 0) return false;
    out.file = ::fdopen(fd, "wb");
    if (out.file) return true;
    error = cannot_write(errno);
    ::unlink(out.temp.c_str());
    ::close(fd);
    return false;
}

bool open_in_place(output_file& out, const std::string& path, int fd, std::string& error) {
    if (fd < 0 || !(out.file = ::fdopen(fd, "wb"))) {
        error = cannot_write(errno);
        if (fd >= 0) ::close(fd);
        return false;
    }
    out.path = path;
    return true;
}

// The mode a new file gets: what the umask leaves of rw-rw-rw-.
mode_t new_file_mode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The old file's owner and group where the writer may give them (root may;
// others may keep at least a group they are in), then its mode.
bool take_old_attributes(const output_file& out, int fd) {
    if (!out.replaces) return ::fchmod(fd, new_file_mode()) == 0;
    if (::fchown(fd, out.owner, out.group) != 0 && ::fchown(fd, static_cast<uid_t>(-1), out.group) != 0) {
        // Neither may be set: the file becomes the writer's, as any new file would.
    }
    return ::fchmod(fd, out.mode) == 0;
}

uint64_t fnv1a(const std::string& text) {
    uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

}  // namespace

std::string output_temp_name(const std::string& path) {
    const std::string folder = folder_of(path), name = name_of(path);
    const std::string prefix = path.rfind('/') == std::string::npos ? "" : path.substr(0, path.rfind('/') + 1);
    long longest = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    if (longest <= 0) longest = NAME_MAX;
    const size_t room = static_cast<size_t>(longest);
    if (name.size() + std::strlen(TEMP_EXTENSION) <= room) return prefix + name + TEMP_EXTENSION;
    // Too long for the extension: cut, with the whole name's hash to tell
    // apart names that begin alike.
    char hash[18];
    std::snprintf(hash, sizeof hash, "~%016llx", static_cast<unsigned long long>(fnv1a(name)));
    const size_t kept = room > 17 + std::strlen(TEMP_EXTENSION) ? room - 17 - std::strlen(TEMP_EXTENSION) : 0;
    return prefix + name.substr(0, kept) + hash + TEMP_EXTENSION;
}

bool output_open(output_file& out, const std::string& path, output_targets targets, std::string& error) {
    out = output_file{};
    if (path.empty()) {
        error = "an empty name is no file";
        return false;
    }
    std::string at = path;
    for (int links = 0; links <= MOST_LINKS_FOLLOWED; ++links) {
        const int stream = stream_number(at);
        if (stream >= 0) {
            if (targets == output_targets::regular_only) {
                error = "is a stream of the program, not a file";
                return false;
            }
            return open_in_place(out, at, ::fcntl(stream, F_DUPFD_CLOEXEC, 0), error);
        }
        struct stat st;
        if (::lstat(at.c_str(), &st) != 0) {
            if (errno != ENOENT && errno != ENOTDIR) {
                error = cannot_write(errno);
                return false;
            }
            if (at.back() == '/') {
                error = "ends in /, so it names a folder, not a file";
                return false;
            }
            if (errno == ENOTDIR) {
                error = "cannot be written: " + folder_of(at) + " is not a folder";
                return false;
            }
            return open_replacement(out, at, nullptr, error);
        }
        if (S_ISLNK(st.st_mode)) {
            if (!may_follow(at, st, error) || !link_target(at, at, error)) return false;
            continue;
        }
        if (S_ISDIR(st.st_mode)) {
            error = "is a folder, not a file";
            return false;
        }
        if (S_ISREG(st.st_mode)) return open_replacement(out, at, &st, error);
        if (targets == output_targets::regular_only) {
            error = S_ISFIFO(st.st_mode) ? "is a FIFO, not a file" : "is a device, not a file";
            return false;
        }
        if (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode))
            return open_in_place(out, at, ::open(at.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC), error);
        error = "is neither a file, a character device nor a FIFO";
        return false;
    }
    error = "cannot be written: more than " + std::to_string(MOST_LINKS_FOLLOWED) + " links in a row";
    return false;
}

bool output_commit(output_file& out, bool write_failed, std::string& error) {
    if (!out.file) {
        error = "cannot be written: it was not opened";
        return false;
    }
    int why = write_failed ? (errno ? errno : EIO) : 0;
    if (!why && std::ferror(out.file)) why = errno ? errno : EIO;
    if (std::fflush(out.file) != 0 && !why) why = errno;
    const int fd = ::fileno(out.file);
    if (!out.temp.empty()) {
        if (!why && !take_old_attributes(out, fd)) why = errno;
        if (!why && ::fsync(fd) != 0) why = errno;
        // Renamed while still open and locked, so that no other writer can
        // take the temporary for a stale one in between.
        if (!why && ::rename(out.temp.c_str(), out.path.c_str()) != 0) why = errno;
        if (why) ::unlink(out.temp.c_str());
        std::fclose(out.file);  // the bytes are on the disk already
    } else if (std::fclose(out.file) != 0 && !why) {
        why = errno;
    }
    out.file = nullptr;
    if (!why) return true;
    error = cannot_write(why);
    return false;
}

void output_abandon(output_file& out) {
    if (!out.file) return;
    if (!out.temp.empty()) ::unlink(out.temp.c_str());
    std::fclose(out.file);
    out.file = nullptr;
}
