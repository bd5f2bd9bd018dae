// quarvelin-level new: a level is written only into a new or empty directory unless --force,
// so an author's edits are never lost without a word, and it says what it wrote.
#include <gtest/gtest.h>

#include "tool_run.h"

namespace fs = std::filesystem;

namespace {

TEST(NewLevelTest, ADirectoryThatIsNotEmptyIsRefusedUnlessForced) {
    ScratchDirectory scratch;
    const fs::path level = scratch.path / "mylevel";
    const fs::path definition = Resource(level, "DEF/Level01.DEF");
    const fs::path file = scratch.path / "notes.txt";
    WriteFile(file, "notes\n");
    fs::create_directories(scratch.path / "empty");
    const std::string refusedEdited =
        "quarvelin-level: " + level.string() +
        " is not written: it is not empty (1 entry); new writes a level only into a new or "
        "empty directory (--force writes over the files a new level holds)\n";
    const std::string refusedFile = "quarvelin-level: " + file.string() +
                                    " is not written: it is a file, not a directory; new "
                                    "writes a level only into a new or empty directory\n";
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        int status;
        std::string err;
        bool edited;       // mylevel's Level01.DEF is edited before the run...
        bool keepsTheEdit; // ...and afterwards it still holds the edit
    } cases[] = {
        {"a new directory", {"new", level.string()}, 0, "", false, false},
        {"the level edited since", {"new", level.string()}, 1, refusedEdited, true, true},
        {"the same with --force", {"new", level.string(), "--force"}, 0, "", true, false},
        {"a file, even with --force",
         {"new", file.string(), "--force"},
         1,
         refusedFile,
         true,
         true},
        {"an empty directory", {"new", (scratch.path / "empty").string()}, 0, "", true, true},
    };
    std::string asWritten;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.edited)
            WriteFile(definition, "edited\r\n");
        const ToolRun run = RunLevelTool(c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err, c.err);
        // What was written is said on standard output, ending with the command to check it.
        const std::vector<std::string> lines = Lines(run.out);
        if (c.status == 0) {
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(lines.front(),
                      "quarvelin-level: wrote a level of one room into " + c.arguments[1] + ":");
            EXPECT_EQ(lines.back(), "check it with: quarvelin-level check " + c.arguments[1]);
        } else {
            EXPECT_EQ(run.out, "");
        }
        if (asWritten.empty())
            asWritten = ReadFile(definition);
        EXPECT_EQ(ReadFile(definition), c.keepsTheEdit ? "edited\r\n" : asWritten);
    }
    EXPECT_EQ(ReadFile(file), "notes\n");
}

} // namespace
