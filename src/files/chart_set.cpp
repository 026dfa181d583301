// Reading a set of charts: see chart_set.h. Each chart file is known by its
// device and inode, so that a name in other capitals, or a link, is still
// the same chart when the pointers lead back to it; the walk keeps its own
// stack, so that a long chain of charts cannot overflow the program's.
#include "files/chart_set.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <cctype>
#include <utility>

#include "files/chart_tree_text.h"

namespace {

const std::string CONTINUED = "continued in ";

bool fail(std::string& error, std::string message) {
    error = std::move(message);
    return false;
}

struct file_identity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const file_identity& o) const { return device == o.device && inode == o.inode; }
};

// The folder part of a path with its slash ("set/"), "" for a name alone.
std::string folder_of(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string name_of(const std::string& path) { return path.substr(folder_of(path).size()); }

// The file of that name in the folder: as written, else the one there of the
// name in other capitals; as written when neither is there, for the reader
// to tell.
std::string file_in(const std::string& folder, const std::string& name) {
    struct stat st{};
    if (::stat((folder + name).c_str(), &st) == 0) return folder + name;
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return folder + name;
    std::string found;
    int matches = 0;
    while (const dirent* entry = ::readdir(dir))
        if (::strcasecmp(entry->d_name, name.c_str()) == 0) {
            found = entry->d_name;
            ++matches;
        }
    ::closedir(dir);
    return matches == 1 ? folder + found : folder + name;
}

// The boxes of the chart that name a chart, in the order of its trees:
// each root's tree before the next, a box before the boxes under it; boxes
// no tree reaches after them, in the reading's order. lines: each one's line.
std::vector<set_pointer> pointers_of(const chart& c, std::vector<std::string>& lines) {
    const text_tree tree = read_text_tree(c);
    std::vector<set_pointer> pointers;
    lines.clear();
    std::vector<bool> seen(tree.boxes.size(), false);
    auto visit = [&](int root) {
        std::vector<int> todo = {root};
        while (!todo.empty()) {
            const int box = todo.back();
            todo.pop_back();
            const size_t at = static_cast<size_t>(box);
            if (box < 0 || at >= tree.boxes.size() || seen[at]) continue;
            seen[at] = true;
            const text_tree_box& b = tree.boxes[at];
            for (size_t line = 0; line < b.text.size(); ++line)
                if (!continued_in(b.text[line]).empty()) {
                    pointers.push_back({box, static_cast<int>(line), -1});
                    lines.push_back(b.text[line]);
                    break;
                }
            for (size_t k = b.kids.size(); k-- > 0;) todo.push_back(b.kids[k]);
        }
    };
    for (int root : tree.roots) visit(root);
    for (size_t b = 0; b < tree.boxes.size(); ++b) visit(static_cast<int>(b));
    return pointers;
}

}  // namespace

std::string continued_line(const std::string& file_name) { return CONTINUED + file_name; }

std::string continued_in(const std::string& line) {
    if (line.compare(0, CONTINUED.size(), CONTINUED) != 0) return "";
    const std::string name = line.substr(CONTINUED.size());
    const std::string ext = ".cht";
    if (name.size() <= ext.size()) return "";
    for (size_t i = 0; i < ext.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(name[name.size() - ext.size() + i])) != ext[i]) return "";
    for (unsigned char ch : name)
        if (ch == '/' || ch <= ' ' || ch == 0x7F) return "";
    return name;
}

std::string top_chart_in(const std::string& folder) {
    std::string at = folder;
    if (!at.empty() && at.back() != '/') at += '/';
    const std::string path = file_in(at, "TOP.CHT");
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? path : "";
}

bool read_chart_set(const std::string& path, const chart_reader& read, chart_set& set, std::string& error) {
    set.charts.clear();
    const std::string folder = folder_of(path);
    // Per chart of the set: its file, what the file is, its pointers' lines.
    std::vector<std::string> files;
    std::vector<file_identity> identity;
    std::vector<std::vector<std::string>> lines;
    auto add = [&](const std::string& file, const std::string& name, int parent, const std::string& named_by) {
        set_chart member;
        member.name = name;
        member.parent = parent;
        std::string why;
        if (!read(file, member.c, why)) return fail(error, why + named_by);
        struct stat st{};
        if (::stat(file.c_str(), &st) != 0) return fail(error, file + ": cannot be read" + named_by);
        lines.emplace_back();
        member.pointers = pointers_of(member.c, lines.back());
        files.push_back(file);
        identity.push_back({st.st_dev, st.st_ino});
        set.charts.push_back(std::move(member));
        return true;
    };
    if (!add(path, name_of(path), -1, "")) return false;
    // Depth first: the charts on the way down from the top, each with the
    // next of its pointers to follow.
    std::vector<std::pair<size_t, size_t>> way = {{0, 0}};
    while (!way.empty()) {
        const size_t from = way.back().first, which = way.back().second++;
        if (which == set.charts[from].pointers.size()) {
            way.pop_back();
            continue;
        }
        const std::string line = lines[from][which];
        const std::string file = file_in(folder, continued_in(line));
        struct stat st{};
        const file_identity id = ::stat(file.c_str(), &st) == 0 ? file_identity{st.st_dev, st.st_ino} : file_identity{};
        for (size_t i = 0; st.st_ino != 0 && i < identity.size(); ++i) {
            if (!(identity[i] == id)) continue;
            size_t up = 0;
            while (up < way.size() && way[up].first != i) ++up;
            if (up == way.size())
                return fail(error, file + ": named by two boxes, in " +
                                       set.charts[static_cast<size_t>(set.charts[i].parent)].name + " and in " +
                                       set.charts[from].name + " (a chart of a set goes on from one box alone)");
            std::string round;
            for (; up < way.size(); ++up) round += set.charts[way[up].first].name + " > ";
            return fail(error, files[from] + ": \"" + line + "\" leads round in a circle (" + round +
                                   set.charts[i].name + "): a chart of a set cannot go on in itself or above itself");
        }
        const size_t index = set.charts.size();
        if (!add(file, name_of(file), static_cast<int>(from), " (named by \"" + line + "\" in " + set.charts[from].name + ")"))
            return false;
        set.charts[from].pointers[which].chart = static_cast<int>(index);
        way.push_back({index, 0});
    }
    return true;
}
