// Runs the command line in the test's own process, as `marvelux ARGS...`
// run from a shell would, with its standard output and error caught.
#pragma once
#include <string>
#include <vector>

struct cli_result {
    int code;
    std::string out, err;
};

cli_result run_cli(std::vector<std::string> args);
