// File-name records, DOS names and the typed-name check.
#include "file_names.h"

#include <cctype>
#include <cstdio>
#include <cstring>

// Checks DOS names and builds full file names from them. One character test, dos_name_char, stands
// behind both the check of a typed name and the building of a full one. set_file_ref cuts a name
// to fit but does not check it, so build_file_name tests the name before using it.
const char EXT_CHART[] = ".CHT";
const char EXT_PRINT[] = ".PRN";
const char EXT_TEMP[] = ".$$$";

void set_file_drives(disk_names* names, char drive) {
    names->chart_ref.drive = names->scratch_ref.drive = names->source_ref.drive = drive;
}

void set_file_ref(file_ref* ref, char drive, const char* name) {
    ref->drive = drive;
    ref->zero = 0;
    std::snprintf(ref->name, sizeof ref->name, "%s", name);
}

int dos_name_char(int c) {
    if (c >= 'A' && c <= 'Z') return 1;
    if (c >= 'a' && c <= 'z') return 1;
    if (c >= '0' && c <= '9') return 1;
    // strchr also finds the terminating zero of its list, so a zero character is ruled out first.
    return c != 0 && std::strchr("!#$%&'()-@^_`{}~", c) != nullptr;
}

static int is_dos_name(const char* name, int length_limit) {
    int n = 0;
    for (; name[n]; ++n)
        if (n >= length_limit || !dos_name_char(static_cast<unsigned char>(name[n]))) return 0;
    return n > 0;
}

int build_file_name(char* buffer, const file_ref* ref, const char* extension) {
    buffer[0] = 0;
    if (!is_dos_name(ref->name, FILE_NAME_LEN)) return 0;
    // The extension is the program's own: a dot and up to three name characters.
    if (extension[0] != '.' || std::strlen(extension) > 4 || (extension[1] && !is_dos_name(extension + 1, 3)))
        return 0;
    char drive = static_cast<char>(std::toupper(static_cast<unsigned char>(ref->drive)));
    if (drive < 'A' || drive > 'Z') return 0;
    std::snprintf(buffer, FULL_NAME_MAX, "%c:%s%s", drive, ref->name, extension);
    return 1;
}

// The whole name is checked before anything is cut, so a bad character after the dot refuses it
// too, and a refused name stays unchanged. "report1995.cht" becomes "REPORT19"; ".cht" gives an
// empty name and still returns 1.
int clean_file_name(char* name) {
    for (const char* p = name; *p; ++p)
        if (*p != '.' && !dos_name_char(static_cast<unsigned char>(*p))) return 0;
    char* dot = std::strchr(name, '.');
    if (dot) *dot = 0;
    if (std::strlen(name) > FILE_NAME_LEN) name[FILE_NAME_LEN] = 0;
    for (char* p = name; *p; ++p) *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
    return 1;
}
