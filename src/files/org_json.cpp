// Reading the JSON of `tree -f json` as an org: see org_json.h. The parser's
// events drive a stack of what is open: the array of trees, a box, its text,
// its children, or a value of some other key being passed over.
#include "files/org_json.h"

#include <utility>
#include <vector>

#include "files/json_scan.h"
#include "files/label_rules.h"
#include "files/text_lines.h"

namespace {

const char BOX_WANTED[] = "a box was expected here: an object with \"text\" and \"children\"";

// Each event is judged by the innermost open frame. An accepted begin pushes exactly one frame and
// its end pops one, so the stack mirrors the nesting of the text. A person's id is the index in
// out_.people, given at the box's '{', so managers come before the people under them.
class org_builder : public json_events {
public:
    explicit org_builder(org& out) : out_(out) {}

    // An array belongs at the top, under "text" or "children", or inside a value being passed
    // over. In TREES and CHILDREN the next thing must be a box, so [[...]] is refused.
    bool begin_array(const json_place&, std::string& what) override {
        if (open_.empty()) return push(TREES, -1);
        frame& f = open_.back();
        switch (f.kind) {
            case SKIP: return push(SKIP, -1);
            case BOX:
                if (f.key == TEXT_KEY) return push(TEXT, f.who);
                if (f.key == CHILDREN_KEY) return push(CHILDREN, f.who);
                return push(SKIP, -1);
            case TEXT: return fail(what, "a line of text was expected here: a string");
            default: return fail(what, BOX_WANTED);
        }
    }

    bool begin_object(const json_place& at, std::string& what) override {
        if (open_.empty()) return fail(what, "the trees were expected: an array, [...]");
        frame& f = open_.back();
        switch (f.kind) {
            // A passed-over object gets a frame of its own, so that its end pops that frame and
            // not the box around it.
            case SKIP: return push(SKIP, -1);
            case BOX:
                if (f.key != OTHER_KEY) return fail(what, wrong_value(f.key));
                return push(SKIP, -1);
            case TEXT: return fail(what, "a line of text was expected here: a string");
            default: break;
        }
        // Only TREES and CHILDREN come this far. The count is tested before the person is added,
        // so people never grows past grid_boxes_max().
        if (static_cast<int>(out_.people.size()) >= grid_boxes_max())
            return fail(what, too_many_boxes(grid_boxes_max()));
        const int who = static_cast<int>(out_.people.size());
        org_person p;
        p.where = place_text(at);
        out_.people.push_back(std::move(p));
        // Hanging the box at its '{' keeps roots and reports in the order of the text. f has to be
        // read before push, which may move the frames and leave the reference dangling.
        if (f.kind == TREES)
            out_.roots.push_back(who);
        else
            out_.people[static_cast<size_t>(f.who)].reports.push_back(who);
        return push(BOX, who);
    }

    bool key(std::string_view name, const json_place&, std::string& what) override {
        frame& f = open_.back();
        // The other frame an object can have is SKIP, where keys mean nothing: the inner "text" of
        // {"meta": {"text": 5}} is neither stored nor refused.
        if (f.kind != BOX) return true;
        f.key = name == "text" ? TEXT_KEY : name == "children" ? CHILDREN_KEY : OTHER_KEY;
        if (f.key == OTHER_KEY) return true;
        // A reference to the flag in the frame, so that setting it below marks this box. Keys
        // under OTHER_KEY have returned already and may repeat.
        bool& seen = f.key == TEXT_KEY ? f.has_text : f.has_children;
        if (seen) return fail(what, "\"" + std::string(name) + "\" twice in one box");
        seen = true;
        return true;
    }

    bool scalar(json_scalar kind, std::string_view text, const json_place&, std::string& what) override {
        if (open_.empty()) return fail(what, "the trees were expected: an array, [...]");
        frame& f = open_.back();
        switch (f.kind) {
            case SKIP: return true;
            case BOX:
                // No scalar fits either known key, so "children": null is refused just as
                // "children": 5 is. A box with no one under it leaves the key out or gives [].
                if (f.key != OTHER_KEY) return fail(what, wrong_value(f.key));
                return true;
            case TEXT:
                if (kind != json_scalar::string) return fail(what, "a line of text was expected here: a string");
                out_.people[static_cast<size_t>(f.who)].label.emplace_back(text);
                return true;
            default: return fail(what, BOX_WANTED);
        }
    }

    bool end_object(std::string& what) override {
        // Copied, not referenced, because pop_back ends the frame's life while its fields are
        // still needed.
        const frame f = open_.back();
        open_.pop_back();
        if (f.kind != BOX) return true;
        if (!f.has_text) return fail(what, "a box without \"text\" (an array of its lines, [] for none)");
        // "text": [] is a box without words, kept as such.
        org_person& p = out_.people[static_cast<size_t>(f.who)];
        // Blank until a line with words turns up: [] and [""] leave it true, ["", "Ann"] makes it
        // false. box_text in org_draw.cpp refuses a label without words unless this is set.
        p.blank = true;
        for (const std::string& line : p.label)
            if (!without_blanks(line).empty()) p.blank = false;
        return true;
    }

    bool end_array(std::string& what) override {
        const frame f = open_.back();
        open_.pop_back();
        // Only the outer array must hold something; "children": [] ends a CHILDREN frame and
        // passes.
        if (f.kind == TREES && out_.people.empty()) return fail(what, "the array of trees is empty");
        return true;
    }

private:
    enum kind_t { TREES, BOX, TEXT, CHILDREN, SKIP };
    enum key_t { OTHER_KEY, TEXT_KEY, CHILDREN_KEY };
    // who is -1 in TREES and SKIP, which belong to no box.
    struct frame {
        kind_t kind;
        int who;                // the box of a BOX, TEXT or CHILDREN
        key_t key = OTHER_KEY;  // the key of the member being read, in a BOX
        bool has_text = false, has_children = false;
    };

    static bool fail(std::string& what, std::string message) {
        what = std::move(message);
        return false;
    }
    static std::string wrong_value(key_t key) {
        return key == TEXT_KEY ? "\"text\" is an array of strings, the box's lines"
                               : "\"children\" is an array of boxes, those under the box";
    }
    bool push(kind_t kind, int who) {
        open_.push_back(frame{kind, who});
        return true;
    }

    org& out_;
    std::vector<frame> open_;
};

bool blank_text(std::string_view text) {
    return text.substr(byte_order_mark_length(text)).find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace

bool json_to_org(std::string_view text, org& out, std::string& error) {
    out = org();
    // Caught before the parser, since an empty text is not valid JSON and would be a fault there.
    if (blank_text(text)) return true;
    org_builder builder(out);
    if (scan_json(text, builder, error)) return true;
    // The builder writes into out as it goes, so the people read before the fault are dropped
    // here.
    out = org();
    return false;
}
