// Manual pages from a template: roff escaping, the usage lines, the option lists, and the
// markers that keep every subcommand's prose in the page.
#include <gtest/gtest.h>

#include "man_page.h"

namespace {

TEST(ManPageTest, RoffTextEscapesWhatRoffWouldRead) {
    const struct {
        const char* text;
        const char* roff;
    } cases[] = {
        {"plain words", "plain words"},
        {"a back\\slash", "a back\\eslash"},
        // An option's dash is a minus sign; a hyphen inside a word stays one.
        {"hold --left-button", "hold \\-\\-left-button"},
        {"from -16000 (-1)", "from \\-16000 (\\-1)"},
        {"a see-through image", "a see-through image"},
        {".DEF files", "\\&.DEF files"},
        {"'quoted", "\\&'quoted"},
        {"in the middle. here", "in the middle. here"},
        {"320 \xC3\x97 224", "320 \\[u00D7] 224"},
        {"\xE2\x80\x94", "\\[u2014]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RoffText(c.text), c.roff);
    }
}

CliOption Option(std::vector<std::string> names, std::string value, std::string description) {
    CliOption option;
    option.names = std::move(names);
    option.valueName = std::move(value);
    option.description = std::move(description);
    return option;
}

CliCommand Sample() {
    CliOption help = Option({"-h", "--help"}, "", "Print this help message and exit");
    help.help = help.printsAndEnds = true;
    CliOption version = Option({"--version"}, "", "Display program version information");
    version.printsAndEnds = true;
    CliOption dir = Option({}, "CONTENT_DIR", "content directory");
    dir.required = true;
    CliOption out = Option({"--out"}, "FILE.png", "PNG file to write");
    out.required = true;
    CliOption ticks = Option({"--ticks"}, "N", "frame ticks to run");
    ticks.range = "0 to 9";

    CliCommand render{"render", "draw a frame", {help, dir, ticks, out}, {}};
    CliCommand fresh{"new", "write a level", {help}, {}};
    return CliCommand{"tool", "a tool", {help, version}, {render, fresh}};
}

const char* const kTemplate = ".TH TOOL 1 @DATE@ \"Tool @VERSION@\"\n"
                              ".SH SYNOPSIS\n"
                              ".\\\" @SYNOPSIS@\n"
                              ".SH OPTIONS\n"
                              ".\\\" @OPTIONS@\n"
                              ".SH COMMANDS\n"
                              ".\\\" @COMMAND render@\n"
                              "Prose of render.\n"
                              ".\\\" @OPTIONS render@\n"
                              ".\\\" @COMMAND new@\n"
                              ".\\\" @OPTIONS new@\n";

std::string Page(const std::string& pageTemplate, std::string* error) {
    return WriteManPage(Sample(), pageTemplate, ManPageFields{"1.2.3", "2027-01-01"}, error);
}

TEST(ManPageTest, MarkersAreFilledFromTheCommandLine) {
    std::string error;
    const std::string page = Page(kTemplate, &error);
    ASSERT_EQ(error, "");
    const std::string expected =
        ".TH TOOL 1 2027-01-01 \"Tool 1.2.3\"\n"
        ".SH SYNOPSIS\n"
        ".SY \"tool render\"\n.I CONTENT_DIR\n.OP \\-\\-ticks "
        "N\n\\fB\\-\\-out\\fR\\~\\fIFILE.png\\fR\n"
        ".YS\n"
        ".SY \"tool new\"\n.YS\n"
        ".SY tool\n\\fB\\-\\-help\\fR | \\fB\\-\\-version\\fR\n.YS\n"
        ".SH OPTIONS\n"
        ".TP\n\\fB\\-h\\fR, \\fB\\-\\-help\\fR\nPrint this help message and exit.\n"
        ".TP\n\\fB\\-\\-version\\fR\nDisplay program version information.\n"
        ".SH COMMANDS\n"
        ".SS render\n.SY \"tool render\"\n.I CONTENT_DIR\n.OP \\-\\-ticks N\n"
        "\\fB\\-\\-out\\fR\\~\\fIFILE.png\\fR\n.YS\n.PP\nDraw a frame.\n"
        "Prose of render.\n"
        ".TP\n\\fICONTENT_DIR\\fR\nContent directory.\n"
        ".TP\n\\fB\\-\\-ticks\\fR \\fIN\\fR\nFrame ticks to run; N is from 0 to 9.\n"
        ".TP\n\\fB\\-\\-out\\fR \\fIFILE.png\\fR\nPNG file to write (required).\n"
        ".SS new\n.SY \"tool new\"\n.YS\n.PP\nWrite a level.\n";
    EXPECT_EQ(page, expected);
}

TEST(ManPageTest, EveryMarkerIsKnownAndUsedOnce) {
    const std::string full = kTemplate;
    const std::string withoutNew = full.substr(0, full.find(".\\\" @COMMAND new@"));
    const struct {
        const char* name;
        std::string pageTemplate;
        const char* error;
    } cases[] = {
        {"a subcommand's options without its heading", withoutNew + ".\\\" @OPTIONS new@\n",
         "the page has \"OPTIONS new\" without \"COMMAND new\""},
        {"a subcommand's heading without its options", withoutNew + ".\\\" @COMMAND new@\n",
         "the page has \"COMMAND new\" without \"OPTIONS new\""},
        {"a subcommand left out, and nowhere for it", withoutNew,
         "the page has no \"OTHER COMMANDS\""},
        {"a subcommand that is not there", full + ".\\\" @COMMAND draw@\n",
         "line 12: tool has nothing called \"COMMAND draw\""},
        {"a marker twice", full + ".\\\" @SYNOPSIS@\n", "line 12: \"SYNOPSIS\" is used twice"},
        {"no synopsis", full.substr(full.find(".SH OPTIONS")), "the page has no \"SYNOPSIS\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_EQ(Page(c.pageTemplate, &error), "");
        EXPECT_EQ(error, c.error);
    }
}

// A subcommand added to the program without markers on the page is written whole where the
// page says OTHER COMMANDS; one below another goes by both words, and a command that only
// groups others has no section of its own.
TEST(ManPageTest, SubcommandsWithoutMarkersGoToOtherCommands) {
    CliCommand program = Sample();
    const CliOption help = program.options[0];
    CliOption text = Option({}, "TEXT", "layout text to read");
    text.required = true;
    CliCommand import{"import", "write a layout sheet", {help, text}, {}};
    CliCommand exportText{"export", "write the layout as text", {help}, {}};
    program.subcommands.push_back(
        CliCommand{"layout", "layouts as text", {help}, {exportText, import}});
    const std::string pageTemplate = std::string(kTemplate) + ".\\\" @OTHER COMMANDS@\n";
    std::string error;
    const std::string page =
        WriteManPage(program, pageTemplate, ManPageFields{"1.2.3", "2027-01-01"}, &error);
    ASSERT_EQ(error, "");
    const std::string others = page.substr(page.find(".SS new"));
    EXPECT_EQ(others, ".SS new\n.SY \"tool new\"\n.YS\n.PP\nWrite a level.\n"
                      ".SS layout export\n.SY \"tool layout export\"\n.YS\n.PP\n"
                      "Write the layout as text.\n"
                      ".SS layout import\n.SY \"tool layout import\"\n.I TEXT\n.YS\n.PP\n"
                      "Write a layout sheet.\n"
                      ".TP\n\\fITEXT\\fR\nLayout text to read.\n");
    EXPECT_NE(page.find(".SY \"tool layout import\"\n.I TEXT\n.YS\n.SY tool\n"), std::string::npos)
        << "the synopsis has the new commands, last:\n"
        << page;
    EXPECT_EQ(page.find(".SY \"tool layout\"\n"), std::string::npos) << page;

    // With nothing left out, the marker stands for nothing.
    EXPECT_EQ(Page(pageTemplate, &error), Page(kTemplate, &error));
}

} // namespace
