// Resource paths: the separator rule, the refusal of paths too long for their buffer, and
// reading whole definition files from a small content tree written by the test.
#include "resource_files/resource_path.h"

#include "platform/content_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The tests compare built paths as plain strings, then look up and load files through those names
// in a temporary content tree. The fixture creates the tree and makes it the content directory
// before each test, and undoes this afterwards. Loaded text comes back as a handle into the arena,
// which the tests free themselves. PathOf fills its buffer with 'x' first, so a path without its
// own terminator could not pass as correct.
std::string PathOf(const char* kind, const char* name) {
    char path[kResourcePathBytes];
    std::memset(path, 'x', sizeof path);
    BuildResourcePath(kind, name, path);
    return path;
}

TEST(BuildResourcePath, AppliesTheSeparatorRule) {
    struct Case {
        const char* kind;
        const char* name;
        const char* path;
    };
    // A colon becomes a slash, except in A:/B, where a slash already follows it. Letter case is
    // kept, and an empty name still gets its extension.
    const Case cases[] = {
        {"PCX", "System:Basic01", "C:/QUARVLIN/RSRC/PCX/System/Basic01.PCX"},
        {"PCX", "SYSTEM:MAINFONT", "C:/QUARVLIN/RSRC/PCX/SYSTEM/MAINFONT.PCX"},
        {"PCX", "System:SysPlt", "C:/QUARVLIN/RSRC/PCX/System/SysPlt.PCX"},
        {"DEF", "Level01", "C:/QUARVLIN/RSRC/DEF/Level01.DEF"},
        {"PCX", "A:B:C", "C:/QUARVLIN/RSRC/PCX/A/B/C.PCX"},
        {"PCX", "A/B", "C:/QUARVLIN/RSRC/PCX/A/B.PCX"},
        {"PCX", "A:/B", "C:/QUARVLIN/RSRC/PCX/A:/B.PCX"},
        {"PCX", "", "C:/QUARVLIN/RSRC/PCX/.PCX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PathOf(c.kind, c.name), c.path);
    }
}

TEST(BuildResourcePath, RefusesANameThatWouldNotFitWithoutWritingPastTheBuffer) {
    // Root, kind directory and extension take 25 characters: 229 name characters fill the
    // 254 path characters exactly, one more does not fit.
    const std::string fits(229, 'n');
    const std::string tooLong(230, 'n');
    // The 8 extra bytes hold '#', so that a write beyond the buffer shows.
    char guarded[kResourcePathBytes + 8];
    std::memset(guarded, '#', sizeof guarded);
    BuildResourcePath("PCX", fits.c_str(), guarded);
    EXPECT_EQ(std::strlen(guarded), 254u);
    // This byte lies behind the terminator at 254 and held '#', so the call must have cleared it
    // too.
    EXPECT_EQ(guarded[255], 0);
    EXPECT_EQ(guarded[kResourcePathBytes], '#');

    // Filled again, or the zeros of the first call could hide what the second one writes.
    std::memset(guarded, '#', sizeof guarded);
    BuildResourcePath("PCX", tooLong.c_str(), guarded);
    EXPECT_STREQ(guarded, "");
    for (int i = kResourcePathBytes; i < kResourcePathBytes + 8; ++i) {
        EXPECT_EQ(guarded[i], '#');
    }
}

class ResourceFilesTest : public ::testing::Test {
  protected:
    // The folders must exist before Write is called, as it creates none, and the content directory
    // is set once the tree is complete.
    void SetUp() override {
        InitMemory();
        root = fs::temp_directory_path() /
               ("quarvelin_resources_" + std::to_string(getpid()) + "_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root);
        fs::create_directories(root / "QUARVLIN" / "RSRC" / "DEF");
        fs::create_directories(root / "QUARVLIN" / "RSRC" / "PCX" / "System");
        Write("QUARVLIN/RSRC/PCX/System/MainFont.pcx", "font");
        SetContentDirectory(root.string());
    }
    // The content directory is reset before its files go.
    void TearDown() override {
        SetContentDirectory("");
        fs::remove_all(root);
    }
    void Write(const std::string& relative, const std::string& text) {
        // Binary mode keeps carriage returns and zero bytes as given. The temporary stream closes
        // at the end of the statement, so the file is complete when the loader opens it.
        std::ofstream(root / relative, std::ios::binary) << text;
    }
    fs::path root;
};

TEST_F(ResourceFilesTest, FindsResourcesWhateverTheirSpelling) {
    // The file on disk is MainFont.pcx, so both the name and the extension differ in case from the
    // path asked for.
    EXPECT_TRUE(ResourceExists("PCX", "SYSTEM:MAINFONT"));
    EXPECT_TRUE(ResourceExists("PCX", "System:MainFont"));
    EXPECT_FALSE(ResourceExists("PCX", "System:TinyFont"));
    EXPECT_FALSE(ResourceExists("DEF", "SYSTEM:MAINFONT"));
    EXPECT_FALSE(ResourceExists("PCX", "..:..:..:PCX:System:MainFont"));
    // 300 characters are more than the 229 that fit into a path.
    EXPECT_FALSE(ResourceExists("PCX", std::string(300, 'n').c_str()));
    EXPECT_TRUE(FileExists("C:/QUARVLIN/RSRC/PCX/System/MainFont.pcx"));
    // A folder does not count as a file.
    EXPECT_FALSE(FileExists("C:/QUARVLIN/RSRC/PCX/System"));
}

TEST_F(ResourceFilesTest, LoadsTheWholeFileFollowedByAZeroByte) {
    // The length 4 is needed to get past the zero byte inside the literal; the text is 6 bytes in
    // all.
    const std::string text = std::string("a\r\0b", 4) + "\r}";
    Write("QUARVLIN/RSRC/DEF/Level01.DEF", text);
    Handle handle = LoadDefinitionText("Level01");
    ASSERT_NE(handle, nullptr);
    // The handle may be larger than asked for, so only the lower limit is tested.
    ASSERT_EQ(HandleSize(handle) >= static_cast<int32_t>(text.size()) + 1, true);
    const char* bytes = static_cast<const char*>(handle->data);
    // Compared by length, because a comparison of C strings would stop at the zero byte inside.
    EXPECT_EQ(std::string(bytes, text.size()), text);
    EXPECT_EQ(bytes[text.size()], 0);
    FreeHandle(handle);
}

TEST_F(ResourceFilesTest, AnEmptyFileGivesJustTheZeroByte) {
    Write("QUARVLIN/RSRC/DEF/Empty.DEF", "");
    Handle handle = LoadDefinitionText("Empty");
    ASSERT_NE(handle, nullptr);
    // An empty file is not a failure: the handle exists and holds the terminator.
    EXPECT_EQ(static_cast<const char*>(handle->data)[0], 0);
    FreeHandle(handle);
}

TEST_F(ResourceFilesTest, ReadsAsMuchAsTheBudgetAllowsAndSaysWhyNot) {
    const std::string text(100000, ' ');
    Write("QUARVLIN/RSRC/DEF/Large.DEF", text);
    // The budget counts the terminator as well: 100,000 bytes of text need 100,001.
    DefinitionText whole = ReadDefinitionText("Large", 100001);
    ASSERT_NE(whole.text, nullptr);
    EXPECT_EQ(whole.refusal, TextRefusal::None);
    EXPECT_EQ(whole.fileBytes, 100000);
    EXPECT_EQ(static_cast<const char*>(whole.text->data)[100000], 0);
    FreeHandle(whole.text);
    DefinitionText over = ReadDefinitionText("Large", 100000);
    EXPECT_EQ(over.text, nullptr);
    EXPECT_EQ(over.refusal, TextRefusal::OverBudget);
    // The file's size is reported even when the text is refused.
    EXPECT_EQ(over.fileBytes, 100000);
    EXPECT_EQ(ReadDefinitionText("Missing", 100000).refusal, TextRefusal::Unreadable);
    EXPECT_EQ(CheckArena(), nullptr);
}

TEST_F(ResourceFilesTest, AFileTheArenaCannotHoldCountsAsUnreadable) {
    Write("QUARVLIN/RSRC/DEF/Level01.DEF", std::string(1000, ' '));
    // Fill the arena so that 1,000 bytes no longer fit but 100 would.
    while (ArenaCanPlace(1000))
        AllocBlock(ArenaCanPlace(100000) ? 99000 : 500, kBlockNotCleared);
    EXPECT_EQ(LoadDefinitionText("Level01"), nullptr);
    // Passes only when both are null, and prints the arena's complaint as text otherwise.
    EXPECT_STREQ(CheckArena(), nullptr);
}

TEST_F(ResourceFilesTest, AMissingFileGivesNoHandle) {
    EXPECT_EQ(LoadDefinitionText("Level02"), nullptr);
}

} // namespace
