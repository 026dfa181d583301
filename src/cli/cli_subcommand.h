// A subcommand of the command line as one value: its name, the pieces of
// its help, the table of its options and what runs it. Its usage text, the
// parsing of its arguments and the bash completion are all made from it.
#pragma once
#include <span>

#include "cli/cli_args.h"

struct context;

struct subcommand {
    const char* name;      // "tidy"
    const char* summary;   // its line in marvelux --help
    const char* operands;  // the usage line's arguments before the options: "INPUT"
    const char* about;     // the text under the usage line, before the options' lines
    std::span<const option_spec> options;
    const char* more;      // the text after the options' lines, or null
    const char* example;   // a command line that uses it
    int (*run)(const context& io, const parsed_args& args);
};

// Each in the file of its own (cli_commands, cli_tidy, cli_print).
extern const subcommand export_command, import_command, tidy_command, outline_command, tree_command, print_command;

// Every subcommand, in the order marvelux --help lists them.
std::span<const subcommand* const> subcommand_list();
