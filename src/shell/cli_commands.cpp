// marvelux export, import, outline and tree: charts and pictures in and out.
#include <string>

#include "files/outline.h"
#include "shell/cli_common.h"
#include "shell/cli_io.h"

// Runs four subcommands on one pattern: check the arguments, read the input, convert it, write the
// result. Argument faults end through usage_error and faults in reading or content through
// input_error, so the exit code tells them apart. Export, import and outline finish in
// write_chart, while tree writes its text itself.
const option_spec export_options_known[4] = {{"-o", true}, {"-f", true}, {"--titles", false}, {"--scale", true}};

int run_export(const context& io, const parsed_args& args) {
    std::string input, error;
    const export_format* format;
    // The second check is skipped when the first fails, so error holds one message, and format is
    // used only once both have passed.
    if (!one_input(args, input, error) || !pick_output(args, default_format, format, error))
        return usage_error(io, "export", error);
    chart c;
    if (!load_chart(input, c, error)) return input_error(io, "export", error);
    return write_chart(io, "export", c, *format, args, args.value("-o", "-"));
}

const option_spec import_options_known[1] = {{"-o", true}};

int run_import(const context& io, const parsed_args& args) {
    std::string input, error;
    if (!one_input(args, input, error)) return usage_error(io, "import", error);
    chart c;
    if (!load_chart(input, c, error)) return input_error(io, "import", error);
    // The format is fixed, so the extension of -o has no say here.
    return write_chart(io, "import", c, export_format_called("cht"), args, args.value("-o", "-"));
}

const option_spec outline_options_known[4] = {{"-o", true}, {"-f", true}, {"--titles", false}, {"--scale", true}};

int run_outline(const context& io, const parsed_args& args) {
    std::string input, error, fault;
    const export_format* format;
    if (!one_input(args, input, error) || !pick_output(args, default_format, format, error))
        return usage_error(io, "outline", error);
    // Line by line as it comes: a fault is told as soon as its line is read,
    // however much follows.
    chart c = chart::blank();
    outline_reader reader(c);
    // Two messages are kept apart: error for input that cannot be read, fault for an outline that
    // is wrong. Drawing is tried only when feeding left no fault.
    if (!read_input_in_pieces(input, [&](std::string_view piece) { return reader.feed(piece, fault); }, error))
        return input_error(io, "outline", error);
    // Nothing to draw is a fault too: an empty file, or blank lines alone.
    if (fault.empty() && reader.draw(c, fault) && reader.boxes() == 0)
        fault = reader.bytes() == 0 ? "is empty" : "has no boxes, only blank lines";
    if (!fault.empty())
        return input_error(io, "outline", (input == "-" ? std::string("standard input") : input) + ": " + fault);
    return write_chart(io, "outline", c, *format, args, args.value("-o", "-"));
}

const option_spec tree_options_known[2] = {{"-o", true}, {"-f", true}};

int run_tree(const context& io, const parsed_args& args) {
    std::string input, error;
    if (!one_input(args, input, error)) return usage_error(io, "tree", error);
    const std::string format = args.value("-f", "outline");
    // Checked before loading, so a wrong format is reported without reading the input.
    if (format != "outline" && format != "json") return usage_error(io, "tree", "-f is outline or json");
    chart c;
    if (!load_chart(input, c, error)) return input_error(io, "tree", error);
    const std::string text = format == "json" ? chart_to_json(c) : chart_to_outline(c);
    // Without -f the result is an outline whatever the extension of -o.
    if (!write_output(args.value("-o", "-"), text, io.out, error)) return input_error(io, "tree", error);
    return DONE;
}
