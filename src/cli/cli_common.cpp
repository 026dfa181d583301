// What the subcommands share: see cli_common.h.
#include "cli_common.h"

#include <cstdlib>

#include "cli/cli_io.h"

int usage_error(const context& io, const char* command, const std::string& message) {
    std::fprintf(io.err, "marvelux %s: %s\n(marvelux %s --help tells how to use it)\n", command, message.c_str(),
                 command);
    return WRONG_USAGE;
}

// Unlike usage_error this does not point to --help, since the command line itself was in order.
// Both return their exit code, so a caller can report and leave in one statement.
int input_error(const context& io, const char* command, const std::string& message) {
    std::fprintf(io.err, "marvelux %s: %s\n", command, message.c_str());
    return BAD_INPUT;
}

// Without --scale, png_scale keeps the default that export_options gives it.
static bool pick_scale(const parsed_args& args, export_options& options, std::string& error) {
    if (!args.has("--scale")) return true;
    const std::string text = args.value("--scale");
    char* end = nullptr;
    const double scale = std::strtod(text.c_str(), &end);
    // The whole text must be a number: "2x" stops strtod at the x, so *end is not 0. Empty text
    // would pass that test, so it is checked apart. Both bounds are included, and "nan" fails the
    // comparisons.
    if (!text.empty() && *end == 0 && scale >= 0.25 && scale <= 16) {
        options.png_scale = scale;
        return true;
    }
    error = "--scale wants a number from 0.25 to 16";
    return false;
}

// The options of an export, and whether its output may go there; false
// with the exit code of wrong usage.
static bool export_ready(const context& io, const char* command, const export_format& format,
                         const parsed_args& args, const std::string& path, export_options& options, int& code) {
    options.titles = args.has("--titles");
    std::string error;
    if (!pick_scale(args, options, error)) {
        code = usage_error(io, command, error);
        return false;
    }
    // Checked before anything is exported, so the bytes of a picture format never reach standard
    // output.
    if (path == "-" && !format.text) {
        code = usage_error(io, command, "a " + file_format_names(true) + " picture needs a file: -o FILE");
        return false;
    }
    return true;
}

int write_chart(const context& io, const char* command, const chart& c, const export_format& format,
                const parsed_args& args, const std::string& path) {
    export_options options;
    int code = DONE;
    // export_ready has already printed its message and set code, so code is only passed on.
    if (!export_ready(io, command, format, args, path, options, code)) return code;
    std::string bytes, error;
    // The whole output is made in memory before write_output is called, so a chart that cannot be
    // exported leaves the file at path untouched.
    if (!export_chart(c, format, options, bytes, error)) return input_error(io, command, error);
    if (!write_output(path, bytes, io.out, error)) return input_error(io, command, error);
    return DONE;
}

// The caller must have checked that the format has a write_set, as export_set does. The steps and
// exit codes are those of write_chart.
int write_chart_set(const context& io, const char* command, const chart_set& set, const export_format& format,
                    const parsed_args& args, const std::string& path) {
    export_options options;
    int code = DONE;
    if (!export_ready(io, command, format, args, path, options, code)) return code;
    std::string bytes, error;
    if (!export_chart_set(set, format, options, bytes, error)) return input_error(io, command, error);
    if (!write_output(path, bytes, io.out, error)) return input_error(io, command, error);
    return DONE;
}

bool one_input(const parsed_args& args, std::string& input, std::string& error) {
    if (args.positional.size() == 1) {
        input = args.positional[0];
        return true;
    }
    // input is left as it was on a failure; only the message tells no argument from too many.
    error = args.positional.empty() ? "which file? (- reads standard input)" : "one input file, not several";
    return false;
}
