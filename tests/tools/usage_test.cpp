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
    const struct {
        const char* name;
        std::vector<std::string> arguments;
    } cases[] = {
        {"no subcommand", {}},
        {"an unknown subcommand", {"draw", dir}},
        {"a content directory that is not there", {"check", missing}},
        {"an unknown option", {"check", dir, "--colour"}},
        {"render without --out", {"render", dir}},
        {"render with --every and only --out",
         {"render", dir, "--every", "2", "--out", dir + "/x.png"}},
        {"--fps without --animation", {"render", dir, "--fps", "30", "--out-dir", dir}},
        {"a flight that is not there",
         {"render", dir, "--flight", missing, "--out", dir + "/x.png"}},
        {"a flight and a held offset",
         {"render", dir, "--flight", flight, "--mouse-offset", "3,4", "--out", dir + "/x.png"}},
        {"a bench flight and frames", {"bench", dir, "--flight", flight, "--frames", "3"}},
        {"a scale of 0", {"render", dir, "--scale", "0", "--out", dir + "/x.png"}},
        {"ticks that are no number", {"render", dir, "--ticks", "many", "--out", dir + "/x.png"}},
        {"frames below 1", {"bench", dir, "--frames", "0"}},
        {"pcx2png without its output", {"pcx2png", dir + "/in.pcx"}},
        {"an input image that is not there", {"png2pcx", missing, dir + "/out.pcx"}},
        {"new without a directory", {"new"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolRun run = RunLevelTool(c.arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        ASSERT_EQ(Lines(run.err).size(), 1u) << run.err;
        EXPECT_EQ(run.err.rfind("quarvelin-level: ", 0), 0u) << run.err;
    }
}

TEST(UsageTest, AnUnknownSubcommandIsNamed) {
    const ToolRun run = RunLevelTool({"draw", "somewhere"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "quarvelin-level: unknown subcommand \"draw\" (check, render, bench, "
                       "pcx2png, png2pcx, web or new)\n");
}

TEST(UsageTest, HelpAndVersionPrintAndSucceed) {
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
        EXPECT_NE(run.out.find(c.shows), std::string::npos) << run.out;
    }
}

} // namespace
