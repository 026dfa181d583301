// What the subcommands share: see cli_common.h.
#include "cli_common.h"

#include <cstdlib>

#include "shell/cli_io.h"

// Holds the steps the subcommands share: finding the one input, choosing the output format, and
// writing a finished chart. The checks return false with a message and print nothing; the caller
// passes that message to one of the two error functions, which print it and return the exit code
// for the caller to return.
int usage_error(const context& io, const char* command, const std::string& message) {
    std::fprintf(io.err, "marvelux %s: %s\n(marvelux %s --help tells how to use it)\n", command, message.c_str(),
                 command);
    return WRONG_USAGE;
}

int input_error(const context& io, const char* command, const std::string& message) {
    std::fprintf(io.err, "marvelux %s: %s\n", command, message.c_str());
    return BAD_INPUT;
}

bool pick_output(const parsed_args& args, output_kind otherwise, output_kind& kind, std::string& error) {
    // -f outranks the file name: -f svg -o x.txt writes SVG.
    if (args.has("-f")) {
        if (output_kind_named(args.value("-f"), kind)) return true;
        error = "no format named " + args.value("-f") + " (utf8, ascii, svg, pdf, png, cht)";
        return false;
    }
    const std::string path = args.value("-o");
    if (!path.empty() && path != "-" && output_kind_of_path(path, kind)) return true;
    // A name with an extension of its own says a format, and none of ours:
    // refused rather than written in another (x.jpg as UTF-8 text). A name
    // without one (a device, a FIFO, "out") takes the default.
    if (!path.empty() && path != "-" && !extension_of(path).empty()) {
        error = "-o " + path + ": no format has the extension " + std::string(extension_of(path)) + " (" +
                output_kinds_listed + "; -f names the format of any other name)";
        return false;
    }
    // Reached without -o, with "-", with a name lacking an extension, and with an empty name,
    // which write_output refuses later.
    kind = otherwise;
    return true;
}

static bool pick_scale(const parsed_args& args, export_options& options, std::string& error) {
    if (!args.has("--scale")) return true;
    const std::string text = args.value("--scale");
    char* end = nullptr;
    const double scale = std::strtod(text.c_str(), &end);
    // The end test refuses trailing text such as "2x", and the empty test is needed because strtod
    // stops at the end of "" as well. "nan" fails both comparisons.
    if (!text.empty() && *end == 0 && scale >= 0.25 && scale <= 16) {
        options.png_scale = scale;
        return true;
    }
    error = "--scale wants a number from 0.25 to 16";
    return false;
}

int write_chart(const context& io, const char* command, chart& c, output_kind kind, const parsed_args& args,
                const std::string& path) {
    export_options options;
    options.titles = args.has("--titles");
    std::string error;
    if (!pick_scale(args, options, error)) return usage_error(io, command, error);
    if (path == "-" && !is_text_kind(kind))
        return usage_error(io, command, "a PDF or PNG picture needs a file: -o FILE");
    std::string bytes;
    // The bytes are complete before write_output opens anything, so a chart that cannot be
    // converted leaves an existing output file untouched.
    if (!chart_output(c, kind, options, bytes, error)) return input_error(io, command, error);
    if (!write_output(path, bytes, io.out, error)) return input_error(io, command, error);
    return DONE;
}

bool one_input(const parsed_args& args, std::string& input, std::string& error) {
    if (args.positional.size() == 1) {
        input = args.positional[0];
        return true;
    }
    error = args.positional.empty() ? "which file? (- reads standard input)" : "one input file, not several";
    return false;
}
