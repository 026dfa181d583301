// The command line's files: an input read whole from a path or from
// standard input ("-"), an output written whole to standard output ("-" or
// no path) or under a temporary name beside the real one and then renamed,
// so that no output is ever half-written.
#pragma once
#include <cstdio>
#include <string>

// The bytes of the input. false with a message naming the file and the reason.
bool read_input(const std::string& path, std::string& bytes, std::string& error);
// The bytes as the output at path; "-" or an empty path is the stream out.
// A file that is replaced keeps its mode. false with a message naming the
// file and the reason (the old file, if any, is then as it was).
bool write_output(const std::string& path, const std::string& bytes, FILE* out, std::string& error);
