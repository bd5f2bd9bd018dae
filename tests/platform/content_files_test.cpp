// The content file layer: case-insensitive component matching under the content directory,
// and refusal of every path that would leave it.
#include "platform/content_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

class ContentFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("quarvelin_content_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root);
        content = root / "content";
        fs::create_directories(content / "QUARVLIN" / "RSRC" / "PCX" / "System");
        Write(content / "QUARVLIN" / "RSRC" / "PCX" / "System" / "Basic01.PCX", "basic");
        Write(root / "secret.PCX", "outside");
        SetContentDirectory(content.string());
    }
    void TearDown() override {
        SetContentDirectory("");
        fs::remove_all(root);
    }
    static void Write(const fs::path& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
    }
    static std::string ReadAll(FILE* file) {
        std::string text;
        char buffer[64];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
            text.append(buffer, n);
        }
        std::fclose(file);
        return text;
    }
    fs::path root;
    fs::path content;
};

TEST_F(ContentFilesTest, MatchesEachComponentWithoutRegardToCase) {
    const char* spellings[] = {
        "C:/QUARVLIN/RSRC/PCX/System/Basic01.PCX",
        "C:/QUARVLIN/RSRC/PCX/SYSTEM/BASIC01.PCX",
        "c:/quarvlin/rsrc/pcx/system/basic01.pcx",
    };
    for (const char* path : spellings) {
        SCOPED_TRACE(path);
        std::string host;
        ASSERT_TRUE(ResolveContentPath(path, &host));
        EXPECT_EQ(fs::path(host), content / "QUARVLIN" / "RSRC" / "PCX" / "System" / "Basic01.PCX");
        FILE* file = OpenContentFile(path);
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(ReadAll(file), "basic");
    }
}

TEST_F(ContentFilesTest, PrefersTheExactSpellingWhenSeveralMatch) {
    fs::path dir = content / "QUARVLIN" / "RSRC" / "PCX" / "System";
    Write(dir / "BASIC01.PCX", "upper");
    FILE* file = OpenContentFile("C:/QUARVLIN/RSRC/PCX/System/BASIC01.PCX");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(ReadAll(file), "upper");
    file = OpenContentFile("C:/QUARVLIN/RSRC/PCX/System/Basic01.PCX");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(ReadAll(file), "basic");
}

TEST_F(ContentFilesTest, RefusesPathsThatNameNoFileOrLeaveTheDirectory) {
    fs::create_symlink(root / "secret.PCX",
                       content / "QUARVLIN" / "RSRC" / "PCX" / "System" / "Link.PCX");
    const char* refused[] = {
        "",
        "QUARVLIN/RSRC/PCX/System/Basic01.PCX",    // no drive
        "D:/QUARVLIN/RSRC/PCX/System/Basic01.PCX", // another drive
        "C:/QUARVLIN/RSRC/PCX/System/Missing.PCX",
        "C:/QUARVLIN/RSRC/PCX/System", // a directory, not a file
        "C:/QUARVLIN/RSRC/PCX/System/",
        "C:/../secret.PCX",
        "C:/QUARVLIN/RSRC/PCX/System/../../../../../secret.PCX",
        "C:/QUARVLIN/./RSRC/PCX/System/Basic01.PCX",
        "C:/QUARVLIN//RSRC/PCX/System/Basic01.PCX",
        "C:/QUARVLIN/RSRC/PCX/System:/tmp/Basic01.PCX",
        "C:/QUARVLIN/RSRC/PCX/System\\Basic01.PCX",
        "C:/QUARVLIN/RSRC/PCX/System/Link.PCX", // a link that leads outside
    };
    for (const char* path : refused) {
        SCOPED_TRACE(path);
        std::string host = "unchanged";
        EXPECT_FALSE(ResolveContentPath(path, &host));
        EXPECT_EQ(host, "unchanged");
        EXPECT_EQ(OpenContentFile(path), nullptr);
    }
}

TEST_F(ContentFilesTest, NothingResolvesWithoutAContentDirectory) {
    SetContentDirectory("");
    EXPECT_EQ(OpenContentFile("C:/QUARVLIN/RSRC/PCX/System/Basic01.PCX"), nullptr);
}

} // namespace
