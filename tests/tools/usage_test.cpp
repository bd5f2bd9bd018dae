// Bad usage of quarvelin-level: one line on standard error and exit status 2, nothing
// written; --help and --version print and exit 0.
#include <gtest/gtest.h>

#include "tool_run.h"

namespace {

TEST(UsageTest, BadUsageIsOneLineAndStatusTwo) {
    ScratchDirectory scratch;
    const std::string dir = scratch.path.string();
    const std::string missing = (scratch.path / "missing").string();
    const std::string flight = (scratch.path / "a.flight").string();
    WriteFile(flight, "quarvelin-flight 1\nlevel Level01\nticks 0\nend quit\n");
    // Each line ends by pointing at the help of what was used.
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        const char* help;
    } cases[] = {
        {"no subcommand", {}, ""},
        {"an unknown subcommand", {"draw", dir}, ""},
        {"a content directory that is not there", {"check", missing}, "check"},
        {"an unknown option", {"check", dir, "--colour"}, "check"},
        {"render without --out", {"render", dir}, "render"},
        {"render with --every and only --out",
         {"render", dir, "--every", "2", "--out", dir + "/x.png"},
         "render"},
        {"--fps without --animation", {"render", dir, "--fps", "30", "--out-dir", dir}, "render"},
        {"a flight that is not there",
         {"render", dir, "--flight", missing, "--out", dir + "/x.png"},
         "render"},
        {"a flight and a held offset",
         {"render", dir, "--flight", flight, "--mouse-offset", "3,4", "--out", dir + "/x.png"},
         "render"},
        {"a bench flight and frames", {"bench", dir, "--flight", flight, "--frames", "3"}, "bench"},
        {"a scale of 0", {"render", dir, "--scale", "0", "--out", dir + "/x.png"}, "render"},
        {"ticks that are no number",
         {"render", dir, "--ticks", "many", "--out", dir + "/x.png"},
         "render"},
        {"frames below 1", {"bench", dir, "--frames", "0"}, "bench"},
        {"pcx2png without its output", {"pcx2png", dir + "/in.pcx"}, "pcx2png"},
        {"an input image that is not there", {"png2pcx", missing, dir + "/out.pcx"}, "png2pcx"},
        {"new without a directory", {"new"}, "new"},
        {"an option before the subcommand", {"--colour"}, ""},
        {"layout without export or import", {"layout"}, "layout"},
        {"layout import without --out", {"layout", "import", missing}, "layout import"},
        {"layout export of no directory", {"layout", "export", missing}, "layout export"},
        {"keywords with an unknown form", {"keywords", "--form", "pdf"}, "keywords"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolRun run = RunLevelTool(c.arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        ASSERT_EQ(Lines(run.err).size(), 1u) << run.err;
        EXPECT_EQ(run.err.rfind("quarvelin-level: ", 0), 0u) << run.err;
        const std::string help =
            std::string("quarvelin-level ") + c.help + (c.help[0] != 0 ? " " : "") + "--help";
        EXPECT_NE(run.err.find("; run '" + help + "'\n"), std::string::npos) << run.err;
    }
}

TEST(UsageTest, AnUnknownSubcommandIsNamed) {
    const ToolRun run = RunLevelTool({"draw", "somewhere"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err,
              "quarvelin-level: unknown subcommand \"draw\" (check, render, bench, "
              "layout, keywords, pcx2png, png2pcx, web or new); run 'quarvelin-level --help'\n");
}

// A subcommand of its own that is missing is named with its choices.
TEST(UsageTest, AMissingSubcommandIsNamedWithItsChoices) {
    const ToolRun run = RunLevelTool({"layout"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "quarvelin-level: a subcommand is required (export or import); run "
                       "'quarvelin-level layout --help'\n");
}

TEST(UsageTest, HelpAndVersionPrintAndSucceed) {
    // The subcommand cases give no directory or other required argument, so --help has to take
    // effect before those are checked.
    const struct {
        std::vector<std::string> arguments;
        const char* shows;
    } cases[] = {
        {{"--help"}, "check"},
        {{"--version"}, "quarvelin-level "},
        {{"check", "--help"}, "CONTENT_DIR"},
        {{"render", "--help"}, "--scale"},
        {{"bench", "--help"}, "--json"},
        {{"png2pcx", "--help"}, "--transparent-corner"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shows);
        const ToolRun run = RunLevelTool(c.arguments);
        EXPECT_EQ(run.status, 0);
        // Looks for one telling word only, which leaves the rest of the help text free to change.
        EXPECT_NE(run.out.find(c.shows), std::string::npos) << run.out;
    }
}

} // namespace
