// libFuzzer target: the printer definition file reader on any bytes.
#include <cstdio>
#include <cstdlib>

#include "file_table_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string broken = file_table_checks::check_printer_defs(data, size);
    if (!broken.empty()) {
        std::fprintf(stderr, "printer definitions: %s\n", broken.c_str());
        std::abort();
    }
    return 0;
}
