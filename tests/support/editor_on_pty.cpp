// A program on a pseudo-terminal: see editor_on_pty.h.
#include "support/editor_on_pty.h"

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>

// Starts the program as a child on a new pseudo-terminal, plays the steps to it through the master
// side and collects what it writes. One reader, read_for, serves both the waits between steps and
// the final drain, and adds everything to session.seen. The parent drains the output first, then
// closes the master, and only then waits for the child's status.
pty_session editor_on_pty(const std::string& program, const std::string& folder, const std::vector<std::string>& env,
                          const std::vector<pty_step>& steps) {
    pty_session session;
    winsize size = {};
    size.ws_row = 25;
    size.ws_col = 80;
    // Output still buffered at the fork would be in both processes and could be written twice.
    std::fflush(nullptr);
    int master = -1;
    const pid_t child = forkpty(&master, nullptr, nullptr, &size);
    if (child < 0) return session;
    if (child == 0) {
        // The child leaves by _exit, which skips the exit handlers and stream flushing it
        // inherited from the test. 126 means the folder could not be entered, 127 that the program
        // could not be run.
        if (chdir(folder.c_str()) != 0) _exit(126);
        std::vector<char*> envp;
        for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
        execve(program.c_str(), argv, envp.data());
        _exit(127);
    }
    using clock = std::chrono::steady_clock;
    auto read_for = [&](const std::string& wanted, clock::time_point deadline) {
        char buffer[4096];
        // The search covers all output since the start, so text that came during an earlier step
        // satisfies a wait at once. An empty wanted reads until the terminal closes or the
        // deadline passes.
        while (wanted.empty() || session.seen.find(wanted) == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now()).count();
            if (left <= 0) return false;
            pollfd ready = {master, POLLIN, 0};
            const int got = poll(&ready, 1, static_cast<int>(left));
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return false;
            const ssize_t n = read(master, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return wanted.empty();  // closed: the program has ended
            session.seen.append(buffer, static_cast<size_t>(n));
        }
        return true;
    };
    // Only guards against a program that hangs: each step takes well under a second.
    const auto guard = std::chrono::seconds(20);
    for (const pty_step& step : steps) {
        if (!step.wait_for.empty() && !read_for(step.wait_for, clock::now() + guard)) {
            session.last_wait = step.wait_for;
            kill(child, SIGKILL);
            break;
        }
        if (write(master, step.keys.data(), step.keys.size()) != static_cast<ssize_t>(step.keys.size())) break;
    }
    // Draining comes before waitpid because a child blocked on a full terminal buffer could not
    // reach its exit.
    read_for("", clock::now() + guard);
    // Closing the master hangs up the terminal, which sends SIGHUP to a program still running
    // there.
    close(master);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // For a child ended by a signal, exit_code keeps its -1.
    if (WIFEXITED(status)) session.exit_code = WEXITSTATUS(status);
    return session;
}
