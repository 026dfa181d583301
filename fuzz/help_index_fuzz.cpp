// libFuzzer target: the help index file reader on any bytes.
#include <cstdio>
#include <cstdlib>

#include "file_table_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string broken = file_table_checks::check_help_index(data, size);
    if (!broken.empty()) {
        std::fprintf(stderr, "help index: %s\n", broken.c_str());
        std::abort();
    }
    return 0;
}
