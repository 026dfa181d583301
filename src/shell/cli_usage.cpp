// The subcommands' help as it is printed: see cli_usage.h.
#include "cli_usage.h"

#include "shell/cli_formats.h"

namespace {

std::string filled(std::string_view help) {
    const struct {
        std::string_view field;
        std::string text;
    } fields[] = {
        {"{formats}", format_names(", ", " or ", true)}, {"{extensions}", format_extensions(true)},
        {"{other_extensions}", format_extensions(false)}, {"{file_formats}", file_format_names(false)},
        {"{default}", default_format.name},
    };
    std::string text;
    for (size_t i = 0; i < help.size();) {
        bool replaced = false;
        for (const auto& f : fields)
            if (help.substr(i, f.field.size()) == f.field) {
                text += f.text;
                i += f.field.size();
                replaced = true;
                break;
            }
        if (!replaced) text += help[i++];
    }
    return text;
}

// Where the text of a line starts: after its indentation, and for an
// option's line ("  -o FILE     the output") after the option and the
// spaces that follow it.
size_t text_column(std::string_view line) {
    size_t at = line.find_first_not_of(' ');
    if (at == std::string_view::npos) return 0;
    if (line[at] != '-') return at;
    const size_t gap = line.find("  ", at);
    if (gap == std::string_view::npos) return at;
    const size_t text = line.find_first_not_of(' ', gap);
    return text == std::string_view::npos ? at : text;
}

// A line folded at its spaces into lines of USAGE_WIDTH at most (a word
// longer than that stands alone), each with its line feed.
std::string folded(std::string_view line) {
    const std::string indent(text_column(line), ' ');
    std::string text, rest(line);
    while (rest.size() > USAGE_WIDTH) {
        size_t cut = rest.rfind(' ', USAGE_WIDTH);
        if (cut == std::string::npos || cut < indent.size()) cut = rest.find(' ', USAGE_WIDTH);
        if (cut == std::string::npos) break;
        text += rest.substr(0, cut) + "\n";
        rest = indent + rest.substr(cut + 1);
    }
    return text + rest + "\n";
}

}  // namespace

std::string usage_text(std::string_view help) {
    std::string text;
    for (size_t start = 0; start < help.size();) {
        size_t end = help.find('\n', start);
        if (end == std::string_view::npos) end = help.size();
        const std::string_view line = help.substr(start, end - start);
        const std::string line_filled = filled(line);
        text += line_filled == line ? std::string(line) + "\n" : folded(line_filled);
        start = end + 1;
    }
    return text;
}
