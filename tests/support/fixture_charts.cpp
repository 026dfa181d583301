// See fixture_charts.h.
#include "support/fixture_charts.h"

// Holds one picture of 13 rows as UTF-8 text, with no newline after the last, so splitting it
// gives no empty extra row.
const char* const family_chart =
    "               ┌──────┐\n"
    "               │Parent│\n"
    "               └──┬───┘\n"
    "                  │\n"
    "          ┌───────┴───────┐\n"
    "          │               │\n"
    "       ┌──┴──┐         ┌──┴──┐\n"
    " memo ─┤  A  │         │  B  │\n"
    "       └──┬──┘         └─────┘\n"
    "          │\n"
    "       ┌──┴──┐\n"
    "       │ A1  │\n"
    "       └─────┘";
