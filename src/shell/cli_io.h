// The command line's files: an input read whole from a path or from
// standard input ("-"), an output written to standard output ("-") or by
// the program's output routine (files/output_file.h): a file whole or not
// at all, a device, FIFO or stream in place.
#pragma once
#include <cstdio>
#include <string>

// The bytes of the input. false with a message naming the file and the reason.
bool read_input(const std::string& path, std::string& bytes, std::string& error);
// The bytes as the output at path; "-" is the stream out. A file that is
// replaced keeps its owner, group and mode. false with a message naming the
// file and the reason (the old file, if any, is then as it was).
bool write_output(const std::string& path, const std::string& bytes, FILE* out, std::string& error);
