// Writing a set of charts: see cli_split.h. The folder is checked and made
// before any part is drawn, so that a wrong -o is told at once; each file is
// written whole or not at all (write_output).
#include "cli/cli_split.h"

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "print/export.h"
#include "cli/cli_io.h"

namespace {

// The match is exact, case included. The pointer returned is into export_formats, so a set_target
// can hold it without owning it; null means no such name.
const export_format* format_named(const std::string& name) {
    for (const export_format& f : export_formats)
        if (name == f.name) return &f;
    return nullptr;
}

// ".CHT" for the format: its first extension, upper case.
std::string upper_extension(const export_format& f) {
    std::string ext;
    // The list of extensions is parted by spaces, so the copy stops at the first one. The cast is
    // there because toupper takes no negative char values.
    for (const char* e = f.extensions; *e && *e != ' '; ++e) ext += static_cast<char>(std::toupper(static_cast<unsigned char>(*e)));
    return ext.empty() ? ".TXT" : ext;
}

// The folder there, or made; false with why.
bool folder_ready(const std::string& folder, std::string& error) {
    struct stat st{};
    // stat follows links, so a link to a folder will do. When stat fails for whatever reason,
    // mkdir is tried and its errno gives the message.
    if (stat(folder.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return true;
        error = folder + ": not a folder (--split writes a set of files into the folder -o names)";
        return false;
    }
    // Makes one level only: for a/b, a must be there already. The umask narrows the mode.
    if (mkdir(folder.c_str(), 0777) == 0) return true;
    error = folder + ": cannot make the folder: " + std::strerror(errno);
    return false;
}

}  // namespace

int split_target(const context& io, const char* command, const parsed_args& args, set_target& target) {
    // A missing -o reads as "-", so the one test below refuses both.
    const std::string path = args.value("-o", "-");
    if (path == "-")
        return usage_error(io, command, "--split writes a set of files: -o FOLDER names where, not standard output");
    target.format = format_named(args.value("-f", "cht"));
    if (!target.format) return usage_error(io, command, "-f is one of " + format_names(", ", " or "));
    // Trailing slashes go, since write_part adds its own: "out//" becomes "out". A lone "/" stays,
    // as the root.
    target.folder = path;
    while (target.folder.size() > 1 && target.folder.back() == '/') target.folder.pop_back();
    std::string error;
    // Comes after the -f check, so that an unknown format leaves no new folder behind.
    if (!folder_ready(target.folder, error)) return input_error(io, command, error);
    target.extension = upper_extension(*target.format);
    return DONE;
}

int write_part(const context& io, const char* command, const parsed_args& args, const set_target& target,
               const std::string& name, const chart& c, size_t people) {
    const std::string path = target.folder + "/" + name + target.extension;
    // The path is handed over by itself because -o in args names the folder, not this file.
    const int done = write_chart(io, command, c, *target.format, args, path);
    if (done != DONE) return done;
    std::fprintf(io.err, "marvelux %s: wrote %s (%zu people)\n", command, path.c_str(), people);
    return DONE;
}

// Parts are drawn and written one at a time, and the first failure ends the run with its exit
// code; the files written before it stay in the folder.
int write_split(const context& io, const char* command, const parsed_args& args, const org& o, const chart& blank,
                const top_drawer& draw_top) {
    set_target target;
    const int ready = split_target(io, command, args, target);
    if (ready != DONE) return ready;
    std::vector<org_part> parts;
    std::string error;
    if (!split_org(o, blank, target.extension, parts, error)) return input_error(io, command, error);
    for (size_t i = 0; i < parts.size(); ++i) {
        const org_part& part = parts[i];
        // Each part starts from a fresh copy, so nothing drawn for one shows in the next.
        chart c = blank;
        // The first part is the top one. An empty draw_top tests false, and the top is then drawn
        // by draw_org like the rest.
        const bool drawn = i == 0 && draw_top ? draw_top(part, c, error) : draw_org(part.people, c, error);
        if (!drawn) return input_error(io, command, part.name + target.extension + ": " + error);
        size_t people = 0;
        // Only entries with a negative goes_on count as people: -1, 2, -1 gives 2.
        for (size_t k = 0; k < part.goes_on.size(); ++k)
            if (part.goes_on[k] < 0) ++people;
        const int done = write_part(io, command, args, target, part.name, c, people);
        if (done != DONE) return done;
    }
    return DONE;
}
