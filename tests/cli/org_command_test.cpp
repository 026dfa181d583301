// `marvelux outline` on org data of every kind, as a user runs it: CSV to a
// chart and back to the outline written by hand, JSON to a chart and back
// to the same JSON, thirty people from CSV drawn cell for cell as their
// outline, --columns, and bad input with its row and exit code.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "chart/chart.h"
#include "files/chart_value.h"
#include "print/printer_defs.h"
#include "support/cli_runner.h"
#include "support/harness.h"

namespace {

// Both helpers take a bare name and pass it through the fixture's file_path, so a file written by
// a test and a chart made by the program are named in the same way.
class OrgCommand : public ProgramTest {
protected:
    // Writes the bytes and gives back the full path, so that an input can be made right inside the
    // argument list of run_cli.
    std::string text_file(const std::string& name, const std::string& bytes) {
        write_file(name, bytes);
        return file_path(name);
    }
    // Reads a chart file into memory for comparing cells. It returns a value, so it can't use
    // ASSERT, which needs a void function; a file that can't be opened marks the test failed and
    // yields a default chart, and the caller runs on.
    chart read_chart(const std::string& name) {
        chart c;
        FILE* in = std::fopen(file_path(name).c_str(), "rb");
        EXPECT_NE(in, nullptr) << name;
        if (!in) return c;
        EXPECT_EQ(read_chart_value(in, c, printers.choices.count), 0) << name;
        std::fclose(in);
        return c;
    }
};

TEST_F(OrgCommand, CsvToAChartAndBackToTheOutlineWrittenByHand) {
    // Each case reaches the tree by another way. In team.csv the manager is given by name, and the
    // quotes keep the comma of "Dawson, Carl" within one field. In ids.tsv the parent is an id,
    // and Bob's row stands before that of Ann, his parent. The last has no extension, starts with
    // a UTF-8 byte order mark and ends its lines with CR LF, none of which may show in the
    // outline.
    const struct {
        const char* name;
        std::string csv;
        const char* outline;
    } cases[] = {
        {"team.csv",
         "Name,Title,Manager\nAnn Becker,President,\n\"Dawson, Carl\",VP Sales,Ann Becker\nIda Jensen,Sales,"
         "\"Dawson, Carl\"\nEve Fischer,VP Production,Ann Becker\n",
         "Ann Becker | President\n  Dawson, Carl | VP Sales\n    Ida Jensen | Sales\n  Eve Fischer | VP Production\n"},
        {"ids.tsv", "id\tparent\tlabel\n2\t1\tBob\n1\t\tAnn\n3\t1\tCy\n4\t\tDee\n", "Ann\n  Bob\n  Cy\nDee\n"},
        {"export", "\xEF\xBB\xBFname,manager\r\nAnn,\r\nBob,Ann\r\n", "Ann\n  Bob\n"},
    };
    for (const auto& c : cases) {
        const cli_result made = run_cli({"outline", text_file(c.name, c.csv), "-o", file_path("TEAM.CHT")});
        // Every case writes the same TEAM.CHT, so a failed run must stop here; otherwise tree
        // would read the chart of the case before.
        ASSERT_EQ(made.code, 0) << c.name << ": " << made.err;
        const cli_result back = run_cli({"tree", file_path("TEAM.CHT")});
        EXPECT_EQ(back.code, 0);
        EXPECT_EQ(back.out, c.outline) << c.name;
    }
}

TEST_F(OrgCommand, JsonToAChartAndBackToTheSameJson) {
    // Cy has three lines and two reports, and Fay is a second root, so the JSON has to carry extra
    // lines, depth and more than one top box.
    const std::string outline = "Ann | Director\n  Bob\n  Cy | Sales | East\n    Di\n    Ed\nFay\n";
    ASSERT_EQ(run_cli({"outline", text_file("team.txt", outline), "-o", file_path("TEAM.CHT")}).code, 0);
    const cli_result json = run_cli({"tree", file_path("TEAM.CHT"), "-f", "json", "-o", file_path("team.json")});
    ASSERT_EQ(json.code, 0) << json.err;
    const std::string written = read_file("team.json");
    // Makes sure the third line of Cy's box got into the JSON. If it were lost here, the
    // comparisons of JSON below could still agree with each other.
    ASSERT_NE(written.find("\"East\""), std::string::npos) << written;
    // By its extension, and by its start under a name that says nothing.
    write_file("team-copy", written);
    for (const char* input : {"team.json", "team-copy"}) {
        const cli_result again = run_cli({"outline", file_path(input), "-o", file_path("AGAIN.CHT")});
        ASSERT_EQ(again.code, 0) << input << ": " << again.err;
        EXPECT_EQ(run_cli({"tree", file_path("AGAIN.CHT"), "-f", "json"}).out, written) << input;
        // The cells are compared as well as the JSON, since equal trees alone would not show that
        // the boxes are drawn alike.
        EXPECT_TRUE(read_chart("AGAIN.CHT").cells == read_chart("TEAM.CHT").cells) << input;
    }
}

// Thirty people: a chief, three directors, their managers and their staff,
// with the rows in another order than the outline's (a manager's people
// keep the order of their rows).
const char thirty_csv[] =
    "name,title,manager\n"
    "Pat Quinn,Staff,Mo Lang\n"
    "Ada Stone,Chief,\n"
    "Bo Reyes,Director,Ada Stone\n"
    "Cara Voss,Director,Ada Stone\n"
    "Dov Ito,Director,Ada Stone\n"
    "Mo Lang,Manager,Bo Reyes\n"
    "Nia Park,Manager,Bo Reyes\n"
    "Ola Berg,Manager,Cara Voss\n"
    "Raj Das,Manager,Cara Voss\n"
    "Sol Kim,Manager,Dov Ito\n"
    "Tea Ruiz,Manager,Dov Ito\n"
    "Uma Roy,Manager,Dov Ito\n"
    "Quy Tran,Staff,Mo Lang\n"
    "Val Hart,Staff,Nia Park\n"
    "Wes Cole,Staff,Nia Park\n"
    "Xia Lin,Staff,Nia Park\n"
    "Yan Wu,Staff,Ola Berg\n"
    "Zed Fox,Staff,Ola Berg\n"
    "Abe Moss,Staff,Raj Das\n"
    "Bea Nunn,Staff,Sol Kim\n"
    "Cal Webb,Staff,Sol Kim\n"
    "Dee Hale,Staff,Tea Ruiz\n"
    "Eli Shaw,Staff,Uma Roy\n"
    "Fay Ross,Staff,Uma Roy\n"
    "Gil Nash,Staff,Uma Roy\n"
    "Hal Diaz,Assistant,Ada Stone\n"
    "Ivy Dunn,Staff,Abe Moss\n"
    "Jon Pike,Staff,Abe Moss\n"
    "Kit Ames,,Jon Pike\n"
    "Lou Vega,,\n";

// Serves both as input and as the exact text expected of tree, so its two spaces a level matter.
// Reports follow their rows: Pat Quinn (first) comes before Quy Tran (thirteenth), and Hal Diaz,
// near the end of the rows, comes after the three directors. Kit Ames has an empty title and so no
// bar; Lou Vega has no manager and is a second root.
const char thirty_outline[] =
    "Ada Stone | Chief\n"
    "  Bo Reyes | Director\n"
    "    Mo Lang | Manager\n"
    "      Pat Quinn | Staff\n"
    "      Quy Tran | Staff\n"
    "    Nia Park | Manager\n"
    "      Val Hart | Staff\n"
    "      Wes Cole | Staff\n"
    "      Xia Lin | Staff\n"
    "  Cara Voss | Director\n"
    "    Ola Berg | Manager\n"
    "      Yan Wu | Staff\n"
    "      Zed Fox | Staff\n"
    "    Raj Das | Manager\n"
    "      Abe Moss | Staff\n"
    "        Ivy Dunn | Staff\n"
    "        Jon Pike | Staff\n"
    "          Kit Ames\n"
    "  Dov Ito | Director\n"
    "    Sol Kim | Manager\n"
    "      Bea Nunn | Staff\n"
    "      Cal Webb | Staff\n"
    "    Tea Ruiz | Manager\n"
    "      Dee Hale | Staff\n"
    "    Uma Roy | Manager\n"
    "      Eli Shaw | Staff\n"
    "      Fay Ross | Staff\n"
    "      Gil Nash | Staff\n"
    "  Hal Diaz | Assistant\n"
    "Lou Vega\n";

TEST_F(OrgCommand, ThirtyPeopleFromCsvAreDrawnCellForCellAsTheirOutline) {
    ASSERT_EQ(run_cli({"outline", text_file("org.csv", thirty_csv), "-o", file_path("CSV.CHT")}).code, 0);
    ASSERT_EQ(run_cli({"outline", text_file("org.txt", thirty_outline), "-o", file_path("OUTLINE.CHT")}).code, 0);
    const chart from_csv = read_chart("CSV.CHT"), from_outline = read_chart("OUTLINE.CHT");
    // Two charts without cells would compare equal, so the next check means something only after
    // this one.
    ASSERT_TRUE(from_csv.has_cells());
    EXPECT_TRUE(from_csv.cells == from_outline.cells);
    EXPECT_EQ(run_cli({"tree", file_path("CSV.CHT")}).out, thirty_outline);
    // The same text pictures on standard output.
    const cli_result csv_picture = run_cli({"outline", file_path("org.csv")});
    EXPECT_EQ(csv_picture.code, 0);
    EXPECT_EQ(csv_picture.out, run_cli({"outline", file_path("org.txt")}).out);
    // Kit Ames is the deepest person, five levels below Ada Stone. Finding the name shows that the
    // two equal outputs are not both empty or cut short.
    EXPECT_NE(csv_picture.out.find("Kit Ames"), std::string::npos);
}

TEST_F(OrgCommand, MarkdownListsAndOutlinesWithBars) {
    // The heading makes no box, and an indent of four spaces counts as one level, which tree
    // writes back as two.
    const cli_result md =
        run_cli({"outline", text_file("team.md", "# Team\n\n- Ann | Chief\n    - Bob\n"), "-o", file_path("MD.CHT")});
    ASSERT_EQ(md.code, 0) << md.err;
    EXPECT_EQ(run_cli({"tree", file_path("MD.CHT")}).out, "Ann | Chief\n  Bob\n");
    const cli_result bars =
        run_cli({"outline", text_file("bars.txt", "Ann | Chief | Board\n  Bob\n"), "-o", file_path("BARS.CHT")});
    ASSERT_EQ(bars.code, 0) << bars.err;
    EXPECT_EQ(run_cli({"tree", file_path("BARS.CHT")}).out, "Ann | Chief | Board\n  Bob\n");
}

TEST_F(OrgCommand, ColumnsOfOtherNames) {
    const std::string in = text_file("staff.csv", "Emp No,Full Name,Role,Reports To\n1,Ann,Chief,\n2,Bob,,1\n");
    // Bob's "1" is looked up in the column given as id, Emp No, and so leads to Ann. Column names
    // may hold spaces, as the pairs are parted by commas.
    const cli_result r = run_cli({"outline", in, "--columns", "id=Emp No,name=Full Name,title=Role,manager=Reports To",
                                  "-o", file_path("S.CHT")});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(run_cli({"tree", file_path("S.CHT")}).out, "Ann | Chief\n  Bob\n");
    // Under a name without an extension, the columns named make it CSV.
    const std::string plain = text_file("staff", "Who,Boss\nAnn,\nBob,Ann\n");
    const cli_result named = run_cli({"outline", plain, "--columns=name=Who,manager=Boss", "-o", file_path("P.CHT")});
    ASSERT_EQ(named.code, 0) << named.err;
    EXPECT_EQ(run_cli({"tree", file_path("P.CHT")}).out, "Ann\n  Bob\n");
}

TEST_F(OrgCommand, BadDataIsExitCode1WithItsPlaceAndWrongColumnsExitCode2) {
    const struct {
        std::string name, bytes;
        std::vector<std::string> options;
        int code;
        // A leading "@" stands for the path of the input. Rows count the header as row 1, so Bob's
        // bad manager is in row 3; columns count from 1, so the "]" after the stray comma in
        // team.json is column 19.
        std::string message;  // after "marvelux outline: "
    } cases[] = {
        {"team.csv", "name,manager\nAnn,\nBob,Zed\n", {}, 1, "@: row 3: the manager \"Zed\" is the name of no row"},
        {"team.csv",
         "name,manager\nAnn,Bob\nBob,Ann\n",
         {},
         1,
         "@: row 2: a circle of 2 managers: \"Ann\" under \"Bob\" under \"Ann\""},
        {"team.csv",
         "name,title\nAnn,Chief\n",
         {},
         1,
         "@: row 1: no column of managers (one named manager or parent, or --columns manager=COLUMN)"},
        {"team.csv", "", {}, 1, "@: is empty"},
        {"team.json",
         "[{\"text\":[\"Ann\"]},]",
         {},
         1,
         "@: line 1, column 19: a value was expected: an object, an array, a string, a number, true, false or null"},
        {"team",
         "[{\"text\":\"Ann\"}]",
         {},
         1,
         "@: line 1, column 10: \"text\" is an array of strings, the box's lines"},
        {"team.md",
         "- Ann\n\n  text\n",
         {},
         1,
         "@: line 3: neither a list item (- , * , + , 1. or 1) and the text) nor a heading"},
        {"team.json",
         "[]",
         {"--columns", "name=Who"},
         1,
         "@: --columns names the columns of CSV or TSV, and this is JSON (by its name)"},
        {"team.csv",
         "name,manager\n",
         {"--columns", "boss=Who"},
         2,
         "--columns: \"boss\" is no part (parts id, name, title, manager)\n"
         "(marvelux outline --help tells how to use it)\n"},
    };
    for (const auto& c : cases) {
        const std::string in = text_file(c.name, c.bytes);
        std::vector<std::string> args = {"outline", in};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.insert(args.end(), {"-o", file_path("out.txt")});
        const cli_result r = run_cli(args);
        std::string message = c.message;
        // Only messages about the input begin with its path; the one for a wrong --columns part
        // has no "@" and is compared as it stands.
        if (message[0] == '@') message = in + message.substr(1);
        EXPECT_EQ(r.code, c.code) << c.name << " " << c.bytes;
        // Position 0 means that standard error begins with the message; text after it is allowed.
        EXPECT_EQ(r.err.find("marvelux outline: " + message), 0u) << r.err;
        // The cases share this output name, so the check also shows that no earlier case left a
        // file behind.
        EXPECT_FALSE(std::filesystem::exists(file_path("out.txt")));
    }
}

}  // namespace
