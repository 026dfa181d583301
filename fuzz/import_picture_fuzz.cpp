// libFuzzer target: the picture importer on any bytes, as each kind.
#include <cstdio>
#include <cstdlib>

#include "files/reader_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string broken = check_picture_import(data, size);
    if (!broken.empty()) {
        std::fprintf(stderr, "picture importer: %s\n", broken.c_str());
        std::abort();
    }
    return 0;
}
