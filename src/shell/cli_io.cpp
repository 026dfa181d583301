// The command line's files: see cli_io.h.
#include "cli_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Reads errno, so call it straight after the call that failed, before another library call can
// change it.
std::string reason() { return std::strerror(errno); }

bool read_stream(FILE* in, std::string& bytes) {
    char buffer[65536];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) bytes.append(buffer, got);
    // fread gives 0 both at the end and on an error, so only ferror tells them apart. After an
    // error, bytes keeps what was read before it.
    return !std::ferror(in);
}

bool write_all(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        // A signal came before anything was written, so the same bytes are tried again. A short
        // write is no failure either: done moves on and the loop sends the rest.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// The mode a new output file gets: that of the file it replaces, else what
// the umask leaves of rw-rw-rw-.
mode_t mode_for(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
    // The umask can only be read by setting one, so it is set to 0 and put back at once.
    mode_t mask = ::umask(0);
    ::umask(mask);
    // With a umask of 022 this gives 0644.
    return 0666 & ~mask;
}

}  // namespace

bool read_input(const std::string& path, std::string& bytes, std::string& error) {
    bytes.clear();
    if (path == "-") {
        if (read_stream(stdin, bytes)) return true;
        error = "standard input: cannot be read: " + reason();
        return false;
    }
    struct stat st;
    // Opening a folder for reading can succeed and fail only at the first read, so it is refused
    // here with a plainer message.
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        error = path + ": is a folder, not a file";
        return false;
    }
    FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) {
        error = path + ": cannot be opened: " + reason();
        return false;
    }
    const bool read = read_stream(in, bytes);
    // Taken before fclose, which may change errno.
    const std::string why = reason();
    std::fclose(in);
    if (!read) error = path + ": cannot be read: " + why;
    return read;
}

bool write_output(const std::string& path, const std::string& bytes, FILE* out, std::string& error) {
    if (path.empty() || path == "-") {
        if (std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() && std::fflush(out) == 0) return true;
        error = "standard output: cannot be written: " + reason();
        return false;
    }
    // The temporary file stands in the same folder as path, so rename stays within one file system
    // and replaces the old file in one step.
    std::string temp = path + ".XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        error = path + ": cannot be written: " + reason();
        return false;
    }
    // mkstemp creates the file readable by its owner only, hence fchmod. fsync comes before the
    // rename so that the new name doesn't reach the disk ahead of its data.
    bool done = write_all(fd, bytes) && ::fchmod(fd, mode_for(path)) == 0 && ::fsync(fd) == 0;
    std::string why = done ? "" : reason();
    // close can report a write error that came late. An earlier failure keeps its own reason.
    if (::close(fd) != 0 && done) {
        done = false;
        why = reason();
    }
    if (done && ::rename(temp.c_str(), path.c_str()) != 0) {
        done = false;
        why = reason();
    }
    if (!done) {
        ::unlink(temp.c_str());
        error = path + ": cannot be written: " + why;
    }
    return done;
}
