// A start level that cannot be run stops the program with a message box that names the level
// and the content directory, before start-up leaves a black window; running out of arena is
// shown in a box as well as written.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "app/win_main.h"
#include "app_fixture.h"
#include "memory/memory.h"
#include "platform/content_files.h"
#include "platform/platform_setup.h"
#include "shell/app_state.h"
#include "shell/start_level_check.h"
#include "shell/start_up.h"

namespace fs = std::filesystem;

namespace {

class StartLevelCheckTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        content = fs::temp_directory_path() /
                  ("quarvelin_start_level_" + std::to_string(getpid()) + "_" + test->name());
        fs::remove_all(content);
        definitions = content / "QUARVLIN" / "RSRC" / "DEF";
        fs::create_directories(definitions);
        SetContentDirectory(content.string());
        SetStartLevel("Level01");
    }
    void TearDown() override {
        SetExhaustionNotice(nullptr);
        SetContentDirectory("");
        fs::remove_all(content);
        fs::remove(OutsideFile());
        ShellTest::TearDown();
    }

  public:
    fs::path OutsideFile() const { return content.string() + ".outside.DEF"; }
    void Write(const std::string& text) {
        std::ofstream(definitions / "Level01.DEF", std::ios::binary) << text;
    }
    fs::path content;
    fs::path definitions;
};

TEST_F(StartLevelCheckTest, TellsWhyTheLevelCannotBeStarted) {
    struct Case {
        const char* name;
        void (*make)(StartLevelCheckTest* test);
        StartLevelProblem problem;
        const char* says;
    };
    const Case cases[] = {
        {"missing", [](StartLevelCheckTest*) {}, StartLevelProblem::Missing, "is missing"},
        {"a directory",
         [](StartLevelCheckTest* t) { fs::create_directories(t->definitions / "LEVEL01.def"); },
         StartLevelProblem::Directory, "is a directory"},
        {"empty", [](StartLevelCheckTest* t) { t->Write(""); }, StartLevelProblem::Empty,
         "is empty"},
        {"one blank", [](StartLevelCheckTest* t) { t->Write(" "); }, StartLevelProblem::None, ""},
        {"a FIFO",
         [](StartLevelCheckTest* t) {
             ASSERT_EQ(mkfifo((t->definitions / "Level01.DEF").c_str(), 0600), 0);
         },
         StartLevelProblem::Special, "is no plain file"},
        {"a link out of the content directory",
         [](StartLevelCheckTest* t) {
             const fs::path outside = t->OutsideFile();
             std::ofstream(outside) << "PRINT {\r}\r";
             fs::create_symlink(outside, t->definitions / "Level01.DEF");
         },
         StartLevelProblem::Outside, "leads out of the content directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(definitions);
        fs::create_directories(definitions);
        c.make(this);
        EXPECT_EQ(CheckStartLevel(), c.problem);
        const std::string text = DescribeStartLevelProblem(c.problem);
        if (c.problem == StartLevelProblem::None) {
            EXPECT_EQ(text, "");
            continue;
        }
        EXPECT_NE(text.find("\"Level01\""), std::string::npos) << text;
        EXPECT_NE(text.find("\"QUARVLIN/RSRC/DEF/Level01.DEF\" " + std::string(c.says)),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find("\"" + content.string() + "\""), std::string::npos) << text;
    }
}

// The problem value is the same Missing as for an absent file, so the description must consult the
// content directory setting itself to word this differently.
TEST_F(StartLevelCheckTest, WithoutAContentDirectoryTheMessageSaysSo) {
    SetContentDirectory("");
    EXPECT_EQ(CheckStartLevel(), StartLevelProblem::Missing);
    const std::string text = DescribeStartLevelProblem(StartLevelProblem::Missing);
    EXPECT_NE(text.find("no content directory was found"), std::string::npos) << text;
}

// WinMain as the program calls it, with the window class registered now or by an earlier
// test (a second registration is refused, so WinMain is told it exists).
int RunWinMain() {
    RegisterMainClass(TestInstance);
    // WinMain takes a non-const char pointer, so a writable array is passed instead of a literal.
    char noCommandLine[] = "";
    return WinMain(TestInstance, TestInstance, noCommandLine, SW_SHOWNORMAL);
}

TEST_F(StartLevelCheckTest, AnUnreadableLevelIsShownInABoxAndEndsWithStatusOne) {
    std::vector<std::string> boxes;
    SetMessageBoxHook([&](HWND owner, const char* text, const char*, UINT type) {
        // The owner check requires the main window to exist by the time the level is checked.
        EXPECT_EQ(owner, Application.mainWindow);
        EXPECT_NE(type & MB_ICONHAND, 0u);
        boxes.push_back(text);
        return IDOK;
    });
    Write("");
    // The arena may not exist yet if no earlier test made one; 0 then stands for its free bytes on
    // both sides of the comparison.
    const int32_t before = Arena() != nullptr ? Arena()->freeBytes : 0;
    EXPECT_EQ(RunWinMain(), 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], DescribeStartLevelProblem(StartLevelProblem::Empty));
    EXPECT_EQ(Arena() != nullptr ? Arena()->freeBytes : 0, before) << "no start-up ran";
}

TEST_F(StartLevelCheckTest, RunningOutOfArenaIsShownInABoxBeforeTheStop) {
    // The block runs in a child process, so the exit it provokes does not end the test program. No
    // level file is written, so WinMain comes back after its own box; the request for
    // kManagedBytes then finds no range large enough.
    EXPECT_EXIT(
        {
            SetMessageBoxHook([](HWND owner, const char* text, const char*, UINT) {
                // The expected pattern is matched against the child's stderr, so the hook prints
                // the box there together with its owner.
                std::fprintf(stderr, "box for %s: %s\n",
                             owner == Application.mainWindow ? "the window" : "another", text);
                return IDOK;
            });
            RunWinMain();
            InitMemory();
            AllocBlock(kManagedBytes, kBlockCleared);
        },
        testing::ExitedWithCode(EXIT_FAILURE),
        "box for the window: Quarvelin: memory arena exhausted: no free range");
}

} // namespace
