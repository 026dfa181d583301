// Rescuing the chart: see rescue.h.
#include "rescue.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "chart/grid.h"
#include "chart/settings.h"
#include "chart/titles.h"
#include "files/chart_file.h"

namespace {

// The chart as the user sees it: the grid with every blank code as a space,
// the scratch row and column left out, then the title lines the user types.
// The date line is left out: the program fills it in itself.
std::vector<uint8_t> chart_as_seen(const chart& seen) {
    std::vector<uint8_t> image;
    if (!seen.has_cells()) return image;
    image.assign(seen.cells.begin(), seen.cells.end());
    // The sizes are read once: the cell writes could otherwise be taken to change them.
    const int rows = seen.rows, cols = seen.cols;
    const size_t stride = static_cast<size_t>(seen.stride);
    for (int r = 0; r <= rows; ++r) {
        uint8_t* row = image.data() + static_cast<size_t>(r) * stride;
        for (int c = 0; c <= cols; ++c)
            if (r == 0 || c == 0 || is_blank_code(row[c])) row[c] = 0x20;
    }
    for (int t = 0; t < TITLE_LINES - 1; ++t) {
        const size_t len = strnlen(seen.titles[t], TITLE_LINE_LEN);
        image.insert(image.end(), seen.titles[t], seen.titles[t] + len);
        image.push_back(0);
    }
    return image;
}

// The chart as write_chart_file stores it, onto a stream of our own: the
// rescue file is made with an exclusive create, which the writer's
// replace-through-a-temporary-name cannot give. The row spans and the area
// settings the writer leaves behind are put back. 0 done, 1 failed.
int write_chart(chart& doc, FILE* out) {
    row_span spans_before[GRID_MAX_ROWS + 1];
    std::memcpy(spans_before, doc.spans, sizeof spans_before);
    int16_t area_before[static_cast<int>(SETTINGS_COUNT) - static_cast<int>(SET_AREA_TOP)];
    for (int i = SET_AREA_TOP; i < SETTINGS_COUNT; ++i) area_before[i - SET_AREA_TOP] = doc.settings[i].value;

    measure_chart(doc);
    int failed = write_chart_stream(out, doc);

    std::memcpy(doc.spans, spans_before, sizeof spans_before);
    for (int i = SET_AREA_TOP; i < SETTINGS_COUNT; ++i) doc.settings[i].value = area_before[i - SET_AREA_TOP];
    return failed;
}

// "M!RESCUE.CHT" for n = 0 and so on.
int rescue_file_name(int n, char* buffer) {
    char base[FILE_NAME_LEN + 1];
    if (!rescue_name(n, base)) return 0;
    std::snprintf(buffer, DOS_NAME_MAX, "%s%s", base, EXT_CHART);
    return 1;
}

// Which rescue name a folder entry has, in any case; -1 for none.
int rescue_index(const char* entry) {
    if (strncasecmp(entry, "M!RESC", 6) != 0) return -1;
    char file[DOS_NAME_MAX];
    for (int n = 0; rescue_file_name(n, file); ++n)
        if (!strcasecmp(entry, file)) return n;
    return -1;
}

}  // namespace

void rescue_mark_saved(rescue_mark* mark, const chart& doc) {
    mark->image = chart_as_seen(doc);
    mark->known = true;
}

int rescue_chart_changed(const rescue_mark& mark, const chart& doc) {
    return !mark.known || chart_as_seen(doc) != mark.image;
}

unsigned long long rescue_chart_print(const chart& doc) {
    unsigned long long hash = 14695981039346656037ull;  // FNV-1a
    for (uint8_t byte : chart_as_seen(doc)) {
        hash ^= byte;
        hash *= 1099511628211ull;
    }
    return hash;
}

int rescue_chart_blank(const chart& doc) {
    if (!doc.has_cells()) return 1;
    const std::vector<uint8_t> image = chart_as_seen(doc);
    const size_t cells = doc.cell_count();
    for (size_t i = 0; i < cells; ++i)
        if (image[i] != 0x20) return 0;
    return 1;
}

int rescue_chart_in_file(chart& doc, const file_ref* ref, const char* extension) {
    if (!doc.has_cells()) return 0;
    char name[FULL_NAME_MAX];
    if (!build_file_name(name, ref, extension)) return 0;
    FILE* in = dos_open(name, "rb");
    if (!in) return 0;
    std::string on_disk;
    char chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, in)) > 0) on_disk.append(chunk, n);
    const int read_failed = std::ferror(in) != 0;
    std::fclose(in);
    if (read_failed) return 0;

    char* bytes = nullptr;
    size_t length = 0;
    FILE* memory = open_memstream(&bytes, &length);
    if (!memory) return 0;
    int failed = write_chart(doc, memory);
    if (std::fclose(memory) != 0) failed = 1;
    const int same = !failed && bytes && length == on_disk.size() && std::memcmp(bytes, on_disk.data(), length) == 0;
    std::free(bytes);
    return same;
}

int rescue_name(int n, char* buffer) {
    if (n < 0 || n >= RESCUE_NAMES) return 0;
    if (n == 0)
        std::snprintf(buffer, FILE_NAME_LEN + 1, "M!RESCUE");
    else if (n < 10)
        std::snprintf(buffer, FILE_NAME_LEN + 1, "M!RESCU%c", static_cast<char>('0' + n));
    else
        std::snprintf(buffer, FILE_NAME_LEN + 1, "M!RESC%c%c", static_cast<char>('0' + n / 10),
                      static_cast<char>('0' + n % 10));
    return 1;
}

int rescue_write(chart& doc, char* name, int size) {
    if (!doc.has_cells()) return FILE_NOT_OPENED;
    // A name counts as taken whatever its case or kind (a folder, a link
    // that leads nowhere): DOS names match without regard to case.
    bool taken[RESCUE_NAMES] = {};
    DIR* dir = opendir(dos_root());
    if (!dir) return FILE_NOT_OPENED;
    while (struct dirent* entry = readdir(dir)) {
        const int n = rescue_index(entry->d_name);
        if (n >= 0) taken[n] = true;
    }
    closedir(dir);

    for (int n = 0; n < RESCUE_NAMES; ++n) {
        if (taken[n]) continue;
        char file[DOS_NAME_MAX];
        rescue_file_name(n, file);
        char path[DOS_PATH_MAX];
        const int length = std::snprintf(path, sizeof path, "%s/%s", dos_root(), file);
        if (length < 0 || length >= static_cast<int>(sizeof path)) return FILE_NOT_OPENED;
        // Made new or not at all: a file or link that appeared since the
        // folder was read is left alone and the next name tried.
        const int fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST || errno == ELOOP) continue;
            return FILE_NOT_OPENED;
        }
        FILE* out = fdopen(fd, "wb");
        if (!out) {
            close(fd);
            unlink(path);
            return FILE_NOT_OPENED;
        }
        int failed = write_chart(doc, out);
        if (std::fflush(out) != 0) failed = 1;
        // The hang-up may be the machine going down: the chart must be on the disk.
        if (!failed && fsync(fileno(out)) != 0) failed = 1;
        if (std::fclose(out) != 0) failed = 1;
        if (failed) {
            unlink(path);
            return FILE_WRITE_FAILED;
        }
        std::snprintf(name, static_cast<size_t>(size), "%s", file);
        return FILE_DONE;
    }
    return FILE_NOT_OPENED;
}

int rescued_charts(char (*names)[DOS_NAME_MAX], int max) {
    bool present[RESCUE_NAMES] = {};
    DIR* dir = opendir(dos_root());
    if (!dir) return 0;
    while (struct dirent* entry = readdir(dir)) {
        const int n = rescue_index(entry->d_name);
        if (n < 0) continue;
        // Only plain files: a link of that name is none of ours.
        char path[DOS_PATH_MAX];
        struct stat st;
        const int length = std::snprintf(path, sizeof path, "%s/%s", dos_root(), entry->d_name);
        if (length > 0 && length < static_cast<int>(sizeof path) && lstat(path, &st) == 0 && S_ISREG(st.st_mode))
            present[n] = true;
    }
    closedir(dir);
    int count = 0;
    for (int n = 0; n < RESCUE_NAMES; ++n) {
        if (!present[n]) continue;
        if (count < max) rescue_file_name(n, names[count]);
        ++count;
    }
    return count;
}
