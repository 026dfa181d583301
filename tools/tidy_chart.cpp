// Tidies a chart file without a terminal and without the editor: the chart
// file into a chart value, Make Pretty on it with its own settings, the
// value written out.   tidy_chart IN.CHT OUT.CHT
#include <cstdio>

#include "files/chart_value.h"
#include "layout/engine/make_pretty.h"
#include "platform/devices.h"
#include "platform/terminal.h"
#include "print/printer_defs.h"

int main(int argc, char** argv) {
    if (argc != 3) return std::fputs("usage: tidy_chart IN.CHT OUT.CHT\n", stderr), 2;
    platform.clock = terminal_clock();  // today's date for the date line
    chart c;
    FILE* in = std::fopen(argv[1], "rb");
    const int read = in ? read_chart_value(in, c, printers.choices.count) : 1;
    if (in) std::fclose(in);
    if (read != 0) return std::fprintf(stderr, "tidy_chart: %s is not a chart file that can be read\n", argv[1]), 1;
    const layout_run run = make_pretty_chart(c);
    FILE* out = std::fopen(argv[2], "wb");
    if (!out || write_chart_value(out, c) != 0 || std::fclose(out) != 0)
        return std::fprintf(stderr, "tidy_chart: %s could not be written\n", argv[2]), 1;
    std::printf("%s: tidied in %d cycles\n", argv[2], run.cycles);
    return 0;
}
