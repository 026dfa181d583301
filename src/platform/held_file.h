// A stdio file that its holder owns: closed when the holder goes or takes
// another, so that a new editor replacing the old one closes the old one's
// texts. Reads as the FILE* it holds.
#pragma once
#include <cstdio>
#include <utility>

class held_file {
public:
    held_file() = default;
    held_file(const held_file&) = delete;
    held_file& operator=(const held_file&) = delete;
    held_file(held_file&& other) noexcept : file_(std::exchange(other.file_, nullptr)) {}
    held_file& operator=(held_file&& other) noexcept {
        if (this != &other) reset(std::exchange(other.file_, nullptr));
        return *this;
    }
    ~held_file() { reset(); }

    operator FILE*() const { return file_; }
    // Closes what it held and holds `file` (nothing when null).
    void reset(FILE* file = nullptr) {
        if (file_) std::fclose(file_);
        file_ = file;
    }

private:
    FILE* file_ = nullptr;
};
