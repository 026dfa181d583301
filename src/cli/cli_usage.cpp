// A subcommand's help as --help prints it: see cli_usage.h.
#include "cli_usage.h"

#include <algorithm>
#include <string_view>

#include "cli/cli_formats.h"

namespace {

constexpr size_t LABEL_COLUMN = 2;  // where an option's name starts
constexpr size_t LABEL_LEAST = 12;  // the room a list's labels take at least
constexpr size_t LABEL_MOST = 34;   // a label longer than this widens no list: its help follows it on its line
constexpr size_t LABEL_GAP = 2;     // between a label and its help

std::string filled(std::string_view text) {
    const struct {
        std::string_view field;
        std::string text;
    } fields[] = {
        {"{formats}", format_names(", ", " or ", true)}, {"{extensions}", format_extensions(true)},
        {"{other_extensions}", format_extensions(false)}, {"{file_formats}", file_format_names(false)},
        {"{default}", default_format.name}, {"{set_formats}", set_format_names()},
    };
    std::string out;
    for (size_t i = 0; i < text.size();) {
        bool replaced = false;
        for (const auto& f : fields)
            if (text.substr(i, f.field.size()) == f.field) {
                out += f.text;
                i += f.field.size();
                replaced = true;
                break;
            }
        if (!replaced) out += text[i++];
    }
    return out;
}

// A line folded at its spaces into lines of USAGE_WIDTH at most (a word
// longer than that stands alone), the rest under indent; each line with
// its line feed.
std::string folded(const std::string& line, size_t indent) {
    std::string text, rest = line;
    while (rest.size() > USAGE_WIDTH) {
        size_t cut = rest.rfind(' ', USAGE_WIDTH);
        if (cut == std::string::npos || cut <= indent) cut = rest.find(' ', USAGE_WIDTH);
        if (cut == std::string::npos) break;
        text += rest.substr(0, cut) + "\n";
        rest = std::string(indent, ' ') + rest.substr(cut + 1);
    }
    return text + rest + "\n";
}

// Text of lines, filled in and each folded under its own indentation.
std::string text_lines(std::string_view text) {
    std::string out;
    const std::string all = filled(text);
    for (size_t start = 0; start < all.size();) {
        size_t end = all.find('\n', start);
        if (end == std::string::npos) end = all.size();
        const std::string line = all.substr(start, end - start);
        const size_t indent = line.find_first_not_of(' ');
        out += folded(line, indent == std::string::npos ? 0 : indent);
        start = end + 1;
    }
    return out;
}

// An option as the help names it: "-o FILE", "--centre-boxes yes|no".
std::string label_of(const option_spec& o) {
    std::string label = o.name;
    if (o.takes == option_value::none) return label;
    if (o.label) return label + " " + o.label;
    label += ' ';
    for (int i = 0; o.words && o.words[i]; ++i) label += (i ? "|" : "") + std::string(o.words[i]);
    return label;
}

// The usage line: the command, its operands and every option, those under
// a heading as [its label]; folded between options, the rest under the first.
std::string usage_line(const subcommand& command) {
    const std::string start = std::string("usage: marvelux ") + command.name + " ";
    std::string line = start + command.operands, text;
    bool under_heading = false;
    for (const option_spec& o : command.options) {
        if (o.name && under_heading) continue;
        under_heading = under_heading || !o.name;
        const std::string item = " [" + (o.name ? label_of(o) : std::string(o.label)) + "]";
        if (line.size() + item.size() > USAGE_WIDTH) {
            text += line + "\n";
            line = std::string(start.size() - 1, ' ');
        }
        line += item;
    }
    return text + line + "\n";
}

// The options' lines of rows (one heading's, or those before the first):
// each label, then its help in a column the labels share.
std::string option_lines(std::span<const option_spec> rows) {
    size_t widest = 0;
    for (const option_spec& o : rows)
        if (o.name && o.help && label_of(o).size() <= LABEL_MOST) widest = std::max(widest, label_of(o).size());
    const size_t column = LABEL_COLUMN + std::max(LABEL_LEAST, widest + LABEL_GAP);
    std::string text;
    for (const option_spec& o : rows) {
        if (!o.name || !o.help) continue;
        std::string line = std::string(LABEL_COLUMN, ' ') + label_of(o);
        line += std::string(line.size() + LABEL_GAP <= column ? column - line.size() : LABEL_GAP, ' ');
        const std::string help = filled(o.help);
        for (size_t start = 0; start < help.size();) {
            size_t end = help.find('\n', start);
            if (end == std::string::npos) end = help.size();
            text += folded(line + help.substr(start, end - start), column);
            line = std::string(column, ' ');
            start = end + 1;
        }
    }
    return text;
}

}  // namespace

std::string usage_of(const subcommand& command) {
    std::string text = usage_line(command) + "\n" + text_lines(command.about);
    const std::span<const option_spec> options = command.options;
    for (size_t first = 0; first < options.size();) {
        size_t end = first + 1;
        while (end < options.size() && options[end].name) ++end;
        if (!options[first].name) text += text_lines(options[first].help);
        text += option_lines(options.subspan(first, end - first));
        first = end;
    }
    if (command.more) text += text_lines(command.more);
    return text + "\nexample: " + command.example + "\n";
}
