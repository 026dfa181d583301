// libFuzzer target: outlines drawn as org charts, from any bytes.
#include <cstdio>
#include <cstdlib>

#include "files/outline_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string broken = check_outline(data, size);
    if (!broken.empty()) {
        std::fprintf(stderr, "outline: %s\n", broken.c_str());
        std::abort();
    }
    return 0;
}
