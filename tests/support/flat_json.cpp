// JSON as a flat map: see flat_json.h.
#include "support/flat_json.h"

#include <vector>

#include "files/json_scan.h"

namespace {

// Listens to the JSON scanner and stores each scalar in the caller's map under a path built from
// the containers open at that moment. Each begin event pushes a level and each end event pops one;
// keys and array indexes are kept in the innermost level, where path() finds them.
struct flattener : json_events {
    struct level {
        bool array = false;
        std::string key;
        int index = 0;
    };
    std::vector<level> levels;
    std::map<std::string, std::string>& values;

    explicit flattener(std::map<std::string, std::string>& into) : values(into) {}

    std::string path() const {
        std::string text;
        // For {"a":[5,{"b":7}]} the paths are a.0 for 5 and a.1.b for 7. A scalar outside any
        // container gets the empty path.
        for (const level& l : levels) text += (text.empty() ? "" : ".") + (l.array ? std::to_string(l.index) : l.key);
        return text;
    }
    // A value ended: the next one of an array is at the next index.
    bool ended() {
        if (!levels.empty() && levels.back().array) ++levels.back().index;
        return true;
    }
    bool begin_object(const json_place&, std::string&) override {
        levels.push_back({});
        return true;
    }
    bool key(std::string_view name, const json_place&, std::string&) override {
        levels.back().key = name;
        return true;
    }
    bool end_object(std::string&) override {
        // The level is popped first, so that ended() advances the index of the array around this
        // object and not the object's own level.
        levels.pop_back();
        return ended();
    }
    bool begin_array(const json_place&, std::string&) override {
        levels.push_back({true, "", 0});
        return true;
    }
    bool end_array(std::string&) override {
        levels.pop_back();
        return ended();
    }
    bool scalar(json_scalar, std::string_view text, const json_place&, std::string&) override {
        // Only scalars make entries, so an empty object or array leaves no trace; a path stored
        // twice keeps the later value.
        values[path()] = text;
        return ended();
    }
};

}  // namespace

bool read_flat_json(const std::string& text, std::map<std::string, std::string>& values, std::string& error) {
    // Old entries go first; those stored before an error stay in the map when the scan fails.
    values.clear();
    flattener f(values);
    return scan_json(text, f, error);
}
