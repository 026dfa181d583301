// libFuzzer target: the bracketed-paste scanner, from any bytes cut into any
// reads with any pauses.
#include <cstdio>
#include <cstdlib>

#include "platform/paste_scanner_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A script past the longest paste takes a second a run here; the corpus test runs those.
    if (size > 0 && data[0] == PASTE_SCRIPT_LONG) return -1;
    std::string broken = check_paste_scanner(data, size);
    if (!broken.empty()) {
        std::fprintf(stderr, "paste scanner: %s\n", broken.c_str());
        std::abort();
    }
    return 0;
}
