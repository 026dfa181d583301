// marvelux print: the bytes F9 sends to the printer, or the print file it
// writes, without a terminal, with the chart's print settings or those given
// as options named after the print settings page.
#include <algorithm>
#include <cctype>
#include <string>

#include "chart/chart_shape.h"
#include "chart/grid.h"
#include "chart/settings.h"
#include "files/chart_copy.h"
#include "files/file_names.h"
#include "platform/printer_device.h"
#include "print/page_layout.h"
#include "print/print_file.h"
#include "print/print_job.h"
#include "print/print_settings.h"
#include "print/printer_defs.h"
#include "cli/cli_common.h"
#include "cli/cli_io.h"
#include "cli/cli_settings.h"

namespace {

// The paper sizes of the settings page, width by height in inches.
const char* const paper_words[] = {"8.5x11", "11x8.5", "8.5x14", "14x8.5", "14x11", "11x14", nullptr};
static_assert(sizeof paper_words / sizeof paper_words[0] == PAGE_SIZES + 1, "a word for every paper size");

constexpr option_value TEXT = option_value::text;

// The print settings a script needs, named as on the print settings page.
constexpr option_spec options[] = {
    {"--printer", TEXT, "NAME"},
    {"-o", option_value::file, "FILE", nullptr,
     "the bytes into FILE (- is standard output); without -o\n"
     "they go to PRN of this folder, as the editor sends them"},
    {nullptr, option_value::none, "settings", nullptr, "Print settings (the chart's own unless given):"},
    {"--paper-size", TEXT, nullptr, paper_words, "Paper size", SET_PAGE_SIZE},
    {"--left-margin", TEXT, "N", nullptr, "Left margin, columns", SET_MARGIN_LEFT},
    {"--right-margin", TEXT, "N", nullptr, "Right margin, columns", SET_MARGIN_RIGHT},
    {"--top-margin", TEXT, "N", nullptr, "Top margin, lines", SET_MARGIN_TOP},
    {"--bottom-margin", TEXT, "N", nullptr, "Bottom margin, lines", SET_MARGIN_BOTTOM},
    {"--several-pages", TEXT, YES_OR_NO, yes_no_words, "Print on several pages", SET_MULTI_PAGE},
};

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

// How much of a chart too large for its page the page holds.
struct page_cut {
    int boxes = 0, boxes_whole = 0;  // boxes of the chart, and those on the page whole
    int cols = 0, cols_shown = 0, rows = 0, rows_shown = 0;
};

// What of the chart c, composed on the page of plan, lies inside the margins:
// every cell on or past the right or bottom margin's frame line is cut.
page_cut cut_of(chart& c, const page_plan& plan) {
    chart_extent e;
    span_extent(c, &e);
    page_cut cut;
    cut.cols = e.right - e.left + 1;
    cut.rows = e.bottom - e.top + 1;
    cut.cols_shown = std::clamp(plan.frame_right - plan.chart_col, 0, cut.cols);
    cut.rows_shown = std::clamp(plan.frame_bottom - plan.chart_row, 0, cut.rows);
    for (const shape_box& b : read_chart_links(c).boxes) {
        ++cut.boxes;
        cut.boxes_whole += b.right - e.left < cut.cols_shown && b.bottom - e.top < cut.rows_shown;
    }
    return cut;
}

// The bytes F9 sends for the chart c: its page image in pages with
// the printer's set-up, or for a print-file printer the print file. false
// with a message when the chart cannot be composed; plan tells the page.
bool print_bytes(chart& c, std::string& bytes, page_plan& plan, std::string& error) {
    measure_chart(c);
    chart_copy copy;
    if (copy.take(c) != FILE_DONE) {
        error = "the chart could not be copied for its pages";
        return false;
    }
    const printer_def& def = *current_printer(c);
    const bool print_file = is_print_file_type(def.printer_type);
    plan = page_plan{};
    if (!print_file) plan_page(c, &plan, def);  // from the spans the copy left, as F9 plans it
    chart page = page_image_for(c);
    int code;
    if (print_file) {
        int text_width = 1;
        code = compose_print_image(page, copy, &text_width);
        if (code == FILE_DONE) return print_file_bytes(page, def.printer_type, text_width, bytes, error);
    } else {
        code = compose_page(page, &plan, copy);
        if (code == FILE_DONE) {
            printer_capture(&bytes);
            print_pages(page, plan);
            printer_close();
            printer_capture(nullptr);
        }
    }
    if (code == FILE_DONE) return true;
    error = "the chart could not be placed on its page";
    return false;
}

void warn_of_cut(const context& io, const std::string& input, const page_cut& cut, bool several_pages) {
    std::string held;
    if (cut.boxes > 0)
        held = std::to_string(cut.boxes_whole) + " of its " + std::to_string(cut.boxes) + " boxes whole, ";
    held += std::to_string(cut.cols_shown) + " of its " + std::to_string(cut.cols) + " columns and " +
            std::to_string(cut.rows_shown) + " of its " + std::to_string(cut.rows) + " rows";
    std::fprintf(io.err,
                 "marvelux print: %s: the chart does not fit the page: the page holds %s, and the rest is cut at "
                 "the margins (%s)\n",
                 input == "-" ? "standard input" : input.c_str(), held.c_str(),
                 several_pages ? "smaller margins leave it more room"
                               : "--several-pages yes prints it all");
}

int run_print(const context& io, const parsed_args& args) {
    std::string input, error;
    if (!one_input(args, input, error)) return usage_error(io, "print", error);
    chart c = chart::blank();
    // The printers first: the chart's own printer choice is read as Get
    // chart reads it, within the printers there are.
    load_printer_defs(c);  // MARVELUX.PTR of this folder, else the shipped one, else the built-in printer
    if (!load_chart(input, c, error)) return input_error(io, "print", error);
    if (args.has("--printer") && !pick_printer(args.value("--printer"), c, error))
        return usage_error(io, "print", error);
    if (!apply_setting_options(options, args, c, error)) return usage_error(io, "print", error);
    std::string bytes;
    page_plan plan;
    if (!print_bytes(c, bytes, plan, error)) return input_error(io, "print", error);
    if (plan.exceeds) warn_of_cut(io, input, cut_of(c, plan), c.settings[SET_MULTI_PAGE].value != 0);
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

}  // namespace

const subcommand print_command = {
    "print", "the bytes F9 sends to the printer, or the print file it writes", "CHART",
    "The chart's pages with its print settings and title lines, and the\n"
    "printer's set-up, as F9 sends them; for the print-file printers (text,\n"
    "word processor, UTF-8, SVG, PDF), the file F9 writes. The printers are\n"
    "those of MARVELUX.PTR in this folder, else the shipped one (the\n"
    "built-in \"Any 10-pitch\" without either); --printer picks one by name,\n"
    "else the chart's own.\n",
    options,
    "A chart that does not fit its page is cut at the margins, and a warning\n"
    "on stderr says how much.\n",
    "marvelux print ORGCHART.CHT --printer \"HP LaserJet PC-8\" -o org.pcl", run_print,
};
