// The program's command line, read before any window opens, and the one line a level with
// errors leaves on standard error.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/level_findings.h"
#include "findings/diagnostics.h"
#include "platform/content_files.h"
#include "shell/app_state.h"
#include "shell/start_up.h"

namespace {

struct Parsed {
    CommandLineResult result;
    std::string out;
    std::string err;
};

Parsed Parse(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "quarvelin");
    std::vector<const char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(argument.c_str());
    Parsed parsed;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    parsed.result = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    parsed.out = testing::internal::GetCapturedStdout();
    parsed.err = testing::internal::GetCapturedStderr();
    return parsed;
}

TEST(CommandLineTest, OptionsAreReadAndDefaultsKept) {
    const std::string dir = std::filesystem::temp_directory_path().string();
    const Parsed none = Parse({});
    EXPECT_FALSE(none.result.exitStatus.has_value());
    EXPECT_EQ(none.result.options.contentDirectory, "");
    EXPECT_EQ(none.result.options.level, "Level01");
    EXPECT_FALSE(none.result.options.levelGiven);
    EXPECT_FALSE(none.result.options.fullScreen);
    EXPECT_FALSE(none.result.options.warnings);
    EXPECT_EQ(none.result.options.recordFile, "");
    EXPECT_EQ(none.result.options.replayFile, "");
    EXPECT_FALSE(none.result.options.replayThenLive);

    const Parsed all =
        Parse({"--content", dir, "--level", "Test:Room", "--fullscreen", "--warnings", "--record",
               "out.flight", "--replay", "in.flight", "--replay-then-live"});
    EXPECT_FALSE(all.result.exitStatus.has_value()) << all.err;
    EXPECT_EQ(all.result.options.contentDirectory, dir);
    EXPECT_EQ(all.result.options.level, "Test:Room");
    EXPECT_TRUE(all.result.options.levelGiven);
    EXPECT_TRUE(all.result.options.fullScreen);
    EXPECT_TRUE(all.result.options.warnings);
    EXPECT_EQ(all.result.options.recordFile, "out.flight");
    EXPECT_EQ(all.result.options.replayFile, "in.flight");
    EXPECT_TRUE(all.result.options.replayThenLive);
}

TEST(CommandLineTest, HelpAndVersionPrintAndEndWithZero) {
    const Parsed help = Parse({"--help"});
    EXPECT_EQ(help.result.exitStatus, 0);
    EXPECT_NE(help.out.find("--content"), std::string::npos) << help.out;
    const Parsed version = Parse({"--version"});
    EXPECT_EQ(version.result.exitStatus, 0);
    EXPECT_EQ(version.out.rfind("quarvelin ", 0), 0u) << version.out;
}

TEST(CommandLineTest, BadUsageIsOneLineAndStatusTwo) {
    const struct {
        const char* name;
        std::vector<std::string> arguments;
    } cases[] = {
        {"an unknown option", {"--colour"}},
        // The toolkit's own options are not the program's: they never reach it.
        {"a toolkit option", {"-reverse"}},
        {"a content directory that is not there", {"--content", "/nonexistent/quarvelin"}},
        {"--level without a name", {"--level"}},
        {"a stray argument", {"Level02"}},
        {"going on live after no replay", {"--replay-then-live"}},
        {"--record without a file", {"--record"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Parsed parsed = Parse(c.arguments);
        EXPECT_EQ(parsed.result.exitStatus, 2);
        EXPECT_EQ(parsed.out, "");
        EXPECT_EQ(parsed.err.rfind("quarvelin: ", 0), 0u) << parsed.err;
        EXPECT_EQ(parsed.err.find('\n'), parsed.err.size() - 1) << parsed.err;
    }
}

TEST(LevelFindingsTest, ErrorsLeaveOneLineNamingTheCheckUnlessTheyWerePrinted) {
    SetContentDirectory("/levels/here");
    SetStartLevel("Level07");
    ListenToLevelFindings(false);
    testing::internal::CaptureStderr();
    ReportWarning("only a warning");
    ReportError("first");
    ReportError("second");
    AnnounceLevelErrors();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "quarvelin: the level \"Level07\" reported 2 errors; quarvelin-level check "
              "'/levels/here' --level 'Level07' lists them\n");

    // The command pastes into a shell whatever the directory's name.
    SetContentDirectory("/levels/Bob's");
    ListenToLevelFindings(false);
    testing::internal::CaptureStderr();
    ReportError("only");
    AnnounceLevelErrors();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "quarvelin: the level \"Level07\" reported 1 error; quarvelin-level check "
              "'/levels/Bob'\\''s' --level 'Level07' lists them\n");

    // A level with warnings alone stays silent.
    ListenToLevelFindings(false);
    testing::internal::CaptureStderr();
    ReportWarning("only a warning");
    AnnounceLevelErrors();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    // With --warnings every finding is printed as it comes, and nothing more.
    ListenToLevelFindings(true);
    testing::internal::CaptureStderr();
    ReportError("broken");
    AnnounceLevelErrors();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "quarvelin: error: broken\n");

    SetDiagnosticSink(nullptr, nullptr);
    SetStartLevel(kStartLevel);
    SetContentDirectory("");
}

} // namespace
