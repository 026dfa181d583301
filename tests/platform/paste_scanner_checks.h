// What the bracketed-paste scanner promises however the input is cut into
// reads and wherever the pauses come, checked by the fuzz target and by the
// corpus test of the normal test build.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// The bytes are a script: the first is a header (PASTE_SCRIPT_LONG makes the
// first piece of one byte that byte repeated past the longest paste kept);
// then each record is a byte, whose low five bits say how many bytes
// follow, 0x20 that they are fed with more_waiting, 0x40 that a pause (a
// flush) follows them and 0x80 that they are fed one by one (each but the
// last with more_waiting), then those bytes. A pause ends every script.
// "" when every promise held: the events equal those of a plain scan of the
// whole input for the markers, in which an Esc ending a read fed without
// more_waiting outside a paste is a byte; the same bytes fed whole give the
// same events; after every read nothing but a cut start of the marker is
// held outside a paste, every other byte is already given out and every
// paste ended is out; no byte is lost or invented (beyond the text of a
// paste past its first PASTE_MAX bytes); after a pause nothing is held; and
// a paste's codes are Enter or printable, one per line break, never more
// codes than bytes.
std::string check_paste_scanner(const uint8_t* data, size_t size);

constexpr uint8_t PASTE_SCRIPT_LONG = 0x4C;

// The record byte for n bytes (0 to 31) fed as the flags say.
constexpr uint8_t paste_script_record(int n, bool more_waiting, bool pause_after, bool one_by_one = false) {
    return static_cast<uint8_t>(n | (more_waiting ? 0x20 : 0) | (pause_after ? 0x40 : 0) | (one_by_one ? 0x80 : 0));
}
