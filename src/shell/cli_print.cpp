// marvelux print: the bytes F9 sends to the printer, without a terminal.
#include <cctype>
#include <cstdlib>
#include <string>

#include "chart/grid.h"
#include "chart/settings.h"
#include "files/chart_copy.h"
#include "files/file_names.h"
#include "platform/printer_device.h"
#include "print/page_layout.h"
#include "print/print_file.h"
#include "print/print_job.h"
#include "print/printer_defs.h"
#include "shell/cli_common.h"
#include "shell/cli_io.h"

const option_spec print_options_known[2] = {{"-o", true}, {"--printer", true}};

namespace {

std::string trimmed(const char* text) {
    std::string s = text;
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

bool same_name(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The printer named, as the chart's printer setting. false with the names there are.
bool pick_printer(const std::string& name, chart& c, std::string& error) {
    std::string names;
    for (int i = 0; i < printers.count; ++i) {
        const std::string own = trimmed(printers.defs[i].name);
        if (same_name(own, name)) {
            c.settings[SET_PRINTER].value = static_cast<int16_t>(i);
            return true;
        }
        names += "\n  " + own;
    }
    error = "no printer named \"" + name + "\"; the printers are:" + names;
    return false;
}

// The bytes F9 sends for the active chart c: its page image in pages with
// the printer's set-up, or for a print-file printer (types Z and W) the
// print file. false with a message when the chart cannot be composed.
bool print_bytes(chart& c, std::string& bytes, std::string& error) {
    measure_chart();
    chart_copy copy;
    if (copy.take(c.spans) != FILE_DONE) {
        error = "the chart could not be copied for its pages";
        return false;
    }
    const printer_def& def = *current_printer();
    const bool print_file = is_print_file_type(def.printer_type);
    page_plan plan;
    if (!print_file) plan_page(&plan, def);  // from the spans the copy left, as F9 plans it
    chart page = page_image_for(c);
    int code;
    {
        active_chart_scope on_page(page);
        if (print_file) {
            int text_width = 1;
            code = compose_print_image(copy, &text_width);
            const int right_margin = text_width < WP_MARGIN_MAX ? text_width : WP_MARGIN_MAX;
            char* data = nullptr;
            size_t size = 0;
            FILE* out = open_memstream(&data, &size);
            if (code == FILE_DONE && out)
                code = def.printer_type == 'W' ? write_wp_print(out, right_margin) : write_plain_print(out);
            if (out) std::fclose(out);
            if (data) bytes.assign(data, size);
            std::free(data);
        } else {
            code = compose_page(&plan, copy);
            if (code == FILE_DONE) {
                printer_capture(&bytes);
                print_pages(plan);
                printer_close();
                printer_capture(nullptr);
            }
        }
    }
    if (code == FILE_DONE) return true;
    error = "the chart could not be placed on its page";
    return false;
}

}  // namespace

int run_print(const context& io, const parsed_args& args) {
    std::string input, error;
    if (!one_input(args, input, error)) return usage_error(io, "print", error);
    chart c;
    if (!load_chart(input, c, error)) return input_error(io, "print", error);
    active_chart_scope use(c);
    load_printer_defs();  // MARVELUX.PTR of this folder, else the built-in printer
    if (args.has("--printer") && !pick_printer(args.value("--printer"), c, error))
        return usage_error(io, "print", error);
    std::string bytes;
    if (!print_bytes(c, bytes, error)) return input_error(io, "print", error);
    if (args.has("-o")) {
        if (!write_output(args.value("-o"), bytes, io.out, error)) return input_error(io, "print", error);
        return DONE;
    }
    // Without -o the job goes where F9 sends it: PRN of this folder.
    if (printer_status() != PRINTER_READY ||
        printer_write(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()) != bytes.size() ||
        printer_flush() != PRINTER_READY) {
        printer_close();
        return input_error(io, "print", "PRN: the printer is not ready (nothing takes the bytes)");
    }
    printer_close();
    return DONE;
}
