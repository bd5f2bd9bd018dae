// The program's command line, read before any window opens, and the one line a level with
// errors leaves on standard error.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/command_line.h"
#include "app/level_findings.h"
#include "findings/diagnostics.h"
#include "platform/content_files.h"
#include "shell/app_state.h"
#include "shell/finding_lines.h"
#include "shell/layout_census.h"
#include "shell/start_up.h"

namespace {

// Runs the command line parser on made-up arguments and checks its options, exit status and
// printed text, then checks what a level's findings leave on standard error. Parse captures both
// streams around a single call and hands everything back in this record. The findings test works
// on process-wide settings instead, so its steps depend on their order and it puts the settings
// back at the end.
struct Parsed {
    CommandLineResult result;
    std::string out;
    std::string err;
};

Parsed Parse(std::vector<std::string> arguments) {
    // The program's name takes the place of argv[0]. It goes in before any pointer is taken, since
    // inserting moves the strings that argv points into.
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
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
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
        // It ends by pointing at the help.
        const std::string hint = "; run 'quarvelin --help'\n";
        ASSERT_GE(parsed.err.size(), hint.size());
        EXPECT_EQ(parsed.err.substr(parsed.err.size() - hint.size()), hint) << parsed.err;
    }
}

TEST(LevelFindingsTest, ErrorsLeaveOneLineNamingTheCheckUnlessTheyWerePrinted) {
    SetContentDirectory("/levels/here");
    SetStartLevel("Level07");
    // Each call starts a new count: the two errors reported below are not in the "1 error"
    // expected after the next call.
    ListenToLevelFindings(false);
    testing::internal::CaptureStderr();
    ReportWarning("only a warning");
    ReportError("first");
    ReportError("second");
    AnnounceLevelErrors();
    // The warning is not counted and neither error's own text appears, only the total and the
    // command that lists them.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "quarvelin: the level \"Level07\" reported 2 errors; quarvelin-level check "
              "'/levels/here' --level 'Level07' lists them\n");

    // The command pastes into a shell whatever the directory's name.
    SetContentDirectory("/levels/Bob's");
    // Inside single quotes a shell has no escape, so the quote in Bob's closes the string, adds \'
    // and opens it again. The doubled backslash in the expected text is C++ spelling for one.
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

    // With --warnings each finding is printed as it is made, and nothing more is said.
    ListenToLevelFindings(true);
    // The error is printed when reported, so the announcement must add no summary line after it.
    testing::internal::CaptureStderr();
    ReportError("broken");
    AnnounceLevelErrors();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "quarvelin: error: broken\n");

    // The sink, the start level and the content directory outlast the test, so they are reset for
    // whatever runs next in this process.
    SetDiagnosticSink(nullptr, nullptr);
    SetStartLevel(kStartLevel);
    SetContentDirectory("");
}

// --warnings prints what the level-author tool's check lists: the layout's findings too,
// with paths named from the content directory as the author typed it.
TEST(LevelFindingsTest, WarningsPrintTheChecksFindingsNamedAsTyped) {
    // The bundled tree's System folder, and a level of one warning that keeps the built-in
    // world.
    const std::filesystem::path content =
        std::filesystem::temp_directory_path() / ("quarvelin_warnings_" + std::to_string(getpid()));
    std::filesystem::create_directories(content / "QUARVLIN/RSRC/PCX");
    std::filesystem::copy(std::filesystem::path(QUARVELIN_CONTENT_DIRECTORY) /
                              "QUARVLIN/RSRC/PCX/System",
                          content / "QUARVLIN/RSRC/PCX/System");
    std::filesystem::create_directories(content / "QUARVLIN/RSRC/DEF");
    std::ofstream(content / "QUARVLIN/RSRC/DEF/Level01.DEF", std::ios::binary)
        << "NEWCAMERA {\r\n    SCALEZ 3\r\n}\r\n";
    SetContentDirectory(content.string());
    SetStartLevel(kStartLevel);
    SetFindingsContentName("mylevel");
    testing::internal::CaptureStderr();
    ListenToLevelFindings(true);
    StartUp(ReportLayoutFindings); // as the program starts
    const std::string printed = testing::internal::GetCapturedStderr();
    SetDiagnosticSink(nullptr, nullptr);
    EXPECT_EQ(printed,
              "mylevel/QUARVLIN/RSRC/DEF/Level01.DEF:2: warning: SCALEZ 3 is not a power of two: "
              "it counts as 2\n"
              // made once the level's files have run, as check makes it
              "quarvelin: warning: the level makes no layout, so the built-in world of 32 x 32 x "
              "32 cells is shown: its cube code 1, in 1024 cells, names no cube type (0 made) "
              "and nothing is drawn\n");
    SetFindingsContentName("");
    SetContentDirectory("");
    std::filesystem::remove_all(content);
}

} // namespace

// A finding as the sink hears it is written as check writes it: the file spelt as on disk
// behind the content directory as typed, the word meant at the end; without a file, the
// program's name.
TEST(LevelFindingsTest, AFindingHeardIsWrittenAsCheckWritesIt) {
    const std::filesystem::path content = std::filesystem::temp_directory_path() /
                                          ("quarvelin_finding_line_" + std::to_string(getpid()));
    std::filesystem::create_directories(content / "QUARVLIN/RSRC/DEF");
    std::ofstream(content / "QUARVLIN/RSRC/DEF/Level01.DEF", std::ios::binary) << "\r\n";
    SetContentDirectory(content.string());
    SetFindingsContentName("mylevel");
    Diagnostic finding;
    finding.severity = DiagnosticSeverity::Error;
    finding.file = "QUARVLIN/RSRC/DEF/LEVEL01.DEF";
    finding.line = 3;
    finding.message = "\"FILNAME\" is not an item of NEWTEXTURE";
    finding.suggestion = "FILENAME";
    EXPECT_EQ(FindingLine(finding, "quarvelin"),
              "mylevel/QUARVLIN/RSRC/DEF/Level01.DEF:3: error: \"FILNAME\" is not an item of "
              "NEWTEXTURE; did you mean \"FILENAME\"?");
    Diagnostic noFile;
    noFile.message = "the level makes no layout";
    EXPECT_EQ(FindingLine(noFile, "quarvelin"), "quarvelin: warning: the level makes no layout");
    SetFindingsContentName("");
    SetContentDirectory("");
    std::filesystem::remove_all(content);
}
