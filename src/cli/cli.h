// The command line: subcommands that import, tidy, build, export and print
// charts without a terminal, in the manner of the tools people use beside
// this one (standard input as "-", -o for the output, --help everywhere,
// messages on stderr; exit code 0 done, 1 bad input or a file that cannot
// be read or written, 2 wrong usage).
#pragma once
#include <cstdio>

// Runs the subcommand args name. -1 when they name none (no arguments, or
// a first argument that is neither a subcommand nor an option): the caller
// starts the editor.
int run_command_line(int argc, char** argv, FILE* out, FILE* err);
