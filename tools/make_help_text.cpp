// make_help_text: writes the shipped text files data/M!HELP.TXT,
// data/M!TUTOR.TXT and data/M!PRTR.TXT from their readable sources in
// data-src/. Run it after editing a source and commit both.
//
//   make_help_text [checkout]          convert and write the three files
//   make_help_text --check [checkout]  only report files that differ
//
// Without a checkout folder it uses the one it was built from.
#include <cstdio>
#include <string>

#include "data_file_tool.h"
#include "help_source.h"
#include "ui/help_text.h"

#ifndef MARVELUX_SOURCE_DIR
#define MARVELUX_SOURCE_DIR "."
#endif

namespace {

struct text_file_pair {
    const char* source;  // under data-src/
    const char* target;  // under data/
    int highest_topic;   // the program indexes topics up to this number
};

// The program's own limits (ui/help_text.h), so that the two cannot part.
const text_file_pair pairs[] = {
    {"help.txt", "M!HELP.TXT", HELP_TOPICS},
    {"tutor.txt", "M!TUTOR.TXT", TUTORIAL_TOPICS},
    {"prtr.txt", "M!PRTR.TXT", PRINTER_TOPICS},
};

}  // namespace

int main(int argc, char** argv) {
    const data_tool_args args = read_tool_args(argc, argv, MARVELUX_SOURCE_DIR);
    int failures = 0;
    for (const text_file_pair& p : pairs) {
        std::string bytes;
        data_converter convert = [&p](const std::string& source, std::string* out, std::string* error) {
            return convert_help_source(source, p.highest_topic, out, error);
        };
        if (!build_data_file(args, p.source, p.target, convert, &bytes)) {
            ++failures;
            continue;
        }
        if (!args.check_only)
            std::printf("%s/data/%s: %d topics, %zu bytes\n", args.root.c_str(), p.target,
                        static_cast<int>(read_help_file(bytes).size()), bytes.size());
    }
    return failures ? 1 : 0;
}
