// Reading the input of `marvelux outline`: see org_input.h.
#include "files/org_input.h"

#include "files/org.h"
#include "files/org_json.h"
#include "files/org_markdown.h"
#include "files/outline.h"

struct org_input::state {
    explicit state(const chart& c) : lines(c) {}
    outline_reader lines;  // takes the text once it is known to be an outline
    csv_columns columns;
    bool known = false;
    org_kind kind = org_kind::outline;
    std::string held;  // the text so far while it is not an outline or not yet known to be one
    size_t bytes = 0;
    bool finished = false;
    org people;  // read from held at the end, for the kinds read whole
    std::string fault;
};

org_input::org_input(const chart& c, std::string_view path, const csv_columns& columns)
    : state_(std::make_unique<state>(c)) {
    state& s = *state_;
    s.columns = columns;
    s.known = org_kind_by_name(path, s.kind);
    if (s.known && columns.given() && s.kind != org_kind::csv && s.kind != org_kind::tsv)
        s.fault = std::string("--columns names the columns of CSV or TSV, and this is ") + org_kind_name(s.kind) +
                  " (by its name)";
}

org_input::~org_input() = default;

bool org_input::decide(bool whole) {
    state& s = *state_;
    if (!s.known && !org_kind_by_start(s.held, whole, s.columns.given(), s.kind)) return false;
    s.known = true;
    if (s.kind == org_kind::outline) {
        // What was held goes to the outline reader as if it had come now.
        const std::string start = std::move(s.held);
        s.held.clear();
        s.lines.feed(start, s.fault);
    }
    return true;
}

bool org_input::feed(std::string_view bytes, std::string& error) {
    state& s = *state_;
    if (s.fault.empty()) {
        s.bytes += bytes.size();
        if (s.known && s.kind == org_kind::outline) {
            s.lines.feed(bytes, s.fault);
        } else if (bytes.size() <= OUTLINE_BYTES_MAX - s.held.size()) {
            s.held.append(bytes);
            if (!s.known) decide(false);
        } else {
            // Past the limit: what there is must tell the kind. An outline's
            // reader then refuses it as it refuses any outline that long.
            const size_t room = OUTLINE_BYTES_MAX - s.held.size();
            s.held.append(bytes.substr(0, room));
            if (!s.known) decide(true);
            if (s.fault.empty() && s.kind == org_kind::outline)
                s.lines.feed(bytes.substr(room), s.fault);
            else if (s.fault.empty())
                s.fault = "longer than " + std::to_string(OUTLINE_BYTES_MAX) + " bytes, more than any " +
                          org_kind_name(s.kind) + " of a chart that fits the grid";
        }
    }
    error = s.fault;
    return s.fault.empty();
}

bool org_input::finish(std::string& error) {
    state& s = *state_;
    if (s.fault.empty() && !s.finished) {
        s.finished = true;
        decide(true);
        if (s.fault.empty()) {
            switch (s.kind) {
                case org_kind::outline: s.lines.finish(s.fault); break;
                case org_kind::csv: csv_to_org(s.held, ',', s.columns, s.people, s.fault); break;
                case org_kind::tsv: csv_to_org(s.held, '\t', s.columns, s.people, s.fault); break;
                case org_kind::json: json_to_org(s.held, s.people, s.fault); break;
                case org_kind::markdown: markdown_to_org(s.held, s.people, s.fault); break;
            }
        }
    }
    error = s.fault;
    return s.fault.empty();
}

bool org_input::draw(chart& c, std::string& error) {
    if (!finish(error)) return false;
    const state& s = *state_;
    if (s.kind == org_kind::outline) return state_->lines.draw(c, error);
    return draw_org(s.people, c, error);
}

const org* org_input::read(std::string& error) {
    if (!finish(error)) return nullptr;
    const state& s = *state_;
    return s.kind == org_kind::outline ? &s.lines.people() : &s.people;
}

size_t org_input::boxes() const {
    const state& s = *state_;
    return s.known && s.kind == org_kind::outline ? s.lines.boxes() : s.people.people.size();
}

size_t org_input::bytes() const { return state_->bytes; }

bool org_input::decided() const { return state_->known; }

org_kind org_input::kind() const { return state_->kind; }
