// A page image worked on in the editor's place while a print job composes,
// previews and prints it: for the while it is the editor's chart, so that
// the chart window shows it and the print prompts read its settings, and
// the editor's own chart waits in the page's variable. Each is back in its
// place when the scope ends.
#pragma once
#include <utility>

#include "chart/chart.h"
#include "ui/editor.h"

class page_in_editor {
public:
    explicit page_in_editor(chart& page) : aside_(page) { std::swap(ed.doc, aside_); }
    ~page_in_editor() { std::swap(ed.doc, aside_); }
    page_in_editor(const page_in_editor&) = delete;
    page_in_editor& operator=(const page_in_editor&) = delete;

private:
    chart& aside_;
};
