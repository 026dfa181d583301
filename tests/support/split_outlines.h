// The set of charts an org is split into, read back from each chart's
// outline (chart_to_outline, `marvelux tree`) as one org again, for the
// tests of the split and of `outline --split`.
#pragma once
#include <map>
#include <string>

#include "files/org.h"

// outlines: per part name (TOP, BOBLEE), its outline. The result: per first
// label line, the first line of its manager ("" for a root), each pointer
// box ("... | continued in NAME.EXT") followed to the part it names. The
// test fails on a person in two parts, a pointer to no part or to a part
// of another head, a part pointed to other than once.
std::map<std::string, std::string> managers_from_outlines(const std::map<std::string, std::string>& outlines,
                                                         const std::string& ext);
// The same of an org value.
std::map<std::string, std::string> managers_of(const org& o);
