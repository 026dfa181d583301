// See data_file_tool.h.
#include "data_file_tool.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

// Turns a readable source into a data file: the command line names the checkout, the source is
// read whole and converted in memory, and the result is compared with the target or written over
// it. The target is opened for writing only after the conversion has succeeded, so a refused
// source leaves the old file intact.
static int read_whole(const std::string& path, std::string* bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return 0;
    std::ostringstream s;
    s << in.rdbuf();
    *bytes = s.str();
    return 1;
}

data_tool_args read_tool_args(int argc, char** argv, const char* default_root) {
    data_tool_args args = {default_root, 0};
    for (int i = 1; i < argc; ++i) {
        // The option may stand anywhere; of several folders the last one counts.
        if (std::strcmp(argv[i], "--check") == 0)
            args.check_only = 1;
        else
            args.root = argv[i];
    }
    return args;
}

int build_data_file(const data_tool_args& args, const char* source, const char* target, const data_converter& convert,
                    std::string* bytes) {
    const std::string source_path = args.root + "/data-src/" + source;
    const std::string target_path = args.root + "/data/" + target;
    std::string text, error;
    if (!read_whole(source_path, &text)) {
        std::fprintf(stderr, "%s: cannot read\n", source_path.c_str());
        return 0;
    }
    if (!convert(text, bytes, &error)) {
        std::fprintf(stderr, "%s: %s\n", source_path.c_str(), error.c_str());
        return 0;
    }
    if (args.check_only) {
        std::string old;
        // A target that cannot be read counts as different. *bytes is filled in this mode too.
        if (!read_whole(target_path, &old) || old != *bytes) {
            std::fprintf(stderr, "%s differs from %s\n", target_path.c_str(), source_path.c_str());
            return 0;
        }
        return 1;
    }
    std::ofstream out(target_path, std::ios::binary | std::ios::trunc);
    out.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
    out.close();
    // Tested after close(), because buffered bytes may fail to reach the disk only then.
    if (!out) {
        std::fprintf(stderr, "%s: cannot write\n", target_path.c_str());
        return 0;
    }
    return 1;
}
