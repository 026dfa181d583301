// marvelux tidy: Make Pretty without a terminal, with the chart's own
// settings or those given as options named after the settings page; with
// --afresh the chart's trees drawn again by the tree layout instead, and
// with --afresh --split as a set of charts where they do not fit one.
#include <algorithm>
#include <iterator>

#include "chart/settings.h"
#include "files/org_split.h"
#include "layout/engine/layout_state.h"
#include "layout/engine/make_pretty.h"
#include "layout/tree/afresh.h"
#include "cli/cli_common.h"
#include "cli/cli_settings.h"
#include "cli/cli_split.h"

namespace {

constexpr option_value FILE_NAME = option_value::file, TEXT = option_value::text;

// tidy's options; those under the heading set the Make Pretty settings,
// named as on the settings page.
constexpr option_spec options[] = {
    {"-o", FILE_NAME, "OUTPUT"},
    {"-f", TEXT, "FORMAT", format_words.words},
    {"-i", option_value::none, nullptr, nullptr, "replace the .CHT file INPUT, read whole, with the tidied chart"},
    {"-v", option_value::none, nullptr, nullptr, "say what was done (boxes, cycles) on stderr"},
    {"--afresh", option_value::none, nullptr, nullptr,
     "draw the chart's trees again with the tree layout (as\n"
     "outline draws) where they stood, instead of Make Pretty;\n"
     "text and lines of no tree are kept, moved clear if need be"},
    {"--split", option_value::none, nullptr, nullptr,
     "with --afresh, a set of charts in the folder -o names, as\noutline --split writes it: the trees drawn afresh "
     "in TOP.CHT, with all that is no tree, while they fit, else each department that does not fit in a chart of "
     "its own (-f picks another format)"},
    titles_option,
    scale_option,
    {nullptr, option_value::none, "settings", nullptr, "Make Pretty settings (the chart's own unless given):"},
    {"--even-spacing", TEXT, YES_OR_NO, yes_no_words, "Even out the spacing", SET_MP_SPACING},
    {"--columns-between-boxes", TEXT, "N", nullptr, "Blank columns between boxes", SET_MP_BOX_GAP},
    {"--leave-gaps-wider-than", TEXT, "N", nullptr, "Leave alone gaps wider than", SET_MP_GAP_REACH},
    {"--line-cells", TEXT, "N", nullptr, "Line cells above and below boxes", SET_MP_LINE_LENGTH},
    {"--justify-text", TEXT, YES_OR_NO, yes_no_words, "Justify the text of every box", SET_MP_JUSTIFY_TEXT},
    {"--justification", TEXT, nullptr, side_words, "Justification used for that", SET_MP_JUSTIFICATION},
    {"--centre-lines", TEXT, YES_OR_NO, yes_no_words, "Centre the connecting lines", SET_MP_CENTER_LINES},
    {"--centre-boxes", TEXT, YES_OR_NO, yes_no_words, "Centre boxes under their parent", SET_MP_CENTER_CHILDREN},
    {"--branch-line", TEXT, nullptr, side_words, "Line below a box with branches", SET_MP_BRANCH_POSITION},
};

const char* end_text(layout_end end) {
    switch (end) {
        case layout_end::settled: return "nothing more to change";
        case layout_end::repeating: return "its moves came round again";
        case layout_end::time_limit: return "the time limit";
        default: return "stopped";
    }
}

// The set of --afresh --split: the chart laid out afresh as TOP.EXT where
// its trees fit, else its trees split as an org is, the top part drawn
// afresh in the chart with what is no tree, the others each in a chart of
// the same settings and title lines.
int split_afresh(const context& io, const parsed_args& args, const std::string& input, const chart& c) {
    chart laid = c;
    const afresh_result drawn = lay_out_afresh(laid);
    const std::string name = input == "-" ? "standard input" : input;
    if (!drawn.ok && !drawn.trees_do_not_fit) return input_error(io, "tidy", name + ": " + drawn.error);
    if (drawn.ok) {
        set_target target;
        const int ready = split_target(io, "tidy", args, target);
        if (ready != DONE) return ready;
        return write_part(io, "tidy", args, target, "TOP", laid, static_cast<size_t>(drawn.boxes));
    }
    chart blank = chart::blank();
    std::copy(std::begin(c.settings), std::end(c.settings), std::begin(blank.settings));
    std::copy(&c.titles[0][0], &c.titles[0][0] + sizeof c.titles, &blank.titles[0][0]);
    const auto draw_top = [&](const org_part& top, chart& out, std::string& error) {
        tree_forest forest;
        if (!org_forest(top.people, c, forest, error)) return false;
        out = c;
        const afresh_result done = lay_out_afresh_as(out, forest);
        error = done.error;
        return done.ok;
    };
    return write_split(io, "tidy", args, org_of_chart(c), blank, draw_top);
}

int run_tidy(const context& io, const parsed_args& args) {
    std::string input, error;
    if (!one_input(args, input, error)) return usage_error(io, "tidy", error);
    if (args.has("--split") && !args.has("--afresh"))
        return usage_error(io, "tidy", "--split goes with --afresh: Make Pretty keeps a chart one chart");
    if (args.has("--split") && args.has("-i"))
        return usage_error(io, "tidy", "--split writes a set into the folder -o names; it takes no -i");
    const bool in_place = args.has("-i");
    const export_format* format = &export_format_called("cht");
    if (in_place && (args.has("-o") || args.has("-f")))
        return usage_error(io, "tidy", "-i writes the input back; it takes no -o or -f");
    if (in_place && (input == "-" || export_format_of_path(input) != format))
        return usage_error(io, "tidy", "-i replaces a .CHT file, and " + input + " is none");
    // A split's -o is a folder, so its extension says nothing of the format.
    if (!in_place && !args.has("--split") && !pick_output(args, default_format, format, error))
        return usage_error(io, "tidy", error);
    chart c;
    chart_input read_as;
    if (!load_chart(input, c, error, &read_as)) return input_error(io, "tidy", error);
    // A text picture comes back as the kind it was drawn in: an ASCII one
    // stays ASCII, a .txt output too, unless -f names a format.
    if (!in_place && !args.has("-f") && format == &export_format_called("utf8") && read_as == chart_input::ascii)
        format = &export_format_called("ascii");
    if (!apply_setting_options(options, args, c, error)) return usage_error(io, "tidy", error);
    if (args.has("--split")) return split_afresh(io, args, input, c);
    if (args.has("--afresh")) {
        const afresh_result drawn = lay_out_afresh(c);
        if (!drawn.ok) return input_error(io, "tidy", (input == "-" ? "standard input" : input) + ": " + drawn.error);
        if (args.has("-v"))
            std::fprintf(io.err, "marvelux tidy: %s: %d trees of %d boxes laid out afresh, %d kept as drawn, %d pieces moved clear\n",
                         input == "-" ? "standard input" : input.c_str(), drawn.trees, drawn.boxes, drawn.kept_trees,
                         drawn.moved);
        return write_chart(io, "tidy", c, *format, args, in_place ? input : args.value("-o", "-"));
    }
    const layout_run run = make_pretty_chart(c);
    if (args.has("-v"))
        std::fprintf(io.err, "marvelux tidy: %s: %d boxes, %d cycles, ended as %s\n",
                     input == "-" ? "standard input" : input.c_str(), run.boxes, run.cycles, end_text(run.end));
    return write_chart(io, "tidy", c, *format, args, in_place ? input : args.value("-o", "-"));
}

}  // namespace

const subcommand tidy_command = {
    "tidy", "Make Pretty without a terminal", "INPUT",
    "INPUT is anything export reads; the output any format export writes\n"
    "(on standard output unless -o says otherwise): a text picture in its own\n"
    "kind, ASCII or UTF-8, and a chart file as UTF-8 text, unless -f or an -o\n"
    "of {other_extensions} names another format.\n",
    options, nullptr, "marvelux tidy sketch.txt -o sketch.txt", run_tidy,
};
