// Headless Chromium for tests: see headless_browser.h.
#include "print/headless_browser.h"

#include <utility>
#include <vector>

#include "support/dot_layout.h"
#include "support/run_program.h"

// Runs a Chromium found on PATH over a local page and picks texts out of the document it prints. A
// test first asks headless_browser() for a program, hands that to open_in_browser(), and then
// queries the returned dom with element_text(). POSIX leaves it to the program to declare environ,
// which is needed here to pass the environment on with a changed HOME.
extern char** environ;

std::string headless_browser() {
    for (const char* name : {"chromium", "chromium-browser"}) {
        const std::string path = program_on_path(name);
        if (!path.empty()) return path;
    }
    return "";
}

browser_run open_in_browser(const std::string& browser, const std::string& path, const std::string& fragment,
                            const std::string& profile) {
    std::vector<std::string> env;
    // The inherited HOME is left out so that the list holds just the one added below.
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("HOME=", 0) != 0) env.push_back(*e);
    // Whatever the browser keeps of its own goes into the profile folder.
    env.push_back("HOME=" + profile);
    std::vector<std::string> args;
    // A browser that hangs ends the test rather than holding it up.
    const std::string timeout = program_on_path("timeout");
    // Without a timeout program the browser runs with no limit, and timed_out stays false.
    if (!timeout.empty()) args = {timeout, "60"};
    const std::vector<std::string> browser_args = {
        browser, "--headless", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage", "--no-first-run",
        "--user-data-dir=" + profile, "--dump-dom", "file://" + path + (fragment.empty() ? "" : "#" + fragment)};
    args.insert(args.end(), browser_args.begin(), browser_args.end());
    const run_result r = run_program(args, profile, env);
    browser_run run;
    run.dom = r.out;
    // A zero status is not enough: the output must also contain the closing html tag.
    run.started = r.code == 0 && r.out.find("</html>") != std::string::npos;
    run.timed_out = !timeout.empty() && r.code == 124;  // timeout's status for a program it ended
    if (!run.started) {
        // Keeps the end of a long error output: of 1000 bytes, the last 600 after three dots.
        const std::string said = r.err.size() > 600 ? "..." + r.err.substr(r.err.size() - 600) : r.err;
        run.why = browser +
                  (r.code < 0 ? std::string(" ended by a signal") : " ended with status " + std::to_string(r.code)) +
                  (r.out.empty() ? ", writing no document" : "") + ": " + said;
    }
    return run;
}

// The blank before id keeps an attribute such as data-id from matching. The text runs to the next
// tag, so an element with children gives only what precedes the first child. On failure text is
// left as it was.
bool element_text(const std::string& dom, const std::string& id, std::string& text) {
    const size_t attribute = dom.find(" id=\"" + id + "\"");
    if (attribute == std::string::npos) return false;
    const size_t start = dom.find('>', attribute);
    const size_t end = start == std::string::npos ? start : dom.find('<', start);
    if (end == std::string::npos) return false;
    const std::string raw = dom.substr(start + 1, end - start - 1);
    // What a serialiser escapes in text: & < > and the no-break space.
    static const std::pair<const char*, const char*> references[] = {
        {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&nbsp;", "\u00a0"}, {"&quot;", "\""}};
    text.clear();
    // One pass from left to right, never rereading what it has undone: &amp;lt; becomes &lt; and
    // not a bare <.
    for (size_t i = 0; i < raw.size();) {
        bool undone = false;
        for (const auto& [reference, character] : references) {
            if (raw.compare(i, std::string(reference).size(), reference) == 0) {
                text += character;
                i += std::string(reference).size();
                undone = true;
                break;
            }
        }
        if (!undone) text += raw[i++];
    }
    return true;
}
