// Reading back the HTML page of a set of charts: see set_page_reader.h.
#include "support/set_page_reader.h"

#include <gtest/gtest.h>

namespace {

// Turns the page into XML the tests' reader accepts, then walks its elements once, filing each
// under the section or list item that encloses it. The helpers answer what an element carries and
// what it sits in. The list can then be flattened into a map from each person to a manager, which
// a test compares with the org it started from.
std::string attribute(const svg_element& e, const std::string& name) {
    const auto found = e.attributes.find(name);
    return found == e.attributes.end() ? "" : found->second;
}

// Climbs the parent indexes from i's parent, so i itself never counts and the nearest match wins;
// -1 means none.
int enclosing(const svg_document& doc, int i, const std::string& name) {
    for (int at = doc.elements[static_cast<size_t>(i)].parent; at >= 0; at = doc.elements[static_cast<size_t>(at)].parent)
        if (doc.elements[static_cast<size_t>(at)].name == name) return at;
    return -1;
}

// The padding blanks make this match whole words: "box" is found in "box wide" but not in "boxes".
bool has_class(const svg_element& e, const std::string& name) {
    const std::string classes = " " + attribute(e, "class") + " ";
    return classes.find(" " + name + " ") != std::string::npos;
}

// Keeps the tags and drops what is between them: "<style>a{}</style>" becomes "<style></style>".
// Only an opening tag without attributes is matched, and one that is never closed ends the search
// with its text kept.
std::string without_contents(std::string text, const std::string& name) {
    const std::string open = "<" + name + ">", close = "</" + name + ">";
    for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
        const size_t end = text.find(close, at);
        if (end == std::string::npos) break;
        text.erase(at + open.size(), end - at - open.size());
    }
    return text;
}

// "#chart-2" as "chart-2"; a link anywhere else as it is, to fail the test.
std::string target_of(const svg_element& a) {
    const std::string href = attribute(a, "href");
    return href.rfind('#', 0) == 0 ? href.substr(1) : href;
}

}  // namespace

svg_document read_html_as_xml(const std::string& html) {
    const std::string doctype = "<!DOCTYPE html>\n";
    if (html.compare(0, doctype.size(), doctype) != 0) {
        svg_document none;
        none.error = "no <!DOCTYPE html> at the start";
        return none;
    }
    return read_svg(without_contents(without_contents(html.substr(doctype.size()), "script"), "style"));
}

set_page read_set_page(const std::string& html) {
    set_page page;
    const svg_document doc = read_html_as_xml(html);
    page.error = doc.error;
    if (!page.error.empty()) return page;
    // Both maps are filled as the walk goes, so a section or item has to come before its contents
    // in doc.elements; operator[] on an index not yet entered would quietly give 0.
    std::map<int, size_t> section_at, item_at;  // document index -> index in page
    for (size_t i = 0; i < doc.elements.size(); ++i) {
        const svg_element& e = doc.elements[i];
        const int at = static_cast<int>(i);
        const int section = enclosing(doc, at, "section");
        if (e.name == "section") {
            section_at[at] = page.sections.size();
            page.sections.push_back({attribute(e, "id"), "", "", {}, {}, 0});
            continue;
        }
        if (e.name == "li") {
            const int above = enclosing(doc, at, "li");
            item_at[at] = page.items.size();
            page.items.push_back({attribute(e, "id"), {}, above < 0 ? "" : attribute(doc.elements[static_cast<size_t>(above)], "id"), {}, {}});
            continue;
        }
        // What lies in a section stops here and never reaches the list code below, so a picture's
        // links are not taken for an item's.
        if (section >= 0) {
            set_page_section& s = page.sections[section_at[section]];
            if (e.name == "h2") s.heading = e.text;
            if (e.name == "svg") ++s.pictures;
            if (e.name == "a" && enclosing(doc, at, "svg") >= 0) s.links.push_back(target_of(e));
            if (e.name == "a" && enclosing(doc, at, "p") >= 0 && has_class(doc.elements[static_cast<size_t>(enclosing(doc, at, "p"))], "from"))
                s.from = target_of(e);
            if (e.name == "rect" && has_class(e, "box")) {
                s.rects.push_back(attribute(e, "id"));
                const std::string shown = attribute(e, "data-item");
                // Without data-item the id's first four characters give way to "item-": "box-7" is
                // shown by "item-7". An id shorter than four characters would make substr throw.
                page.shown_by[attribute(e, "id")] = shown.empty() ? "item-" + attribute(e, "id").substr(4) : shown;
            }
            continue;
        }
        if (e.name == "rect" && has_class(e, "box")) page.error = "a box's rect outside every section";
        const int li = enclosing(doc, at, "li");
        if (li < 0) continue;
        // Only the item's own label and links: not those of the items under it.
        set_page_item& item = page.items[item_at[li]];
        if (has_class(e, "line")) item.lines.push_back(e.text);
        if (e.name == "a" && has_class(e, "goes-on")) {
            item.links.push_back(target_of(e));
            item.link_texts.push_back(e.text);
        }
    }
    return page;
}

// Two passes, so that every item's first line is known before any parent id is looked up. People
// are keyed by first line, and a repeated one fails the test while the later entry replaces the
// earlier.
std::map<std::string, std::string> listed_managers(const set_page& page) {
    std::map<std::string, std::string> first_line, manager;
    for (const set_page_item& item : page.items) first_line[item.id] = item.lines.empty() ? "" : item.lines.front();
    for (const set_page_item& item : page.items) {
        const std::string& who = first_line[item.id];
        EXPECT_FALSE(manager.count(who)) << who << " is listed twice";
        manager[who] = item.parent.empty() ? "" : first_line[item.parent];
    }
    return manager;
}
