// Chart files and chart values: see chart_value.h.
#include "chart_value.h"

#include "chart/grid.h"
#include "chart/settings.h"
#include "files/chart_file.h"

int read_chart_value(FILE* file, chart& c, int printer_count, chart_read_report* report) {
    c = chart::blank();
    // The printer choice reaches as far as the printers loaded, as in the
    // editor; with none loaded (a command that does not print) it is kept as
    // the file has it, so that the chart written back keeps its printer.
    c.settings[SET_PRINTER].maximum =
        static_cast<int16_t>((printer_count > 0 ? printer_count : PRINTER_NAMES_MAX) - 1);
    // As Get chart leaves it: the grid emptied to spaces before the file is placed.
    clear_rect(c, 1, 1, c.rows, c.cols);
    const std::unique_ptr<chart_image> image = new_chart_image();
    int code = read_chart_image_stream(file, image.get());
    if (report) *report = image->report;
    if (code != FILE_DONE && code != FILE_DAMAGED) return code;
    int placed = place_chart_image(c, image.get(), 1, 1, 1, 1, 0);
    if (placed == FILE_AREA_TAKEN) placed = place_chart_image(c, image.get(), 1, 1, 0, 1, 0);
    return placed ? placed : code;
}

int write_chart_value(FILE* out, chart& c) {
    measure_chart(c);
    return write_chart_stream(out, c);
}
