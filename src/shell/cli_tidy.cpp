// marvelux tidy: Make Pretty without a terminal, with the chart's own
// settings or those given as options named after the settings page; with
// --afresh the chart's trees drawn again by the tree layout instead.
#include "chart/settings.h"
#include "layout/afresh.h"
#include "layout/layout_state.h"
#include "layout/make_pretty.h"
#include "shell/cli_common.h"
#include "shell/cli_settings.h"

const option_spec tidy_options_known[16] = {
    {"-o", true},
    {"-f", true},
    {"-i", false},
    {"-v", false},
    {"--afresh", false},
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

namespace {

// The Make Pretty settings as options, named as on the settings page.
const setting_option setting_options[] = {
    {"--even-spacing", SET_MP_SPACING, yes_no_words},
    {"--columns-between-boxes", SET_MP_BOX_GAP, nullptr},
    {"--leave-gaps-wider-than", SET_MP_GAP_REACH, nullptr},
    {"--line-cells", SET_MP_LINE_LENGTH, nullptr},
    {"--justify-text", SET_MP_JUSTIFY_TEXT, yes_no_words},
    {"--justification", SET_MP_JUSTIFICATION, side_words},
    {"--centre-lines", SET_MP_CENTER_LINES, yes_no_words},
    {"--centre-boxes", SET_MP_CENTER_CHILDREN, yes_no_words},
    {"--branch-line", SET_MP_BRANCH_POSITION, side_words},
};

const char* end_text(layout_end end) {
    switch (end) {
        case layout_end::settled: return "nothing more to change";
        case layout_end::repeating: return "its moves came round again";
        case layout_end::time_limit: return "the time limit";
        default: return "stopped";
    }
}

}  // namespace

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
    chart_input read_as;
    if (!load_chart(input, c, error, &read_as)) return input_error(io, "tidy", error);
    // A text picture comes back as the kind it was drawn in: an ASCII one
    // stays ASCII, a .txt output too, unless -f names a format.
    if (!in_place && !args.has("-f") && kind == output_kind::utf8 && read_as == chart_input::ascii)
        kind = output_kind::ascii;
    if (!apply_setting_options(setting_options, args, c, error)) return usage_error(io, "tidy", error);
    if (args.has("--afresh")) {
        const afresh_result drawn = lay_out_afresh(c);
        if (!drawn.ok) return input_error(io, "tidy", (input == "-" ? "standard input" : input) + ": " + drawn.error);
        if (args.has("-v"))
            std::fprintf(io.err, "marvelux tidy: %s: %d trees of %d boxes laid out afresh, %d kept as drawn, %d pieces moved clear\n",
                         input == "-" ? "standard input" : input.c_str(), drawn.trees, drawn.boxes, drawn.kept_trees,
                         drawn.moved);
        return write_chart(io, "tidy", c, kind, args, in_place ? input : args.value("-o", "-"));
    }
    const layout_run run = make_pretty_chart(c);
    if (args.has("-v"))
        std::fprintf(io.err, "marvelux tidy: %s: %d boxes, %d cycles, ended as %s\n",
                     input == "-" ? "standard input" : input.c_str(), run.boxes, run.cycles, end_text(run.end));
    return write_chart(io, "tidy", c, kind, args, in_place ? input : args.value("-o", "-"));
}
