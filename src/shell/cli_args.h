// A subcommand's arguments: the positional ones and the options given,
// checked against the options the subcommand knows. An option's value comes
// as the next argument or after '=' ("--scale 3", "--scale=3"); "-" alone is
// a positional argument (standard input or output); "--" ends the options.
#pragma once
#include <map>
#include <span>
#include <string>
#include <vector>

struct option_spec {
    const char* name;  // "-o", "--titles"
    bool takes_value;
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
