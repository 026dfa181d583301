// A subcommand's arguments: the positional ones and the options given,
// checked against the table of the options the subcommand knows. An
// option's value comes as the next argument or after '=' ("--scale 3",
// "--scale=3"); "-" alone is a positional argument (standard input or
// output); "--" ends the options.
#pragma once
#include <map>
#include <span>
#include <string>
#include <vector>

// What follows an option: nothing, a file name, or a word of text (a
// number, a name, or one of the option's words when it lists them).
enum class option_value { none, file, text };

// An option as a subcommand's table lists it: the one row from which its
// parsing, its lines in the subcommand's help and its bash completion are
// all made. A row without a name is a heading: the rows after it are
// listed under it, and the usage line names them all as [label].
struct option_spec {
    const char* name;                     // "-o", "--titles"; null for a heading
    option_value takes = option_value::none;
    const char* label = nullptr;          // its value as the help writes it ("FILE", "N"); null: its words, a|b
    const char* const* words = nullptr;   // the words it takes, null-terminated; null when it takes any
    const char* help = nullptr;           // its lines in the help (a heading's line); null: the text above tells
    int setting = -1;                     // the chart settings entry it sets (cli_settings.h), or -1
};

struct parsed_args {
    std::vector<std::string> positional;
    std::map<std::string, std::string> options;  // name → value ("" for an option without one)

    bool has(const std::string& name) const { return options.count(name) != 0; }
    std::string value(const std::string& name, const std::string& otherwise = "") const {
        auto it = options.find(name);
        return it == options.end() ? otherwise : it->second;
    }
};

// args[first ..] against the known options. false with a message for an
// unknown option, a missing value, or an option given twice.
bool parse_args(std::span<char* const> args, std::span<const option_spec> known, parsed_args& out, std::string& error);
