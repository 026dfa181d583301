// The command dispatcher: every key that is not typing goes here as its scan
// code (or 9, 0x7F, and Enter and Esc in a line mode).
#pragma once

void dispatch_key(int code);
void dispatch_reset();
