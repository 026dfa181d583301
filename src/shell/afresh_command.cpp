// Lay out afresh (Shift-F7): see afresh_command.h.
#include "afresh_command.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "chart/chart.h"
#include "layout/tree/afresh.h"
#include "platform/key_codes.h"
#include "platform/window_kit.h"
#include "shell/disk_ops.h"
#include "shell/keep_or_cancel.h"
#include "ui/editor.h"
#include "ui/messages.h"
#include "ui/status.h"
#include "ui/system.h"

namespace {

enum {
    MSG_AFRESH_BEFORE = 0xBF,
    MSG_AFRESH_AFTER = 0xC0,
    MSG_AFRESH_NO_TREE = 0xC1,
};

// text in lines of at most width characters, broken at blanks (a word
// longer than a line is cut).
std::vector<std::string> wrapped(const std::string& text, size_t width) {
    std::vector<std::string> lines;
    std::string line;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find(' ', at);
        std::string word = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? text.size() : end + 1;
        if (word.empty()) continue;
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            lines.push_back(line);
            line.clear();
        }
        for (; word.size() > width; word.erase(0, width)) lines.push_back(word.substr(0, width));
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// Why the layout could not draw the chart, with the long error tone; Esc
// closes it. The reason names rows and columns, so no help topic can hold it.
void show_failure(const std::string& error) {
    std::string reason = error;
    if (!reason.empty()) reason[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(reason[0])));
    std::vector<std::string> lines = wrapped(reason + ".", static_cast<size_t>(wk_width(&ed.message_window)));
    const std::vector<std::string> closing = {"", "The chart is as it was.", "", "              Press Esc to go on."};
    // The box has a title and a blank row above its lines.
    const size_t room = static_cast<size_t>(wk_height(&ed.message_window) - 2) - closing.size();
    lines.resize(std::min(lines.size(), room));
    lines.insert(lines.end(), closing.begin(), closing.end());
    std::vector<const char*> shown;
    for (const std::string& line : lines) shown.push_back(line.c_str());
    text_lines_box("CANNOT LAY OUT AFRESH", shown.data(), static_cast<int>(shown.size()), 0);
}

}  // namespace

void lay_out_afresh_command(chart& c) {
    show_status(3);
    if (novice_mode(ed.doc) && message_box(topic_of(MSG_AFRESH_BEFORE), 0) == KEY_ESC) {
        show_status(0);
        return;
    }
    // Drawn on a copy: a failure or a chart with no tree leaves c untouched.
    chart drawn = c;
    const afresh_result result = lay_out_afresh(drawn);
    if (!result.ok || result.trees == 0) {
        if (!result.ok) {
            show_failure(result.error);
        } else {
            error_tone(ERROR_TONE);
            message_box(topic_of(MSG_AFRESH_NO_TREE), 0);
        }
        show_status(0);
        return;
    }
    work_backup backup;
    back_up_chart(c, backup);
    if (backup.state == BACKUP_WRITTEN) {
        // The layout changes cells only; the row spans and the area stay as the copy left them.
        c.cells = std::move(drawn.cells);
        if (user_keeps(topic_of(MSG_AFRESH_AFTER))) backup.state = KEEP;
    }
    end_backed_up_work(c, backup);
}
