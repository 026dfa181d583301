// Waits, tones and the screen clear. The speaker device sounds a tone (a
// terminal rings its bell for the error tones); waits count clock ticks.
#include "system.h"

#include "platform/devices.h"
#include "platform/text_screen.h"

void clear_screen() {
    bios_scroll_up(0, 0x07, 0, 0, 24, 79);
    bios_set_cursor_pos(0, 0);
}

uint16_t tone_divisor(int frequency) {
    if (frequency < 37) return 0;
    return static_cast<uint16_t>(1193180L / frequency);
}

int tone(int frequency, int ticks) {
    if (frequency < 37) return 0;
    platform.speaker->sound(frequency, ticks);
    delay_ticks(static_cast<uint16_t>(ticks));
    return 1;
}

void error_tone(int pattern) {
    if (pattern == ERROR_TONE) {
        platform.speaker->bell();
        tone(440, 1);
        tone(310, 1);
    } else if (pattern == LONG_ERROR_TONE) {
        platform.speaker->bell();
        tone(1000, 4);
    }
}

void beeps(int count) {
    for (int i = 0; i < count; ++i) {
        delay_ticks(2);
        tone(2000, 2);
    }
}
