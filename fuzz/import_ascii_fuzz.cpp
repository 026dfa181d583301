// libFuzzer target: Import ASCII chart on any bytes.
#include <cstdio>
#include <cstdlib>

#include "files/reader_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string broken = check_importer(data, size);
    if (!broken.empty()) {
        std::fprintf(stderr, "importer: %s\n", broken.c_str());
        std::abort();
    }
    return 0;
}
