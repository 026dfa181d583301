// Reading keys for commands: the one-key push-back, pastes, which only a
// text field takes, and mouse reports, which only the chart and the menus
// take (they are passed over here). Every key that arrived is read, however
// fast they came; only a question whose yes replaces or erases something
// drops the keys typed before it was asked (read_answer_key).
#pragma once

// The next key; a paste is refused with the error tone and the key after it read.
int read_key();
// The next key, a paste included (its text from the keyboard's take_paste).
int read_text_key();
// The answer to a question that replaces or erases (a file, the chart, the
// session): keys already waiting when it is asked were meant for what came
// before, so they are dropped, and the next key is read as read_key does.
int read_answer_key();
// A paste where no text goes: its text dropped, the error tone once.
void refuse_paste();
