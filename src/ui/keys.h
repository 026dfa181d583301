// Reading keys for commands: the one-key push-back and the discarding of
// typed-ahead keys.
#pragma once

extern int pending_key;

int read_key();
