// CSV and TSV org data (files/org_csv.h): small tables and the trees they
// make, where each person was read, the faults with their rows, and the
// --columns value.
#include "files/org_csv.h"

#include <gtest/gtest.h>

#include <string>

#include "files/org_text.h"

namespace {

// Gives the tree as an outline with two blanks for each level, or the message after "refused: ".
// One string thus serves the tables of good and of bad input alike.
std::string tree_of(const std::string& text, char separator = ',', const csv_columns& columns = {}) {
    org o;
    std::string error;
    if (!csv_to_org(text, separator, columns, o, error)) return "refused: " + error;
    return org_outline(o);
}

// Uses EXPECT because an ASSERT can't stand in a function that returns a value. A spec that is
// refused marks the test as failed, and the test still goes on with the columns as they are.
csv_columns columns_of(const char* spec) {
    csv_columns c;
    std::string error;
    EXPECT_TRUE(read_csv_columns(spec, c, error)) << spec << ": " << error;
    return c;
}

TEST(OrgCsv, TablesGiveTheirTrees) {
    // Without an id column the manager field is matched against the names, and with one against
    // the ids. An empty manager makes a root. The lines of a label are joined by " | ", so a name
    // with a line break in quotes, "Bob\nSmith", shows as "Bob | Smith". Where a table has both a
    // name and a label column, the name is used.
    const struct {
        const char* name;
        std::string text;
        const char* tree;
    } cases[] = {
        {"name, title, manager", "name,title,manager\nAnn,CEO,\nBob,CTO,Ann\nCy,,Ann\nDee,Dev,Bob\n",
         "Ann | CEO\n  Bob | CTO\n    Dee | Dev\n  Cy\n"},
        {"id, parent, label", "id,parent,label\n1,,Ann\n2,1,Bob\n3,1,Cy\n4,3,Dee\n", "Ann\n  Bob\n  Cy\n    Dee\n"},
        {"names in any case and order, blanks around fields", " Manager , NAME,Title\n ,Ann , Boss\n Ann,Bob,\n",
         "Ann | Boss\n  Bob\n"},
        {"a report before the manager's row, reports in row order", "name,manager\nBob,Ann\nAnn,\nCy,Ann\n",
         "Ann\n  Bob\n  Cy\n"},
        {"several roots in row order", "name,manager\nAnn,\nBob,\nCy,Bob\nDee,\n", "Ann\nBob\n  Cy\nDee\n"},
        {"the manager by id when there is an id column", "id,name,manager\n7,Ann,\n8,Bob,7\n9,Cy,8\n",
         "Ann\n  Bob\n    Cy\n"},
        {"quotes: a comma, doubled quotes, a line break",
         "name,title,manager\n\"Lee, Ann\",\"The \"\"Boss\"\"\",\n\"Bob\nSmith\",Dev,\"Lee, Ann\"\n",
         "Lee, Ann | The \"Boss\"\n  Bob | Smith | Dev\n"},
        {"blanks around quotes", "name , manager\n  \"Ann\"  ,\n \"Bob\" , \"Ann\" \n", "Ann\n  Bob\n"},
        {"a quote inside a field without quotes", "name,manager\nAnn \"Red\" Lee,\n", "Ann \"Red\" Lee\n"},
        {"quoted header names", "\"Name\",\"Manager\"\nAnn,\n", "Ann\n"},
        {"byte order mark, CR LF and CR", "\xEF\xBB\xBFname,manager\r\nAnn,\r\nBob,Ann\rCy,Ann", "Ann\n  Bob\n  Cy\n"},
        {"blank lines and rows of empty fields skipped", "\n\nname,manager\n\nAnn,\n, \n,,\nBob,Ann\n\n",
         "Ann\n  Bob\n"},
        {"fewer fields than the header", "name,title,manager\nAnn\nBob,,Ann\n", "Ann\n  Bob\n"},
        {"empty fields past the header", "name,manager\nAnn,,,\nBob,Ann, ,\n", "Ann\n  Bob\n"},
        {"name before label", "label,name,parent\nX,Ann,\nY,Bob,Ann\n", "Ann\n  Bob\n"},
        {"other columns ignored", "dept,name,email,manager\nHQ,Ann,a@x,\nHQ,Bob,b@x,Ann\n", "Ann\n  Bob\n"},
        {"a lone quote mark at the end", "name,manager\nAnn,\"\"", "Ann\n"},
        {"a blank text", "\n \n", ""},
        {"nothing", "", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(tree_of(c.text), c.tree) << c.name;
}

TEST(OrgCsv, TabsSeparateTheFieldsOfTsv) {
    // Quotes work in TSV as they do in CSV: the tab inside them is part of the name.
    EXPECT_EQ(tree_of("id\tname\tparent\n1\tAnn\t\n2\tBob\t1\n3\t\"Cy\tthe third\"\t1\n", '\t'),
              "Ann\n  Bob\n  Cy\tthe third\n");
    // The blanks around " Bob " are trimmed, while the tabs still part the fields: the two tabs
    // after it leave an empty title.
    EXPECT_EQ(tree_of("name\ttitle\tmanager\nAnn, Lee\tBoss\t\n Bob \t\tAnn, Lee\n", '\t'), "Ann, Lee | Boss\n  Bob\n");
    // Commas are text in TSV, tabs are text in CSV.
    EXPECT_EQ(tree_of("name,manager\nAnn\tLee,\n"), "Ann\tLee\n");
}

TEST(OrgCsv, ColumnsNamedOnTheCommandLine) {
    // Column names are matched in any case, and the blanks around a part or its column are
    // dropped, but the blank inside "full name" counts.
    EXPECT_EQ(tree_of("Full Name,Role,Reports To\nAnn,CEO,\nBob,CTO,Ann\n", ',',
                      columns_of("name=full name, title=Role ,manager=REPORTS TO")),
              "Ann | CEO\n  Bob | CTO\n");
    // The parts not named are found by their usual names.
    EXPECT_EQ(tree_of("Emp No,name,manager\n10,Ann,\n11,Bob,10\n", ',', columns_of("id=Emp No")), "Ann\n  Bob\n");
    // None of the three headers is a usual name, so the tree depends on the spec alone. Here label
    // and parent stand for the name and the manager.
    EXPECT_EQ(tree_of("key,who,boss\nk1,Ann,\nk2,Bob,k1\n", ',', columns_of("id=key,label=who,parent=boss")),
              "Ann\n  Bob\n");
    // A column named for one part is that part's, though its name is another's usual one.
    EXPECT_EQ(tree_of("name,manager,boss\nAnn,x,\nBob,y,Ann\n", ',', columns_of("manager=boss")), "Ann\n  Bob\n");
}

TEST(OrgCsv, PeopleAreReadAtTheirRows) {
    org o;
    std::string error;
    // A row is a record, not a line of the text. The empty first row, the header, the blank row 4
    // and the row of empty fields at 6 are all counted, while the line break inside "A\nB" starts
    // no new row. Cy is therefore at row 5 and Dee at row 7. The manager field holds the same line
    // break and so matches the name.
    ASSERT_TRUE(csv_to_org("\nname,manager\n\"A\nB\",\n\nCy,\"A\nB\"\r\n,\nDee,Cy\n", ',', {}, o, error)) << error;
    EXPECT_EQ(org_places(o), "row 3, row 5, row 7");
    EXPECT_EQ(org_outline(o), "A | B\n  Cy\n    Dee\n");
}

TEST(OrgCsv, BadTablesAreRefusedWithTheirRows) {
    // One person more than the 5350 the grid has room for. With the header as row 1, person 5351
    // stands at row 5352, the row the message must name.
    std::string many = "name,manager\n";
    for (int k = 0; k < 5351; ++k) many += "P" + std::to_string(k) + ",\n";
    std::string ring = "name,manager\n";
    // P0 is under P1 and so on up to P9, which is under P0 again because (9 + 1) % 10 is 0. No one
    // is a root. The message gives six names, then "..." and the first name again.
    for (int k = 0; k < 10; ++k) ring += "P" + std::to_string(k) + ",P" + std::to_string((k + 1) % 10) + "\n";
    // A fault is told at the row where it starts: an open quote at the row that opens it, a name
    // given twice at the second row. Blank rows count, so the repeated id after one is at row 4. A
    // circle is followed from report to manager, "Ann" under "Cy" under "Bob". Dee at row 2 is
    // only under a circle, so the message names row 3, the first person in it. Fields past the
    // header are refused here because they hold text; empty ones pass, as TablesGiveTheirTrees
    // shows.
    const struct {
        const char* name;
        std::string text;
        csv_columns columns;
        const char* error;
    } cases[] = {
        {"no names",
         "title,manager\nAnn,\n",
         {},
         "row 1: no column of names (one named name or label, or --columns name=COLUMN)"},
        {"no managers",
         "name,title\nAnn,CEO\n",
         {},
         "row 1: no column of managers (one named manager or parent, or --columns manager=COLUMN)"},
        {"no managers, header after blank lines",
         "\n\nid,name\n",
         {},
         "row 3: no column of managers (one named manager or parent, or --columns manager=COLUMN)"},
        {"a column named on the command line missing", "name,manager\nAnn,\n", columns_of("manager=Boss"),
         "row 1: no column is named \"Boss\" (--columns manager=Boss)"},
        {"two columns of one name", "name,Name,manager\n", {}, "row 1: two columns are named \"Name\""},
        {"a header alone", "name,manager\n\n", {}, "row 1: a header and no rows of people under it"},
        {"an unknown manager", "name,manager\nAnn,\nBob,Zed\n", {}, "row 3: the manager \"Zed\" is the name of no row"},
        {"a manager by name where ids are the keys",
         "id,name,manager\n1,Ann,\n2,Bob,Ann\n",
         {},
         "row 3: the manager \"Ann\" is the id of no row"},
        {"an id twice", "id,name,manager\n1,Ann,\n\n1,Bob,\n", {}, "row 4: the id \"1\" is row 2's already"},
        {"a name twice",
         "name,manager\nAnn,\nBob,Ann\nAnn,Bob\n",
         {},
         "row 4: the name \"Ann\" is row 2's already (without an id column the names are the keys)"},
        {"no id", "id,name,manager\n1,Ann,\n ,Bob,1\n", {}, "row 3: no id"},
        {"no name", "name,title,manager\nAnn,,\n,Boss,Ann\n", {}, "row 3: no name"},
        {"one's own manager", "name,manager\nBoss,\nAnn,Ann\n", {}, "row 3: \"Ann\" is their own manager"},
        {"a circle",
         "name,manager\nBoss,\nAnn,Cy\nBob,Ann\nCy,Bob\n",
         {},
         "row 3: a circle of 3 managers: \"Ann\" under \"Cy\" under \"Bob\" under \"Ann\""},
        {"someone under a circle",
         "name,manager\nDee,Ann\nAnn,Bob\nBob,Ann\n",
         {},
         "row 3: a circle of 2 managers: \"Ann\" under \"Bob\" under \"Ann\""},
        {"a circle of ten",
         ring,
         {},
         "row 2: a circle of 10 managers: \"P0\" under \"P1\" under \"P2\" under \"P3\" under \"P4\" under \"P5\" "
         "under ... under \"P0\""},
        {"a quote not closed",
         "name,manager\nAnn,\n\"Bob,Ann\nCy,Ann\n",
         {},
         "row 3: a quoted field has no closing quote"},
        {"text after a closing quote",
         "name,manager\nAnn,\n\"Bob\"by,Ann\n",
         {},
         "row 3: text after the closing quote of a field"},
        {"more fields than the header",
         "name,manager\nAnn,\n\"Lee, Bob\",Ann\nLee, Cy,Ann\n",
         {},
         "row 4: more fields than the 2 columns of the header (a separator in a field without quotes?)"},
        {"more people than the grid holds",
         many,
         {},
         "row 5352: the chart does not fit the grid: it has room for 5350 boxes at most"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tree_of(c.text, ',', c.columns), std::string("refused: ") + c.error) << c.name;
}

TEST(OrgCsv, TheColumnsOptionIsReadOrRefused) {
    csv_columns c;
    std::string error;
    // The parts label and parent are other words for name and manager and fill the same fields.
    // Blanks at the ends are dropped, but the case and the blank inside "Emp No" are kept as
    // typed.
    ASSERT_TRUE(read_csv_columns(" id = Emp No ,label=Who,title=Role,parent=Boss", c, error)) << error;
    EXPECT_EQ(c.id, "Emp No");
    EXPECT_EQ(c.name, "Who");
    EXPECT_EQ(c.title, "Role");
    EXPECT_EQ(c.manager, "Boss");
    // Naming a column is what makes given() true; columns left at their defaults are not given.
    EXPECT_TRUE(c.given());
    EXPECT_FALSE(csv_columns().given());
    // A comma at the end leaves an empty last part, which is refused like any other part without
    // "=". In "name=A,label=B" both words mean the name, so it counts as given twice.
    const struct {
        const char* spec;
        const char* error;
    } bad[] = {
        {"", "--columns names no columns (PART=COLUMN,...)"},
        {"name", "--columns: \"name\" is not PART=COLUMN (parts id, name, title, manager)"},
        {"name=Who,", "--columns: \"\" is not PART=COLUMN (parts id, name, title, manager)"},
        {"boss=Who", "--columns: \"boss\" is no part (parts id, name, title, manager)"},
        {"name= ", "--columns: name= names no column"},
        {"name=A,label=B", "--columns: name is given twice"},
    };
    // c still holds the columns of the good spec above, so only the result and the message are
    // checked for these, not its fields.
    for (const auto& b : bad) {
        EXPECT_FALSE(read_csv_columns(b.spec, c, error)) << b.spec;
        EXPECT_EQ(error, b.error) << b.spec;
    }
}

}  // namespace
