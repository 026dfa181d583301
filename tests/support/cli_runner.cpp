// The command line run in-process: see cli_runner.h.
#include "support/cli_runner.h"

#include <cstdio>

#include "cli/cli.h"

namespace {

// Calls run_command_line with a built argument vector and two temporary files as its streams, then
// reads each file back from its start into the result.
std::string contents(FILE* f) {
    std::rewind(f);
    std::string s;
    for (int ch = std::fgetc(f); ch != EOF; ch = std::fgetc(f)) s += static_cast<char>(ch);
    return s;
}

}  // namespace

cli_result run_cli(std::vector<std::string> args) {
    args.insert(args.begin(), "marvelux");
    std::vector<char*> argv;
    // These pointers lead into the strings of args, so args must not change from here until the
    // command returns.
    for (std::string& a : args) argv.push_back(a.data());
    // The closing null is not counted in the argument count, as for main.
    argv.push_back(nullptr);
    FILE* out = std::tmpfile();
    FILE* err = std::tmpfile();
    cli_result r;
    r.code = run_command_line(static_cast<int>(args.size()), argv.data(), out, err);
    r.out = contents(out);
    r.err = contents(err);
    std::fclose(out);
    std::fclose(err);
    return r;
}
