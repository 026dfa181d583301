// Case files: see case_file.h.
#include "support/case_file.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

namespace {

// Reads text case files into headed sections for parameterised tests. read_case_folder gathers the
// matching paths, sorts them and hands each one to read_case_file, which builds the test name and
// then cuts the lines into sections. A file that cannot be opened or has a bad form is still
// returned, with error set and the sections read so far, so callers must look at error before they
// use the sections.
std::string trimmed(const std::string& s) {
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return s.substr(a, b - a);
}

std::string lower(std::string s) {
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

// A test name may hold letters, digits and '_' only.
std::string name_part(const std::string& s) {
    std::string out;
    for (char ch : s) out += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return out;
}

}  // namespace

// Compares exactly against headings stored in lower case, so ask in lower case. The first of two
// equal headings wins. The pointer leads into sections and lasts only as long as that vector is
// unchanged.
const case_section* case_file::find(const std::string& heading) const {
    for (const case_section& s : sections)
        if (s.heading == heading) return &s;
    return nullptr;
}

case_file read_case_file(const std::string& path, const std::string& root) {
    namespace fs = std::filesystem;
    case_file file;
    file.path = path;
    const fs::path relative = fs::path(path).lexically_relative(root);
    // With root "cases", the path "cases/gaps/even-box.txt" gives "gaps_" from the folder and
    // "even_box" from the stem.
    for (const fs::path& part : relative.parent_path()) file.name += name_part(part.string()) + "_";
    file.name += name_part(relative.stem().string());
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        file.error = "cannot be read";
        return file;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // The stream is binary, so a CRLF file still has its '\r' here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] == '#') continue;
        if (trimmed(line).empty()) {
            if (!file.sections.empty()) file.sections.back().body.emplace_back();
            continue;
        }
        // Tested before the colon is looked for, so a body line may hold colons of its own.
        if (line.compare(0, 4, "    ") == 0) {
            if (file.sections.empty()) {
                file.error = "line " + std::to_string(number) + ": an indented line before any heading";
                return file;
            }
            file.sections.back().body.push_back(line.substr(4));
            continue;
        }
        const size_t colon = line.find(':');
        if (std::isspace(static_cast<unsigned char>(line[0])) || colon == std::string::npos) {
            file.error = "line " + std::to_string(number) +
                         ": neither a heading (a word and a colon in the first column) nor indented by four spaces";
            return file;
        }
        file.sections.push_back({lower(trimmed(line.substr(0, colon))), trimmed(line.substr(colon + 1)), {}, number});
    }
    for (case_section& s : file.sections)
        while (!s.body.empty() && s.body.back().empty()) s.body.pop_back();
    return file;
}

std::vector<case_file> read_case_folder(const std::string& root, const std::string& extension) {
    namespace fs = std::filesystem;
    std::vector<std::string> paths;
    std::error_code error;
    // The error_code form does not throw: a folder that cannot be opened gives an empty list.
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file() && it->path().extension() == extension) paths.push_back(it->path().string());
    // Directory order is unspecified; sorting keeps the order of the tests stable.
    std::sort(paths.begin(), paths.end());
    std::vector<case_file> files;
    for (const std::string& path : paths) files.push_back(read_case_file(path, root));
    return files;
}

std::string body_text(const case_section& section) {
    std::string text;
    for (size_t i = 0; i < section.body.size(); ++i) text += (i ? "\n" : "") + section.body[i];
    return text;
}

void PrintTo(const case_file& c, std::ostream* os) { *os << c.path; }
