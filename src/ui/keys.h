// Reading keys for commands: the one-key push-back and the discarding of
// typed-ahead keys.
#pragma once

int read_key();
