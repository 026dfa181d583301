// Key scripts read as the keys a user presses.
#include "support/key_script.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/key_codes.h"

namespace {

// Checks key_script from both sides: a table of scripts with the exact codes each must give, and a
// list of malformed scripts that must throw. Expected codes are built from the same platform
// constants and function_key.
struct script_case {
    const char* script;
    std::vector<int> keys;
};

TEST(KeyScript, WordsAreKeysOrTypedLetters) {
    const script_case cases[] = {
        {"S-F2 <Enter> Ann", {function_key(2, 1), KEY_ENTER, 'A', 'n', 'n'}},
        {"F5 Right*2 Enter", {-SC_F5, -SC_RIGHT, -SC_RIGHT, KEY_ENTER}},
        {"\"End of it\" Esc", {'E', 'n', 'd', ' ', 'o', 'f', ' ', 'i', 't', KEY_ESC}},
        {"<C-Z> C-Y A-F10 C-F1", {-SC_UNDO, -SC_REDO, -SC_ALT_F10, -SC_CTRL_F1}},
        {"C-Space C-C C-X C-V C-S C-G", {-SC_MARK, -SC_COPY, -SC_CUT, -SC_PASTE_CELLS, -SC_FIND, -SC_FIND_AGAIN}},
        {"x*3", {'x', '*', '3'}},  // a count only after a key name
        {"  Backspace\nC-Backspace\tSpace ", {KEY_BACKSPACE_PC, KEY_CTRL_BACKSPACE, KEY_SPACE}},
        {"", {}},
    };
    for (const script_case& c : cases) EXPECT_EQ(key_script(c.script), c.keys) << c.script;
}

TEST(KeyScript, AWordItCannotReadIsAnErrorNamingIt) {
    for (const char* bad : {"<Entr>", "\"open", "Down*0", "Down*x"}) {
        try {
            key_script(bad);
            // Reached only when nothing was thrown; without it a script wrongly accepted would
            // pass unnoticed.
            ADD_FAILURE() << bad << " was read";
        } catch (const std::invalid_argument& e) {
            // Four characters are enough to show that the message quotes the word, such as "<Ent"
            // or "Down".
            EXPECT_NE(std::string(e.what()).find(std::string(bad).substr(0, 4)), std::string::npos) << e.what();
        }
    }
}

}  // namespace
