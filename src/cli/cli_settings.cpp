// Chart settings as options: see cli_settings.h.
#include "cli_settings.h"

#include <cstdlib>
#include <cstring>

// A word's index is the value stored for it, so "yes" stores 1 and a new order would change what
// the options set. The closing null ends the loops over the list.
const char* const yes_no_words[] = {"no", "yes", nullptr};
const char* const side_words[] = {"left", "centre", "right", nullptr};

namespace {

// "a, b or c"
std::string word_list(const char* const* words) {
    std::string list;
    // The look ahead at words[i + 1] finds the last word, which " or " joins: "left, centre or
    // right".
    for (int i = 0; words[i]; ++i) list += std::string(i == 0 ? "" : words[i + 1] ? ", " : " or ") + words[i];
    return list;
}

// A setting's value from its option: a choice's word ("center" too) or a
// number inside the entry's range.
bool setting_value(const option_spec& s, const std::string& text, const setting_entry& entry, int& value,
                   std::string& error) {
    if (s.words) {
        for (int i = 0; s.words[i]; ++i)
            if (text == s.words[i] || (text == "center" && std::strcmp(s.words[i], "centre") == 0)) {
                value = i;
                return true;
            }
        // The list is known by its address, not its text: another list holding the same two words
        // would be told as "no or yes".
        error = std::string(s.name) + " is " + (s.words == yes_no_words ? "yes or no" : word_list(s.words));
        return false;
    }
    char* end = nullptr;
    const long n = std::strtol(text.c_str(), &end, 10);
    // *end is 0 only when strtol used the whole text, so "12x" is refused. Empty text would pass
    // that test as 0, hence its own check.
    if (!text.empty() && *end == 0 && n >= entry.minimum && n <= entry.maximum) {
        value = static_cast<int>(n);
        return true;
    }
    error = std::string(s.name) + " is a number from " + std::to_string(entry.minimum) + " to " +
            std::to_string(entry.maximum);
    return false;
}

}  // namespace

bool apply_setting_options(std::span<const option_spec> table, const parsed_args& args, chart& c,
                           std::string& error) {
    for (const option_spec& s : table) {
        // A negative setting marks a row that sets nothing in the chart. Testing it first keeps a
        // heading's null name away from args.has.
        if (s.setting < 0 || !args.has(s.name)) continue;
        setting_entry& entry = c.settings[s.setting];
        int value;
        if (!setting_value(s, args.value(s.name), entry, value, error)) return false;
        entry.value = static_cast<int16_t>(value);
    }
    return true;
}
