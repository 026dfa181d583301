// `marvelux outline --split`: an org written as a set of charts in a folder,
// one file for each part that org_split.h makes of it.
#pragma once
#include "chart/chart.h"
#include "cli/cli_args.h"
#include "cli/cli_common.h"
#include "files/org.h"

// Writes the parts of o, each drawn as in blank, into the folder -o names
// (made when it does not exist yet, its parent being there): TOP.EXT for
// the top of the org and NAME.EXT for each department cut off, EXT being
// the format's extension in upper case (-f, .CHT by default; .TXT for a
// format without one). Each file written is told on stderr with its number
// of people. -o missing or - is refused: a set of files needs a folder.
int write_split(const context& io, const parsed_args& args, const org& o, const chart& blank);
