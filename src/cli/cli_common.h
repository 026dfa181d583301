// What the command line's subcommands share: the streams, the exit codes
// and their messages, the input argument, and writing a chart in a format
// to -o or standard output.
#pragma once
#include <cstdio>
#include <string>

#include "chart/chart.h"
#include "files/chart_set.h"
#include "cli/cli_args.h"
#include "cli/cli_charts.h"
#include "cli/cli_formats.h"
#include "cli/cli_subcommand.h"

enum { DONE = 0, BAD_INPUT = 1, WRONG_USAGE = 2 };

struct context {
    FILE* out;
    FILE* err;
};

// The message of wrong usage on stderr (naming the subcommand's --help); 2.
int usage_error(const context& io, const char* command, const std::string& message);
// The message of bad input on stderr; 1.
int input_error(const context& io, const char* command, const std::string& message);
// The chart in the format to path (standard output for a text format when
// path is "-"), with --titles and --scale of args.
int write_chart(const context& io, const char* command, const chart& c, const export_format& format,
                const parsed_args& args, const std::string& path);
// The set of charts as one document in the format (one with a writer of
// sets) to path, as write_chart writes one chart.
int write_chart_set(const context& io, const char* command, const chart_set& set, const export_format& format,
                    const parsed_args& args, const std::string& path);
// The one positional argument, the input.
bool one_input(const parsed_args& args, std::string& input, std::string& error);

// The options export, outline and tidy share.
inline constexpr option_spec titles_option = {"--titles", option_value::none, nullptr, nullptr,
                                              "the chart's title lines above it"};
inline constexpr option_spec scale_option = {"--scale", option_value::text, "N", nullptr,
                                             "PNG pixels per point, 0.25 to 16 (default 1)"};
