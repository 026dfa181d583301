// A subcommand's arguments: see cli_args.h.
#include "cli_args.h"

#include <cstring>

namespace {

// Sorts a subcommand's arguments into positional ones and options known to its table. One pass
// from left to right looks up each option's name and takes its value from behind an equals sign or
// from the next argument. The first error ends the pass with a message, and the output may then be
// partly filled.
const option_spec* find_option(std::span<const option_spec> known, const std::string& name) {
    for (const option_spec& o : known)
        if (o.name && name == o.name) return &o;
    return nullptr;
}

}  // namespace

bool parse_args(std::span<char* const> args, std::span<const option_spec> known, parsed_args& out, std::string& error) {
    out = {};
    bool options_end = false;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        // A lone "-" and an empty argument count as positional, as does everything after "--".
        if (options_end || arg == "-" || arg.empty() || arg[0] != '-') {
            out.positional.push_back(arg);
            continue;
        }
        if (arg == "--") {
            options_end = true;
            continue;
        }
        std::string name = arg, value;
        bool has_value = false;
        const size_t equals = arg.find('=');
        // Only long options split, at the first equals sign: --a=b=c gives the value b=c.
        if (arg.rfind("--", 0) == 0 && equals != std::string::npos) {
            name = arg.substr(0, equals);
            value = arg.substr(equals + 1);
            has_value = true;
        }
        const option_spec* spec = find_option(known, name);
        if (!spec) {
            error = "unknown option " + name;
            return false;
        }
        if (out.has(name)) {
            error = "option " + name + " given twice";
            return false;
        }
        const bool takes_value = spec->takes != option_value::none;
        if (takes_value && !has_value) {
            if (i + 1 >= args.size()) {
                error = "option " + name + " needs a value";
                return false;
            }
            // The next argument is consumed whatever it looks like, even one starting with a dash.
            value = args[++i];
        } else if (!takes_value && has_value) {
            error = "option " + name + " takes no value";
            return false;
        }
        out.options[name] = value;
    }
    return true;
}
