// The help reader's promises: see help_checks.h.
#include "help_checks.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/devices.h"
#include "platform/dos_files.h"
#include "platform/text_screen.h"
#include "platform/window_kit.h"
#include "ui/editor.h"
#include "ui/help_text.h"
#include "ui/windows.h"

// Writes arbitrary bytes as a text file, has the help reader index it and shows its topics in the
// message window. Three things are watched: offsets stay within the file, the text ends inside its
// buffer, and the screen outside the window keeps its cells. The first broken promise is kept in
// `broken`, which also stops the loops, so a later check cannot replace it. The files go into one
// temporary folder, made at the first call and used again by later ones.
static const char* help_folder() {
    static char folder[] = "/tmp/marvelux-help-check-XXXXXX";
    static const char* made = mkdtemp(folder);
    return made ? made : "/tmp";
}

std::string check_help_reader(const uint8_t* data, size_t size) {
    dos_set_root(help_folder());
    FILE* out = dos_open("F.TXT", "wb");
    if (!out) return "cannot write the test file";
    std::fwrite(data, 1, size, out);
    std::fclose(out);
    // An index left by an earlier call could carry the same stamp and be believed for these new
    // bytes.
    dos_delete("F.NDX");

    held_file file;
    open_text_file("F.TXT", file);
    if (!file) return "the text file did not open";
    int32_t index[HELP_TOPICS + 1];
    std::string broken;
    if (load_index(index, HELP_TOPICS, file, "F.TXT", "F.NDX") != 1) broken = "the index was not built";

    text_screen_reset(3);
    wk_init(attribute_table, ATTR_ENTRIES);
    define_windows();
    wk_open(&ed.message_window);
    screen_cell before[SCREEN_ROWS][SCREEN_COLS];
    for (int r = 0; r < SCREEN_ROWS; ++r) std::memcpy(before[r], platform.screen.cells[r], sizeof before[r]);
    for (int k = 0; k <= HELP_TOPICS && broken.empty(); ++k) {
        // An offset equal to the size is allowed: a separator as the last byte starts a topic at
        // the very end.
        if (index[k] < 0 || static_cast<size_t>(index[k]) > size) {
            broken = "topic " + std::to_string(k) + " starts outside the file";
            break;
        }
        if (k > 1 && index[k] == 0) continue;  // no such topic: topic 1 again
        // With a filler that is not zero, the two zeros looked for below must come from this call.
        std::memset(ed.topic_text, 'z', sizeof ed.topic_text);
        int params[TOPIC_PARAMS];
        show_topic(index[k], ed.topic_text, params, file, &ed.message_window);
        int end = 0;
        while (end < TOPIC_TEXT_SIZE - 1 && !(ed.topic_text[end] == 0 && ed.topic_text[end + 1] == 0)) ++end;
        if (end >= TOPIC_TEXT_SIZE - 1) broken = "topic " + std::to_string(k) + " is not ended inside the buffer";
        for (int r = 0; r < SCREEN_ROWS && broken.empty(); ++r)
            for (int c = 0; c < SCREEN_COLS; ++c) {
                // The frame counts as outside, so a topic that writes over the border is caught
                // too.
                bool inside = r > ed.message_window.top && r < ed.message_window.bottom && c > ed.message_window.left &&
                              c < ed.message_window.right;
                if (!inside && std::memcmp(&before[r][c], &platform.screen.cells[r][c], sizeof(screen_cell)) != 0) {
                    broken = "topic " + std::to_string(k) + " wrote outside its window";
                    break;
                }
            }
    }
    return broken;
}
