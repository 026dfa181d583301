// The command line: see cli.h. One table of subcommands gives their names,
// their help and what runs them.
#include "cli.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>

#include "chart/grid.h"
#include "chart/settings.h"
#include "files/chart_copy.h"
#include "files/file_names.h"
#include "files/outline.h"
#include "layout/layout_state.h"
#include "layout/make_pretty.h"
#include "platform/printer_device.h"
#include "print/page_layout.h"
#include "print/print_file.h"
#include "print/print_job.h"
#include "print/printer_defs.h"
#include "shell/cli_args.h"
#include "shell/cli_charts.h"
#include "shell/cli_io.h"

namespace {

enum { DONE = 0, BAD_INPUT = 1, WRONG_USAGE = 2 };

struct context {
    FILE* out;
    FILE* err;
};

int usage_error(const context& io, const char* command, const std::string& message) {
    std::fprintf(io.err, "marvelux %s: %s\n(marvelux %s --help tells how to use it)\n", command, message.c_str(),
                 command);
    return WRONG_USAGE;
}

int input_error(const context& io, const char* command, const std::string& message) {
    std::fprintf(io.err, "marvelux %s: %s\n", command, message.c_str());
    return BAD_INPUT;
}

// The output's format: -f, else the extension of -o, else the default.
bool pick_output(const parsed_args& args, output_kind otherwise, output_kind& kind, std::string& error) {
    if (args.has("-f")) {
        if (output_kind_named(args.value("-f"), kind)) return true;
        error = "no format named " + args.value("-f") + " (utf8, ascii, svg, pdf, png, cht)";
        return false;
    }
    const std::string path = args.value("-o");
    if (!path.empty() && path != "-" && output_kind_of_path(path, kind)) return true;
    kind = otherwise;
    return true;
}

bool pick_scale(const parsed_args& args, export_options& options, std::string& error) {
    if (!args.has("--scale")) return true;
    const std::string text = args.value("--scale");
    char* end = nullptr;
    const double scale = std::strtod(text.c_str(), &end);
    if (!text.empty() && *end == 0 && scale >= 0.25 && scale <= 16) {
        options.png_scale = scale;
        return true;
    }
    error = "--scale wants a number from 0.25 to 16";
    return false;
}

// The chart in the format to -o (or standard output for a text format).
int write_chart(const context& io, const char* command, chart& c, output_kind kind, const parsed_args& args,
                const std::string& path) {
    export_options options;
    options.titles = args.has("--titles");
    std::string error;
    if (!pick_scale(args, options, error)) return usage_error(io, command, error);
    if ((path.empty() || path == "-") && !is_text_kind(kind))
        return usage_error(io, command, "a PDF or PNG picture needs a file: -o FILE");
    std::string bytes;
    if (!chart_output(c, kind, options, bytes, error)) return input_error(io, command, error);
    if (!write_output(path, bytes, io.out, error)) return input_error(io, command, error);
    return DONE;
}

// One positional argument, the input.
bool one_input(const parsed_args& args, std::string& input, std::string& error) {
    if (args.positional.size() == 1) {
        input = args.positional[0];
        return true;
    }
    error = args.positional.empty() ? "which file? (- reads standard input)" : "one input file, not several";
    return false;
}

// ---- export

const option_spec export_options_known[] = {{"-o", true}, {"-f", true}, {"--titles", false}, {"--scale", true}};

int run_export(const context& io, const parsed_args& args) {
    std::string input, error;
    output_kind kind;
    if (!one_input(args, input, error) || !pick_output(args, output_kind::utf8, kind, error))
        return usage_error(io, "export", error);
    chart c;
    if (!load_chart(input, c, error)) return input_error(io, "export", error);
    return write_chart(io, "export", c, kind, args, args.value("-o"));
}

// ---- import

const option_spec import_options_known[] = {{"-o", true}};

int run_import(const context& io, const parsed_args& args) {
    std::string input, error;
    if (!one_input(args, input, error)) return usage_error(io, "import", error);
    chart c;
    if (!load_chart(input, c, error)) return input_error(io, "import", error);
    return write_chart(io, "import", c, output_kind::cht, args, args.value("-o"));
}

// ---- tidy

// The Make Pretty settings as options, named as on the settings page.
struct setting_option {
    const char* name;
    int entry;
    const char* const* words;  // the words of a choice, or null for a number
};
const char* const yes_no[] = {"no", "yes", nullptr};
const char* const sides[] = {"left", "centre", "right", nullptr};
const setting_option setting_options[] = {
    {"--even-spacing", SET_MP_SPACING, yes_no},
    {"--columns-between-boxes", SET_MP_BOX_GAP, nullptr},
    {"--leave-gaps-wider-than", SET_MP_GAP_REACH, nullptr},
    {"--line-cells", SET_MP_LINE_LENGTH, nullptr},
    {"--justify-text", SET_MP_JUSTIFY_TEXT, yes_no},
    {"--justification", SET_MP_JUSTIFICATION, sides},
    {"--centre-lines", SET_MP_CENTER_LINES, yes_no},
    {"--centre-boxes", SET_MP_CENTER_CHILDREN, yes_no},
    {"--branch-line", SET_MP_BRANCH_POSITION, sides},
};

const option_spec tidy_options_known[] = {
    {"-o", true},
    {"-f", true},
    {"-i", false},
    {"-v", false},
    {"--titles", false},
    {"--scale", true},
    {"--even-spacing", true},
    {"--columns-between-boxes", true},
    {"--leave-gaps-wider-than", true},
    {"--line-cells", true},
    {"--justify-text", true},
    {"--justification", true},
    {"--centre-lines", true},
    {"--centre-boxes", true},
    {"--branch-line", true},
};

// A setting's value from its option: a choice's word ("center" too) or a
// number inside the entry's range.
bool setting_value(const setting_option& s, const std::string& text, const setting_entry& entry, int& value,
                   std::string& error) {
    if (s.words) {
        for (int i = 0; s.words[i]; ++i)
            if (text == s.words[i] || (text == "center" && std::strcmp(s.words[i], "centre") == 0)) {
                value = i;
                return true;
            }
        error = std::string(s.name) + " is " + (s.words == yes_no ? "yes or no" : "left, centre or right");
        return false;
    }
    char* end = nullptr;
    const long n = std::strtol(text.c_str(), &end, 10);
    if (!text.empty() && *end == 0 && n >= entry.minimum && n <= entry.maximum) {
        value = static_cast<int>(n);
        return true;
    }
    error = std::string(s.name) + " is a number from " + std::to_string(entry.minimum) + " to " +
            std::to_string(entry.maximum);
    return false;
}

bool apply_settings(const parsed_args& args, chart& c, std::string& error) {
    for (const setting_option& s : setting_options) {
        if (!args.has(s.name)) continue;
        setting_entry& entry = c.settings[s.entry];
        int value;
        if (!setting_value(s, args.value(s.name), entry, value, error)) return false;
        entry.value = static_cast<int16_t>(value);
    }
    return true;
}

const char* end_text(layout_end end) {
    switch (end) {
        case layout_end::settled: return "nothing more to change";
        case layout_end::repeating: return "its moves came round again";
        case layout_end::time_limit: return "the time limit";
        default: return "stopped";
    }
}

int boxes_in_table() {
    int boxes = 0;
    for (int i = 1; i <= BOX_TABLE_SLOTS; ++i) boxes += the_layout.boxes[i].top >= 1;
    return boxes;
}

int run_tidy(const context& io, const parsed_args& args) {
    std::string input, error;
    if (!one_input(args, input, error)) return usage_error(io, "tidy", error);
    const bool in_place = args.has("-i");
    output_kind kind;
    if (in_place && (args.has("-o") || args.has("-f")))
        return usage_error(io, "tidy", "-i writes the input back; it takes no -o or -f");
    if (in_place && (input == "-" || !output_kind_of_path(input, kind) || kind != output_kind::cht))
        return usage_error(io, "tidy", "-i replaces a .CHT file, and " + input + " is none");
    if (!in_place && !pick_output(args, output_kind::utf8, kind, error)) return usage_error(io, "tidy", error);
    chart c;
    if (!load_chart(input, c, error)) return input_error(io, "tidy", error);
    if (!apply_settings(args, c, error)) return usage_error(io, "tidy", error);
    const layout_run run = make_pretty_chart(c);
    if (args.has("-v"))
        std::fprintf(io.err, "marvelux tidy: %s: %d boxes, %d cycles, ended as %s\n",
                     input == "-" ? "standard input" : input.c_str(), boxes_in_table(), run.cycles, end_text(run.end));
    return write_chart(io, "tidy", c, kind, args, in_place ? input : args.value("-o"));
}

// ---- outline

const option_spec outline_options_known[] = {{"-o", true}, {"-f", true}, {"--titles", false}, {"--scale", true}};

int run_outline(const context& io, const parsed_args& args) {
    std::string input, error, text;
    output_kind kind;
    if (!one_input(args, input, error) || !pick_output(args, output_kind::utf8, kind, error))
        return usage_error(io, "outline", error);
    if (!read_input(input, text, error)) return input_error(io, "outline", error);
    chart c = chart::blank();
    if (!outline_to_chart(text, c, error))
        return input_error(io, "outline", (input == "-" ? std::string("standard input") : input) + ": " + error);
    make_pretty_chart(c);
    return write_chart(io, "outline", c, kind, args, args.value("-o"));
}

// ---- tree

const option_spec tree_options_known[] = {{"-o", true}, {"-f", true}};

int run_tree(const context& io, const parsed_args& args) {
    std::string input, error;
    if (!one_input(args, input, error)) return usage_error(io, "tree", error);
    const std::string format = args.value("-f", "outline");
    if (format != "outline" && format != "json") return usage_error(io, "tree", "-f is outline or json");
    chart c;
    if (!load_chart(input, c, error)) return input_error(io, "tree", error);
    const std::string text = format == "json" ? chart_to_json(c) : chart_to_outline(c);
    if (!write_output(args.value("-o"), text, io.out, error)) return input_error(io, "tree", error);
    return DONE;
}

// ---- print

const option_spec print_options_known[] = {{"-o", true}, {"--printer", true}};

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
    if (printer_status() != PRINTER_READY || printer_write(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                           bytes.size()) != bytes.size() ||
        printer_flush() != PRINTER_READY) {
        printer_close();
        return input_error(io, "print", "PRN: the printer is not ready (nothing takes the bytes)");
    }
    printer_close();
    return DONE;
}

// ---- the table

struct subcommand {
    const char* name;
    const char* summary;
    const char* help;
    std::span<const option_spec> options;
    int (*run)(const context& io, const parsed_args& args);
};

const subcommand subcommands[] = {
    {"export", "a chart as UTF-8 or ASCII text, SVG, PDF or PNG",
     "usage: marvelux export CHART [-f FORMAT] [-o FILE] [--titles] [--scale N]\n"
     "\n"
     "CHART is a .CHT file or a text picture (UTF-8 box characters, code page\n"
     "437 bytes, or ASCII + - |); - reads standard input.\n"
     "  -f FORMAT   utf8 (the default), ascii, svg, pdf, png or cht; without -f\n"
     "              the extension of -o decides (.txt .svg .pdf .png .cht)\n"
     "  -o FILE     the output; - or none is standard output (not for pdf, png)\n"
     "  --titles    the chart's title lines above it\n"
     "  --scale N   PNG pixels per point, 0.25 to 16 (default 1)\n"
     "\n"
     "example: marvelux export ORGCHART.CHT -o orgchart.svg\n",
     export_options_known, run_export},
    {"import", "a text picture as a chart file",
     "usage: marvelux import PICTURE [-o CHART]\n"
     "\n"
     "PICTURE is text in UTF-8 box characters, in code page 437 bytes, or in\n"
     "ASCII (+ at corners and junctions, - and | lines); - reads standard input.\n"
     "  -o CHART    the chart file to write; - or none is standard output\n"
     "\n"
     "example: marvelux import sketch.txt -o SKETCH.CHT\n",
     import_options_known, run_import},
    {"tidy", "Make Pretty without a terminal",
     "usage: marvelux tidy INPUT [-o OUTPUT] [-f FORMAT] [-i] [-v] [settings]\n"
     "\n"
     "INPUT is anything export reads; the output any format export writes\n"
     "(UTF-8 text on standard output unless -o or -f says otherwise).\n"
     "  -i          replace the .CHT file INPUT with the tidied chart\n"
     "  -v          say what was done (boxes, cycles) on stderr\n"
     "Make Pretty settings (the chart's own unless given):\n"
     "  --even-spacing yes|no              Even out the spacing\n"
     "  --columns-between-boxes N          Blank columns between boxes\n"
     "  --leave-gaps-wider-than N          Leave alone gaps wider than\n"
     "  --line-cells N                     Line cells above and below boxes\n"
     "  --justify-text yes|no              Justify the text of every box\n"
     "  --justification left|centre|right  Justification used for that\n"
     "  --centre-lines yes|no              Centre the connecting lines\n"
     "  --centre-boxes yes|no              Centre boxes under their parent\n"
     "  --branch-line left|centre|right    Line below a box with branches\n"
     "\n"
     "example: marvelux tidy sketch.txt -o sketch.txt\n",
     tidy_options_known, run_tidy},
    {"outline", "an org chart built from an indented outline",
     "usage: marvelux outline TEXT [-o OUTPUT] [-f FORMAT] [--titles] [--scale N]\n"
     "\n"
     "TEXT has one box a line, indented two spaces or a tab a level under its\n"
     "parent; \"Name | Title\" makes a label of two lines; blank lines are\n"
     "ignored. The chart is drawn, tidied with Make Pretty and written in any\n"
     "format export writes (UTF-8 text on standard output by default).\n"
     "\n"
     "example: printf 'Ann | Director\\n  Bob\\n  Cy\\n' | marvelux outline - -o team.cht\n",
     outline_options_known, run_outline},
    {"tree", "a chart's boxes as an indented outline or JSON",
     "usage: marvelux tree CHART [-f outline|json] [-o FILE]\n"
     "\n"
     "The boxes of the chart with their text, each under the box it hangs\n"
     "from: as an outline (the default; outline reads it back) or as JSON with\n"
     "each box's rectangle and children.\n"
     "\n"
     "example: marvelux tree ORGCHART.CHT -f json\n",
     tree_options_known, run_tree},
    {"print", "the bytes F9 sends to the printer, to a file or PRN",
     "usage: marvelux print CHART [--printer NAME] [-o FILE]\n"
     "\n"
     "The chart's pages with its print settings and title lines, and the\n"
     "printer's set-up, as F9 sends them; for the print-file printers, the\n"
     "print file. The printers are those of MARVELUX.PTR in this folder (the\n"
     "built-in \"Any 10-pitch\" without it); --printer picks one by name.\n"
     "  -o FILE     the bytes into FILE (- is standard output); without -o\n"
     "              they go to PRN of this folder, as the editor sends them\n"
     "\n"
     "example: marvelux print ORGCHART.CHT --printer \"HP LaserJet\" -o org.pcl\n",
     print_options_known, run_print},
};

const char program_help[] =
    "usage: marvelux [bw]                  the editor (bw: black and white)\n"
    "       marvelux COMMAND [ARGS]        a command without a terminal\n"
    "       marvelux COMMAND --help        how to use a command\n"
    "       marvelux --version\n"
    "\n"
    "commands:\n";

const subcommand* find_subcommand(const char* name) {
    for (const subcommand& s : subcommands)
        if (std::strcmp(s.name, name) == 0) return &s;
    return nullptr;
}

void print_program_help(FILE* out) {
    std::fputs(program_help, out);
    for (const subcommand& s : subcommands) std::fprintf(out, "  %-9s %s\n", s.name, s.summary);
}

bool wants_help(int argc, char** argv) {
    for (int i = 2; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) return true;
    return false;
}

}  // namespace

int run_command_line(int argc, char** argv, FILE* out, FILE* err) {
    if (argc < 2) return -1;
    const char* first = argv[1];
    const context io{out, err};
    if (std::strcmp(first, "--help") == 0 || std::strcmp(first, "-h") == 0 || std::strcmp(first, "help") == 0) {
        print_program_help(out);
        return DONE;
    }
    if (std::strcmp(first, "--version") == 0) {
        std::fprintf(out, "marvelux %d.%02d\n", PROGRAM_VERSION / 100, PROGRAM_VERSION % 100);
        return DONE;
    }
    const subcommand* command = find_subcommand(first);
    if (!command) {
        if (first[0] != '-') return -1;  // the editor, in black and white
        std::fprintf(err, "marvelux: unknown option %s\n", first);
        print_program_help(err);
        return WRONG_USAGE;
    }
    if (wants_help(argc, argv)) {
        std::fputs(command->help, out);
        return DONE;
    }
    parsed_args args;
    std::string error;
    if (!parse_args(std::span<char* const>(argv + 2, static_cast<size_t>(argc - 2)), command->options, args, error))
        return usage_error(io, command->name, error);
    return command->run(io, args);
}
