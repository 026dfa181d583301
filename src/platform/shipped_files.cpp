// The shipped files and their folders: see shipped_files.h.
#include "shipped_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "dos_files.h"

namespace {

// The file that makes a folder the data folder.
const char marker_file[] = "M!HELP.TXT";

char data_folder[DOS_PATH_MAX] = "";
char cache_folder[DOS_PATH_MAX] = "";
char searched[SHIPPED_SEARCH_MAX][DOS_PATH_MAX];
int searched_count = 0;

// A folder name into a buffer of DOS_PATH_MAX bytes; one too long for it
// is no folder the program can use, and leaves it empty.
void copy_folder(char* to, const char* from) {
    const size_t length = from ? std::strlen(from) : 0;
    if (length >= DOS_PATH_MAX) {
        to[0] = 0;
        return;
    }
    std::memcpy(to, from ? from : "", length + 1);
}

// The folder of the running program, without its last '/'; "" when the
// system does not say.
void program_folder(char* folder) {
    folder[0] = 0;
    char path[DOS_PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return;
    path[n] = 0;
    if (char* slash = std::strrchr(path, '/')) {
        *slash = 0;
        copy_folder(folder, path);
    }
}

// Adds a folder to those searched, as its real path when it exists, once.
void add_candidate(const char* folder) {
    if (!folder || !*folder || searched_count == SHIPPED_SEARCH_MAX) return;
    char real[PATH_MAX];
    const char* name = realpath(folder, real) ? real : folder;
    for (int i = 0; i < searched_count; ++i)
        if (std::strcmp(searched[i], name) == 0) return;
    copy_folder(searched[searched_count++], name);
}

void cache_from_environment() {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    // A relative XDG_CACHE_HOME is to be ignored, as the XDG rules say.
    if (xdg && xdg[0] == '/')
        std::snprintf(cache_folder, sizeof cache_folder, "%s/marvelux", xdg);
    else if (home && home[0] == '/')
        std::snprintf(cache_folder, sizeof cache_folder, "%s/.cache/marvelux", home);
    else
        cache_folder[0] = 0;
}

}  // namespace

void shipped_locate(const char* installed_folder) {
    searched_count = 0;
    data_folder[0] = 0;
    char program[DOS_PATH_MAX];
    program_folder(program);
    if (program[0]) {
        char candidate[DOS_PATH_MAX + 32];
        // PREFIX/bin/marvelux has its files in PREFIX/share/marvelux.
        char prefix[DOS_PATH_MAX];
        copy_folder(prefix, program);
        if (char* slash = std::strrchr(prefix, '/')) *slash = 0;
        std::snprintf(candidate, sizeof candidate, "%s/share/marvelux", prefix);
        add_candidate(candidate);
        std::snprintf(candidate, sizeof candidate, "%s/data", program);
        add_candidate(candidate);
    }
    add_candidate(installed_folder);
    for (int i = 0; i < searched_count; ++i)
        if (dos_file_exists_in(searched[i], marker_file)) {
            copy_folder(data_folder, searched[i]);
            break;
        }
    cache_from_environment();
}

void shipped_set_folders(const char* data, const char* cache) {
    copy_folder(data_folder, data);
    copy_folder(cache_folder, cache);
    searched_count = 0;
    add_candidate(data);
}

const char* shipped_data_folder() { return data_folder; }
const char* shipped_cache_folder() { return cache_folder; }

int shipped_folders_searched(const char* folders[SHIPPED_SEARCH_MAX]) {
    if (data_folder[0]) {
        folders[0] = data_folder;
        return 1;
    }
    for (int i = 0; i < searched_count; ++i) folders[i] = searched[i];
    return searched_count;
}

const char* shipped_folder_of(const char* name) {
    if (dos_name_taken_in(dos_root(), name)) return dos_root();
    if (data_folder[0] && dos_file_exists_in(data_folder, name)) return data_folder;
    return nullptr;
}

int shipped_index_folders(const char* text_folder, const char* folders[2]) {
    if (!text_folder) return 0;
    folders[0] = text_folder;
    if (text_folder == dos_root() || !cache_folder[0] || std::strcmp(text_folder, cache_folder) == 0) return 1;
    folders[1] = cache_folder;
    return 2;
}

int shipped_make_cache_folder() {
    if (!cache_folder[0]) return 1;
    char path[DOS_PATH_MAX];
    copy_folder(path, cache_folder);
    // Each folder on the way, from the top; one there already is fine.
    for (char* p = path + 1;; ++p) {
        if (*p != '/' && *p != 0) continue;
        const char kept = *p;
        *p = 0;
        if (mkdir(path, 0700) != 0 && errno != EEXIST) return 1;
        *p = kept;
        if (!kept) break;
    }
    struct stat st;
    return stat(cache_folder, &st) == 0 && S_ISDIR(st.st_mode) ? 0 : 1;
}
