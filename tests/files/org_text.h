// An org value written out for the tests of its readers: as an outline (two
// spaces a level, label lines joined by " | ") and as the places its people
// were read at.
#pragma once
#include <string>

#include "files/org.h"

// Each tree from its root, each person under its manager in order; a
// person reached twice or out of range is written as "?".
std::string org_outline(const org& o);
// The people's places in reading order, joined by ", ".
std::string org_places(const org& o);
