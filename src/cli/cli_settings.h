// Chart settings given as options of a subcommand, each named after its line
// on the settings pages ("Blank columns between boxes" is
// --columns-between-boxes): a number inside the setting's own range, or one
// of the words of a choice.
#pragma once
#include <span>
#include <string>

#include "chart/chart.h"
#include "cli/cli_args.h"

// The words of the common choices; yes_no_words as the help writes them.
extern const char* const yes_no_words[];
inline constexpr const char* YES_OR_NO = "yes|no";
extern const char* const side_words[];  // left, centre (center too), right

// Each option of the table that sets a setting (its row's entry; its words
// those of a choice in the order of its values, none for a number), when
// args give it, into c's settings. false with a message naming the option
// and the values it takes, for a value that is none of them (c's settings
// are then partly set).
bool apply_setting_options(std::span<const option_spec> table, const parsed_args& args, chart& c,
                           std::string& error);
