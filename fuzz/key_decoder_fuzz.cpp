// libFuzzer target: the key decoder, from any bytes arriving with any pauses.
#include <cstdio>
#include <cstdlib>

#include "platform/key_decoder_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string broken = check_key_decoder(data, size);
    if (!broken.empty()) {
        std::fprintf(stderr, "key decoder: %s\n", broken.c_str());
        std::abort();
    }
    return 0;
}
