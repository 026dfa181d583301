// What the key decoder promises whatever bytes come and however the time
// between them goes, checked by the fuzz target and by the corpus test of the
// normal test build.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// The bytes are a script: the first sets the escape delay (its low six bits,
// 0 to 63 ms) and, with 0x40, that keys are taken only after a record of no
// bytes, so that bytes sent apart meet in the buffer; then each record is a
// byte, whose low five bits say how many bytes follow and whose high three
// how long the pause before them is (none, 1 ms, 7 ms, just under, at and
// just over the delay, 200 ms, 5 s), then those bytes. Without 0x40 every
// key is taken after each record. A record with no pause before it was in
// the input already when the one before was read: that one is fed as
// having more bytes waiting, and its keys are taken late, as by a program
// busy with the keys before. "" when every promise held: the keys taken
// late are those of a program that takes them at once; the buffer stays in
// bounds, each key is a key code (a mouse key with a sound event), the
// decoder never waits without holding bytes nor holds them without a wait
// that ends; and after a long pause a plain letter comes out as itself,
// whatever was held before it, nothing is left, and a whole mouse report
// comes out as its event.
std::string check_key_decoder(const uint8_t* data, size_t size);

// The record byte for n bytes (0 to 31) after pause number `pause` (0 to 7).
constexpr uint8_t key_script_record(int pause, int n) { return static_cast<uint8_t>(pause << 5 | n); }
