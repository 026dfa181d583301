// The command line's files: an input read from a path or from standard input
// ("-"), whole up to a limit or in pieces as it comes, and an output written
// to standard output ("-") or by the program's output routine
// (files/output_file.h): a file whole or not at all, a device, FIFO or
// stream in place.
#pragma once
#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

// The most bytes an input may hold, and why, for the message about one that
// holds more ("a chart file of the whole grid holds 67,161").
struct input_limit {
    size_t bytes;
    const char* why;
};

// The bytes of the input, up to the limit: reading stops past it, and the
// input is then refused as too large. false with a message naming the file
// and the reason.
bool read_input(const std::string& path, std::string& bytes, const input_limit& most, std::string& error);
// The input in pieces as they come (each as soon as it is there, so that a
// pipe is read while it is written), to take, until its end or until take
// returns false. false with a message naming the file when it cannot be read.
bool read_input_in_pieces(const std::string& path, const std::function<bool(std::string_view)>& take,
                          std::string& error);
// A count of bytes as the messages write it: "1,033,212".
std::string byte_count(size_t bytes);
// The bytes as the output at path; "-" is the stream out. A file that is
// replaced keeps its owner, group and mode. false with a message naming the
// file and the reason (the old file, if any, is then as it was).
bool write_output(const std::string& path, const std::string& bytes, FILE* out, std::string& error);
