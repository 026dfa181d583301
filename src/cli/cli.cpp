// The command line: see cli.h. Each subcommand lives in a file of its own
// (cli_commands, cli_tidy, cli_print) with its help, its table of options
// and what runs it (cli_subcommand.h), what they share in cli_common; here
// they are found by name and given their arguments.
#include "cli.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "chart/settings.h"
#include "cli/cli_args.h"
#include "cli/cli_common.h"
#include "cli/cli_usage.h"

namespace {

const subcommand* const subcommands[] = {&export_command,  &import_command, &tidy_command,
                                         &outline_command, &tree_command,   &print_command};

const char program_help[] =
    "usage: marvelux [bw] [--no-mouse]     the editor (bw: black and white;\n"
    "                                      --no-mouse: the terminal keeps the mouse)\n"
    "       marvelux COMMAND [ARGS]        a command without a terminal\n"
    "       marvelux COMMAND --help        how to use a command\n"
    "       marvelux --version\n"
    "\n"
    "commands:\n";

const subcommand* find_subcommand(const char* name) {
    for (const subcommand* s : subcommands)
        if (std::strcmp(s->name, name) == 0) return s;
    return nullptr;
}

void print_program_help(FILE* out) {
    std::fputs(program_help, out);
    for (const subcommand* s : subcommands) std::fprintf(out, "  %-9s %s\n", s->name, s->summary);
}

// Edits that make one word of the other, without regard to case: a letter
// added, dropped or changed, or two letters side by side swapped.
size_t edits_between(std::string_view a, std::string_view b) {
    auto same = [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    };
    std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
    for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (size_t i = 1; i <= a.size(); ++i)
        for (size_t j = 1; j <= b.size(); ++j) {
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (same(a[i - 1], b[j - 1]) ? 0 : 1)});
            if (i > 1 && j > 1 && same(a[i - 1], b[j - 2]) && same(a[i - 2], b[j - 1]))
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

// The commands a first argument that names none was meant to be, nearest
// first: a word of three characters or more that is a command's name in
// other capitals, the start of one ("exp"), or one edit away from one (two
// from the names of five letters or more: export, import, outline, print).
// Shorter words (bw among them) and every other word start the editor.
std::vector<std::string> commands_meant(std::string_view word) {
    enum { SHORTEST = 3 };
    std::vector<std::string> meant;
    if (word.size() < SHORTEST) return meant;
    std::vector<std::string_view> names;
    for (const subcommand* s : subcommands) names.push_back(s->name);
    names.push_back("help");
    size_t nearest = SIZE_MAX;
    for (std::string_view name : names) {
        const size_t most = name.size() >= 5 ? 2 : 1;
        size_t edits = edits_between(word, name);
        if (word.size() < name.size() && edits_between(word, name.substr(0, word.size())) == 0) edits = 0;
        if (edits > most || edits > nearest) continue;
        if (edits < nearest) meant.clear();
        nearest = edits;
        meant.emplace_back(name);
    }
    return meant;
}

bool wants_help(int argc, char** argv) {
    for (int i = 2; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) return true;
    return false;
}

}  // namespace

std::span<const subcommand* const> subcommand_list() { return subcommands; }

int run_command_line(int argc, char** argv, FILE* out, FILE* err) {
    if (argc < 2) return -1;
    const char* first = argv[1];
    const context io{out, err};
    if (std::strcmp(first, "--help") == 0 || std::strcmp(first, "-h") == 0 || std::strcmp(first, "help") == 0) {
        print_program_help(out);
        return DONE;
    }
    if (std::strcmp(first, "--version") == 0) {
        std::fprintf(out, "marvelux %d.%02d\n", PROGRAM_VERSION / 100, PROGRAM_VERSION % 100);
        return DONE;
    }
    const subcommand* command = find_subcommand(first);
    if (!command) {
        if (first[0] != '-') {
            const std::vector<std::string> meant = commands_meant(first);
            if (meant.empty()) return -1;  // the editor, in black and white
            std::string names = meant[0];
            for (size_t i = 1; i < meant.size(); ++i) names += (i + 1 == meant.size() ? " or " : ", ") + meant[i];
            std::fprintf(err,
                         "marvelux: no command %s: did you mean %s?\n"
                         "(marvelux --help lists the commands; marvelux bw starts the editor in black and white)\n",
                         first, names.c_str());
            return WRONG_USAGE;
        }
        std::fprintf(err, "marvelux: unknown option %s\n", first);
        print_program_help(err);
        return WRONG_USAGE;
    }
    if (wants_help(argc, argv)) {
        std::fputs(usage_of(*command).c_str(), out);
        return DONE;
    }
    parsed_args args;
    std::string error;
    if (!parse_args(std::span<char* const>(argv + 2, static_cast<size_t>(argc - 2)), command->options, args, error))
        return usage_error(io, command->name, error);
    // Every input is read up to a limit, so memory should never run out; if
    // it does all the same, the command says so and ends as bad input.
    try {
        return command->run(io, args);
    } catch (const std::bad_alloc&) {
        return input_error(io, command->name, "out of memory");
    }
}
