// Seeded random orgs of any size, built as org values (files/org.h) for the
// tests and benchmarks of splitting an org into charts: two-line labels
// whose first lines are unique, managers picked among earlier people.
#pragma once
#include "files/org.h"

// people people in one tree, no one deeper than max_depth levels under the
// root; the same seed always gives the same org.
org random_org(unsigned seed, int people, int max_depth);
