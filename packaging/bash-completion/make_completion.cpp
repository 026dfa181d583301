// make_completion FILE: writes the bash completion of marvelux, made from
// the command line's own tables (each subcommand's options and the words
// they take, the formats of export among them), so that it offers what the
// program takes. The build runs it; `make install` installs what it wrote.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "cli/cli_subcommand.h"

namespace {

// The branch of the completion after an option that takes a value: its
// words, file names, or nothing (a number or a name to type).
std::string offered_after(const option_spec& o) {
    if (o.words) {
        std::string words;
        for (int i = 0; o.words[i]; ++i) words += (i ? " " : "") + std::string(o.words[i]);
        return " values=\"" + words + "\" ;;";
    }
    if (o.takes == option_value::file)
        return "\n            COMPREPLY=($(compgen -f -- \"$cur\"))\n            return ;;";
    return "\n            return ;;";
}

// The patterns of a branch, "a | b | c)", folded as their line grows long.
std::string patterns(const std::vector<std::string>& each) {
    const size_t longest = 100;
    std::string text, line = "        ";
    for (size_t i = 0; i < each.size(); ++i) {
        const std::string piece = each[i] + (i + 1 < each.size() ? " |" : ")");
        if (i > 0 && line.size() + 1 + piece.size() > longest) {
            text += line + " \\\n";
            line = "            ";
        } else if (i > 0) {
            line += " ";
        }
        line += piece;
    }
    return text + line;
}

std::string script() {
    std::string commands, options_case, values_case;
    // Each branch with the command:option pairs that lead to it, in the
    // order first met.
    std::vector<std::pair<std::string, std::vector<std::string>>> branches;
    for (const subcommand* c : subcommand_list()) {
        commands += std::string(c->name) + " ";
        std::string names;
        for (const option_spec& o : c->options) {
            if (!o.name) continue;
            names += std::string(o.name) + " ";
            if (o.takes == option_value::none) continue;
            const std::string branch = offered_after(o), pattern = std::string(c->name) + ":" + o.name;
            auto it = branches.begin();
            while (it != branches.end() && it->first != branch) ++it;
            if (it == branches.end())
                branches.push_back({branch, {pattern}});
            else
                it->second.push_back(pattern);
        }
        options_case += "        " + std::string(c->name) + ") echo \"" + names + "--help\" ;;\n";
    }
    for (const auto& [branch, each] : branches) values_case += patterns(each) + branch + "\n";
    // After the commands, the editor's own first words: bw, --no-mouse.
    return "# bash completion for marvelux: its commands, each command's options and\n"
           "# the values those take; file names elsewhere. Made by make_completion\n"
           "# from the command line's tables when the program is built.\n"
           "\n"
           "_marvelux_options() {\n"
           "    case $1 in\n" +
           options_case +
           "    esac\n"
           "}\n"
           "\n"
           "_marvelux() {\n"
           "    local cur=${COMP_WORDS[COMP_CWORD]}\n"
           "    local prev=${COMP_WORDS[COMP_CWORD - 1]}\n"
           "    local IFS=$' \\t\\n'\n"
           "    COMPREPLY=()\n"
           "    if ((COMP_CWORD == 1)); then\n"
           "        COMPREPLY=($(compgen -W \"" +
           commands +
           "bw --no-mouse --help --version\" -- \"$cur\"))\n"
           "        return\n"
           "    fi\n"
           "    local command=${COMP_WORDS[1]}\n"
           "    local values=\"\"\n"
           "    case $command:$prev in\n" +
           values_case +
           "    esac\n"
           "    if [[ -n $values ]]; then\n"
           "        COMPREPLY=($(compgen -W \"$values\" -- \"$cur\"))\n"
           "    elif [[ $cur == -* ]]; then\n"
           "        COMPREPLY=($(compgen -W \"$(_marvelux_options \"$command\")\" -- \"$cur\"))\n"
           "    else\n"
           "        COMPREPLY=($(compgen -f -- \"$cur\"))\n"
           "    fi\n"
           "}\n"
           "\n"
           "complete -o filenames -F _marvelux marvelux\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_completion FILE\n");
        return 2;
    }
    const std::string text = script();
    FILE* out = std::fopen(argv[1], "wb");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    if (std::fclose(out) != 0 || !written) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
