// Title page and hidden version display. The title text is kept scrambled in
// the program and unscrambled as it is written.
#include "title_screen.h"

#include <cstdint>
#include <cstdio>

#include "chart/settings.h"
#include "title_text.inc"
#include "ui/editor.h"
#include "ui/keys.h"
#include "ui/status.h"
#include "ui/windows.h"

// Writes the start-up title page and a separate version line. title_screen decodes the stored
// block byte by byte with a 16-bit key that moves on after each byte, gathers the result into
// lines for the window, then puts the version over the page. The seed must be the one that belongs
// to the block, or the text comes out garbled. show_version borrows the status window until a key
// is pressed.
static const char ownership_notice[] = "Free to use, copy and share.";

int title_block_length() { return TITLE_BLOCK_SIZE; }
int title_block_seed() { return TITLE_SEED; }

// The last two digits follow the point: 310 gives 3.10 and 305 gives 3.05.
void version_text(char* buffer, int size) {
    std::snprintf(buffer, static_cast<size_t>(size), "%d.%02d%s", PROGRAM_VERSION / 100, PROGRAM_VERSION % 100, "");
}

void title_screen(int length, int seed) {
    if (length > TITLE_BLOCK_SIZE) length = TITLE_BLOCK_SIZE;
    wk_goto(&ed.screen_window, 0, 0, 0);
    uint16_t key = static_cast<uint16_t>(seed);
    int counter = 0;
    char line[160];
    int used = 0;
    for (int i = 0; i < length; ++i) {
        char ch = static_cast<char>(title_block[i] ^ (key & 0xFF));
        // Rotates the key right by one bit, so 0x0001 becomes 0x8000.
        key = static_cast<uint16_t>((key >> 1) | ((key & 1) << 15));
        if (++counter == TITLE_PERIOD) {
            key ^= static_cast<uint16_t>(key >> TITLE_SHIFT);
            counter = 0;
        }
        // Skipped only after the key has moved on; leaving earlier would put the key out of step
        // for the rest of the block.
        if (ch == '\r') continue;
        if (used < static_cast<int>(sizeof line) - 2) line[used++] = ch;
        // A full buffer is written out like a finished line, with room left for the closing zero.
        if (ch == '\n' || used >= static_cast<int>(sizeof line) - 2) {
            line[used] = 0;
            wk_write(&ed.screen_window, line);
            used = 0;
        }
    }
    char version[16];
    version_text(version, sizeof version);
    wk_goto(&ed.screen_window, VERSION_ROW, VERSION_COL, 0);
    wk_write(&ed.screen_window, version);
    wk_write(&ed.screen_window, "\n");
}

void show_version() {
    wk_open(&ed.status_window);
    wk_goto(&ed.status_window, 0, 0, 0);
    for (int i = 0; hidden_line[i] != HIDDEN_MARK && i < static_cast<int>(sizeof hidden_line); ++i)
        wk_put_chars(&ed.status_window, static_cast<uint8_t>(hidden_line[i] + HIDDEN_OFFSET), 1);
    char text[120];
    std::snprintf(text, sizeof text, "MARVELUX! Version %d.%02d%s  %s", PROGRAM_VERSION / 100, PROGRAM_VERSION % 100, "",
                  ownership_notice);
    wk_goto(&ed.status_window, 1, 0, 0);
    wk_write(&ed.status_window, text);
    read_key();
    show_status(0);
}
