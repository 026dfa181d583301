// The editor (or any program) on a fresh 80 x 25 pseudo-terminal, run as a
// user would run it, for tests of what it does with the bytes a real
// terminal sends and of the bytes it writes back.
#pragma once
#include <string>
#include <vector>

// Each step waits for its text to appear (or its deadline to pass), when it
// names one, and then types its keys.
struct pty_step {
    std::string wait_for, keys;
};
struct pty_session {
    int exit_code = -1;
    std::string seen;       // everything the terminal received
    std::string last_wait;  // the text waited for in vain, if any
};

// The program run in folder with only the environment given, through the steps.
pty_session editor_on_pty(const std::string& program, const std::string& folder, const std::vector<std::string>& env,
                          const std::vector<pty_step>& steps);
