// make_printers: writes the shipped printer definition file data/MARVELUX.PTR
// from its readable source data-src/printers.txt. Run it after editing the
// source and commit both.
//
//   make_printers [checkout]          convert and write the file
//   make_printers --check [checkout]  only report whether it differs
//
// Without a checkout folder it uses the one it was built from.
#include <cstdio>
#include <string>

#include "data_file_tool.h"
#include "print/printer_defs.h"
#include "printer_source.h"

#ifndef MARVELUX_SOURCE_DIR
#define MARVELUX_SOURCE_DIR "."
#endif

int main(int argc, char** argv) {
    const data_tool_args args = read_tool_args(argc, argv, MARVELUX_SOURCE_DIR);
    std::string bytes;
    if (!build_data_file(args, "printers.txt", "MARVELUX.PTR", convert_printer_source, &bytes)) return 1;
    if (!args.check_only)
        std::printf("%s/data/MARVELUX.PTR: %zu definitions, %zu bytes\n", args.root.c_str(),
                    bytes.size() / PRINTER_RECORD_SIZE, bytes.size());
    return 0;
}
