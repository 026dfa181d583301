// Runs a program as a shell would, in a folder of the test's choosing and
// with only the environment given, and catches what it writes.
#pragma once
#include <string>
#include <vector>

struct run_result {
    int code = -1;  // the exit status; -1 when it did not exit (a signal)
    std::string out, err;
};

// args[0] is the program's path. Standard input is /dev/null.
run_result run_program(const std::vector<std::string>& args, const std::string& folder,
                       const std::vector<std::string>& env);
