// The input of `marvelux outline` (files/org_input.h, org_kind.h): the kind
// told by the name or by the start of the text, every kind of the same org
// drawn cell for cell as its outline, fed whole or a byte at a time, an
// outline's fault told at its line, and the limits every kind keeps.
#include "files/org_input.h"

#include <gtest/gtest.h>

#include <string>

#include "chart/chart.h"
#include "files/outline.h"

namespace {

// Gives kinds as words, so that a failed check prints readable text and "" can stand for a kind
// that was not told. The outline falls under default.
const char* kind_word(org_kind k) {
    switch (k) {
        case org_kind::csv: return "csv";
        case org_kind::tsv: return "tsv";
        case org_kind::json: return "json";
        case org_kind::markdown: return "markdown";
        default: return "outline";
    }
}

// The extension is what follows the last dot of the last path component, in either case. So
// "dir.csv/team" and "team.csv.txt" tell nothing, and neither does ".csv", where no name stands
// before the dot.
TEST(OrgInput, TheNameTellsTheKindByItsExtension) {
    const struct {
        const char* path;
        const char* kind;  // "" for none
    } cases[] = {
        {"team.csv", "csv"},
        {"TEAM.CSV", "csv"},
        {"dir.x/team.tsv", "tsv"},
        {"org.json", "json"},
        {"org.Json", "json"},
        {"list.md", "markdown"},
        {"list.markdown", "markdown"},
        {"team.txt", ""},
        {"team", ""},
        {"-", ""},
        {".csv", ""},
        {"dir.csv/team", ""},
        {"team.csv.txt", ""},
        {"team.", ""},
    };
    for (const auto& c : cases) {
        org_kind k = org_kind::outline;
        const bool known = org_kind_by_name(c.path, k);
        // The kind is looked at only when the name was known, since k holds outline from the start
        // and would otherwise pass for an answer. The std::string on one side makes this a
        // comparison of text and not of pointers.
        EXPECT_EQ(known ? kind_word(k) : "", std::string(c.kind)) << c.path;
    }
}

// An answer must not change when more text comes, so the start is left untold while it is still
// open. "- Ann" without its line end tells nothing yet, but is markdown once the text is whole; "#
// Team" waits for the line after it, which makes it markdown or an outline.
TEST(OrgInput, TheStartTellsTheKindOnceItSaysEnough) {
    // The line has no end and the text is not whole, yet it is told as an outline. Waiting for a
    // line end therefore has a bound, somewhere below these 5000 bytes.
    const std::string long_line(5000, 'x');
    const struct {
        const char* name;
        std::string start;
        // With whole set no more text will come, so a last line without an end counts as it
        // stands. With tabular set the columns were named by the user, so a header needs no known
        // words and its tabs or commas decide between TSV and CSV.
        bool whole, tabular;
        const char* kind;  // "" while it cannot tell
    } cases[] = {
        {"nothing yet", "", false, false, ""},
        {"nothing at all", "", true, false, "outline"},
        {"blank lines yet", " \n\t\r\n", false, false, ""},
        {"part of a byte order mark", "\xEF\xBB", false, false, ""},
        {"a bracket at once", "\xEF\xBB\xBF \n [", false, false, "json"},
        {"a bracket after words is an outline", "Ann [Chief]\n", false, false, "outline"},
        {"a first line not ended yet", "- Ann", false, false, ""},
        {"a first line at the end", "- Ann", true, false, "markdown"},
        {"a list item", "\n  * Ann\nBob\n", false, false, "markdown"},
        {"a numbered item", "1. Ann\n", false, false, "markdown"},
        {"a heading then an item", "# Team\n\n- Ann\n", false, false, "markdown"},
        {"a heading then more to come", "# Team\n", false, false, ""},
        {"a heading then a name", "# Team\nAnn\n", false, false, "outline"},
        {"a rule then an item", "---\n+ Ann\n", false, false, "markdown"},
        {"a CSV header", "name,title,manager\nAnn,,\n", false, false, "csv"},
        {"a CSV header in quotes and capitals", "\"ID\", \"Parent\" ,\"Label\"\r\n", false, false, "csv"},
        {"a TSV header", "Name\tManager\n", false, false, "tsv"},
        {"names without managers", "name,title\n", false, false, "outline"},
        {"words with a comma", "Lee, Ann\n  Bob\n", false, false, "outline"},
        {"an outline", "Ann | Chief\n  Bob\n", false, false, "outline"},
        {"any header when the columns are named", "Who,Boss\n", false, true, "csv"},
        {"any header with tabs when the columns are named", "Who\tBoss\n", false, true, "tsv"},
        {"a long first line is judged as it is", long_line, false, false, "outline"},
    };
    for (const auto& c : cases) {
        org_kind k = org_kind::outline;
        const bool told = org_kind_by_start(c.start, c.whole, c.tabular, k);
        EXPECT_EQ(told ? kind_word(k) : "", std::string(c.kind)) << c.name;
    }
}

// The reference for the texts below: six people in two trees, three levels deep, some with a title
// and some without. A change here has to be made in each entry of team_texts as well.
const char team_outline[] =
    "Ann Becker | President\n  Carl Dawson | VP Sales\n    Ida Jensen\n  Eve Fischer | VP Production\n  Gus Hansen\n"
    "Zoe\n";

// Joins a text to the name it is read under, because the name decides the kind where it has a
// known extension.
struct team_text {
    const char* name;  // the input's name
    std::string text;
};

// Entries named "-" or "team" have no extension, so their kind must come from the text. The table
// with ids puts Ida in its first row, before her manager 2 and his manager 1, so managers have to
// be looked up after the rows are read. Siblings keep the order of their rows.
const team_text team_texts[] = {
    {"team.txt", team_outline},
    {"team", team_outline},
    {"team.csv",
     "name,title,manager\nAnn Becker,President,\nCarl Dawson,VP Sales,Ann Becker\nIda Jensen,,Carl Dawson\n"
     "Eve Fischer,VP Production,Ann Becker\nGus Hansen,,Ann Becker\nZoe,,\n"},
    {"-",
     "id,parent,label,title\n5,2,Ida Jensen,\n1,,Ann Becker,President\n2,1,Carl Dawson,VP Sales\n3,1,Eve Fischer,VP "
     "Production\n"
     "4,1,Gus Hansen,\n6,,Zoe,\n"},
    {"team.tsv",
     "Name\tTitle\tParent\nAnn Becker\tPresident\t\nCarl Dawson\tVP Sales\tAnn Becker\nIda Jensen\t\tCarl Dawson\n"
     "Eve Fischer\tVP Production\tAnn Becker\nGus Hansen\t\tAnn Becker\nZoe\t\t\n"},
    {"team.md",
     "# The team\n\n- Ann Becker | President\n    - Carl Dawson | VP Sales\n        - Ida Jensen\n"
     "    - Eve Fischer | VP Production\n    - Gus Hansen\n- Zoe\n"},
    {"-",
     "1. Ann Becker | President\n   1. Carl Dawson | VP Sales\n      1. Ida Jensen\n   2. Eve Fischer | VP Production\n"
     "   3. Gus Hansen\n2. Zoe\n"},
    {"team.json",
     R"([{"text":["Ann Becker","President"],"children":[{"text":["Carl Dawson","VP Sales"],"children":[)"
     R"({"text":["Ida Jensen"]}]},{"text":["Eve Fischer","VP Production"]},{"text":["Gus Hansen"]}]},{"text":["Zoe"]}])"},
    {"-",
     "\n  [{\"text\":[\"Ann Becker\",\"President\"],\"children\":[{\"text\":[\"Carl Dawson\",\"VP Sales\"],"
     "\"children\":[{\"text\":[\"Ida Jensen\"]}]},{\"text\":[\"Eve Fischer\",\"VP Production\"]},"
     "{\"text\":[\"Gus Hansen\"]}]},{\"text\":[\"Zoe\"]}]\n"},
};

// The input fed in pieces of the size given (0: whole) and drawn.
std::string drawn(const team_text& t, size_t piece, chart& c, const csv_columns& columns = {}) {
    // Returns the first fault, or "" when the text was drawn, so one comparison covers both
    // outcomes.
    org_input input(c, t.name, columns);
    std::string error;
    const std::string_view text = t.text;
    // A size of 0 would never move on, so it is replaced by the length of the text, which gives
    // one round. Otherwise substr shortens the last piece: 16 bytes in pieces of 7 are fed as 7, 7
    // and 2. An empty text is never fed at all.
    for (size_t at = 0; at < text.size(); at += piece ? piece : text.size())
        if (!input.feed(text.substr(at, piece ? piece : text.size()), error)) return error;
    // No finish comes before this, so draw must itself complete what is read at the end, such as
    // CSV.
    if (!input.draw(c, error)) return error;
    return "";
}

TEST(OrgInput, EveryKindOfTheSameOrgIsDrawnCellForCellAsItsOutline) {
    chart expected = chart::blank();
    std::string error;
    ASSERT_TRUE(outline_to_chart(team_outline, expected, error)) << error;
    // Pieces of one byte end inside words, indents and quoted strings, so nothing may rely on a
    // piece being a whole line. Pieces of seven bytes also put a line end and the start of the
    // next line into one piece.
    for (const team_text& t : team_texts)
        for (size_t piece : {0, 1, 7}) {
            chart c = chart::blank();
            EXPECT_EQ(drawn(t, piece, c), "") << t.name << " " << t.text;
            EXPECT_TRUE(c.cells == expected.cells) << t.name << ", in pieces of " << piece << ": " << t.text;
        }
}

TEST(OrgInput, TheKindAndTheBoxesReadAreKnown) {
    chart c = chart::blank();
    org_input input(c, "-", {});
    std::string error;
    EXPECT_TRUE(input.feed("\n\nname,manager", error));
    // Without its line end the header could still go on, as another column or a longer word, so
    // the kind stays open. The line end that starts the next piece settles it.
    EXPECT_FALSE(input.decided());
    EXPECT_TRUE(input.feed("\nAnn,\nBob,Ann\n", error));
    EXPECT_TRUE(input.decided());
    EXPECT_EQ(input.kind(), org_kind::csv);
    EXPECT_EQ(input.boxes(), 0u) << "CSV is read at the end";
    EXPECT_TRUE(input.finish(error)) << error;
    EXPECT_EQ(input.boxes(), 2u);
    // Both pieces are 14 bytes long. The two blank lines before the header count, although they
    // play no part in the table.
    EXPECT_EQ(input.bytes(), 28u);
}

// An outline is read line by line while it is fed: two boxes are known before the end, and the bad
// indent is told by the feed that brings it, without waiting for draw.
TEST(OrgInput, AnOutlinesFaultIsToldAtItsLineBeforeTheEnd) {
    chart c = chart::blank();
    org_input input(c, "-", {});
    std::string error;
    EXPECT_TRUE(input.feed("Ann\n  Bob\n", error));
    EXPECT_EQ(input.kind(), org_kind::outline);
    EXPECT_EQ(input.boxes(), 2u);
    EXPECT_FALSE(input.feed("   Cy\n  Dee\n", error));
    EXPECT_EQ(error, "line 3: an indent of 3 spaces is not a multiple of two spaces");
    EXPECT_FALSE(input.feed("  Eve\n", error));
    EXPECT_FALSE(input.draw(c, error));
    EXPECT_EQ(error, "line 3: an indent of 3 spaces is not a multiple of two spaces");
}

TEST(OrgInput, FaultsOfEachKindComeWithTheirPlaces) {
    const struct {
        const char* name;
        std::string text;
        const char* error;
    } cases[] = {
        {"team.csv", "name,manager\nAnn,\nBob,Zed\n", "row 3: the manager \"Zed\" is the name of no row"},
        {"-", "name\tmanager\nAnn\tAnn\n", "row 2: \"Ann\" is their own manager"},
        {"team.csv", "name,manager\nAnn,\nB€b,Ann\n", "row 3: character U+20AC cannot be written in a box"},
        {"team.json", "[{\"text\":[\"Ann\"]},\n {\"text\":[\"B€b\"]}]",
         "line 2, column 2: character U+20AC cannot be written in a box"},
        {"-", "[{\"text\":[\"Ann\"]}", "line 1, column 18: ',' or ']' was expected"},
        {"team.md", "- Ann\n   - Bob\n  - Cy\n",
         "line 2: an indent of 3 spaces is not a multiple of 2 spaces, the smallest indent of the list"},
        {"team.json", "Ann\n",
         "line 1, column 1: a value was expected: an object, an array, a string, a number, "
         "true, false or null"},
        {"team.csv", "Ann\n  Bob\n", "row 1: no column of names (one named name or label, or --columns name=COLUMN)"},
    };
    for (const auto& c : cases) {
        chart ch = chart::blank();
        EXPECT_EQ(drawn({c.name, c.text}, 0, ch), c.error) << c.name << " " << c.text;
    }
}

// The header "Who,Boss" has no word that marks a table, so the named columns both make the text
// CSV and say which column is which. For JSON they are refused and not ignored; "[]" would be a
// fault too, but the one about the columns comes first.
TEST(OrgInput, ColumnsNamedMakeATextCsvButNotJson) {
    csv_columns columns;
    std::string error;
    ASSERT_TRUE(read_csv_columns("name=Who,manager=Boss", columns, error));
    chart c = chart::blank();
    EXPECT_EQ(drawn({"-", "Who,Boss\nAnn,\nBob,Ann\n"}, 3, c, columns), "");
    EXPECT_EQ(chart_to_outline(c), "Ann\n  Bob\n");
    chart d = chart::blank();
    EXPECT_EQ(drawn({"team.json", "[]"}, 0, d, columns),
              "--columns names the columns of CSV or TSV, and this is JSON (by its name)");
}

// The wording tells which kind was settled when the limit was passed. Blank lines alone tell no
// kind and get the outline's message, while under "-" the header line is enough to get the one for
// CSV.
TEST(OrgInput, EveryKindKeepsTheOutlinesLimit) {
    const std::string blank_lines(OUTLINE_BYTES_MAX + 1, '\n');
    std::string csv = "name,manager\n";
    // The 13 bytes of the header come on top of a full limit of blanks, so this text is over by
    // 13, and blank_lines by one.
    csv += std::string(OUTLINE_BYTES_MAX, ' ');
    const struct {
        const char* name;
        // A reference, so the table doesn't copy texts of four megabytes; blank_lines and csv must
        // outlive it.
        const std::string& text;
        const char* error;
    } cases[] = {
        {"-", blank_lines, "longer than 4194304 bytes, more than any outline that fits the grid"},
        {"team.json", blank_lines, "longer than 4194304 bytes, more than any JSON of a chart that fits the grid"},
        {"team.csv", csv, "longer than 4194304 bytes, more than any CSV of a chart that fits the grid"},
        {"-", csv, "longer than 4194304 bytes, more than any CSV of a chart that fits the grid"},
    };
    for (const auto& c : cases)
        for (size_t piece : {size_t{0}, size_t{65536}}) {
            chart ch = chart::blank();
            EXPECT_EQ(drawn({c.name, c.text}, piece, ch), c.error) << c.name << " in pieces of " << piece;
        }
}

}  // namespace
