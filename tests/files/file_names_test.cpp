// File-name records, the names built from them and the typed-name check.
#include <gtest/gtest.h>

#include <cstring>

#include "files/file_names.h"

namespace {

// One row of the table: the typed text, the value clean_file_name must return and what the buffer
// must hold afterwards. A refused name must come back unchanged, so its result repeats the typed
// text.
struct typed_case {
    const char* typed;
    int accepted;
    const char* result;
};

TEST(FileNames, TypedNamesAreCheckedCutAndUpperCased) {
    // An accepted name ends at its first dot, then at eight characters: "toolongname" gives
    // "TOOLONGN". Empty text and ".cht" are accepted but leave an empty name. "ab.c d" is refused
    // for a space that the cut would have dropped.
    const typed_case cases[] = {
        {"org", 1, "ORG"},           {"OrgChart", 1, "ORGCHART"}, {"orgchart.txt", 1, "ORGCHART"},
        {"a.b.c", 1, "A"},           {"m!temp1", 1, "M!TEMP1"},   {"$#%&'()-", 1, "$#%&'()-"},
        {"@^_`{}~9", 1, "@^_`{}~9"}, {"", 1, ""},                 {".cht", 1, ""},
        {"toolongname", 1, "TOOLONGN"},
        {"a b", 0, "a b"},           {" ab", 0, " ab"},           {"ab.c d", 0, "ab.c d"},
        {"a/b", 0, "a/b"},           {"a\\b", 0, "a\\b"},         {"c:ab", 0, "c:ab"},
        {"../x", 0, "../x"},         {"a*", 0, "a*"},             {"a?", 0, "a?"},
        {"a\"b", 0, "a\"b"},         {"a<b>", 0, "a<b>"},         {"a|b", 0, "a|b"},
        {"a+b", 0, "a+b"},           {"a,b", 0, "a,b"},           {"a;b", 0, "a;b"},
        {"a=b", 0, "a=b"},           {"a[b]", 0, "a[b]"},         {"a\x01", 0, "a\x01"},
        {"\xC4", 0, "\xC4"},
    };
    for (const typed_case& c : cases) {
        // The check edits its argument in place, so each literal needs a writable copy.
        char name[32];
        std::snprintf(name, sizeof name, "%s", c.typed);
        EXPECT_EQ(clean_file_name(name), c.accepted) << c.typed;
        EXPECT_STREQ(name, c.result) << c.typed;
    }
}

TEST(FileNames, BuildingAName) {
    file_ref ref{};
    char buffer[FULL_NAME_MAX];
    set_file_ref(&ref, 'C', "ORG");
    EXPECT_EQ(build_file_name(buffer, &ref, EXT_CHART), 1);
    EXPECT_STREQ(buffer, "C:ORG.CHT");
    set_file_ref(&ref, 'a', "M!TEMP1");
    EXPECT_EQ(build_file_name(buffer, &ref, EXT_TEMP), 1);
    EXPECT_STREQ(buffer, "A:M!TEMP1.$$$");
    set_file_ref(&ref, 'C', "ABCDEFGHIJ");  // cut to 8 characters
    EXPECT_STREQ(ref.name, "ABCDEFGH");

    // Nothing is named by an empty name, nor by one a DOS name cannot be.
    const char* unnamed[] = {"", "A/B", "..", "A B", "A:B"};
    for (const char* n : unnamed) {
        set_file_ref(&ref, 'C', n);
        EXPECT_EQ(build_file_name(buffer, &ref, EXT_CHART), 0) << n;
        // The buffer still holds "A:M!TEMP1.$$$" on the first pass, so this shows that a refused
        // build empties it.
        EXPECT_STREQ(buffer, "") << n;
    }
    set_file_ref(&ref, 0, "ORG");
    EXPECT_EQ(build_file_name(buffer, &ref, EXT_CHART), 0);
    set_file_ref(&ref, 'C', "ORG");
    // Drive and name are valid again, so only the extension can cause these refusals.
    EXPECT_EQ(build_file_name(buffer, &ref, "/x"), 0);
    EXPECT_EQ(build_file_name(buffer, &ref, ".TOOLONG"), 0);
}

TEST(FileNames, NewNamesAndDrives) {
    disk_names names;
    // Filled first, so the checks after the assignment show that a fresh disk_names clears both
    // name and drive.
    set_file_ref(&names.chart_ref, 'C', "ORG");
    names = disk_names{};
    EXPECT_STREQ(names.chart_ref.name, "");
    EXPECT_EQ(names.chart_ref.drive, 0);
    set_file_drives(&names, 'C');
    EXPECT_EQ(names.chart_ref.drive, 'C');
    EXPECT_EQ(names.scratch_ref.drive, 'C');
    EXPECT_EQ(names.source_ref.drive, 'C');
}

}  // namespace
