// A subcommand's help as --help prints it, made from the subcommand's table
// (cli_subcommand.h): the usage line names every option, each option with
// a help line gets its line under its heading, and what the table of
// formats gives is filled into the text:
//   {formats}           utf8 (the default), ascii, svg, pdf, png, cht or html
//   {extensions}        .txt .svg .pdf .png .cht .html .htm
//   {other_extensions}  the same without the default's: .svg .pdf ...
//   {file_formats}      the formats that need a file: pdf, png
//   {default}           utf8
// Lines longer than USAGE_WIDTH are folded at their spaces.
#pragma once
#include <string>

#include "cli/cli_subcommand.h"

enum { USAGE_WIDTH = 76 };

std::string usage_of(const subcommand& command);
