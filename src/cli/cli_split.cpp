// Writing the set of charts of `outline --split`: see cli_split.h. The
// folder is checked and made before any part is drawn, so that a wrong -o
// is told at once; each file is written whole or not at all (write_output).
#include "cli/cli_split.h"

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "files/org_split.h"
#include "print/export.h"
#include "cli/cli_io.h"

namespace {

const export_format* format_named(const std::string& name) {
    for (const export_format& f : export_formats)
        if (name == f.name) return &f;
    return nullptr;
}

// ".CHT" for the format: its first extension, upper case.
std::string upper_extension(const export_format& f) {
    std::string ext;
    for (const char* e = f.extensions; *e && *e != ' '; ++e) ext += static_cast<char>(std::toupper(static_cast<unsigned char>(*e)));
    return ext.empty() ? ".TXT" : ext;
}

// The folder there, or made; false with why.
bool folder_ready(const std::string& folder, std::string& error) {
    struct stat st{};
    if (stat(folder.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return true;
        error = folder + ": not a folder (--split writes a set of files into the folder -o names)";
        return false;
    }
    if (mkdir(folder.c_str(), 0777) == 0) return true;
    error = folder + ": cannot make the folder: " + std::strerror(errno);
    return false;
}

}  // namespace

int write_split(const context& io, const parsed_args& args, const org& o, const chart& blank) {
    const std::string target = args.value("-o", "-");
    if (target == "-")
        return usage_error(io, "outline", "--split writes a set of files: -o FOLDER names where, not standard output");
    const export_format* format = format_named(args.value("-f", "cht"));
    if (!format) return usage_error(io, "outline", "-f is one of " + format_names(", ", " or "));
    std::string folder = target;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    std::string error;
    if (!folder_ready(folder, error)) return input_error(io, "outline", error);
    const std::string ext = upper_extension(*format);
    std::vector<org_part> parts;
    if (!split_org(o, blank, ext, parts, error)) return input_error(io, "outline", error);
    for (const org_part& part : parts) {
        chart c = blank;
        if (!draw_org(part.people, c, error)) return input_error(io, "outline", part.name + ext + ": " + error);
        const std::string path = folder + "/" + part.name + ext;
        const int done = write_chart(io, "outline", c, *format, args, path);
        if (done != DONE) return done;
        size_t people = 0;
        for (size_t i = 0; i < part.goes_on.size(); ++i)
            if (part.goes_on[i] < 0) ++people;
        std::fprintf(io.err, "marvelux outline: wrote %s (%zu people)\n", path.c_str(), people);
    }
    return DONE;
}
