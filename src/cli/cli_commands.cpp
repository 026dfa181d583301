// marvelux export, import, outline and tree: charts and pictures in and out.
#include <sys/stat.h>

#include <string>

#include "files/chart_set.h"
#include "files/org_input.h"
#include "files/outline.h"
#include "files/tree_formats.h"
#include "cli/cli_common.h"
#include "cli/cli_io.h"
#include "cli/cli_split.h"

namespace {

constexpr option_value FILE_NAME = option_value::file, TEXT = option_value::text;

// A row fills the fields of option_spec in order, and those it leaves out keep their defaults. -f
// gives both a label and words: the label is what the help writes, the words are what the option
// takes.
constexpr option_spec export_table[] = {
    {"-f", TEXT, "FORMAT", format_words.words,
     "{formats}; without -f the extension of -o decides ({extensions}; any other is refused, a name without "
     "one is {default})"},
    {"-o", FILE_NAME, "FILE", nullptr, "the output; - or none is standard output (not for {file_formats})"},
    titles_option,
    scale_option,
    {"--set", option_value::none, nullptr, nullptr,
     "CHART is the top of a set of charts, as outline --split\nwrites it (or the folder holding its TOP.CHT): it and "
     "every chart its lines \"continued in NAME.CHT\" lead to, in the folder, as one {set_formats} document"},
};

// The set of charts whose top is the input, as one document.
int export_set(const context& io, const parsed_args& args, const std::string& input, const export_format& format) {
    // write_set is null for a format that cannot hold several charts. This is checked before any
    // file is read, and write_chart_set counts on it.
    if (!format.write_set)
        return usage_error(io, "export", "--set writes the charts as one document: -f " + set_format_names() +
                                             " (or -o with its extension), not " + format.name);
    // Standard input has no folder, so there would be nowhere to look for the charts that the top
    // one leads to.
    if (input == "-")
        return usage_error(io, "export", "--set reads the charts beside the top one: name its file or folder, not -");
    std::string top = input, error;
    struct stat st{};
    // The order of the conditions matters: top is replaced only when input is a folder, and an
    // empty result then means no top chart was found there. A plain file, or a path that stat
    // fails on, leaves top as input, for the reading below to deal with.
    if (::stat(input.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (top = top_chart_in(input)).empty())
        return input_error(io, "export", input + ": a folder without TOP.CHT, the top chart of a set");
    chart_set set;
    // load_chart has a fourth parameter, and its default does not carry over when the function
    // itself is passed on, so this wrapper gives it the three-argument form. Each path goes
    // through load_chart's own rules: a name ending in .cht is never taken for a picture.
    const auto read = [](const std::string& path, chart& c, std::string& why) { return load_chart(path, c, why); };
    if (!read_chart_set(top, read, set, error)) return input_error(io, "export", error);
    return write_chart_set(io, "export", set, format, args, args.value("-o", "-"));
}

int run_export(const context& io, const parsed_args& args) {
    std::string input, error;
    const export_format* format;
    // format has no value until pick_output succeeds. If one_input fails, pick_output is not
    // called at all, but both failures return here, so format is set on every path below.
    if (!one_input(args, input, error) || !pick_output(args, default_format, format, error))
        return usage_error(io, "export", error);
    // This branch comes before load_chart because a set is read from its own files, and input may
    // be a folder, which load_chart cannot read.
    if (args.has("--set")) return export_set(io, args, input, *format);
    chart c;
    if (!load_chart(input, c, error)) return input_error(io, "export", error);
    return write_chart(io, "export", c, *format, args, args.value("-o", "-"));
}

constexpr option_spec import_table[] = {
    {"-o", FILE_NAME, "CHART", nullptr, "the chart file to write; - or none is standard output"},
};

// The format is fixed, so the extension of -o plays no part: -o x.svg still gets a chart file.
// load_chart also takes a chart file as input, which is then written out again as one.
int run_import(const context& io, const parsed_args& args) {
    std::string input, error;
    if (!one_input(args, input, error)) return usage_error(io, "import", error);
    chart c;
    if (!load_chart(input, c, error)) return input_error(io, "import", error);
    return write_chart(io, "import", c, export_format_called("cht"), args, args.value("-o", "-"));
}

constexpr option_spec outline_table[] = {
    {"-o", FILE_NAME, "OUTPUT"},
    {"-f", TEXT, "FORMAT", format_words.words},
    titles_option,
    scale_option,
    {"--columns", TEXT, "LIST", nullptr, "CSV columns of other names: name=N,title=T,manager=M,id=I"},
    {"--split", option_value::none, nullptr, nullptr,
     "an org too big for one chart as charts in\nthe folder -o names: TOP.CHT, and NAME.CHT for each department "
     "cut off, named after its head (-f picks another format)"},
};

// The input read whole as an org and written as a set of charts.
int split_outline(const context& io, const parsed_args& args, const std::string& input, org_input& reader) {
    std::string fault;
    // The reader has already been fed the whole input by run_outline; read only hands over the org
    // made of it. The pointer may be null, so the emptiness test checks it first.
    const org* o = reader.read(fault);
    if (o && o->people.empty()) fault = reader.bytes() == 0 ? "is empty" : "has no boxes, only blank lines";
    // This is the only guard before o is dereferenced below, so it relies on read leaving a
    // message in fault whenever it returns null.
    if (!fault.empty())
        return input_error(io, "outline", (input == "-" ? std::string("standard input") : input) + ": " + fault);
    return write_split(io, "outline", args, *o, chart::blank());
}

int run_outline(const context& io, const parsed_args& args) {
    std::string input, error, fault;
    // Stays null for a split, which returns before the dereference at the end. Without --split,
    // pick_output has to succeed first, so format is set by then.
    const export_format* format = nullptr;
    const bool split = args.has("--split");
    // A split's -o is a folder, so its extension says nothing of the format.
    if (!one_input(args, input, error) || (!split && !pick_output(args, default_format, format, error)))
        return usage_error(io, "outline", error);
    csv_columns columns;
    // The column list is checked before the input is opened, so a mistake in it counts as wrong
    // usage and not as bad input.
    if (args.has("--columns") && !read_csv_columns(args.value("--columns"), columns, error))
        return usage_error(io, "outline", error);
    // Line by line as it comes: a fault is told as soon as its line is read,
    // however much follows (other kinds of org data are read whole).
    chart c = chart::blank();
    org_input reader(c, input, columns);
    // Two messages are kept apart: error is for input that cannot be opened or read, fault for
    // what the reader finds wrong in the text. When feed returns false the reading stops but still
    // counts as a success, so fault has to be looked at separately below.
    if (!read_input_in_pieces(input, [&](std::string_view piece) { return reader.feed(piece, fault); }, error))
        return input_error(io, "outline", error);
    // This must come after the feeding, since the split needs the whole org, and before the
    // drawing, since a split makes its own charts instead of filling c.
    if (split) return split_outline(io, args, input, reader);
    // Nothing to draw is a fault too: an empty file, or blank lines alone.
    if (fault.empty() && reader.draw(c, fault) && reader.boxes() == 0)
        fault = reader.bytes() == 0 ? "is empty" : "has no boxes, only blank lines";
    if (!fault.empty())
        return input_error(io, "outline", (input == "-" ? std::string("standard input") : input) + ": " + fault);
    return write_chart(io, "outline", c, *format, args, args.value("-o", "-"));
}

// Without a label, the help writes the words themselves for -f, as a|b.
constexpr option_spec tree_table[] = {
    {"-f", TEXT, nullptr, tree_format_words.data()},
    {"-o", FILE_NAME, "FILE"},
};

int run_tree(const context& io, const parsed_args& args) {
    std::string input, error;
    if (!one_input(args, input, error)) return usage_error(io, "tree", error);
    // The extension of -o is not looked at here: without -f, -o boxes.json still gets an outline.
    const std::string format = args.value("-f", "outline");
    const tree_format* writer = tree_format_named(format);
    // An unknown format is refused before the chart is loaded, so it gives the exit code of wrong
    // usage even when the input is bad too.
    if (!writer) return usage_error(io, "tree", "-f is one of " + tree_format_names());
    chart c;
    if (!load_chart(input, c, error)) return input_error(io, "tree", error);
    const std::string text = writer->write(c);
    // The tree formats are not export formats, so the text goes straight to write_output, without
    // the --titles and --scale handling of write_chart.
    if (!write_output(args.value("-o", "-"), text, io.out, error)) return input_error(io, "tree", error);
    return DONE;
}

}  // namespace

const subcommand export_command = {
    "export", "a chart as UTF-8 or ASCII text, SVG, PDF, PNG or an HTML page", "CHART",
    "CHART is a .CHT file or a text picture (UTF-8 box characters, code page\n"
    "437 bytes, or ASCII + - |); - reads standard input.\n",
    export_table, nullptr, "marvelux export ORGCHART.CHT -o orgchart.svg", run_export,
};

const subcommand import_command = {
    "import", "a text picture as a chart file", "PICTURE",
    "PICTURE is text in UTF-8 box characters, in code page 437 bytes, or in\n"
    "ASCII (+ at corners and junctions, - and | lines); - reads standard input.\n",
    import_table, nullptr, "marvelux import sketch.txt -o SKETCH.CHT", run_import,
};

// The backslashes in the example are doubled so that the help shows \n, which the shell's printf
// turns into line ends. The example makes three boxes: Ann with the title Director on a second
// line, and Bob and Cy under her.
const subcommand outline_command = {
    "outline", "an org chart built from an indented outline", "TEXT",
    "TEXT has one box a line, indented two spaces or a tab a level under its\n"
    "parent; \"Name | Title\" makes a label of two lines; blank lines are\n"
    "ignored (an outline of nothing else is refused). The chart is drawn\n"
    "tidy (subtrees packed the box gap apart, families of leaves on a side\n"
    "line where that fits better) and written in any format export writes\n"
    "(UTF-8 text on standard output by default). TEXT may be CSV or TSV with a\n"
    "header (name,title,manager or id,parent,label), the JSON of tree -f json,\n"
    "or a Markdown list: by its extension (.csv .tsv .json .md), else its start.\n",
    outline_table, nullptr, "printf 'Ann | Director\\n  Bob\\n  Cy\\n' | marvelux outline - -o team.cht",
    run_outline,
};

const subcommand tree_command = {
    "tree", "a chart's boxes as an outline, JSON, CSV, DOT, Mermaid or PlantUML", "CHART",
    "The boxes of the chart with their text, each under the box it hangs\n"
    "from: as an outline (the default; outline reads it back), as JSON with\n"
    "each box's rectangle and children, as CSV in the columns\n"
    "id,name,title,manager (outline reads it back), or for other tools: a\n"
    "Graphviz digraph (dot), a Mermaid flowchart, a PlantUML work breakdown.\n",
    tree_table, nullptr, "marvelux tree ORGCHART.CHT -f mermaid", run_tree,
};
