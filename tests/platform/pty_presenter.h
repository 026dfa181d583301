// Running the real terminal presenter on a pseudo-terminal, and reading a
// terminal type's terminfo strings, for tests of the bytes a terminal gets.
#pragma once
#include <functional>
#include <optional>
#include <string>

struct pty_run {
    bool locale_missing = false;  // the child could not set the locale
    int exit_code = -1;
    std::string bytes;  // everything the terminal received
};

// In a child process on a fresh 80 x 25 pseudo-terminal with TERM and
// LC_ALL set: starts the terminal as the program does, resets the text
// screen, lets draw fill it, presents once and stops.
pty_run present_on_pty(const char* term, const char* locale, const std::function<void()>& draw);

// A string capability of a terminal type; nullopt when the type or the
// capability is missing.
std::optional<std::string> terminfo_string(const char* term, const char* capability);
// Whether the terminfo database has the terminal type.
bool terminfo_has(const char* term);
