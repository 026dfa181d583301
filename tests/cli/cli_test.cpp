// The command line: help and wrong usage, bad input with its message and
// exit code, and each subcommand on small charts and pictures: export in
// every format, import, tidy with its settings and in place, outline then
// tree, and print giving the bytes F9 sends.
#include "cli/cli.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "chart/grid.h"
#include "chart/settings.h"
#include "files/chart_value.h"
#include "print/print_settings.h"
#include "platform/key_codes.h"
#include "print/export.h"
#include "print/printer_defs.h"
#include "cli/cli_subcommand.h"
#include "support/cli_runner.h"
#include "support/fixture_charts.h"
#include "support/harness.h"
#include "support/picture.h"

namespace {

using result = cli_result;

// Both helpers write a file into the test's folder and return its full path, ready to be given as
// a command line argument. read_file and write_file take the bare name instead, so a test that
// needs both keeps the name and the path apart.
class CommandLine : public ProgramTest {
protected:
    // A chart file of the picture at row 3, column 3, in expert mode, with
    // the settings entries given.
    std::string chart_file(const std::string& name, const std::string& picture,
                           const std::vector<std::pair<int, int>>& settings = {}) {
        // The picture sits at row 3, column 3 of a blank chart, yet the tests expect an export to
        // give exactly the picture's bytes. They therefore rely on the export leaving out the
        // empty rows above and the empty columns to the left.
        chart c = chart::blank();
        ::put_picture(c, 3, 3, picture);
        c.settings[SET_NOVICE].value = 0;
        // The entries are set after expert mode, so a test could override that too. Each value
        // must fit in 16 bits, because the cast would cut a larger one without a word.
        for (const auto& [entry, value] : settings) c.settings[entry].value = static_cast<int16_t>(value);
        FILE* out = std::fopen(file_path(name).c_str(), "wb");
        // EXPECT rather than ASSERT, because ASSERT returns without a value and so works only in
        // functions returning void. A failed write is recorded and the test goes on with the path.
        EXPECT_EQ(write_chart_value(out, c), 0);
        std::fclose(out);
        return file_path(name);
    }
    // The bytes are written as given, with no line ends added. Tests call this again under one
    // name with other bytes and rely on the new content replacing the old.
    std::string text_file(const std::string& name, const std::string& bytes) {
        write_file(name, bytes);
        return file_path(name);
    }
};

// A FIFO in the test's folder that a thread writes without end, as
// /dev/zero reads: the start once, then the piece again and again until the
// writer goes. The writer holds the FIFO open for reading too, so that it
// never blocks on its opening or fails on a reader gone.
class endless_fifo {
public:
    endless_fifo(const std::string& path, std::string start, std::string piece) : path_(path) {
        EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
        // With O_NONBLOCK a full pipe makes write return early instead of holding the thread,
        // which must keep coming back to look at stop_.
        fd_ = ::open(path.c_str(), O_RDWR | O_NONBLOCK);
        EXPECT_GE(fd_, 0);
        // The thread starts in the constructor's body, when all members are initialized and the
        // descriptor is open. The two strings are moved into the lambda, so they live as long as
        // the thread runs, whatever the caller passed.
        writer_ = std::thread([this, start = std::move(start), piece = std::move(piece)] {
            const std::string* text = &start;
            size_t at = 0;
            while (!stop_) {
                // An empty start is passed over at once, since 0 equals its size, and the piece
                // begins. When the piece is used up, the same step sets the position back to 0 and
                // repeats it. The piece must hold at least one byte for anything to flow.
                if (at == text->size()) {
                    text = &piece;
                    at = 0;
                }
                // The wait ends after 20 ms even when nobody drains the pipe, so the loop sees
                // stop_ soon and the join in the destructor cannot hang on a full pipe.
                pollfd ready = {fd_, POLLOUT, 0};
                if (::poll(&ready, 1, 20) <= 0) continue;
                const ssize_t n = ::write(fd_, text->data() + at, text->size() - at);
                // A write may take only part of the text, and the next one goes on from there, so
                // the reader sees no gap. After a failed write, which gives -1, the position stays
                // and the same bytes are tried again.
                if (n > 0) at += static_cast<size_t>(n);
            }
        });
    }
    ~endless_fifo() {
        // The order matters: the flag ends the loop, the join waits for it, and only then is the
        // descriptor closed. Closed earlier, its number could be in use for another file while the
        // thread still writes to it. Destroying a thread that was not joined would end the whole
        // program.
        stop_ = true;
        writer_.join();
        ::close(fd_);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
    int fd_ = -1;
    // Atomic because the test's thread sets it while the writer reads it, with no lock between
    // them.
    std::atomic<bool> stop_{false};
    std::thread writer_;
};

// A box four columns wide with a connector leaving its lower edge. The last row ends right after
// the connector, so tests that compare an export with this string also check that no trailing
// blanks are written.
const std::string small_box =
    "┌──┐\n"
    "│Hi│\n"
    "└┬─┘\n"
    " │\n";

// A code of -1 is not an exit code: it says that no command was run and the editor is to start.
// The commands themselves end with 0, with 1 for bad input or output, or with 2 for wrong usage.
TEST_F(CommandLine, NoArgumentsOrAWordStartTheEditor) {
    EXPECT_EQ(run_cli({}).code, -1);
    EXPECT_EQ(run_cli({"bw"}).code, -1);
}

// A first word near a command's name is taken for it mistyped; any other
// word starts the editor, in black and white.
TEST_F(CommandLine, AWordNearACommandAsksWhetherItWasMeantAnyOtherStartsTheEditor) {
    // The near words cover two neighbouring letters swapped (exprot), one left out (tre), one
    // added (trees), another case (EXPORT) and a shortened word (exp). In ixport one changed
    // letter gives either export or import, so both are named. The words tidyup, two letters
    // longer than tidy, and ex are already too far off.
    const struct {
        const char* word;
        const char* meant;  // nullptr: the editor
    } cases[] = {
        {"exprot", "export"},           {"EXPORT", "export"},  {"imprt", "import"},  {"improt", "import"},
        {"tidi", "tidy"},               {"trees", "tree"},     {"tre", "tree"},      {"exp", "export"},
        {"outlnie", "outline"},         {"otline", "outline"}, {"pirnt", "print"},   {"hlep", "help"},
        {"ixport", "export or import"}, {"bw", nullptr},       {"BW", nullptr},      {"b", nullptr},
        {"ex", nullptr},                {"mono", nullptr},     {"colour", nullptr},  {"tidyup", nullptr},
        {"text", nullptr},              {"ORGCHART.CHT", nullptr},
    };
    for (const auto& c : cases) {
        const result r = run_cli({c.word});
        // A word that starts the editor must also leave the error output empty, so a hint printed
        // by mistake on the way to the editor is caught.
        if (!c.meant) {
            EXPECT_EQ(r.code, -1) << c.word << ": " << r.err;
            EXPECT_EQ(r.err, "") << c.word;
            continue;
        }
        EXPECT_EQ(r.code, 2) << c.word;
        // Comparing the position with 0 ties the message to the very start of the error output.
        // What follows the question mark and line end is left open.
        EXPECT_EQ(r.err.find(std::string("marvelux: no command ") + c.word + ": did you mean " + c.meant + "?\n"), 0u)
            << r.err;
        EXPECT_EQ(r.out, "");
    }
}

TEST_F(CommandLine, HelpVersionAndEachCommandsHelp) {
    const result help = run_cli({"--help"});
    EXPECT_EQ(help.code, 0);
    for (const char* command : {"export", "import", "tidy", "outline", "tree", "print"}) {
        // The blanks on both sides make the match a listed entry of its own, so that a command's
        // name inside a longer word or in running text does not count.
        EXPECT_NE(help.out.find(std::string("  ") + command + " "), std::string::npos) << command;
        const result own = run_cli({command, "--help"});
        EXPECT_EQ(own.code, 0);
        EXPECT_EQ(own.out.find(std::string("usage: marvelux ") + command), 0u) << own.out;
    }
    EXPECT_EQ(run_cli({"--version"}).out, "marvelux 3.10\n");
}

// Each command's help is made from its table: every option in the usage
// line (those under a heading as the heading's label), and every option
// with a help line listed with it, under its heading.
TEST_F(CommandLine, EachCommandsHelpIsMadeFromItsTableOfOptions) {
    for (const subcommand* c : subcommand_list()) {
        SCOPED_TRACE(c->name);
        const std::string help = run_cli({c->name, "--help"}).out;
        // The usage part runs to the first blank line. Without one, find gives npos and substr
        // takes the whole help.
        const std::string usage = help.substr(0, help.find("\n\n"));
        const std::string example = std::string("\nexample: ") + c->example + "\n";
        // The example must be the last thing in the help. The min keeps the subtraction from
        // wrapping round when the help is shorter than the example, which would make substr throw
        // instead of letting the comparison fail.
        EXPECT_EQ(help.substr(help.size() - std::min(help.size(), example.size())), example);
        // The position of the last entry found. Each search starts from it, so the options must
        // stand in the help in the order of the table, and those after a heading must come below
        // that heading.
        size_t listed = 0;
        bool under_heading = false;
        for (const option_spec& o : c->options) {
            // An entry without a name is a heading: its label stands in the usage line for all
            // options after it, and its help is the heading's own line in the list. From here on,
            // options are no longer looked for in the usage line one by one.
            if (!o.name) {
                under_heading = true;
                EXPECT_NE(usage.find(std::string("[") + o.label + "]"), std::string::npos) << o.label;
                listed = help.find(std::string("\n") + o.help + "\n", listed);
                EXPECT_NE(listed, std::string::npos) << o.help;
                continue;
            }
            if (!under_heading) {
                EXPECT_NE(usage.find(std::string("[") + o.name), std::string::npos) << o.name;
            }
            if (!o.help) continue;
            // Only the first line of an option's help is compared, so how the further lines are
            // set out is not checked.
            const std::string first_line = std::string(o.help).substr(0, std::string(o.help).find('\n'));
            const size_t at = help.find(std::string("\n  ") + o.name + " ", listed);
            ASSERT_NE(at, std::string::npos) << o.name;
            // A help line with a brace in it is not expected word for word in the output. For such
            // an option only the listing of its name is checked.
            if (first_line.find('{') == std::string::npos) {
                EXPECT_NE(help.find(first_line, at), std::string::npos) << first_line;
            }
            listed = at;
        }
    }
}

TEST_F(CommandLine, WrongUsageIsExitCode2WithWhatIsWrong) {
    const std::string chart = chart_file("SMALL.CHT", small_box);
    // The files are made while the table is built, so each input named exists before the first
    // case runs. They hold good charts, pictures and outlines, which means that code 2 comes from
    // the arguments and not from what was read.
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"export"}, "which file?"},
        {{"export", chart, chart}, "one input file, not several"},
        {{"export", chart, "-f", "bmp"}, "no format named bmp"},
        {{"export", chart, "-f", "pdf"}, "a PDF or PNG picture needs a file"},
        {{"export", chart, "-x"}, "unknown option -x"},
        {{"export", chart, "--scale", "100", "-o", file_path("a.png")}, "--scale wants a number"},
        {{"tidy", text_file("a.txt", small_box), "-i"}, "-i replaces a .CHT file"},
        {{"tidy", chart, "-i", "-o", file_path("b.cht")}, "-i writes the input back"},
        {{"tidy", chart, "--line-cells", "99"}, "--line-cells is a number from 1 to 10"},
        {{"tidy", chart, "--centre-boxes", "maybe"}, "--centre-boxes is yes or no"},
        {{"tree", chart, "-f", "xml"}, "-f is one of outline, json, csv, dot, mermaid, plantuml"},
        {{"print", chart, "--printer", "Teletype"}, "no printer named \"Teletype\""},
        {{"export", chart, "-o", file_path("x.jpg")}, "-o " + file_path("x.jpg") + ": no format has the extension .jpg"},
        {{"tidy", chart, "-o", file_path("x.Jpeg")}, "no format has the extension .Jpeg (utf8 .txt, ascii, svg .svg"},
        {{"outline", text_file("team.txt", "Ann\n"), "-o", file_path("x.gif")}, "no format has the extension .gif"},
    };
    for (const auto& c : cases) {
        const result r = run_cli(c.args);
        EXPECT_EQ(r.code, 2) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
    // An extension that is refused must be refused before the output is opened, or an empty file
    // would be left behind.
    for (const char* refused : {"x.jpg", "x.Jpeg", "x.gif"}) EXPECT_FALSE(std::filesystem::exists(file_path(refused)));
}

// The help and the messages about formats list each of the export table's,
// with its extensions; those that need a file are named when one is missing.
TEST_F(CommandLine, HelpAndMessagesListEveryFormatOfTheTable) {
    const std::string chart = chart_file("SMALL.CHT", small_box);
    const std::string help = run_cli({"export", "--help"}).out;
    const std::string unknown = run_cli({"export", chart, "-f", "bmp"}).err;
    const std::string no_extension = run_cli({"export", chart, "-o", file_path("x.jpg")}).err;
    for (const export_format& f : export_formats) {
        SCOPED_TRACE(f.name);
        EXPECT_NE(help.find(std::string(" ") + f.name), std::string::npos) << help;
        EXPECT_NE(unknown.find(f.name), std::string::npos) << unknown;
        // A format with extensions is listed as its name, a blank and the extensions, and one
        // without as the bare name. The message thus reads \"utf8 .txt, ascii, svg .svg\", with no
        // stray blank after ascii.
        const std::string listed = std::string(f.name) + (*f.extensions ? " " : "") + f.extensions;
        EXPECT_NE(no_extension.find(listed), std::string::npos) << no_extension;
        // The extensions of one format are a single string divided by blanks. Reading it word by
        // word checks each one, and an empty string gives no pass at all.
        std::istringstream ends(f.extensions);
        for (std::string end; ends >> end;) EXPECT_NE(help.find(end), std::string::npos) << end;
        const result out = run_cli({"export", chart, "-f", f.name});
        // A text format goes to standard output when no file is named. The others end with code 2,
        // and the message names them in capitals, as in \"a PDF or PNG picture needs a file\",
        // hence the upper-case copy of the name.
        EXPECT_EQ(out.code, f.text ? 0 : 2) << out.err;
        if (!f.text) {
            std::string upper = f.name;
            // The cast to unsigned char is needed because toupper is undefined for negative values
            // other than EOF, which a plain char may hold.
            for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            EXPECT_NE(out.err.find(upper), std::string::npos) << out.err;
        }
    }
    // The lists are folded to fit the help's width.
    std::istringstream lines(help);
    // The size counts bytes, which are columns only as long as the help is plain ASCII. A line
    // with other characters would measure wider here than it looks.
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 76u) << line;
}

// -f names the format of any name; a name with no extension takes the default.
TEST_F(CommandLine, AnOutputNamedWithoutAKnownExtensionTakesTheFormatOfF) {
    const std::string chart = chart_file("SMALL.CHT", small_box);
    // No format owns .asc, and without -f this name would be refused as .jpg is. With -f the
    // extension is not asked about.
    ASSERT_EQ(run_cli({"export", chart, "-f", "ascii", "-o", file_path("x.asc")}).code, 0);
    EXPECT_EQ(read_file("x.asc"), "+--+\n|Hi|\n++-+\n |\n");
    // The dot that opens .hidden does not start an extension, and neither does the one in the
    // folder name of dir.d/out. All three names therefore count as having none and get UTF-8 text.
    for (const char* name : {"out", ".hidden", "dir.d/out"}) {
        // On later passes the folder is there already, and create_directory then returns false
        // without throwing.
        std::filesystem::create_directory(file_path("dir.d"));
        const result r = run_cli({"export", chart, "-o", file_path(name)});
        EXPECT_EQ(r.code, 0) << name << ": " << r.err;
        EXPECT_EQ(read_file(name), small_box) << name;
    }
}

TEST_F(CommandLine, BadInputIsExitCode1NamingTheFileAndNothingIsWritten) {
    // The identification line alone, 17 bytes with its line end. The file is recognised as a
    // chart, but nothing of a chart follows.
    std::string damaged = std::string("MARVELUX! Chart\r\n");
    // The binary input is given its length of 8 because it holds zero bytes that would end the
    // string early, and its literal is split so that the E is not read as part of the hex escape.
    // The grid holds 430 columns and 150 rows: 500 letters are too wide, and 200 line ends put the
    // x in row 201.
    const struct {
        std::string input;
        std::string message;
    } cases[] = {
        {file_path("NONE.CHT"), file_path("NONE.CHT") + ": cannot be opened"},
        {text_file("empty.txt", ""), file_path("empty.txt") + ": is empty"},
        {text_file("binary.dat", std::string("\x7f" "ELF\0\0\x01\x02", 8)), "neither a chart file nor a text picture"},
        {text_file("CUT.CHT", damaged), file_path("CUT.CHT") + ": a damaged chart file"},
        {text_file("wide.txt", std::string(500, 'x') + "\n"), "500 columns wide"},
        {text_file("tall.txt", std::string(200, '\n') + "x\n"), "rows high"},
    };
    for (const auto& c : cases) {
        const result r = run_cli({"export", c.input, "-o", file_path("out.txt")});
        EXPECT_EQ(r.code, 1) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_FALSE(std::filesystem::exists(file_path("out.txt")));
    }
    // The input is good here, but the folder \"no\" does not exist. A failure to write shares exit
    // code 1 with bad input, since the arguments themselves were in order.
    const result unwritable = run_cli({"export", chart_file("SMALL.CHT", small_box), "-o", file_path("no/out.txt")});
    EXPECT_EQ(unwritable.code, 1);
    EXPECT_NE(unwritable.err.find(file_path("no/out.txt") + ": cannot be written"), std::string::npos);
}

TEST_F(CommandLine, ExportWritesEachFormat) {
    const std::string chart = chart_file("SMALL.CHT", small_box);
    EXPECT_EQ(run_cli({"export", chart}).out, small_box);
    EXPECT_EQ(run_cli({"export", chart, "-f", "ascii"}).out, "+--+\n|Hi|\n++-+\n |\n");
    // Without -f the extension of the output chooses the format, as it does for the PNG, PDF and
    // chart files below.
    ASSERT_EQ(run_cli({"export", chart, "-o", file_path("small.svg")}).code, 0);
    EXPECT_NE(read_file("small.svg").find("<svg"), std::string::npos);
    ASSERT_EQ(run_cli({"export", chart, "-o", file_path("small.png")}).code, 0);
    // These eight bytes are the signature that starts each PNG file.
    EXPECT_EQ(read_file("small.png").substr(0, 8), "\x89PNG\r\n\x1a\n");
    ASSERT_EQ(run_cli({"export", chart, "-o", file_path("small.pdf")}).code, 0);
    EXPECT_EQ(read_file("small.pdf").substr(0, 5), "%PDF-");
    ASSERT_EQ(run_cli({"export", chart, "-o", file_path("AGAIN.CHT")}).code, 0);
    // The picture has to survive being written as a chart file by the program and read in again,
    // not only the way from the chart that the fixture wrote.
    EXPECT_EQ(run_cli({"export", file_path("AGAIN.CHT")}).out, small_box);
}

TEST_F(CommandLine, ImportThenExportGivesThePictureBack) {
    for (const std::string& picture : {small_box, std::string("+--+\n|Hi|\n+--+\n")}) {
        SCOPED_TRACE(picture);
        const std::string in = text_file("sketch.txt", picture);
        ASSERT_EQ(run_cli({"import", in, "-o", file_path("SKETCH.CHT")}).code, 0);
        // The first character tells the two pictures apart. The export has to be asked for the
        // matching kind, because a chart file alone comes out as UTF-8, in which the plus signs
        // would not come back.
        const bool ascii = picture[0] == '+';
        EXPECT_EQ(run_cli({"export", file_path("SKETCH.CHT"), "-f", ascii ? "ascii" : "utf8"}).out, picture);
    }
}

const std::string untidy = boss_off_centre;

TEST_F(CommandLine, TidyRunsMakePrettyWithTheSettingsGiven) {
    const std::string in = text_file("org.txt", untidy);
    const result tidied = run_cli({"tidy", in, "-v"});
    ASSERT_EQ(tidied.code, 0) << tidied.err;
    EXPECT_NE(tidied.out, untidy);
    // The count goes to the error output, so that with -v standard output still holds the picture
    // alone and can be fed in again below.
    EXPECT_NE(tidied.err.find(": 3 boxes, "), std::string::npos) << tidied.err;
    // Tidy again: nothing more to change.
    const std::string again = text_file("again.txt", tidied.out);
    // Tidying must settle: its own result, tidied once more, has to come out byte for byte the
    // same.
    EXPECT_EQ(run_cli({"tidy", again}).out, tidied.out);
    // The chart's own three columns between the children, or the six asked for.
    EXPECT_NE(tidied.out.find("└───┘   └───┘"), std::string::npos) << tidied.out;
    const result wide = run_cli({"tidy", in, "--columns-between-boxes", "6"});
    EXPECT_NE(wide.out.find("└───┘      └───┘"), std::string::npos) << wide.out;
}

TEST_F(CommandLine, TidyAfreshDrawsTheTreesAgainWithTheSettingsGiven) {
    // The note stands below the tree and belongs to no box. It shows that --afresh keeps what is
    // not part of a tree instead of dropping it.
    const std::string in = text_file("org.txt", untidy + "\nnote: draft\n");
    const result drawn = run_cli({"tidy", in, "--afresh", "-v", "--line-cells", "2"});
    ASSERT_EQ(drawn.code, 0) << drawn.err;
    // The family of leaves hangs on a side line, narrower than a bus; the
    // note is moved down clear of it.
    EXPECT_EQ(drawn.out,
              "┌──────┐\n"
              "│ Boss │\n"
              "└──┬───┘\n"
              "   │\n"
              "   │ ┌───┐\n"
              "   ├─┤ A │\n"
              "   │ └───┘\n"
              "   │\n"
              "   │ ┌───┐\n"
              "   └─┤ B │\n"
              "     └───┘\n"
              "\n"
              "note: draft\n");
    // Boss, A and B make the one tree of three boxes, and the note is the one piece moved. The new
    // tree takes 11 rows, so the note ends in row 13 after an empty one.
    EXPECT_NE(drawn.err.find(": 1 trees of 3 boxes laid out afresh, 0 kept as drawn, 1 pieces moved clear"),
              std::string::npos)
        << drawn.err;
}

TEST_F(CommandLine, TidyAfreshRefusesWhatDoesNotFitAndLeavesTheFileAsItWas) {
    // Thirteen boxes one under another: with connectors of ten cells they
    // need 159 rows, more than the grid has.
    std::string chain;
    // The first box has no connector on top and the last none below; the others have both. As
    // drawn, the chain takes 13 times 3 rows for the boxes and 12 for the connectors, 51 in all,
    // which fits. With ten cells each, the connectors alone take 120 and the total is 39 + 120 =
    // 159.
    for (int level = 0; level < 13; ++level) {
        if (level > 0) chain += "  │\n";
        chain += std::string(level > 0 ? "┌─┴─┐\n" : "┌───┐\n") + "│ " + static_cast<char>('A' + level) + " │\n" +
                 (level < 12 ? "└─┬─┘\n" : "└───┘\n");
    }
    const std::string chart = chart_file("CHAIN.CHT", chain);
    const std::string before = read_file("CHAIN.CHT");
    const result refused = run_cli({"tidy", chart, "-i", "--afresh", "--line-cells", "10"});
    EXPECT_EQ(refused.code, 1);
    EXPECT_NE(refused.err.find("does not fit"), std::string::npos) << refused.err;
    // A refusal has to come before the input file is touched, although -i names that same file as
    // the output.
    EXPECT_EQ(read_file("CHAIN.CHT"), before);
    // The same chain without the ten cells goes through, which shows that the spacing was the
    // reason for the refusal and not the chart or --afresh itself.
    EXPECT_EQ(run_cli({"tidy", chart, "-i", "--afresh"}).code, 0);
}

TEST_F(CommandLine, TidyInPlaceReplacesTheChartFileKeepingItsMode) {
    const std::string chart = chart_file("ORG.CHT", untidy);
    ::chmod(chart.c_str(), 0640);
    const std::string before = read_file("ORG.CHT");
    ASSERT_EQ(run_cli({"tidy", chart, "-i"}).code, 0);
    EXPECT_NE(read_file("ORG.CHT"), before);
    struct stat st;
    ASSERT_EQ(::stat(chart.c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions. Under the common umask of 022
    // a newly made file would get 0644, so a replacement that did not carry the mode over would
    // show here.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // Already tidy: a second tidy draws the same chart.
    EXPECT_EQ(run_cli({"tidy", chart}).out, run_cli({"export", chart}).out);
}

TEST_F(CommandLine, AChartFileDamagedInItsFirstBytesIsRefusedAndNeverTakenForAPicture) {
    // chart_file returns a full path while read_file wants a name in the folder, so the path is
    // cut back to its last part.
    const std::string whole = read_file(std::filesystem::path(chart_file("ORG.CHT", untidy)).filename());
    struct damage {
        std::string name, bytes;
    };
    std::vector<damage> damages;
    // The identification line is 17 bytes with its CR and LF, and each of them is damaged in turn.
    // A byte that is a question mark already would become an exclamation mark, so the changed file
    // always differs from the whole one.
    for (size_t at = 0; at < 17; ++at) {
        std::string changed = whole;
        changed[at] = changed[at] == '?' ? '!' : '?';
        damages.push_back({"byte " + std::to_string(at) + " changed", changed});
    }
    // The cuts run from 4 bytes to 16, one short of the full line. Shorter ones are not tried,
    // because three letters say too little: \"MAR\" on a line is read as a picture further down.
    for (size_t size = 4; size < 17; ++size)
        damages.push_back({"cut at " + std::to_string(size), whole.substr(0, size)});
    // This drops the V and gives \"MARELUX! Chart\"; the next one gives \"MARVELUX!! Chart\". Both
    // shift all later bytes, which a comparison position by position would see as many faults and
    // not one.
    damages.push_back({"a byte left out", whole.substr(0, 3) + whole.substr(4)});
    damages.push_back({"a byte put in", whole.substr(0, 9) + "!" + whole.substr(9)});
    damages.push_back({"LF line ends", "MARVELUX! Chart\n" + whole.substr(17)});
    for (const damage& d : damages) {
        SCOPED_TRACE(d.name);
        // In place: refused, and the file is left as it was.
        for (const char* name : {"ORG.CHT", "org.cht"}) {
            const std::string path = text_file(name, d.bytes);
            const result r = run_cli({"tidy", path, "-i"});
            EXPECT_EQ(r.code, 1);
            EXPECT_NE(r.err.find(path + ": a damaged chart file"), std::string::npos) << r.err;
            // With -i the input is also the output, so a damaged chart taken for a picture would
            // be overwritten and lost. That is why the bytes are compared and not just the exit
            // code.
            EXPECT_EQ(read_file(name), d.bytes);
            std::filesystem::remove(path);
        }
        // Under any other name, or as standard input's bytes, the same.
        const result r = run_cli({"export", text_file("org.txt", d.bytes)});
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.err.find(": a damaged chart file"), std::string::npos) << r.err;
    }
    // The messages tell how far the file went wrong. Nine bytes end inside the identification
    // line, while 30 are past its 17 and end among the settings. A good picture named .CHT is
    // refused as well, because -i would replace it with a chart file. The line ends appear in the
    // message as a backslash and a letter, not as control characters.
    const struct {
        std::string bytes, message;
    } messages[] = {
        {whole.substr(0, 9), ": a damaged chart file: it ends after 9 bytes, inside its identification line "
                             "\"MARVELUX! Chart\""},
        {"MARVELUX? Chart\r\n" + whole.substr(17),
         ": a damaged chart file: its identification line reads \"MARVELUX? Chart\\r\\n\", not \"MARVELUX! "
         "Chart\\r\\n\""},
        {whole.substr(0, 30), ": a damaged chart file: it ends inside its settings and title lines"},
        {small_box, ": not a chart file: it does not start with the identification line \"MARVELUX! Chart\""},
    };
    for (const auto& m : messages) {
        const std::string path = text_file("ORG.CHT", m.bytes);
        const result r = run_cli({"tidy", path, "-i"});
        EXPECT_EQ(r.code, 1);
        EXPECT_NE(r.err.find(path + m.message), std::string::npos) << r.err;
        EXPECT_EQ(read_file("ORG.CHT"), m.bytes);
    }
    // Pictures that only begin alike are pictures still.
    for (const std::string& picture :
         {std::string("MARVELLOUS CHARTS\n"), std::string("MAR\n"), std::string("Marvelux! chart\n")}) {
        // The first of these shares the six letters MARVEL with the identification line, and the
        // last differs from it only in case. Both must still come out unchanged as pictures.
        const result r = run_cli({"export", text_file("near.txt", picture)});
        EXPECT_EQ(r.code, 0) << picture << r.err;
        EXPECT_EQ(r.out, picture);
    }
}

// The fullest chart and the fullest picture the grid holds are read; inputs
// beyond what any chart or picture can be are refused as too large after
// reading only that much, whatever follows.
TEST_F(CommandLine, InputsAreReadUpToWhatAChartOrPictureCanHold) {
    // What both exports should measure: 150 rows of 430 characters and a line feed, 64650 bytes.
    // Only the size is compared, since one input is full of x and the other of lines.
    std::string full_rows;
    for (int r = 0; r < 150; ++r) full_rows += std::string(430, 'x') + "\n";
    // The largest form a full picture can take here: a byte order mark, three bytes for each line
    // character and two for each line end. That makes 3 + 150 * (430 * 3 + 2) = 193803 bytes,
    // three times the 64650 that come out in ASCII.
    std::string full_picture = "\xEF\xBB\xBF";
    for (int r = 0; r < 150; ++r) {
        for (int col = 0; col < 430; ++col) full_picture += "─";
        full_picture += "\r\n";
    }
    {
        chart full = chart::blank();
        // Rows and columns of the grid count from 1, so both loops include their upper limit.
        for (int r = 1; r <= full.rows; ++r)
            for (int col = 1; col <= full.cols; ++col) *grid_cell(full, r, col) = 'x';
        FILE* out = std::fopen(file_path("FULL.CHT").c_str(), "wb");
        ASSERT_EQ(write_chart_value(out, full), 0);
        std::fclose(out);
    }
    for (const std::string& input : {file_path("FULL.CHT"), text_file("full.txt", full_picture)}) {
        const result r = run_cli({"export", input, "-f", "ascii"});
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.out.size(), full_rows.size()) << input;
    }

    // Four gigabytes, taking no room on the disk.
    for (const char* name : {"huge.txt", "HUGE.CHT"}) {
        const int fd = ::open(file_path(name).c_str(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        // Growing a file this way leaves a hole that reads as zeros. The LL is needed because 4
        // shifted by 30 does not fit in a 32-bit int.
        ASSERT_EQ(::ftruncate(fd, 4LL << 30), 0);
        ::close(fd);
    }
    // A whole chart with 200000 bytes after it. It is saved as .txt below, and the message must
    // still speak of a chart file: the limit follows from how the content begins, not from the
    // name.
    std::string padded_chart = read_file("FULL.CHT") + std::string(200000, '\x1A');
    // This stays open for all the runs below. Each command reads its part and leaves, and the
    // writer goes on for the next one.
    const endless_fifo stream(file_path("stream"), "", std::string(4096, 'x') + "\n");
    const std::string limit = ": too large: more than ";
    const struct {
        std::string input, message;
    } cases[] = {
        {file_path("huge.txt"), file_path("huge.txt") + limit},
        {file_path("HUGE.CHT"), file_path("HUGE.CHT") + limit},
        {"/dev/zero", "/dev/zero" + limit},
        {stream.path(), stream.path() + limit},
        {text_file("padded.txt", padded_chart), file_path("padded.txt") + ": too large for a chart file: more than "},
    };
    for (const auto& c : cases)
        for (const char* command : {"export", "import", "tidy", "tree", "print"}) {
            const result r = run_cli({command, c.input, "-o", file_path("out")});
            EXPECT_EQ(r.code, 1) << command << " " << c.input;
            EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
            EXPECT_NE(r.err.find(" bytes ("), std::string::npos) << r.err;
            EXPECT_FALSE(std::filesystem::exists(file_path("out")));
        }
}

// An outline is read a line at a time: its first fault is told however
// much follows it, and a line or an outline longer than any that fits the
// grid is refused.
TEST_F(CommandLine, AnOutlineIsReadLineByLineUpToItsFirstFault) {
    std::string start;
    for (int k = 1; k <= 25; ++k) start += "Box " + std::to_string(k) + "\n";
    const endless_fifo fault_at_26(file_path("fault"), start + "   Odd\n", "  More\n");
    const endless_fifo one_line(file_path("one-line"), "Ann", std::string(4096, 'x'));
    // Each of these lines is empty and passes the limit on a line's length, so only the limit on
    // the whole outline, 4194304 bytes or 1024 times 4096, can end the reading.
    const endless_fifo blank_lines(file_path("blank"), "Ann\n", std::string(4096, '\n'));
    const struct {
        std::string input, message;
    } cases[] = {
        {fault_at_26.path(), fault_at_26.path() + ": line 26: an indent of 3 spaces"},
        {one_line.path(), one_line.path() + ": line 1: longer than 4096 bytes"},
        {"/dev/zero", "/dev/zero: line 1: longer than 4096 bytes"},
        {blank_lines.path(), blank_lines.path() + ": longer than 4194304 bytes"},
        {text_file("long.txt", "Ann\n  Bob\n" + std::string(5000, ' ') + "\n"), ": line 3: longer than 4096 bytes"},
    };
    for (const auto& c : cases) {
        const result r = run_cli({"outline", c.input, "-o", file_path("out.txt")});
        EXPECT_EQ(r.code, 1) << c.input;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_FALSE(std::filesystem::exists(file_path("out.txt")));
    }
    // A line of 4096 bytes is taken, blanks and all.
    const result wide = run_cli({"outline", text_file("wide.txt", "Ann" + std::string(4093, ' ') + "\n  Bob\n")});
    // Three letters and 4093 blanks make 4096 bytes, exactly the limit, with the line feed not
    // counted. One byte more would be refused as above.
    EXPECT_EQ(wide.code, 0) << wide.err;
}

// The value of a settings entry as a chart file holds it: line 2 is entry 0.
std::string stored_setting(const std::string& file, int entry) {
    size_t at = 0;
    for (int line = 0; line < entry + 1; ++line) at = file.find("\r\n", at) + 2;
    return file.substr(at, file.find("\r\n", at) - at);
}

TEST_F(CommandLine, TidyInPlaceKeepsTheChartsPrintSettings) {
    const std::string chart =
        chart_file("ORG.CHT", untidy, {{SET_PRINTER, 8}, {SET_PAGE_SIZE, 3}, {SET_MARGIN_LEFT, 12}});
    // Checked before tidying, so that the same value afterwards means it was kept and not that the
    // chart never held it.
    ASSERT_EQ(stored_setting(read_file("ORG.CHT"), SET_PRINTER), "8");
    ASSERT_EQ(run_cli({"tidy", chart, "-i"}).code, 0);
    const std::string tidied = read_file("ORG.CHT");
    EXPECT_EQ(stored_setting(tidied, SET_PRINTER), "8");
    EXPECT_EQ(stored_setting(tidied, SET_PAGE_SIZE), "3");
    EXPECT_EQ(stored_setting(tidied, SET_MARGIN_LEFT), "12");
}

TEST_F(CommandLine, AnOutlineWithoutBoxesIsBadInput) {
    // A file of no bytes is told apart from one whose lines are all blank. A byte order mark alone
    // counts as the second kind: the file is not empty, but the mark must not become a box.
    const struct {
        std::string bytes, message;
    } cases[] = {
        {"", ": is empty"},
        {"\n  \r\n\t\n", ": has no boxes, only blank lines"},
        {"\xEF\xBB\xBF", ": has no boxes, only blank lines"},
    };
    for (const auto& c : cases) {
        const std::string in = text_file("none.txt", c.bytes);
        const result r = run_cli({"outline", in, "-o", file_path("out.txt")});
        EXPECT_EQ(r.code, 1) << c.message;
        // The whole error output is compared, so nothing may be printed besides this one line.
        EXPECT_EQ(r.err, "marvelux outline: " + in + c.message + "\n");
        EXPECT_FALSE(std::filesystem::exists(file_path("out.txt")));
    }
}

// Without -f, tidy writes a text picture back in the kind it was drawn in,
// to a .txt file too; a chart file comes out as UTF-8 text.
TEST_F(CommandLine, TidyKeepsTheKindOfPictureItWasGiven) {
    std::string ascii_untidy;
    {
        const std::string chart = chart_file("UNTIDY.CHT", untidy);
        // The ASCII form of the untidy picture is made by the program itself from a chart, so both
        // inputs show the same drawing in two kinds of characters.
        ascii_untidy = run_cli({"export", chart, "-f", "ascii"}).out;
    }
    ASSERT_NE(ascii_untidy.find("+"), std::string::npos);
    const std::string ascii_in = text_file("ascii.txt", ascii_untidy);
    const std::string utf8_in = text_file("utf8.txt", untidy);
    const std::string chart_in = file_path("UNTIDY.CHT");
    const std::string tidy_utf8 = run_cli({"tidy", utf8_in}).out;
    const std::string tidy_ascii = run_cli({"tidy", utf8_in, "-f", "ascii"}).out;
    // If the two results were the same, none of the cases below could tell which kind was written.
    ASSERT_NE(tidy_utf8, tidy_ascii);
    const struct {
        std::vector<std::string> args;
        // A reference to one of the two results above, which must outlive the table.
        const std::string& picture;
    } cases[] = {
        {{"tidy", ascii_in}, tidy_ascii},
        {{"tidy", ascii_in, "-o", "-"}, tidy_ascii},
        {{"tidy", ascii_in, "-f", "utf8"}, tidy_utf8},
        {{"tidy", utf8_in}, tidy_utf8},
        {{"tidy", utf8_in, "-f", "ascii"}, tidy_ascii},
        {{"tidy", chart_in}, tidy_utf8},
    };
    for (const auto& c : cases) {
        const result r = run_cli(c.args);
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.out, c.picture) << c.args.back();
    }
    ASSERT_EQ(run_cli({"tidy", ascii_in, "-o", file_path("tidied.txt")}).code, 0);
    // The extension .txt belongs to UTF-8 text in the export table, and still the ASCII picture
    // stays ASCII, because the output's name does not override the kind that was read.
    EXPECT_EQ(read_file("tidied.txt"), tidy_ascii);
}

TEST_F(CommandLine, OutlineThenTreeGivesTheOutlineBack) {
    const std::string outline = "Ann | Director\n  Bob\n  Cy | Sales\n    Di\n";
    const std::string in = text_file("team.txt", outline);
    ASSERT_EQ(run_cli({"outline", in, "-o", file_path("TEAM.CHT")}).code, 0);
    // Without -f, tree writes an outline, so the text must come back with its indents and the
    // parts after the bars.
    EXPECT_EQ(run_cli({"tree", file_path("TEAM.CHT")}).out, outline);
    const result json = run_cli({"tree", file_path("TEAM.CHT"), "-f", "json"});
    EXPECT_EQ(json.code, 0);
    // The quotation marks right around the word show that the part after the bar is a string of
    // its own, not the tail of \"Ann | Director\".
    EXPECT_NE(json.out.find("\"Director\""), std::string::npos) << json.out;
    const result bad = run_cli({"outline", text_file("bad.txt", "A\n   B\n")});
    EXPECT_EQ(bad.code, 1);
    EXPECT_NE(bad.err.find("line 2"), std::string::npos) << bad.err;
}

TEST_F(CommandLine, PrintGivesTheBytesF9Sends) {
    const std::string chart = chart_file("BOX.CHT", small_box);
    ASSERT_EQ(run_cli({"print", chart, "-o", file_path("job.prn")}).code, 0);
    const std::string job = read_file("job.prn");
    EXPECT_FALSE(job.empty());
    // PRN is where the editor's F9 sends its job. With -o the command must not write there too,
    // and the comparison below would otherwise have a file to read before the editor has printed.
    EXPECT_FALSE(std::filesystem::exists(file_path("PRN")));
    // The same chart printed with F9 in the editor.
    use_shipped("M!HELP.TXT");
    // The editor opens the chart by the name typed next, without its extension. script takes the
    // names of keys, and text takes characters as typed.
    script("S-F10");
    text("box\r");
    script("F9 End*2 Enter F9");
    ASSERT_TRUE(run());
    EXPECT_EQ(read_file("PRN"), job);
}

// The printer of a name in the definitions the last print loaded.
int printer_numbered(const std::string& name) {
    // rfind with position 0 matches only at the start, so a name may be given in part and the
    // first definition that begins with it wins. The table is filled by a print in this same
    // process, so a print has to come first.
    for (int i = 0; i < printers.count; ++i)
        if (std::string(printers.defs[i].name).rfind(name, 0) == 0) return i;
    ADD_FAILURE() << "no printer " << name;
    return 0;
}

// A PDF's bytes without the time it was made.
std::string undated(std::string pdf) {
    // Erases from the entry's name up to its closing bracket, which stays. Both sides of a
    // comparison lose the same part, and bytes without the entry are returned as they are, so this
    // can be applied to the output of every printer.
    const size_t at = pdf.find("/CreationDate (");
    if (at != std::string::npos) pdf.erase(at, pdf.find(')', at) - at);
    return pdf;
}

TEST_F(CommandLine, PrintWritesWhatF9WritesWithEachPrinter) {
    use_shipped("MARVELUX.PTR");
    use_shipped("M!HELP.TXT");
    const struct {
        const char* printer;
        const char* written;  // by F9
    } cases[] = {
        {"Any 10-pitch", "PRN"},          {"HP LaserJet PC-8", "PRN"},      {"Epson dot graphics", "PRN"},
        {"Text file (.PRN)", "OUT.PRN"}, {"Word processor file", "OUT.PRN"}, {"UTF-8 text file", "OUT.TXT"},
        {"SVG picture", "OUT.SVG"},      {"PDF document", "OUT.PDF"},
    };
    // This print is run for the printer definitions it loads, which printer_numbered reads below.
    // Its own output is not looked at.
    ASSERT_EQ(run_cli({"print", chart_file("BOX.CHT", small_box), "-o", file_path("first")}).code, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.printer);
        const int number = printer_numbered(c.printer);
        // The printer named, and the chart's own printer.
        const result named = run_cli({"print", chart_file("BOX.CHT", small_box), "--printer", c.printer, "-o",
                                      file_path("named")});
        ASSERT_EQ(named.code, 0) << named.err;
        const result own =
            run_cli({"print", chart_file("BOX.CHT", small_box, {{SET_PRINTER, number}}), "-o", file_path("own")});
        // The chart file written last, with the printer among its settings, stays in the folder
        // under the name BOX.CHT. It is the one the editor opens next, so this run has to come
        // after the one that names the printer.
        ASSERT_EQ(own.code, 0) << own.err;
        // F9 in the editor, the printer chosen in the chart's settings.
        std::filesystem::remove(file_path("PRN"));
        // The editor is started anew for each printer, after the last PRN is removed, so neither
        // its state nor its output carries over from the case before.
        restart();
        script("S-F10");
        text("box\r");
        script("F9 End*2");
        // Printers that write a file of their own ask for a name there. It is typed without an
        // extension, which the printer adds: \"out\" becomes OUT.PRN, OUT.TXT, OUT.SVG or OUT.PDF.
        if (std::string(c.written) == "PRN")
            script("Enter F9");
        else
            text("out\r");
        ASSERT_TRUE(run());
        const std::string f9 = read_file(c.written);
        ASSERT_FALSE(f9.empty());
        EXPECT_EQ(undated(read_file("named")), undated(f9));
        EXPECT_EQ(undated(read_file("own")), undated(f9));
        // Two of the printers write OUT.PRN. Left in place, the first one's file could be read as
        // the second one's.
        std::filesystem::remove(file_path(c.written));
    }
}

// Thirty boxes side by side, 4 columns wide and 4 apart: 236 columns.
std::string row_of_boxes() {
    std::string top, middle, bottom;
    for (int k = 0; k < 30; ++k) {
        // The gap goes before each box but the first, so the row neither starts nor ends with
        // blanks: 30 boxes of 4 and 29 gaps of 4 make the 236 columns.
        const std::string gap = k ? "    " : "";
        top += gap + "┌──┐";
        // Two characters number each box: A0 to Z0 for the first 26, then A1 to D1. The braces
        // matter, since with round brackets the string would be built from a count and a
        // character.
        middle += gap + "│" + std::string{static_cast<char>('A' + k % 26), static_cast<char>('0' + k / 26)} + "│";
        bottom += gap + "└──┘";
    }
    return top + "\n" + middle + "\n" + bottom + "\n";
}

TEST_F(CommandLine, PrintTakesThePageSettingsAsOptions) {
    const std::string wide = row_of_boxes();
    const std::string plain = read_file(std::filesystem::path(chart_file("WIDE.CHT", wide)).filename());
    const result as_saved = run_cli({"print", file_path("WIDE.CHT"), "-o", file_path("saved")});
    ASSERT_EQ(as_saved.code, 0) << as_saved.err;
    // Each row pairs options with the settings entries they stand for. The size 8.5x11 has no row
    // because the chart already prints on it, and its output could not differ from the saved one.
    const struct {
        std::vector<std::string> options;
        std::vector<std::pair<int, int>> settings;
    } cases[] = {
        {{"--paper-size", "11x8.5"}, {{SET_PAGE_SIZE, 1}}},
        {{"--paper-size", "8.5x14"}, {{SET_PAGE_SIZE, 2}}},
        {{"--paper-size", "14x8.5"}, {{SET_PAGE_SIZE, 3}}},
        {{"--paper-size", "14x11"}, {{SET_PAGE_SIZE, 4}}},
        {{"--paper-size", "11x14"}, {{SET_PAGE_SIZE, 5}}},
        {{"--several-pages", "yes"}, {{SET_MULTI_PAGE, 1}}},
        {{"--left-margin", "0", "--right-margin", "30"}, {{SET_MARGIN_LEFT, 0}, {SET_MARGIN_RIGHT, 30}}},
        {{"--top-margin", "20", "--bottom-margin", "0"}, {{SET_MARGIN_TOP, 20}, {SET_MARGIN_BOTTOM, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options[0] + " " + c.options[1]);
        std::vector<std::string> args = {"print", file_path("WIDE.CHT"), "-o", file_path("given")};
        args.insert(args.end(), c.options.begin(), c.options.end());
        ASSERT_EQ(run_cli(args).code, 0);
        // The same bytes as a chart saved with those settings, and not those of the chart as it was.
        ASSERT_EQ(run_cli({"print", chart_file("SET.CHT", wide, c.settings), "-o", file_path("stored")}).code, 0);
        EXPECT_EQ(read_file("given"), read_file("stored"));
        // Without this, an option and a setting that both had no effect would pass the comparison
        // above.
        EXPECT_NE(read_file("given"), read_file("saved"));
        EXPECT_EQ(read_file("WIDE.CHT"), plain);  // the chart file is not changed
    }
    // The margins 31 and -1 lie just outside the range on either side. The -1 also shows that a
    // value beginning with a minus sign is taken as the margin's value and not as an unknown
    // option.
    const struct {
        std::vector<std::string> options;
        std::string message;
    } wrong[] = {
        {{"--paper-size", "A4"}, "--paper-size is 8.5x11, 11x8.5, 8.5x14, 14x8.5, 14x11 or 11x14"},
        {{"--several-pages", "maybe"}, "--several-pages is yes or no"},
        {{"--left-margin", "31"}, "--left-margin is a number from 0 to 30"},
        {{"--bottom-margin", "-1"}, "--bottom-margin is a number from 0 to 30"},
    };
    for (const auto& w : wrong) {
        std::vector<std::string> args = {"print", file_path("WIDE.CHT"), "-o", file_path("wrong")};
        args.insert(args.end(), w.options.begin(), w.options.end());
        const result r = run_cli(args);
        EXPECT_EQ(r.code, 2);
        EXPECT_NE(r.err.find(w.message), std::string::npos) << r.err;
        EXPECT_FALSE(std::filesystem::exists(file_path("wrong")));
    }
}

TEST_F(CommandLine, PrintWarnsOfAChartCutAtTheMarginsAndSaysWhatPrintsItAll) {
    const std::string wide = chart_file("WIDE.CHT", row_of_boxes());
    const result cut = run_cli({"print", wide, "-o", file_path("cut.prn")});
    // A chart that is cut is still printed, so the code is 0 and the message is only a warning.
    // Box k covers columns 8k - 7 to 8k - 4: box 9 ends at column 68, while box 10 covers 73 to 76
    // and loses its last column at 75.
    EXPECT_EQ(cut.code, 0);
    // The built-in printer's page is 85 columns (8.5 inches at 10 pitch);
    // margins of 5 and 5 leave 75 between them, the chart's first 75
    // columns, which hold boxes 1 to 9 whole.
    EXPECT_EQ(cut.err, "marvelux print: " + wide +
                           ": the chart does not fit the page: the page holds 9 of its 30 boxes whole, 75 of its 236 "
                           "columns and 3 of its 3 rows, and the rest is cut at the margins (--several-pages yes "
                           "prints it all)\n");
    const result all = run_cli({"print", wide, "--several-pages", "yes", "-o", file_path("all.prn")});
    EXPECT_EQ(all.code, 0);
    EXPECT_EQ(all.err, "");
    const std::string pages = read_file("all.prn");
    // The form feeds stand for the pages, and more than one shows that the chart was spread over
    // several.
    EXPECT_GT(std::count(pages.begin(), pages.end(), '\x0C'), 1);
    // A chart that fits: nothing to say, one page.
    const result fits = run_cli({"print", chart_file("BOX.CHT", small_box), "-o", file_path("box.prn")});
    EXPECT_EQ(fits.code, 0);
    EXPECT_EQ(fits.err, "");
}

#ifdef MARVELUX_PROGRAM
// Each command's help ends with an example; run as a user would type it, in
// a folder with the shipped files and a picture, it does what it says.
TEST_F(CommandLine, TheExampleOfEachCommandsHelpRuns) {
    use_shipped("ORGCHART.CHT");
    use_shipped("MARVELUX.PTR");
    write_file("sketch.txt", untidy);
    // The folder of the built program is put first in PATH below, so that the example's plain
    // \"marvelux\" finds this build before any installed one.
    const std::string programs = std::filesystem::path(MARVELUX_PROGRAM).parent_path();
    for (const char* command : {"export", "import", "tidy", "outline", "tree", "print"}) {
        SCOPED_TRACE(command);
        const std::string help = run_cli({command, "--help"}).out;
        const std::string start = "\nexample: ";
        const size_t at = help.find(start);
        ASSERT_NE(at, std::string::npos) << help;
        // The search for the line's end starts one past the match, because the match itself begins
        // with a line feed. For \"X\\nexample: run\\n\" the match is at 1 and 10 long, the end is
        // at 14, and 14 - 1 - 10 leaves the three letters of \"run\".
        const std::string example = help.substr(at + start.size(), help.find('\n', at + 1) - at - start.size());
        EXPECT_NE(example.find("marvelux " + std::string(command) + " "), std::string::npos) << example;
        // The example goes through a shell script, so quotes and other shell signs in it work as
        // they would when typed. All examples run in one folder, and what one leaves there is
        // present for the next.
        write_file("example.sh", example + "\n");
        // The sanitizers' leak check is the tests' business, not the example's.
        const std::string run_it = "cd '" + folder() + "' && PATH='" + programs +
                                   "':\"$PATH\" ASAN_OPTIONS=detect_leaks=0 sh example.sh >example.out 2>example.err";
        const int status = std::system(run_it.c_str());
        // The exit status has a meaning only when the shell ended by itself, so that is asked
        // first.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << example << "\n" << read_file("example.err");
        EXPECT_EQ(read_file("example.err"), "") << example;
    }
}
#endif

}  // namespace
