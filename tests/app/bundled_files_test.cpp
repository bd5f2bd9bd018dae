// Finding the bundled files from the executable's directory, in small layouts made for the
// test.
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/bundled_files.h"
#include "app/bundled_paths.h"

namespace {

namespace fs = std::filesystem;

class BundledFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("quarvelin-bundled-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "prefix/bin");
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

TEST_F(BundledFilesTest, TheInstalledTreeIsFoundBesideTheProgram) {
    fs::create_directories(root / "prefix/share/quarvelin/content");
    fs::create_directories(root / "prefix/share/quarvelin/help");
    const std::string bin = (root / "prefix/bin").string();
    EXPECT_EQ(fs::path(FindBundledDirectory(bin, kContentDirectoryCandidates)),
              fs::canonical(root / "prefix/share/quarvelin/content"));
    EXPECT_EQ(fs::path(FindBundledDirectory(bin, kHelpDirectoryCandidates)),
              fs::canonical(root / "prefix/share/quarvelin/help"));
}

// Wherever the build folder lies, no candidate climbs out of the program's own tree (into a
// source checkout, say): an installed program without its files finds nothing.
TEST_F(BundledFilesTest, EveryCandidateStaysInsideTheProgramsTree) {
    const fs::path bin = root / "prefix/bin";
    for (const auto& candidates : {std::span<const char* const>(kContentDirectoryCandidates),
                                   std::span<const char* const>(kHelpDirectoryCandidates)}) {
        for (const char* candidate : candidates) {
            SCOPED_TRACE(candidate);
            const fs::path resolved = (bin / candidate).lexically_normal();
            const fs::path inside = resolved.lexically_relative(root / "prefix");
            EXPECT_FALSE(inside.empty() || *inside.begin() == "..") << resolved;
        }
    }
}

// The build tree has the installed layout, so the program as built finds its files there.
TEST_F(BundledFilesTest, TheBuildTreeIsFoundBesideTheBuiltProgram) {
    EXPECT_EQ(
        fs::path(FindBundledDirectory(QUARVELIN_PROGRAM_DIRECTORY, kContentDirectoryCandidates)),
        fs::canonical(QUARVELIN_BUILD_SHARE_DIRECTORY "/content"));
    EXPECT_EQ(fs::path(FindBundledDirectory(QUARVELIN_PROGRAM_DIRECTORY, kHelpDirectoryCandidates)),
              fs::canonical(QUARVELIN_BUILD_SHARE_DIRECTORY "/help"));
}

TEST_F(BundledFilesTest, NothingFoundGivesAnEmptyPath) {
    fs::create_directories(root / "prefix/share/quarvelin");
    // A file of the right name is not a content tree.
    {
        std::FILE* file = std::fopen((root / "prefix/share/quarvelin/content").c_str(), "w");
        ASSERT_NE(file, nullptr);
        std::fclose(file);
    }
    EXPECT_EQ(FindBundledDirectory((root / "prefix/bin").string(), kContentDirectoryCandidates),
              "");
    EXPECT_EQ(FindBundledDirectory("", kContentDirectoryCandidates), "");
}

TEST_F(BundledFilesTest, TheEarlierCandidateWins) {
    fs::create_directories(root / "prefix/a");
    fs::create_directories(root / "prefix/b");
    const char* candidates[] = {"../missing", "../b", "../a"};
    EXPECT_EQ(fs::path(FindBundledDirectory((root / "prefix/bin").string(), candidates)),
              fs::canonical(root / "prefix/b"));
}

} // namespace
