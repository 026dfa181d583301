// Key scripts: see key_script.h.
#include "support/key_script.h"

#include <cstdlib>
#include <map>
#include <stdexcept>

#include "platform/key_codes.h"

namespace {

// Turns a written key script into the list of key codes that tests feed in. key_script scans left
// to right, asking named_key about each unquoted word; named_key searches this table, built once
// on the first call. A word that names no key falls through to type_letters. Zero is kept to mean
// "no such key", so no entry may have that code.
const std::map<std::string, int>& key_names() {
    static const std::map<std::string, int> names = [] {
        std::map<std::string, int> m = {
            {"Enter", KEY_ENTER},
            {"Esc", KEY_ESC},
            {"Tab", KEY_TAB},
            {"Space", KEY_SPACE},
            {"Backspace", KEY_BACKSPACE_PC},
            {"C-Backspace", KEY_CTRL_BACKSPACE},
            {"Up", -SC_UP},
            {"Down", -SC_DOWN},
            {"Left", -SC_LEFT},
            {"Right", -SC_RIGHT},
            {"Home", -SC_HOME},
            {"End", -SC_END},
            {"PgUp", -SC_PGUP},
            {"PgDn", -SC_PGDN},
            {"Ins", -SC_INS},
            {"Del", -SC_DEL},
            {"C-Left", -SC_CTRL_LEFT},
            {"C-Right", -SC_CTRL_RIGHT},
            {"C-Home", -SC_CTRL_HOME},
            {"C-End", -SC_CTRL_END},
            {"C-PgUp", -SC_CTRL_PGUP},
            {"C-PgDn", -SC_CTRL_PGDN},
            {"C-Z", -SC_UNDO},
            {"C-Y", -SC_REDO},
            {"C-2", -SC_CTRL_2},
            {"C-Space", -SC_MARK},
            {"C-C", -SC_COPY},
            {"C-X", -SC_CUT},
            {"C-V", -SC_PASTE_CELLS},
            {"C-S", -SC_FIND},
            {"C-G", -SC_FIND_AGAIN},
        };
        // The index is the modifier number function_key takes, so "S-F2" maps to function_key(2,
        // 1).
        const char* modifiers[] = {"", "S-", "C-", "A-"};
        for (int modifier = 0; modifier < 4; ++modifier)
            for (int n = 1; n <= 10; ++n)
                m[std::string(modifiers[modifier]) + "F" + std::to_string(n)] = function_key(n, modifier);
        return m;
    }();
    return names;
}

// The key a word names, or 0.
int named_key(std::string word) {
    // Only a matched pair around at least one character is stripped; "<>" stays whole and is not
    // found.
    if (word.size() > 2 && word.front() == '<' && word.back() == '>') word = word.substr(1, word.size() - 2);
    auto at = key_names().find(word);
    return at == key_names().end() ? 0 : at->second;
}

void type_letters(const std::string& letters, std::vector<int>& out) {
    // Reading bytes as unsigned keeps those above 127 positive, apart from the negated SC_ codes.
    for (unsigned char c : letters) out.push_back(c);
}

}  // namespace

std::vector<int> key_script(const std::string& script) {
    std::vector<int> keys;
    size_t i = 0;
    while (i < script.size()) {
        if (script[i] == ' ' || script[i] == '\n' || script[i] == '\t') {
            ++i;
            continue;
        }
        if (script[i] == '"') {
            // There is no escape, so quoted text cannot contain a quote.
            const size_t end = script.find('"', i + 1);
            if (end == std::string::npos) throw std::invalid_argument("unclosed quote in key script: " + script.substr(i));
            type_letters(script.substr(i + 1, end - i - 1), keys);
            i = end + 1;
            continue;
        }
        size_t end = script.find_first_of(" \n\t", i);
        if (end == std::string::npos) end = script.size();
        std::string word = script.substr(i, end - i);
        i = end;
        int times = 1;
        const size_t star = word.rfind('*');
        // A star counts only after a key name and with something behind it: "x*3" and "Down*" are
        // typed as letters.
        if (star != std::string::npos && star > 0 && star + 1 < word.size() && named_key(word.substr(0, star))) {
            char* rest = nullptr;
            const long n = std::strtol(word.c_str() + star + 1, &rest, 10);
            // "Down*x" stops strtol at the x, leaving *rest nonzero. A number too big for long
            // comes back as LONG_MAX and fails the upper limit.
            if (*rest != 0 || n < 1 || n > 10000) throw std::invalid_argument("bad count in key script: " + word);
            times = static_cast<int>(n);
            word.resize(star);
        }
        // The word is never empty here, since i stood on a non-blank, so front() below is valid.
        if (const int key = named_key(word)) {
            keys.insert(keys.end(), static_cast<size_t>(times), key);
        } else if (word.front() == '<') {
            // Brackets insist on a key: "<Entr>" throws, while a bare "Entr" types four letters.
            throw std::invalid_argument("no such key in key script: " + word);
        } else {
            type_letters(word, keys);
        }
    }
    return keys;
}
