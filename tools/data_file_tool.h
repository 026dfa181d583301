// What the tools that build a shipped file of data/ from its readable source
// in data-src/ share: their command line and the convert, check or write step.
//
//   tool [checkout]          convert and write the file(s)
//   tool --check [checkout]  only report the files that differ
#pragma once
#include <functional>
#include <string>

struct data_tool_args {
    std::string root;  // the checkout folder
    int check_only;
};

data_tool_args read_tool_args(int argc, char** argv, const char* default_root);

// Source text into the shipped bytes; 0 with *error set when the source is refused.
using data_converter = std::function<int(const std::string& source, std::string* bytes, std::string* error)>;

// Converts data-src/<source> and writes data/<target>, or with check_only
// compares it with what is there. 1 done, 0 after a message on stderr.
int build_data_file(const data_tool_args& args, const char* source, const char* target, const data_converter& convert,
                    std::string* bytes);
