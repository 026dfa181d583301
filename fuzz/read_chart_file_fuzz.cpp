// libFuzzer target: the chart file reader on any bytes.
#include <cstdio>
#include <cstdlib>

#include "files/reader_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string broken = check_chart_reader(data, size);
    if (!broken.empty()) {
        std::fprintf(stderr, "chart reader: %s\n", broken.c_str());
        std::abort();
    }
    return 0;
}
