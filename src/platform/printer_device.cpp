// The printer device: see printer_device.h.
#include "printer_device.h"

#include <cstdio>

#include "dos_files.h"

static FILE* printer_stream = nullptr;

static FILE* open_printer() {
    if (!printer_stream) {
        char path[DOS_PATH_MAX];
        if (std::snprintf(path, sizeof path, "%s/PRN", dos_root()) >= static_cast<int>(sizeof path)) return nullptr;
        printer_stream = std::fopen(path, "ab");
    }
    return printer_stream;
}

int printer_status() { return open_printer() ? 0 : 1; }

size_t printer_write(const unsigned char* bytes, size_t n) {
    FILE* f = open_printer();
    if (!f) return 0;
    size_t done = std::fwrite(bytes, 1, n, f);
    std::fflush(f);
    return done;
}

void printer_close() {
    if (printer_stream) std::fclose(printer_stream);
    printer_stream = nullptr;
}
