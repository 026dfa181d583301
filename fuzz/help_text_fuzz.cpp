// libFuzzer target: the help file index and topic reader on any bytes.
#include <cstdio>
#include <cstdlib>

#include "ui/help_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string broken = check_help_reader(data, size);
    if (!broken.empty()) {
        std::fprintf(stderr, "help reader: %s\n", broken.c_str());
        std::abort();
    }
    return 0;
}
