// The export formats as the command line offers them: see cli_formats.h.
#include "cli_formats.h"

#include <cctype>
#include <vector>

namespace {

std::string joined(const std::vector<std::string>& words, const char* between, const char* before_last) {
    std::string text;
    for (size_t i = 0; i < words.size(); ++i)
        text += (i == 0 ? "" : i + 1 == words.size() ? before_last : between) + words[i];
    return text;
}

// The extension of a path's last part ("x.jpg" gives ".jpg"); empty when
// its name has none (no dot, or only a leading one as in ".profile").
std::string extension_of(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == name.size()) return {};
    return name.substr(dot);
}

}  // namespace

bool pick_output(const parsed_args& args, const export_format& otherwise, const export_format*& format,
                 std::string& error) {
    if (args.has("-f")) {
        format = export_format_named(args.value("-f"));
        if (format) return true;
        error = "no format named " + args.value("-f") + " (" + format_names(", ", ", ") + ")";
        return false;
    }
    const std::string path = args.value("-o");
    if (!path.empty() && path != "-" && (format = export_format_of_path(path))) return true;
    // A name with an extension of its own says a format, and none of ours:
    // refused rather than written in another (x.jpg as UTF-8 text). A name
    // without one (a device, a FIFO, "out") takes the default.
    if (!path.empty() && path != "-" && !extension_of(path).empty()) {
        error = "-o " + path + ": no format has the extension " + extension_of(path) + " (" +
                formats_with_extensions() + "; -f names the format of any other name)";
        return false;
    }
    format = &otherwise;
    return true;
}

std::string format_names(const char* between, const char* before_last, bool default_marked) {
    std::vector<std::string> names;
    for (const export_format& f : export_formats)
        names.push_back(std::string(f.name) + (default_marked && &f == &default_format ? " (the default)" : ""));
    return joined(names, between, before_last);
}

std::string file_format_names(bool upper_case) {
    std::vector<std::string> names;
    for (const export_format& f : export_formats) {
        if (f.text) continue;
        std::string name = f.name;
        if (upper_case)
            for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        names.push_back(name);
    }
    return upper_case ? joined(names, ", ", " or ") : joined(names, ", ", ", ");
}

std::string set_format_names() {
    std::vector<std::string> names;
    for (const export_format& f : export_formats)
        if (f.write_set) names.push_back(f.name);
    return joined(names, ", ", " or ");
}

std::string formats_with_extensions() {
    std::vector<std::string> rows;
    for (const export_format& f : export_formats)
        rows.push_back(std::string(f.name) + (*f.extensions ? " " : "") + f.extensions);
    return joined(rows, ", ", ", ");
}

std::string format_extensions(bool with_default) {
    std::vector<std::string> ends;
    for (const export_format& f : export_formats)
        if (*f.extensions && (with_default || &f != &default_format)) ends.push_back(f.extensions);
    return joined(ends, " ", " ");
}
