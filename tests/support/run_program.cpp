// Running a program: see run_program.h.
#include "support/run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

// Forks a child with its standard streams redirected, drains its two output pipes in one poll loop
// until both reach end of file, then reaps it for the exit status. The child itself exits 126 when
// it cannot enter the folder and 127 when execve fails. A failed pipe or fork, like a death by
// signal, leaves code at -1.
run_result run_program(const std::vector<std::string>& args, const std::string& folder,
                       const std::vector<std::string>& env) {
    run_result result;
    int out[2], err[2];
    if (pipe(out) != 0) return result;
    if (pipe(err) != 0) {
        close(out[0]);
        close(out[1]);
        return result;
    }
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        const int null = open("/dev/null", O_RDONLY);
        dup2(null, 0);
        dup2(out[1], 1);
        dup2(err[1], 2);
        close(out[0]);
        close(err[0]);
        if (chdir(folder.c_str()) != 0) _exit(126);
        std::vector<char*> argv, envp;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        // execve searches no PATH and resolves a relative args[0] after the chdir, so from inside
        // folder.
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    // The parent must drop its write ends, or read would never report end of file and the loop
    // below would not finish.
    close(out[1]);
    close(err[1]);
    // Both pipes at once, so that a program filling one never waits on the other.
    pollfd ends[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* caught[2] = {&result.out, &result.err};
    int open_ends = child > 0 ? 2 : 0;
    char buffer[4096];
    while (open_ends > 0) {
        if (poll(ends, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (ends[i].fd < 0 || !(ends[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const ssize_t n = read(ends[i].fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                close(ends[i].fd);
                // poll skips a negative fd, and the cleanup after the loop takes it as already
                // closed.
                ends[i].fd = -1;
                --open_ends;
            } else {
                caught[i]->append(buffer, static_cast<size_t>(n));
            }
        }
    }
    for (const pollfd& end : ends)
        if (end.fd >= 0) close(end.fd);
    if (child > 0) {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        if (WIFEXITED(status)) result.code = WEXITSTATUS(status);
    }
    return result;
}
