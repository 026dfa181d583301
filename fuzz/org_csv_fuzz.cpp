// libFuzzer target: org data read as CSV and TSV and drawn, from any bytes.
#include <cstdio>
#include <cstdlib>

#include "files/org_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string broken = check_csv(data, size);
    if (!broken.empty()) {
        std::fprintf(stderr, "org_csv: %s\n", broken.c_str());
        std::abort();
    }
    return 0;
}
