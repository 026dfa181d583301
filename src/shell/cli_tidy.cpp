// marvelux tidy: Make Pretty without a terminal, with the chart's own
// settings or those given as options named after the settings page.
#include <cstdlib>
#include <cstring>

#include "chart/settings.h"
#include "layout/layout_state.h"
#include "layout/make_pretty.h"
#include "shell/cli_common.h"

const option_spec tidy_options_known[15] = {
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

namespace {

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
    if (!load_chart(input, c, error)) return input_error(io, "tidy", error);
    if (!apply_settings(args, c, error)) return usage_error(io, "tidy", error);
    const layout_run run = make_pretty_chart(c);
    if (args.has("-v"))
        std::fprintf(io.err, "marvelux tidy: %s: %d boxes, %d cycles, ended as %s\n",
                     input == "-" ? "standard input" : input.c_str(), boxes_in_table(), run.cycles, end_text(run.end));
    return write_chart(io, "tidy", c, kind, args, in_place ? input : args.value("-o", "-"));
}
