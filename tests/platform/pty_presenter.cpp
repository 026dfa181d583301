// Presenting on a pseudo-terminal: see pty_presenter.h.
#include "pty_presenter.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "platform/terminal.h"
#include "platform/text_screen.h"

namespace {

// Runs a drawing function in a forked child whose terminal is a pseudo-terminal of the screen's
// size, and gathers in the parent what the child wrote. The child reports a failed setup through
// its exit code, which the parent collects after reading the output to its end. Two helpers query
// terminfo entries without disturbing the terminal currently set up.
enum { LOCALE_MISSING = 77, START_FAILED = 78 };
// Only a guard against a hung child: a present takes milliseconds.
const int READ_GUARD_MS = 20000;

[[noreturn]] void run_child(const char* term, const char* locale, const std::function<void()>& draw) {
    setenv("TERM", term, 1);
    setenv("LC_ALL", locale, 1);
    if (std::setlocale(LC_CTYPE, locale) == nullptr) _exit(LOCALE_MISSING);
    if (!terminal_start(stderr)) _exit(START_FAILED);
    text_screen_reset(3);  // after the start, as the program does
    draw();
    terminal_present();
    terminal_stop();
    // _exit does not flush stdio, so output still buffered would be lost without this.
    std::fflush(stdout);
    _exit(0);
}

std::string read_until_closed(int master) {
    std::string bytes;
    char buf[4096];
    for (;;) {
        pollfd pfd = {master, POLLIN, 0};
        if (poll(&pfd, 1, READ_GUARD_MS) <= 0) break;
        ssize_t n = read(master, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // EIO once the child has closed its side
        bytes.append(buf, static_cast<size_t>(n));
    }
    return bytes;
}

}  // namespace

pty_run present_on_pty(const char* term, const char* locale, const std::function<void()>& draw) {
    pty_run run;
    winsize size = {};
    size.ws_row = SCREEN_ROWS;
    size.ws_col = SCREEN_COLS;
    // Text still buffered at the fork would be copied into the child and flushed there into the
    // captured bytes.
    std::fflush(nullptr);
    int master = -1;
    pid_t child = forkpty(&master, nullptr, nullptr, &size);
    if (child < 0) return run;
    if (child == 0) run_child(term, locale, draw);
    run.bytes = read_until_closed(master);
    close(master);
    int status = 0;
    // A child killed by a signal leaves exit_code at its initial value.
    if (waitpid(child, &status, 0) == child && WIFEXITED(status)) run.exit_code = WEXITSTATUS(status);
    run.locale_missing = run.exit_code == LOCALE_MISSING;
    return run;
}

// term.h names a macro after every capability, so it comes after all else.
#include <curses.h>
#include <term.h>

std::optional<std::string> terminfo_string(const char* term, const char* capability) {
    TERMINAL* saved = cur_term;
    int fd = open("/dev/null", O_WRONLY);
    int err = 0;
    std::optional<std::string> value;
    if (fd >= 0 && setupterm(term, fd, &err) == OK) {
        const char* s = tigetstr(capability);
        // tigetstr gives -1 for a name that is not a string capability and null for one the entry
        // lacks; both leave the result empty. The text is copied before its entry is freed below.
        if (s != nullptr && s != reinterpret_cast<const char*>(-1)) value = s;
        TERMINAL* mine = set_curterm(saved);
        del_curterm(mine);
    }
    if (fd >= 0) close(fd);
    return value;
}

bool terminfo_has(const char* term) {
    TERMINAL* saved = cur_term;
    int fd = open("/dev/null", O_WRONLY);
    int err = 0;
    bool found = fd >= 0 && setupterm(term, fd, &err) == OK;
    // set_curterm returns the entry just loaded, so that one is freed and the saved one stays
    // current.
    if (found) del_curterm(set_curterm(saved));
    if (fd >= 0) close(fd);
    return found;
}
