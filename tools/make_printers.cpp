// make_printers: writes the shipped printer definition file data/MARVELUX.PTR
// from its readable source data-src/printers.txt. Run it after editing the
// source and commit both.
//
//   make_printers [checkout]          convert and write the file
//   make_printers --check [checkout]  only report whether it differs
//
// Without a checkout folder it uses the one it was built from.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "print/printer_defs.h"
#include "printer_source.h"

#ifndef MARVELUX_SOURCE_DIR
#define MARVELUX_SOURCE_DIR "."
#endif

static int read_whole(const std::string& path, std::string* bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return 0;
    std::ostringstream s;
    s << in.rdbuf();
    *bytes = s.str();
    return 1;
}

int main(int argc, char** argv) {
    int check_only = 0;
    std::string root = MARVELUX_SOURCE_DIR;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--check") == 0)
            check_only = 1;
        else
            root = argv[i];
    }
    const std::string source_path = root + "/data-src/printers.txt";
    const std::string target_path = root + "/data/MARVELUX.PTR";
    std::string source, bytes, error;
    if (!read_whole(source_path, &source)) {
        std::fprintf(stderr, "%s: cannot read\n", source_path.c_str());
        return 1;
    }
    if (!convert_printer_source(source, &bytes, &error)) {
        std::fprintf(stderr, "%s: %s\n", source_path.c_str(), error.c_str());
        return 1;
    }
    if (check_only) {
        std::string old;
        if (!read_whole(target_path, &old) || old != bytes) {
            std::fprintf(stderr, "%s differs from %s\n", target_path.c_str(), source_path.c_str());
            return 1;
        }
        return 0;
    }
    std::ofstream out(target_path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "%s: cannot write\n", target_path.c_str());
        return 1;
    }
    std::printf("%s: %zu definitions, %zu bytes\n", target_path.c_str(), bytes.size() / PRINTER_RECORD_SIZE,
                bytes.size());
    return 0;
}
