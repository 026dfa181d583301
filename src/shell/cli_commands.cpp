// marvelux export, import, outline and tree: charts and pictures in and out.
#include <string>

#include "files/org_input.h"
#include "files/outline.h"
#include "files/tree_formats.h"
#include "shell/cli_common.h"
#include "shell/cli_io.h"

const option_spec export_options_known[4] = {{"-o", true}, {"-f", true}, {"--titles", false}, {"--scale", true}};

int run_export(const context& io, const parsed_args& args) {
    std::string input, error;
    output_kind kind;
    if (!one_input(args, input, error) || !pick_output(args, output_kind::utf8, kind, error))
        return usage_error(io, "export", error);
    chart c;
    if (!load_chart(input, c, error)) return input_error(io, "export", error);
    return write_chart(io, "export", c, kind, args, args.value("-o", "-"));
}

const option_spec import_options_known[1] = {{"-o", true}};

int run_import(const context& io, const parsed_args& args) {
    std::string input, error;
    if (!one_input(args, input, error)) return usage_error(io, "import", error);
    chart c;
    if (!load_chart(input, c, error)) return input_error(io, "import", error);
    return write_chart(io, "import", c, output_kind::cht, args, args.value("-o", "-"));
}

const option_spec outline_options_known[5] = {{"-o", true},       {"-f", true},        {"--titles", false},
                                              {"--scale", true}, {"--columns", true}};

int run_outline(const context& io, const parsed_args& args) {
    std::string input, error, fault;
    output_kind kind;
    if (!one_input(args, input, error) || !pick_output(args, output_kind::utf8, kind, error))
        return usage_error(io, "outline", error);
    csv_columns columns;
    if (args.has("--columns") && !read_csv_columns(args.value("--columns"), columns, error))
        return usage_error(io, "outline", error);
    // Line by line as it comes: a fault is told as soon as its line is read,
    // however much follows (other kinds of org data are read whole).
    chart c = chart::blank();
    org_input reader(c, input, columns);
    if (!read_input_in_pieces(input, [&](std::string_view piece) { return reader.feed(piece, fault); }, error))
        return input_error(io, "outline", error);
    // Nothing to draw is a fault too: an empty file, or blank lines alone.
    if (fault.empty() && reader.draw(c, fault) && reader.boxes() == 0)
        fault = reader.bytes() == 0 ? "is empty" : "has no boxes, only blank lines";
    if (!fault.empty())
        return input_error(io, "outline", (input == "-" ? std::string("standard input") : input) + ": " + fault);
    return write_chart(io, "outline", c, kind, args, args.value("-o", "-"));
}

const option_spec tree_options_known[2] = {{"-o", true}, {"-f", true}};

int run_tree(const context& io, const parsed_args& args) {
    std::string input, error;
    if (!one_input(args, input, error)) return usage_error(io, "tree", error);
    const std::string format = args.value("-f", "outline");
    const tree_format* writer = tree_format_named(format);
    if (!writer) return usage_error(io, "tree", "-f is one of " + tree_format_names());
    chart c;
    if (!load_chart(input, c, error)) return input_error(io, "tree", error);
    const std::string text = writer->write(c);
    if (!write_output(args.value("-o", "-"), text, io.out, error)) return input_error(io, "tree", error);
    return DONE;
}
