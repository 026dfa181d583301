// Telling the kinds of org data apart: see org_kind.h.
#include "files/org_kind.h"

#include <cctype>
#include <string>

#include "files/org_csv.h"
#include "files/org_markdown.h"
#include "files/outline.h"
#include "files/text_lines.h"

const char* org_kind_name(org_kind kind) {
    switch (kind) {
        case org_kind::csv: return "CSV";
        case org_kind::tsv: return "TSV";
        case org_kind::json: return "JSON";
        case org_kind::markdown: return "Markdown";
        default: return "an outline";
    }
}

// kind is written only when true is returned, so a caller's default stands for an unknown
// extension.
bool org_kind_by_name(std::string_view path, org_kind& kind) {
    const size_t slash = path.find_last_of('/');
    const std::string_view base = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const size_t dot = base.find_last_of('.');
    // The dot is sought after the last slash, so one in a directory's name does not count. A name
    // that is all extension, such as ".csv", has none.
    if (dot == std::string_view::npos || dot == 0) return false;
    std::string ext;
    // The cast is needed because tolower is undefined for a negative char, which a byte above 127
    // may be.
    for (char ch : base.substr(dot + 1)) ext += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    const struct {
        const char* ext;
        org_kind kind;
    } known[] = {{"csv", org_kind::csv},
                 {"tsv", org_kind::tsv},
                 {"json", org_kind::json},
                 {"md", org_kind::markdown},
                 {"markdown", org_kind::markdown}};
    for (const auto& k : known)
        if (ext == k.ext) {
            kind = k.kind;
            return true;
        }
    return false;
}

// Nothing is kept between calls: org_input passes all the text held so far each time, and the scan
// starts over.
bool org_kind_by_start(std::string_view start, bool whole, bool tabular, org_kind& kind) {
    const std::string_view mark = "\xEF\xBB\xBF";
    // An empty start, or one or two bytes that may still become a byte order mark, cannot be
    // judged yet.
    if (!whole && start.size() < mark.size() && mark.substr(0, start.size()) == start) return false;
    size_t at = byte_order_mark_length(start);
    const size_t first = start.find_first_not_of(" \t\r\n", at);
    if (first == std::string_view::npos) {
        if (!whole) return false;
        kind = org_kind::outline;
        return true;
    }
    // This goes before the line rules and needs no whole line: a text starting "[x] Ann" is JSON
    // too.
    if (start[first] == '[') {
        kind = org_kind::json;
        return true;
    }
    for (;;) {
        const size_t begin = start.find_first_not_of("\r\n", at);
        if (begin == std::string_view::npos) {
            if (!whole) return false;
            kind = org_kind::outline;
            return true;
        }
        size_t end = start.find_first_of("\r\n", begin);
        if (end == std::string_view::npos) {
            // The line may still grow, and a header cut short could name other columns, so wait
            // for its end unless it is already too long.
            if (!whole && start.size() - begin <= OUTLINE_LINE_MAX) return false;
            end = start.size();
        }
        const std::string_view line = start.substr(begin, end - begin);
        at = end;
        const size_t indent = line.find_first_not_of(" \t");
        if (indent == std::string_view::npos || markdown_heading_or_rule(line)) continue;
        const char separator = line.find('\t') != std::string_view::npos ? '\t' : ',';
        // The list marker is tested first, so "- Ann, CEO" is Markdown even when tabular is set.
        if (list_marker_length(line.substr(indent)))
            kind = org_kind::markdown;
        else if (tabular || csv_header_names_org(line, separator))
            kind = separator == '\t' ? org_kind::tsv : org_kind::csv;
        else
            kind = org_kind::outline;
        return true;
    }
}
