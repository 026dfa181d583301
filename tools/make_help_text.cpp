// make_help_text: writes the shipped text files data/M!HELP.TXT,
// data/M!TUTOR.TXT and data/M!PRTR.TXT from their readable sources in
// data-src/. Run it after editing a source and commit both.
//
//   make_help_text [checkout]          convert and write the three files
//   make_help_text --check [checkout]  only report files that differ
//
// Without a checkout folder it uses the one it was built from.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "help_source.h"

#ifndef MARVELUX_SOURCE_DIR
#define MARVELUX_SOURCE_DIR "."
#endif

namespace {

struct text_file_pair {
    const char* source;  // under data-src/
    const char* target;  // under data/
    int highest_topic;   // the program indexes topics up to this number
};

const text_file_pair pairs[] = {
    {"help.txt", "M!HELP.TXT", 100},
    {"tutor.txt", "M!TUTOR.TXT", 60},
    {"prtr.txt", "M!PRTR.TXT", 80},
};

int read_whole(const std::string& path, std::string* bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return 0;
    std::ostringstream s;
    s << in.rdbuf();
    *bytes = s.str();
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    int check_only = 0;
    std::string root = MARVELUX_SOURCE_DIR;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--check") == 0)
            check_only = 1;
        else
            root = argv[i];
    }
    int failures = 0;
    for (const text_file_pair& p : pairs) {
        std::string source_path = root + "/data-src/" + p.source;
        std::string target_path = root + "/data/" + p.target;
        std::string source, bytes, error;
        if (!read_whole(source_path, &source)) {
            std::fprintf(stderr, "%s: cannot read\n", source_path.c_str());
            ++failures;
            continue;
        }
        if (!convert_help_source(source, p.highest_topic, &bytes, &error)) {
            std::fprintf(stderr, "%s: %s\n", source_path.c_str(), error.c_str());
            ++failures;
            continue;
        }
        int topics = static_cast<int>(read_help_file(bytes).size());
        if (check_only) {
            std::string old;
            if (!read_whole(target_path, &old) || old != bytes) {
                std::fprintf(stderr, "%s differs from %s\n", target_path.c_str(), source_path.c_str());
                ++failures;
            }
            continue;
        }
        std::ofstream out(target_path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::fprintf(stderr, "%s: cannot write\n", target_path.c_str());
            ++failures;
            continue;
        }
        std::printf("%s: %d topics, %zu bytes\n", target_path.c_str(), topics, bytes.size());
    }
    return failures ? 1 : 0;
}
