// A page opened in headless Chromium, for tests of what a page's script
// does: the browser run as a process (no shell) on a file: address, and the
// document it ends with, as --dump-dom writes it once the page has loaded.
#pragma once
#include <string>

// The browser's path: chromium (or chromium-browser) on PATH; "" for none.
std::string headless_browser();

struct browser_run {
    bool started = false;  // the browser ran and wrote a document
    bool timed_out = false;  // it ran for a minute without ending (the page's script never ends?)
    std::string why;       // when it did not: how it ended and what it said
    std::string dom;       // the document, serialised
};

// The page at path (absolute), with "#" and fragment after it when the
// fragment is not empty; profile is a folder of the test's own for the
// browser's files, so that runs side by side share nothing.
browser_run open_in_browser(const std::string& browser, const std::string& path, const std::string& fragment,
                            const std::string& profile);

// The text of the element with this id in a serialised document (an element
// without elements inside), its character references undone; false when
// there is no such element.
bool element_text(const std::string& dom, const std::string& id, std::string& text);
