// Chart settings given as options of a subcommand, each named after its line
// on the settings pages ("Blank columns between boxes" is
// --columns-between-boxes): a number inside the setting's own range, or one
// of the words of a choice.
#pragma once
#include <span>
#include <string>

#include "chart/chart.h"
#include "shell/cli_args.h"

struct setting_option {
    const char* name;          // "--line-cells"
    int entry;                 // the settings entry
    const char* const* words;  // the words of a choice in the order of its values, or null for a number
};

// The words of the common choices.
extern const char* const yes_no_words[];
extern const char* const side_words[];  // left, centre (center too), right

// Each option of the table given in args into c's settings. false with a
// message naming the option and the values it takes, for a value that is
// none of them (c's settings are then partly set).
bool apply_setting_options(std::span<const setting_option> table, const parsed_args& args, chart& c,
                           std::string& error);
