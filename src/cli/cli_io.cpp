// The command line's files: see cli_io.h.
#include "cli_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "files/output_file.h"

namespace {

// Reads errno, so it must be called before any other call that may change it.
std::string reason() { return std::strerror(errno); }

std::string display_name(const std::string& path) { return path == "-" ? "standard input" : path; }

// The input open for reading: standard input, or the file (never a folder).
// -1 with a message naming it when it cannot be opened.
int open_input(const std::string& path, std::string& error) {
    if (path == "-") return STDIN_FILENO;
    struct stat st;
    // Opening a folder for reading can succeed and fail only at the first read, so it is refused
    // here with a clearer message. When stat itself fails, open is still tried and gives the
    // reason.
    if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        error = path + ": is a folder, not a file";
        return -1;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) error = path + ": cannot be opened: " + reason();
    return fd;
}

// Standard input was not opened here, so it is left open.
void close_input(const std::string& path, int fd) {
    if (path != "-") ::close(fd);
}

// What one read gives: the count, 0 at the end, -1 on a failure.
ssize_t read_some(int fd, char* buffer, size_t size) {
    for (;;) {
        const ssize_t n = ::read(fd, buffer, size);
        // A signal can interrupt a read before any data has come; that is no failure, and the read
        // is tried again.
        if (n >= 0 || errno != EINTR) return n;
    }
}

}  // namespace

bool read_input(const std::string& path, std::string& bytes, const input_limit& most, std::string& error) {
    bytes.clear();
    const int fd = open_input(path, error);
    if (fd < 0) return false;
    char buffer[65536];
    bool read = true, too_large = false;
    for (;;) {
        const ssize_t got = read_some(fd, buffer, sizeof buffer);
        if (got <= 0) {
            // 0 is the end of the input and a success; -1 is a failure.
            read = got == 0;
            break;
        }
        // One byte past the limit is enough to know.
        const size_t room = most.bytes + 1 - bytes.size();
        bytes.append(buffer, std::min(static_cast<size_t>(got), room));
        if (bytes.size() > most.bytes) {
            too_large = true;
            break;
        }
    }
    // Taken before the input is closed, since close may change errno. It means something only when
    // the read failed.
    const std::string why = reason();
    close_input(path, fd);
    if (too_large) {
        bytes.clear();
        error = display_name(path) + ": too large: more than " + byte_count(most.bytes) + " bytes (" + most.why + ")";
        return false;
    }
    // After a failed read, bytes still holds what came before the failure; only an input that is
    // too large is cleared.
    if (!read) error = display_name(path) + ": cannot be read: " + why;
    return read;
}

bool read_input_in_pieces(const std::string& path, const std::function<bool(std::string_view)>& take,
                          std::string& error) {
    const int fd = open_input(path, error);
    if (fd < 0) return false;
    char buffer[4096];
    ssize_t got;
    // A piece may end anywhere, even inside a line or a character, so take has to join them up. It
    // points into buffer, which the next read overwrites.
    while ((got = read_some(fd, buffer, sizeof buffer)) > 0)
        if (!take(std::string_view(buffer, static_cast<size_t>(got)))) break;
    const std::string why = reason();
    close_input(path, fd);
    if (got < 0) error = display_name(path) + ": cannot be read: " + why;
    // When take stops the reading, got is still above 0 and the result is true; the caller must
    // keep its own note of why it stopped.
    return got >= 0;
}

std::string byte_count(size_t bytes) {
    std::string digits = std::to_string(bytes), text;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: 1234567 gets one with 6
        // left and one with 3 left, giving 1,234,567. The test for i keeps 123 from starting with
        // a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
        text += digits[i];
    }
    return text;
}

bool write_output(const std::string& path, const std::string& bytes, FILE* out, std::string& error) {
    if (path == "-") {
        // The flush is part of the test because fwrite may only fill the stream's buffer, and a
        // full disk would show up later.
        if (std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() && std::fflush(out) == 0) return true;
        error = "standard output: cannot be written: " + reason();
        return false;
    }
    if (path.empty()) {
        error = "-o '' names no file (- is standard output)";
        return false;
    }
    output_file file;
    std::string why;
    if (output_open(file, path, output_targets::any, why)) {
        const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.file) == bytes.size();
        // output_commit is called after a failed write too and is told of it, so an opened output
        // is not just left behind.
        if (output_commit(file, !written, why)) return true;
    }
    error = path + ": " + why;
    return false;
}
