// The command line's files: see cli_io.h.
#include "cli_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "files/output_file.h"

namespace {

// Moves whole byte strings between memory and files or the standard streams, and turns each
// failure into a message naming the source or target. The system's reason comes from errno, so it
// must be fetched before another call can change it.
std::string reason() { return std::strerror(errno); }

bool read_stream(FILE* in, std::string& bytes) {
    char buffer[65536];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0) bytes.append(buffer, got);
    // fread gives 0 both at the end and on an error; only ferror tells them apart.
    return !std::ferror(in);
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
    // Opening a folder for reading can succeed on Linux and fail only at the first read, so it is
    // caught here.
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
    // Saved before fclose, which may change errno.
    const std::string why = reason();
    std::fclose(in);
    if (!read) error = path + ": cannot be read: " + why;
    return read;
}

bool write_output(const std::string& path, const std::string& bytes, FILE* out, std::string& error) {
    if (path == "-") {
        // The flush is part of the test because buffered bytes may fail only then.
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
        if (output_commit(file, !written, why)) return true;
    }
    error = path + ": " + why;
    return false;
}
