// The help, tutorial and printer-information text files: opening them where
// they are found, their index files of topic offsets, and reading one topic
// into the shared buffer and showing it in a window.
#include "help_text.h"

#include <cstdlib>
#include <initializer_list>
#include <cstring>

#include "platform/dos_files.h"
#include "platform/shipped_files.h"
#include "platform/window_kit.h"
#include "ui/editor.h"


enum {
    ATTEMPTS = 5,
    CODE_HIGHLIGHT = 0x01,
    CODE_COMMENT = 0x02,
    CODE_BACKSPACE = 0x08,
    CODE_LINE_FEED = 0x0A,
    CODE_TOPIC_END = 0x0B,
    CODE_CR = 0x0D,
    CODE_PARAMETER = 0x13,
    CODE_FILE_END = 0x1A,
    // Collection stops once the buffer holds this many bytes; two zeros follow.
    TOPIC_COLLECT_MAX = TOPIC_TEXT_SIZE - 2,
    // Parameters are small numbers; a run of digits stops growing here.
    PARAM_LIMIT = 100000000,
};

int32_t help_topic_offset(int topic) { return (topic >= 0 && topic <= HELP_TOPICS) ? ed.help_index[topic] : 0; }

// Earlier versions made a missing text in the chart folder as a placeholder
// of one topic, "No help available." and the like. Such a file is the
// program's leftover, not the user's own text, and the shipped text is read
// past it (the file itself is left as it is).
static int is_old_placeholder(FILE* f) {
    char bytes[64];
    const size_t n = std::fread(bytes, 1, sizeof bytes, f);
    std::rewind(f);
    for (const char* word : {"help", "tutorial", "printer information"}) {
        char placeholder[64];
        const int length = std::snprintf(placeholder, sizeof placeholder, "No %s available.\r\nPress END key now.\r\n%c",
                                         word, CODE_FILE_END);
        if (n == static_cast<size_t>(length) && std::memcmp(bytes, placeholder, n) == 0) return 1;
    }
    return 0;
}

static FILE* open_text_tries(const char* folder, const char* name) {
    FILE* f = nullptr;
    for (int attempt = 0; attempt < ATTEMPTS && !f; ++attempt) f = dos_open_regular_in(folder, name);
    return f;
}

const char* open_text_file(const char* name, held_file& where) {
    const char* folder = shipped_folder_of(name);
    if (!folder) return nullptr;
    // Whatever else holds the name (a FIFO, a link to nowhere) is not read,
    // and not passed over either: the file stays unopened.
    where.reset(open_text_tries(folder, name));
    const char* shipped = shipped_data_folder();
    if (where && folder == dos_root() && *shipped && dos_file_exists_in(shipped, name) && is_old_placeholder(where)) {
        folder = shipped;
        where.reset(open_text_tries(folder, name));
    }
    return folder;
}

// One line of at most `keep` characters; the rest of a longer line is
// skipped. Returns 0 at the end of the file.
static int read_line(FILE* f, char* line, int keep) {
    int n = 0, c = 0, any = 0;
    while ((c = std::fgetc(f)) != EOF) {
        any = 1;
        if (c == '\n') break;
        if (n < keep) line[n++] = static_cast<char>(c);
    }
    line[n] = 0;
    if (char* cr = std::strchr(line, '\r')) *cr = 0;
    return any;
}

static FILE* open_tries(const char* folder, const char* name) {
    for (int attempt = 0; attempt < ATTEMPTS; ++attempt)
        if (FILE* f = dos_open_regular_in(folder, name)) return f;
    return nullptr;
}

// The index is the program's own and is made anew: whatever holds its name
// goes (a planted link without its target), then the file is created
// exclusively, so it is never written through a link.
static FILE* create_tries(const char* folder, const char* name) {
    for (int attempt = 0; attempt < ATTEMPTS; ++attempt) {
        dos_delete_in(folder, name);
        if (FILE* f = dos_create_new_in(folder, name, 0666)) return f;
    }
    return nullptr;
}

// Kept apart from the opening so that the fuzz target reads the same way.
void read_index_file(FILE* f, int32_t* index, int highest) {
    char line[80];
    read_line(f, line, 79);
    for (int k = 2; k <= highest; ++k) {
        if (!read_line(f, line, 29)) break;
        // Lines that are not numbers (the closing SUB among them) give 0.
        long value = std::strtol(line, nullptr, 10);
        index[k] = (value > 0 && value <= INT32_MAX) ? static_cast<int32_t>(value) : 0;
    }
}

static int read_index(int32_t* index, int highest, const char* folder, const char* index_name) {
    FILE* f = open_tries(folder, index_name);
    if (!f) return 0;
    read_index_file(f, index, highest);
    std::fclose(f);
    return 1;
}

static int rebuild_index(int32_t* index, int highest, FILE* text, const char* folder, const char* index_name,
                         const char* stamp) {
    FILE* f = create_tries(folder, index_name);
    if (!f) return 0;
    std::fprintf(f, "%s\r\n", stamp);
    std::rewind(text);
    long offset = 0;
    for (int k = 2; k <= highest; ++k) {
        int c = 0;
        while ((c = std::fgetc(text)) != EOF && c != CODE_TOPIC_END && c != CODE_FILE_END) ++offset;
        if (c != CODE_TOPIC_END) break;
        ++offset;
        index[k] = static_cast<int32_t>(offset);
        std::fprintf(f, "%ld\r\n", offset);
    }
    std::fputc(CODE_FILE_END, f);
    int failed = std::ferror(f);
    if (std::fclose(f) != 0) failed = 1;
    if (failed) {
        // A half-written index with a good stamp would hide topics at every
        // later start; without it the next start rebuilds.
        dos_delete_in(folder, index_name);
        return 0;
    }
    return 1;
}

int load_index(int32_t* index, int highest, FILE* file, const char* text_name, const char* index_name) {
    return load_index_in(index, highest, file, dos_root(), text_name, index_name);
}

int load_index_in(int32_t* index, int highest, FILE* file, const char* text_folder, const char* text_name,
                  const char* index_name) {
    for (int k = 0; k <= highest; ++k) index[k] = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    dos_file_time_in(text_folder, text_name, &year, &month, &day, &hour, &minute, &second);
    char stamp[80];
    std::snprintf(stamp, sizeof stamp, "%d/%d/%d %d:%d:%d", month, day, year, hour, minute, second);

    const char* folders[2];
    const int count = shipped_index_folders(text_folder, folders);
    for (int i = 0; i < count; ++i) {
        if (!dos_file_exists_in(folders[i], index_name)) continue;
        FILE* f = open_tries(folders[i], index_name);
        if (!f) {
            // The last place an index may be kept has one that cannot be read.
            if (i + 1 == count) return 0;
            continue;
        }
        char line[80];
        read_line(f, line, 79);
        std::fclose(f);
        if (std::strcmp(line, stamp) == 0) return read_index(index, highest, folders[i], index_name);
    }
    if (!file) return 0;
    for (int i = 0; i < count; ++i) {
        if (folders[i] == shipped_cache_folder() && shipped_make_cache_folder() != 0) continue;
        if (rebuild_index(index, highest, file, folders[i], index_name, stamp)) return 1;
    }
    return 0;
}

// Builds the interpreted topic in buffer: text strings ended by a zero, a
// zero then 0x01 before each highlighted character, two zeros at the end.
static void collect_topic(FILE* file, char* buffer, int params[TOPIC_PARAMS]) {
    int n = 0;
    int param = 0;
    auto put = [&](int c) { buffer[n++] = static_cast<char>(c); };
    auto skip_cr_pair = [&]() {
        int c = std::fgetc(file);
        if (c == CODE_CR)
            std::fgetc(file);
        else if (c != EOF)
            std::ungetc(c, file);
    };
    int c = std::fgetc(file);
    while (n < TOPIC_COLLECT_MAX && c != EOF && c != 0 && c != CODE_TOPIC_END) {
        int escaped = 0;
        if (c == CODE_BACKSPACE) {
            c = std::fgetc(file);
            if (c == EOF || c == 0 || c == CODE_TOPIC_END) break;
            escaped = c != CODE_HIGHLIGHT && c != CODE_COMMENT && c != CODE_PARAMETER && c != CODE_BACKSPACE;
            if (c == CODE_BACKSPACE) {
                // BS keeps its own meaning: it escapes the byte after it.
                continue;
            }
        }
        if (escaped || c >= 0x20 || c == CODE_LINE_FEED) {
            put(c);
        } else if (c == CODE_HIGHLIGHT) {
            if (n + 2 > TOPIC_COLLECT_MAX) break;
            // A second ^A before the highlighted character changes nothing.
            if (n >= 2 && buffer[n - 1] == CODE_HIGHLIGHT && buffer[n - 2] == 0) {
                c = std::fgetc(file);
                continue;
            }
            put(0);
            put(CODE_HIGHLIGHT);
        } else if (c == CODE_COMMENT) {
            while ((c = std::fgetc(file)) != EOF && c != CODE_COMMENT) {
            }
            if (c == EOF) break;  // an unclosed comment ends the topic
            skip_cr_pair();
        } else if (c == CODE_PARAMETER) {
            int slot = param < TOPIC_PARAMS ? param : TOPIC_PARAMS - 1;
            while ((c = std::fgetc(file)) != EOF && c != CODE_PARAMETER)
                if (c >= '0' && c <= '9' && params[slot] < PARAM_LIMIT) params[slot] = params[slot] * 10 + (c - '0');
            if (param < TOPIC_PARAMS) ++param;
            if (c == EOF) break;
            skip_cr_pair();
        }
        c = std::fgetc(file);
    }
    buffer[n] = 0;
    buffer[n + 1] = 0;
}

static void write_topic(const char* buffer, text_window* window) {
    wk_clear(window);
    wk_goto(window, 0, 0, 0);
    const char* p = buffer;
    for (;;) {
        wk_write(window, p);
        p += std::strlen(p) + 1;
        if (*p != CODE_HIGHLIGHT) break;  // the second zero
        uint8_t lit = static_cast<uint8_t>(p[1]);
        if (lit == 0) break;
        if (lit == CODE_LINE_FEED) {
            wk_write(window, "\n");
        } else {
            int attr = window->attr;
            wk_set_attr(window, window->attr2);
            wk_put_char(window, lit);
            wk_set_attr(window, attr);
            wk_goto(window, window->row, window->col + 1, 0);
        }
        p += 2;
    }
}

int show_topic(int32_t offset, char* buffer, int params[TOPIC_PARAMS], FILE* file, text_window* window) {
    for (int i = 0; i < TOPIC_PARAMS; ++i) params[i] = 0;
    if (!file || offset < 0) return 0;
    if (std::fseek(file, 0, SEEK_END) != 0) return 0;
    long size = std::ftell(file);
    if (size < 0 || offset > size || std::fseek(file, offset, SEEK_SET) != 0) return 0;
    collect_topic(file, buffer, params);
    if (window) write_topic(buffer, window);
    return params[0];
}
