// The subcommands' help as it is printed: what the formats table gives
// filled in, and the lines it lengthens folded to fit a terminal.
#pragma once
#include <string>
#include <string_view>

enum { USAGE_WIDTH = 76 };  // the longest line the help prints

// The help text with its fields filled in from the formats table:
//   {formats}           utf8 (the default), ascii, svg, pdf, png or cht
//   {extensions}        .txt .svg .pdf .png .cht
//   {other_extensions}  the same without the default's: .svg .pdf .png .cht
//   {file_formats}      the formats that need a file: pdf, png
//   {default}           utf8
// and each line so filled folded at its spaces when longer than USAGE_WIDTH,
// the rest under the start of its text (for an option's line, under its help).
std::string usage_text(std::string_view help);
