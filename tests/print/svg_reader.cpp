// The reader of exported SVG documents: see svg_reader.h.
#include "print/svg_reader.h"

#include <cctype>

namespace {

// Walks the text from front to back with the cursor at, building the element list and the stack of
// open elements as it goes. run picks each step by the next characters: character data, an end tag
// or a start tag, and a step that succeeds leaves the cursor just past what it consumed. open
// holds indices into doc.elements, not pointers, since the vector may move its elements as it
// grows. A failing step returns false through its callers, which ends the walk with the elements
// read so far still in doc. The text is held by reference, so it must outlive the reader.
struct reader {
    explicit reader(const std::string& document) : text(document) {}

    const std::string& text;
    size_t at = 0;
    svg_document doc;
    std::vector<int> open;

    // Keeps the first error only, and returns false so that a step can report and stop in one
    // statement.
    bool fail(const std::string& why) {
        if (doc.error.empty()) doc.error = why + " at byte " + std::to_string(at);
        return false;
    }

    // Appends to out instead of replacing it, so text split by a child element is joined: x, a
    // child, then y gives xy.
    bool decode(const std::string& raw, std::string& out) {
        static const std::pair<const char*, char> entities[] = {
            {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}, {"&apos;", '\''}};
        for (size_t i = 0; i < raw.size();) {
            if (raw[i] != '&') {
                out += raw[i++];
                continue;
            }
            bool known = false;
            for (const auto& [name, ch] : entities)
                if (raw.compare(i, std::string(name).size(), name) == 0) {
                    out += ch;
                    // Steps over the whole entity, so its result is not decoded again: &amp;lt;
                    // gives the four characters &lt; and stops there.
                    i += std::string(name).size();
                    known = true;
                    break;
                }
            if (!known) return fail("a bare &");
        }
        return true;
    }

    std::string name() {
        const size_t start = at;
        while (at < text.size() && (std::isalnum(static_cast<unsigned char>(text[at])) || text[at] == '-' ||
                                    text[at] == ':' || text[at] == '_'))
            ++at;
        return text.substr(start, at - start);
    }

    void skip_space() {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    }

    bool attributes(svg_element& e) {
        for (;;) {
            skip_space();
            if (at >= text.size()) return fail("an unended tag");
            if (text[at] == '>' || text[at] == '/') return true;
            const std::string key = name();
            // The length check covers both characters looked at. They must follow the name
            // directly, so a space before or after the = is refused.
            if (key.empty() || at + 1 >= text.size() || text[at] != '=' || text[at + 1] != '"')
                return fail("an attribute without a quoted value");
            at += 2;
            const size_t end = text.find('"', at);
            if (end == std::string::npos) return fail("an unended attribute");
            std::string value;
            if (!decode(text.substr(at, end - at), value)) return false;
            if (e.attributes.count(key)) return fail("attribute " + key + " twice");
            e.attributes[key] = value;
            at = end + 1;
        }
    }

    bool start_tag() {
        svg_element e;
        e.name = name();
        if (e.name.empty()) return fail("a tag without a name");
        // Once the root is closed, open is empty again but the element list is not, which tells a
        // second root from the first.
        if (open.empty() && !doc.elements.empty()) return fail("a second root");
        e.parent = open.empty() ? -1 : open.back();
        if (!attributes(e)) return false;
        // Added only after its attributes are read, so a tag refused there is not listed, and a
        // parent's index is lower than its children's.
        doc.elements.push_back(e);
        if (text[at] == '/') {
            if (text.compare(at, 2, "/>") != 0) return fail("a stray /");
            at += 2;
        } else {
            ++at;
            open.push_back(static_cast<int>(doc.elements.size()) - 1);
        }
        return true;
    }

    bool end_tag() {
        at += 2;
        const std::string closed = name();
        if (open.empty() || doc.elements[open.back()].name != closed)
            return fail("</" + closed + "> closes nothing open");
        if (at >= text.size() || text[at] != '>') return fail("an unended end tag");
        ++at;
        open.pop_back();
        return true;
    }

    bool character_data() {
        const size_t end = text.find('<', at);
        const std::string raw = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        // Moved before the text is decoded, so an error in it reports the byte where the run of
        // text ends.
        at = end == std::string::npos ? text.size() : end;
        if (open.empty()) {
            for (char ch : raw)
                if (!std::isspace(static_cast<unsigned char>(ch))) return fail("text outside the root");
            return true;
        }
        return decode(raw, doc.elements[open.back()].text);
    }

    bool run() {
        if (text.compare(0, 5, "<?xml") == 0) {
            at = text.find("?>");
            if (at == std::string::npos) return fail("an unended XML declaration");
            at += 2;
        }
        while (at < text.size()) {
            if (text[at] != '<') {
                if (!character_data()) return false;
            } else if (text.compare(at, 2, "</") == 0) {
                if (!end_tag()) return false;
            } else {
                // Comments and CDATA sections come this way too and are refused as tags without a
                // name, since ! cannot be in a name.
                ++at;
                if (!start_tag()) return false;
            }
        }
        if (!open.empty()) return fail("<" + doc.elements[open.back()].name + "> never closed");
        if (doc.elements.empty()) return fail("no root element");
        return true;
    }
};

}  // namespace

svg_document read_svg(const std::string& text) {
    reader r(text);
    // The result can be dropped because a failure has already set doc.error.
    r.run();
    return r.doc;
}
