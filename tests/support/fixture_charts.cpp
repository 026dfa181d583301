// See fixture_charts.h.
#include "support/fixture_charts.h"

// Holds three charts drawn with box characters as UTF-8 text, one string literal for each row and
// a newline between rows.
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

// Counting columns from 0, the bus runs from 2 to 13 and the boss meets it at 6, left of its
// middle at 7.5. This picture ends in a newline, unlike the other two.
const char* const boss_off_centre =
    "    ┌────┐\n"
    "    │Boss│\n"
    "    └─┬──┘\n"
    "      │\n"
    "  ┌───┴──────┐\n"
    "  │          │\n"
    "┌─┴─┐      ┌─┴─┐\n"
    "│ A │      │ B │\n"
    "└───┘      └───┘\n";

// The bus runs from column 3 to 29; B hangs from its middle at 16, while the parent comes down at
// 12.
const char* const messy_family =
    "          ┌──────────┐\n"
    "          │  Parent  │\n"
    "          └─┬────────┘\n"
    "            │\n"
    "            │\n"
    "            │\n"
    "   ┌────────┴───┬────────────┐\n"
    "   │            │            │\n"
    "┌──┴──┐      ┌──┴──┐       ┌─┴───┐\n"
    "│  A  │      │  B  │       │  C  │\n"
    "└──┬──┘      └─────┘       └─────┘\n"
    "   │\n"
    "   │\n"
    "┌──┴──┐\n"
    "│ A1  │\n"
    "└─────┘";
