// Reading CSV and TSV org data: see org_csv.h. The scanner (csv_scan.h)
// gives the fields; this keeps, of each row, the four it needs, then joins
// each person to the manager its row names.
#include "files/org_csv.h"

#include <array>
#include <cctype>
#include <map>
#include <utility>
#include <vector>

#include "files/csv_scan.h"
#include "files/label_rules.h"

namespace {

// Turns CSV or TSV text into an org in one pass of the scanner and then a join. csv_to_org hands
// the fields and record ends first to a header_reader, which settles the column of each part, and
// after the header to a rows_reader, which keeps only those columns. The join waits for the whole
// set of rows, since a person may name a manager further down, and links people by row index. The
// order of part is shared: it indexes the arrays of words, names, columns and fields, so a new
// part needs its place in each of them.
enum part { ID, NAME, TITLE, MANAGER, PARTS };

const char* const part_words[PARTS] = {"id", "name", "title", "manager"};
// The header names each part is found by when --columns names none for it, best first.
const std::vector<std::string_view> usual_names[PARTS] = {{"id"}, {"name", "label"}, {"title"}, {"manager", "parent"}};

bool fail(std::string& error, std::string what) {
    error = std::move(what);
    return false;
}

std::string at_row(int row, const std::string& what) { return "row " + std::to_string(row) + ": " + what; }

std::string quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Blanks around either name and the case of letters do not count, but blanks inside do: " Full
// Name" matches "full name", not "fullname". This is for column and part names; the keys of people
// are compared exactly, in join.
bool same_name(std::string_view a, std::string_view b) {
    a = without_blanks(a);
    b = without_blanks(b);
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The lines of a field: a line break inside quotes starts another.
void add_lines(std::string_view field, std::vector<std::string>& lines) {
    size_t start = 0;
    // With <= an empty field still gives one empty line, and a break at the very end gives an
    // empty last line.
    while (start <= field.size()) {
        size_t end = field.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = field.size();
        lines.emplace_back(field.substr(start, end - start));
        start = end + 1;
        // CR LF is one break: in "A\r\nB" the break is found at 1, start becomes 2 and then 3, so
        // the lines are A and B. The size test comes first, so nothing past the field is read.
        if (end + 1 < field.size() && field[end] == '\r' && field[end + 1] == '\n') ++start;
    }
}

struct person_row {
    int row = 0;
    std::array<std::string, PARTS> field;
};

// The header's columns for each part, found as its fields come.
class header_reader {
public:
    // The initialiser follows the order of part, so named_[p] is what --columns gave for part p,
    // or "" to search by the usual names.
    explicit header_reader(const csv_columns& named) : named_{named.id, named.name, named.title, named.manager} {
        forget();
    }
    // Back to the state before any field. csv_to_org calls it after a blank record too, so that
    // the real header starts with no fields counted.
    void forget() {
        column_.fill(-1);
        rank_.fill(SIZE_MAX);
        fields_ = 0;
        any_ = false;
    }
    // Ranks each header field against each part, a lower rank being a better name. With
    // "label,name" the name part first takes column 0 at rank 1, then column 1 at rank 0; with
    // "name,label" the later, worse rank is passed over. An equal rank means the same name came
    // twice, which is refused, as neither column could be preferred.
    bool field(int row, size_t column, std::string_view text, std::string& error) {
        fields_ = column + 1;
        if (!without_blanks(text).empty()) any_ = true;
        for (int p = 0; p < PARTS; ++p) {
            size_t rank = SIZE_MAX;
            if (!named_[p].empty()) {
                if (same_name(text, named_[p])) rank = 0;
            } else {
                for (size_t r = 0; r < usual_names[p].size(); ++r)
                    if (same_name(text, usual_names[p][r])) rank = r;
            }
            if (rank == SIZE_MAX || rank > rank_[p]) continue;
            if (rank == rank_[p])
                return fail(error, at_row(row, "two columns are named " + quoted(without_blanks(text))));
            rank_[p] = rank;
            column_[p] = static_cast<long>(column);
        }
        return true;
    }
    // At the header's end: the columns that must be there.
    bool complete(int row, std::string& error) const {
        // A part named by --columns must be found even when it is optional: title=Job fails
        // without a Job column, while a missing title that nobody named is fine. This runs first
        // so that the message quotes the user's own name.
        for (int p = 0; p < PARTS; ++p)
            if (!named_[p].empty() && column_[p] < 0)
                return fail(error, at_row(row, "no column is named " + quoted(named_[p]) + " (--columns " +
                                                   part_words[p] + "=" + named_[p] + ")"));
        if (column_[NAME] < 0)
            return fail(error, at_row(row, "no column of names (one named name or label, or --columns name=COLUMN)"));
        if (column_[MANAGER] < 0)
            return fail(error, at_row(row,
                                      "no column of managers (one named manager or parent, or --columns "
                                      "manager=COLUMN)"));
        return true;
    }
    bool blank() const { return !any_; }
    size_t fields() const { return fields_; }
    long column(int p) const { return column_[static_cast<size_t>(p)]; }

private:
    std::array<std::string, PARTS> named_;
    std::array<long, PARTS> column_;
    std::array<size_t, PARTS> rank_;
    size_t fields_ = 0;
    bool any_ = false;
};

// The rows of people after the header, each with the fields of its parts.
class rows_reader {
public:
    // Relies on the header being complete, since its field count and columns decide what is kept.
    // Blank fields past the header's width pass, so trailing separators do no harm.
    bool field(const header_reader& header, int row, size_t column, std::string_view text, std::string& error) {
        if (column >= header.fields() && !without_blanks(text).empty())
            return fail(error, at_row(row, "more fields than the " + std::to_string(header.fields()) +
                                               " columns of the header (a separator in a field without quotes?)"));
        if (!without_blanks(text).empty()) any_ = true;
        // No break after a match: --columns may give one column to two parts, and both get its
        // text. A part without a column has -1, which equals no column here, so its field stays
        // empty.
        for (int p = 0; p < PARTS; ++p)
            if (header.column(p) == static_cast<long>(column)) now_.field[static_cast<size_t>(p)] = text;
        return true;
    }
    bool end(int row, std::string& error) {
        if (any_) {
            // Checked before the row is added, so rows never holds more than grid_boxes_max()
            // people however long the text is.
            if (static_cast<int>(rows.size()) >= grid_boxes_max())
                return fail(error, at_row(row, too_many_boxes(grid_boxes_max())));
            now_.row = row;
            rows.push_back(std::move(now_));
        }
        // A fresh person for the next record, also after a blank one, so that no field carries
        // over into a row with fewer fields.
        now_ = person_row();
        any_ = false;
        return true;
    }
    std::vector<person_row> rows;

private:
    person_row now_;
    bool any_ = false;
};

// "row 4: a circle of managers: "A" under "B" under "A"", from the lowest row of the circle that who is in or below.
std::string circle_message(const std::vector<person_row>& rows, const std::vector<int>& boss, int key, int who) {
    std::vector<int> seen(rows.size(), -1);
    // Follows managers upwards until someone comes up twice; that person is in the circle, even if
    // the start was only below it. The start must be someone no root reaches: such a chain never
    // meets the -1 of a root, which would be no index.
    for (int step = 0; seen[static_cast<size_t>(who)] < 0; ++step) {
        seen[static_cast<size_t>(who)] = step;
        who = boss[static_cast<size_t>(who)];
    }
    std::vector<int> circle = {who};
    for (int next = boss[static_cast<size_t>(who)]; next != who; next = boss[static_cast<size_t>(next)])
        circle.push_back(next);
    // Starting from the lowest index, which is the earliest row, gives the same message whichever
    // member the walk met first.
    size_t first = 0;
    for (size_t i = 1; i < circle.size(); ++i)
        if (circle[i] < circle[first]) first = i;
    // Counts round the circle, so first + i may run past its end: with three members and first at
    // 2, name(3) is member 0.
    auto name = [&](size_t i) {
        return quoted(
            without_blanks(rows[static_cast<size_t>(circle[i % circle.size()])].field[static_cast<size_t>(key)]));
    };
    const int row = rows[static_cast<size_t>(circle[first])].row;
    if (circle.size() == 1) return at_row(row, name(first) + " is their own manager");
    enum { SHOWN = 6 };
    std::string what = "a circle of " + std::to_string(circle.size()) + " managers: " + name(first);
    // At most six names are shown: a circle of eight gives six, then "under ...", then the first
    // name again to close it.
    for (size_t i = 1; i < circle.size() && i < SHOWN; ++i) what += " under " + name(first + i);
    if (circle.size() > SHOWN) what += " under ...";
    return at_row(row, what + " under " + name(first));
}

// The rows joined into an org.
bool join(const std::vector<person_row>& rows, bool by_id, org& out, std::string& error) {
    const int key = by_id ? ID : NAME;
    const std::string key_word = by_id ? "id" : "name";
    // std::less<> lets find take a string_view without building a string for each lookup.
    std::map<std::string, int, std::less<>> index;
    // All keys go in before any manager is looked up, so the order of rows does not matter.
    // emplace leaves an existing key alone, so at still points to the earlier row for the message.
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::string_view k = without_blanks(rows[i].field[static_cast<size_t>(key)]);
        if (k.empty()) return fail(error, at_row(rows[i].row, "no " + key_word));
        auto [at, fresh] = index.emplace(std::string(k), static_cast<int>(i));
        if (!fresh)
            return fail(error, at_row(rows[i].row,
                                      "the " + key_word + " " + quoted(k) + " is row " +
                                          std::to_string(rows[static_cast<size_t>(at->second)].row) + "'s already" +
                                          (by_id ? "" : " (without an id column the names are the keys)")));
    }
    // The manager's index for each row, -1 for a root; circle_message walks it.
    std::vector<int> boss(rows.size(), -1);
    // From here out is filled as the rows are read, so after a false it may hold part of an org.
    out = org();
    out.people.resize(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        org_person& p = out.people[i];
        p.where = "row " + std::to_string(rows[i].row);
        // The name is added even when blank, which can happen when ids are the keys; a blank title
        // adds no line.
        add_lines(rows[i].field[NAME], p.label);
        if (!without_blanks(rows[i].field[TITLE]).empty()) add_lines(rows[i].field[TITLE], p.label);
        const std::string_view manager = without_blanks(rows[i].field[MANAGER]);
        if (manager.empty()) {
            out.roots.push_back(static_cast<int>(i));
            continue;
        }
        const auto found = index.find(manager);
        if (found == index.end())
            return fail(error,
                        at_row(rows[i].row, "the manager " + quoted(manager) + " is the " + key_word + " of no row"));
        boss[i] = found->second;
        out.people[static_cast<size_t>(found->second)].reports.push_back(static_cast<int>(i));
    }
    // Those the roots do not reach are in a circle of managers, or under one.
    std::vector<bool> reached(rows.size(), false);
    std::vector<int> next = out.roots;
    // Needs no check for people met before: each person is either a root or in exactly one reports
    // list, so the walk from the roots meets nobody twice and ends even when the rows hold a
    // circle.
    while (!next.empty()) {
        const int who = next.back();
        next.pop_back();
        reached[static_cast<size_t>(who)] = true;
        for (int kid : out.people[static_cast<size_t>(who)].reports) next.push_back(kid);
    }
    for (size_t i = 0; i < rows.size(); ++i)
        if (!reached[i]) return fail(error, circle_message(rows, boss, key, static_cast<int>(i)));
    return true;
}

}  // namespace

bool csv_header_names_org(std::string_view line, char separator) {
    bool found[PARTS] = {};
    for (size_t start = 0; start <= line.size();) {
        size_t end = line.find(separator, start);
        if (end == std::string_view::npos) end = line.size();
        std::string_view name = without_blanks(line.substr(start, end - start));
        // Takes off one pair of quotes, and only when it encloses the whole piece.
        if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
        for (int p = 0; p < PARTS; ++p)
            for (std::string_view usual : usual_names[p])
                if (same_name(name, usual)) found[p] = true;
        start = end + 1;
    }
    return found[NAME] && found[MANAGER];
}

bool read_csv_columns(std::string_view spec, csv_columns& out, std::string& error) {
    out = csv_columns();
    // Pointers into out in the order of part, so the index found for a word picks the member to
    // fill.
    std::array<std::string*, PARTS> parts = {&out.id, &out.name, &out.title, &out.manager};
    if (without_blanks(spec).empty()) return fail(error, "--columns names no columns (PART=COLUMN,...)");
    // A comma at the end leaves an empty last pair, which is refused for having no '='. Only the
    // first '=' splits, so "name=a=b" names the column "a=b".
    for (size_t start = 0; start <= spec.size();) {
        size_t end = spec.find(',', start);
        if (end == std::string_view::npos) end = spec.size();
        const std::string_view pair = spec.substr(start, end - start);
        start = end + 1;
        const size_t eq = pair.find('=');
        if (eq == std::string_view::npos)
            return fail(error, "--columns: " + quoted(pair) + " is not PART=COLUMN (parts id, name, title, manager)");
        std::string_view word = without_blanks(pair.substr(0, eq)), column = without_blanks(pair.substr(eq + 1));
        if (same_name(word, "label")) word = "name";
        if (same_name(word, "parent")) word = "manager";
        int p = 0;
        while (p < PARTS && !same_name(word, part_words[p])) ++p;
        if (p == PARTS)
            return fail(error, "--columns: " + quoted(word) + " is no part (parts id, name, title, manager)");
        if (column.empty()) return fail(error, "--columns: " + std::string(part_words[p]) + "= names no column");
        std::string& slot = *parts[static_cast<size_t>(p)];
        // A filled slot can stand for "given before" because an empty column name was refused just
        // above. Aliases share the slot, so "name=A,label=B" is a part given twice.
        if (!slot.empty()) return fail(error, "--columns: " + std::string(part_words[p]) + " is given twice");
        slot = column;
    }
    return true;
}

bool csv_to_org(std::string_view text, char separator, const csv_columns& columns, org& out, std::string& error) {
    out = org();
    header_reader header(columns);
    rows_reader people;
    bool in_header = true;
    int header_row = 0;
    csv_sink sink;
    // Both callbacks hold references to the locals here, and in_header decides which reader gets a
    // field.
    sink.field = [&](int row, size_t column, std::string_view field, std::string& why) {
        return in_header ? header.field(row, column, field, why) : people.field(header, row, column, field, why);
    };
    sink.record_end = [&](int row, size_t, std::string& why) {
        if (!in_header) return people.end(row, why);
        // A blank record before the header is dropped and the search goes on; the first record
        // with any text must be the header.
        if (header.blank()) {
            header.forget();
            return true;
        }
        header_row = row;
        in_header = false;
        return header.complete(row, why);
    };
    if (!scan_csv(text, separator, sink, error)) return false;
    // Still looking for a header means that every record was blank: success, with out empty.
    if (in_header) return true;
    if (people.rows.empty()) return fail(error, at_row(header_row, "a header and no rows of people under it"));
    // An id column, once found, makes ids the keys for every row, so a row without an id is then
    // refused even if it has a name.
    return join(people.rows, header.column(ID) >= 0, out, error);
}
