// The editor itself on a pseudo-terminal: Ctrl-Space, the arrows and Ctrl-C
// arrive as the bytes a terminal sends (the terminal is raw: Ctrl-C is no
// interrupt), and the rectangle copied reaches the terminal as OSC 52.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/editor_on_pty.h"

namespace {

namespace fs = std::filesystem;

TEST(ClipboardProgramOnPty, CtrlCCopiesTheMarkedCellsToTheTerminalsClipboard) {
    char pattern[] = "/tmp/marvelux-clip-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path folder = pattern;
    fs::create_directories(folder / "home");
    std::vector<std::string> env = {"HOME=" + (folder / "home").string(), "PATH=/usr/bin:/bin",
                                    "TERM=xterm-256color", "LANG=C.UTF-8"};
    for (const char* kept : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
        if (const char* value = std::getenv(kept)) env.push_back(std::string(kept) + "=" + value);
    // "Ann" typed, back to its A, Ctrl-Space (a NUL byte), two steps right, Ctrl-C.
    const std::string keys = std::string("Ann\x1b[D\x1b[D\x1b[D") + '\0' + "\x1b[C\x1b[C\x03";
    // "Ann\n" in base64.
    const std::string copied = "\x1b]52;c;QW5uCg==\a";
    const pty_session editor = editor_on_pty(MARVELUX_PROGRAM, folder.string(), env,
                                             {{"any key to begin", " "}, {"", keys}, {copied, "\x1b"}, {"LEAVE", "y"}});
    EXPECT_EQ(editor.last_wait, "") << editor.seen;
    EXPECT_EQ(editor.exit_code, 0) << editor.seen;
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

}  // namespace
