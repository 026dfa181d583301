// Chart files and chart values: see chart_value.h.
#include "chart_value.h"

#include "chart/grid.h"
#include "chart/settings.h"
#include "files/chart_file.h"

int read_chart_value(FILE* file, chart& c) {
    c = chart::blank();
    // The printer choice reaches as far as the printers loaded, as in the
    // editor; with none loaded (a command that does not print) it is kept as
    // the file has it, so that the chart written back keeps its printer.
    c.settings[SET_PRINTER].maximum =
        static_cast<int16_t>((printer_name_count > 0 ? printer_name_count : PRINTER_NAMES_MAX) - 1);
    active_chart_scope use(c);
    // As Get chart leaves it: the grid emptied to spaces before the file is placed.
    clear_rect(*the_chart, 1, 1, c.rows, c.cols);
    int code = read_chart_image_stream(file, &chart_buffer);
    if (code != FILE_DONE && code != FILE_DAMAGED) return code;
    int placed = place_chart_image(&chart_buffer, 1, 1, c.spans, 1, 1, 0);
    if (placed == FILE_AREA_TAKEN) placed = place_chart_image(&chart_buffer, 1, 1, c.spans, 0, 1, 0);
    return placed ? placed : code;
}

int write_chart_value(FILE* out, chart& c) {
    active_chart_scope use(c);
    measure_chart(*the_chart);
    return write_chart_stream(out, c.spans);
}
