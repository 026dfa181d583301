// The command line: see cli.h. One table of subcommands gives their names,
// their help and what runs them; each subcommand lives in a file of its own
// (cli_commands, cli_tidy, cli_print) with what they share in cli_common.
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
#include "shell/cli_args.h"
#include "shell/cli_common.h"
#include "shell/cli_usage.h"

namespace {

// Turns the program's arguments into the run of one subcommand and an exit code, or into -1 when
// the editor should start instead. The first argument is looked up in a constant table whose row
// holds the help text, the accepted options and the function to call; the help listing and the
// spelling suggestions read the same table. Help is answered before the options are parsed, and
// the row's function runs only after parsing succeeds. A word that matches no row is measured
// against the command names, so a likely slip gets a suggestion rather than the editor.
struct subcommand {
    const char* name;
    const char* summary;
    const char* help;
    std::span<const option_spec> options;
    int (*run)(const context& io, const parsed_args& args);
};

// Rows are filled by position, so their parts must keep the order of the struct's fields. Row
// order is also the order of the help listing and of equally near suggestions. Names in braces
// such as {formats} are not final text: the help goes through usage_text before it is printed.
const subcommand subcommands[] = {
    {"export", "a chart as UTF-8 or ASCII text, SVG, PDF or PNG",
     "usage: marvelux export CHART [-f FORMAT] [-o FILE] [--titles] [--scale N]\n"
     "\n"
     "CHART is a .CHT file or a text picture (UTF-8 box characters, code page\n"
     "437 bytes, or ASCII + - |); - reads standard input.\n"
     "  -f FORMAT   {formats}; without -f the extension of -o decides ({extensions}; any other is "
     "refused, a name without one is {default})\n"
     "  -o FILE     the output; - or none is standard output (not for {file_formats})\n"
     "  --titles    the chart's title lines above it\n"
     "  --scale N   PNG pixels per point, 0.25 to 16 (default 1)\n"
     "\n"
     "example: marvelux export ORGCHART.CHT -o orgchart.svg\n",
     export_options_known, run_export},
    {"import", "a text picture as a chart file",
     "usage: marvelux import PICTURE [-o CHART]\n"
     "\n"
     "PICTURE is text in UTF-8 box characters, in code page 437 bytes, or in\n"
     "ASCII (+ at corners and junctions, - and | lines); - reads standard input.\n"
     "  -o CHART    the chart file to write; - or none is standard output\n"
     "\n"
     "example: marvelux import sketch.txt -o SKETCH.CHT\n",
     import_options_known, run_import},
    {"tidy", "Make Pretty without a terminal",
     "usage: marvelux tidy INPUT [-o OUTPUT] [-f FORMAT] [-i] [-v] [--afresh] [settings]\n"
     "\n"
     "INPUT is anything export reads; the output any format export writes\n"
     "(on standard output unless -o says otherwise): a text picture in its own\n"
     "kind, ASCII or UTF-8, and a chart file as UTF-8 text, unless -f or an -o\n"
     "of {other_extensions} names another format.\n"
     "  -i          replace the .CHT file INPUT, read whole, with the tidied chart\n"
     "  -v          say what was done (boxes, cycles) on stderr\n"
     "  --afresh    draw the chart's trees again with the tree layout (as\n"
     "              outline draws) where they stood, instead of Make Pretty;\n"
     "              text and lines of no tree are kept, moved clear if need be\n"
     "Make Pretty settings (the chart's own unless given):\n"
     "  --even-spacing yes|no              Even out the spacing\n"
     "  --columns-between-boxes N          Blank columns between boxes\n"
     "  --leave-gaps-wider-than N          Leave alone gaps wider than\n"
     "  --line-cells N                     Line cells above and below boxes\n"
     "  --justify-text yes|no              Justify the text of every box\n"
     "  --justification left|centre|right  Justification used for that\n"
     "  --centre-lines yes|no              Centre the connecting lines\n"
     "  --centre-boxes yes|no              Centre boxes under their parent\n"
     "  --branch-line left|centre|right    Line below a box with branches\n"
     "\n"
     "example: marvelux tidy sketch.txt -o sketch.txt\n",
     tidy_options_known, run_tidy},
    {"outline", "an org chart built from an indented outline",
     "usage: marvelux outline TEXT [-o OUTPUT] [-f FORMAT] [--titles] [--scale N]\n"
     "\n"
     "TEXT has one box a line, indented two spaces or a tab a level under its\n"
     "parent; \"Name | Title\" makes a label of two lines; blank lines are\n"
     "ignored (an outline of nothing else is refused). The chart is drawn\n"
     "tidy (subtrees packed the box gap apart, families of leaves on a side\n"
     "line where that fits better) and written in any format export writes\n"
     "(UTF-8 text on standard output by default).\n"
     "\n"
     "example: printf 'Ann | Director\\n  Bob\\n  Cy\\n' | marvelux outline - -o team.cht\n",
     outline_options_known, run_outline},
    {"tree", "a chart's boxes as an indented outline or JSON",
     "usage: marvelux tree CHART [-f outline|json] [-o FILE]\n"
     "\n"
     "The boxes of the chart with their text, each under the box it hangs\n"
     "from: as an outline (the default; outline reads it back) or as JSON with\n"
     "each box's rectangle and children.\n"
     "\n"
     "example: marvelux tree ORGCHART.CHT -f json\n",
     tree_options_known, run_tree},
    {"print", "the bytes F9 sends to the printer, or the print file it writes",
     "usage: marvelux print CHART [--printer NAME] [-o FILE] [settings]\n"
     "\n"
     "The chart's pages with its print settings and title lines, and the\n"
     "printer's set-up, as F9 sends them; for the print-file printers (text,\n"
     "word processor, UTF-8, SVG, PDF), the file F9 writes. The printers are\n"
     "those of MARVELUX.PTR in this folder, else the shipped one (the\n"
     "built-in \"Any 10-pitch\" without either); --printer picks one by name,\n"
     "else the chart's own.\n"
     "  -o FILE     the bytes into FILE (- is standard output); without -o\n"
     "              they go to PRN of this folder, as the editor sends them\n"
     "Print settings (the chart's own unless given):\n"
     "  --paper-size 8.5x11|11x8.5|8.5x14|14x8.5|14x11|11x14   Paper size\n"
     "  --left-margin N, --right-margin N   Left, right margin, columns\n"
     "  --top-margin N, --bottom-margin N   Top, bottom margin, lines\n"
     "  --several-pages yes|no              Print on several pages\n"
     "A chart that does not fit its page is cut at the margins, and a warning\n"
     "on stderr says how much.\n"
     "\n"
     "example: marvelux print ORGCHART.CHT --printer \"HP LaserJet PC-8\" -o org.pcl\n",
     print_options_known, run_print},
};

// Must end with the "commands:" heading, because print_program_help writes the table's rows
// straight after it.
const char program_help[] =
    "usage: marvelux [bw] [--no-mouse]     the editor (bw: black and white;\n"
    "                                      --no-mouse: the terminal keeps the mouse)\n"
    "       marvelux COMMAND [ARGS]        a command without a terminal\n"
    "       marvelux COMMAND --help        how to use a command\n"
    "       marvelux --version\n"
    "\n"
    "commands:\n";

// The match is exact, capitals included: "Export" gives null here and is left to commands_meant.
const subcommand* find_subcommand(const char* name) {
    for (const subcommand& s : subcommands)
        if (std::strcmp(s.name, name) == 0) return &s;
    return nullptr;
}

// The stream is a parameter because help that was asked for goes to the output, while help after
// an unknown option goes to the error stream.
void print_program_help(FILE* out) {
    std::fputs(program_help, out);
    for (const subcommand& s : subcommands) std::fprintf(out, "  %-9s %s\n", s.name, s.summary);
}

// Edits that make one word of the other, without regard to case: a letter
// added, dropped or changed, or two letters side by side swapped.
size_t edits_between(std::string_view a, std::string_view b) {
    // The casts matter: tolower is undefined for a negative char, which a byte above 127 can be.
    auto same = [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    };
    // d[i][j] is the number of edits between the first i letters of a and the first j of b; the
    // extra row and column stand for an empty word, whose distance is the other word's length.
    std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
    for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (size_t i = 1; i <= a.size(); ++i)
        for (size_t j = 1; j <= b.size(); ++j) {
            // The cheapest of dropping a letter of a, adding one of b, or pairing the two last
            // letters, which is free when they are the same.
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (same(a[i - 1], b[j - 1]) ? 0 : 1)});
            // A swap counts as one edit, not two changes: "tiyd" against "tidy" takes d[2][2] + 1
            // = 1, which is still within the limit for a four-letter name. The tests on i and j
            // keep the indexes from going below zero.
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
    for (const subcommand& s : subcommands) names.push_back(s.name);
    // "help" has no row in the table since run_command_line handles it itself, but a misspelling
    // of it should be suggested too.
    names.push_back("help");
    size_t nearest = SIZE_MAX;
    for (std::string_view name : names) {
        // Short names allow a single edit, as two would let quite different four-letter words pass
        // for "tidy" or "tree".
        const size_t most = name.size() >= 5 ? 2 : 1;
        size_t edits = edits_between(word, name);
        // A shortened name costs nothing: "exp" is three edits from "export" as a whole, but none
        // from its first three letters.
        if (word.size() < name.size() && edits_between(word, name.substr(0, word.size())) == 0) edits = 0;
        if (edits > most || edits > nearest) continue;
        // A strictly nearer name throws out those found so far, and a tie joins them. "inport"
        // first collects export at 2 edits, then import at 1 replaces it; "apport" is 2 from both
        // and keeps both.
        if (edits < nearest) meant.clear();
        nearest = edits;
        meant.emplace_back(name);
    }
    return meant;
}

// Starts after the command's name and looks at every later argument, so --help works even beside
// arguments that parse_args would refuse.
bool wants_help(int argc, char** argv) {
    for (int i = 2; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) return true;
    return false;
}

}  // namespace

// The first argument is tried in a fixed order: program help, version, a command's exact name, a
// near miss, then an unknown option. -1 means that nothing was printed and no command ran.
int run_command_line(int argc, char** argv, FILE* out, FILE* err) {
    if (argc < 2) return -1;
    const char* first = argv[1];
    const context io{out, err};
    if (std::strcmp(first, "--help") == 0 || std::strcmp(first, "-h") == 0 || std::strcmp(first, "help") == 0) {
        print_program_help(out);
        return DONE;
    }
    if (std::strcmp(first, "--version") == 0) {
        // The version is one integer with two decimal digits in it: 305 would print as 3.05, the
        // zero kept by %02d.
        std::fprintf(out, "marvelux %d.%02d\n", PROGRAM_VERSION / 100, PROGRAM_VERSION % 100);
        return DONE;
    }
    const subcommand* command = find_subcommand(first);
    if (!command) {
        // Only a word without a leading dash can be a misspelt command or an argument for the
        // editor; one with a dash is refused below as an option.
        if (first[0] != '-') {
            const std::vector<std::string> meant = commands_meant(first);
            if (meant.empty()) return -1;  // the editor, in black and white
            std::string names = meant[0];
            // Joins the names as a sentence does: two give "export or import", and with three a
            // comma parts the first two.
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
        std::fputs(usage_text(command->help).c_str(), out);
        return DONE;
    }
    parsed_args args;
    std::string error;
    // A command was found, so argc is at least 2 and the count cannot go negative; with no further
    // arguments the span is empty.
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
