// Writing a set of charts into a folder: the parts that org_split.h makes
// of an org, for `marvelux outline --split` and `marvelux tidy --afresh
// --split`, one file each.
#pragma once
#include <functional>
#include <string>

#include "chart/chart.h"
#include "cli/cli_args.h"
#include "cli/cli_common.h"
#include "files/org.h"
#include "files/org_split.h"

// Where a set goes: the folder -o names (made when it does not exist yet,
// its parent being there) and the format of its files (-f, .CHT by default),
// with its extension in upper case (.TXT for a format without one).
struct set_target {
    std::string folder;
    const export_format* format = nullptr;
    std::string extension;
};

// The target of -o and -f; DONE, or the exit code after the message (-o
// missing or -: a set of files needs a folder).
int split_target(const context& io, const char* command, const parsed_args& args, set_target& target);

// One chart of the set, NAME.EXT in the folder, told on stderr with its
// number of people.
int write_part(const context& io, const char* command, const parsed_args& args, const set_target& target,
               const std::string& name, const chart& c, size_t people);

// How the top part is drawn into c, when not as the other parts are (into
// a copy of blank): false with the fault.
using top_drawer = std::function<bool(const org_part& top, chart& c, std::string& error)>;

// Writes the parts of o, each drawn as in blank (the top by draw_top when
// given): TOP.EXT for the top of the org and NAME.EXT for each department
// cut off.
int write_split(const context& io, const char* command, const parsed_args& args, const org& o, const chart& blank,
                const top_drawer& draw_top = nullptr);
