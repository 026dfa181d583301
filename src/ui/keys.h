// Reading keys for commands: the one-key push-back, the discarding of
// typed-ahead keys, pastes, which only a text field takes, and mouse
// reports, which only the chart and the menus take (they are passed over
// here).
#pragma once

// The next key; a paste is refused with the error tone and the key after it read.
int read_key();
// The next key, a paste included (its text from the keyboard's take_paste).
int read_text_key();
// A paste where no text goes: its text dropped, the error tone once.
void refuse_paste();
