// F12's picture: the pictures folder of the XDG user directories, names that never replace
// an earlier picture, and exact colours, each 5-bit channel c stored as (c << 3) | (c >> 2).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "app/screenshot.h"
#include "memory/memory.h"
#include "png/png_file.h"
#include "shell/screen.h"
#include "shell/screen_state.h"

namespace fs = std::filesystem;

namespace {

// Runs the folder lookup and the picture writer inside a temporary home directory, then reads a
// picture back to compare its pixels. The fixture redirects HOME and the working directory,
// because PicturesDirectory reads the environment and falls back to the current directory. Both
// are process-wide, so TearDown puts them back before deleting the tree.
class ScreenshotTest : public ::testing::Test {
  protected:
    void SetUp() override {
        home = fs::temp_directory_path() / ("quarvelin_shots_" + std::to_string(getpid()));
        fs::remove_all(home);
        fs::create_directories(home / ".config");
        // The text is copied into oldHome before setenv, which may invalidate the pointer getenv
        // returned.
        const char* oldHomeValue = std::getenv("HOME");
        oldHome = oldHomeValue != nullptr ? oldHomeValue : "";
        setenv("HOME", home.c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
        oldDirectory = fs::current_path();
        fs::create_directories(home / "work");
        fs::current_path(home / "work");
    }
    void TearDown() override {
        // The working directory lies inside home, so it has to be left before the tree is removed.
        fs::current_path(oldDirectory);
        setenv("HOME", oldHome.c_str(), 1);
        fs::remove_all(home);
    }
    // Replaces the whole file on each call; the temporary stream closes at the end of the
    // statement, so the text is on disk on return. The leading remark makes the lookup skip a line
    // that is no setting.
    void WriteUserDirs(const std::string& line) {
        std::ofstream(home / ".config" / "user-dirs.dirs") << "# written by a test\n"
                                                           << line << "\n";
    }
    fs::path home;
    fs::path oldDirectory;
    std::string oldHome;
};

TEST_F(ScreenshotTest, PicturesGoToTheUsersPicturesFolderOrElseHere) {
    const std::string here = (home / "work").string();
    EXPECT_EQ(PicturesDirectory(), here);
    fs::create_directories(home / "Pictures");
    EXPECT_EQ(PicturesDirectory(), (home / "Pictures").string()) << "without a user-dirs file";
    WriteUserDirs("XDG_PICTURES_DIR=\"$HOME/Bilder\"");
    EXPECT_EQ(PicturesDirectory(), here)
        << "a folder that is not there is not used, nor ~/Pictures beside a user-dirs file";
    fs::create_directories(home / "Bilder");
    EXPECT_EQ(PicturesDirectory(), (home / "Bilder").string());
    const fs::path elsewhere = home / "config elsewhere";
    fs::create_directories(elsewhere);
    std::ofstream(elsewhere / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"" << home.string() << "\"\n";
    setenv("XDG_CONFIG_HOME", elsewhere.c_str(), 1);
    EXPECT_EQ(PicturesDirectory(), home.string());
    unsetenv("XDG_CONFIG_HOME");
}

TEST_F(ScreenshotTest, TheScreenIsWrittenInExactColoursAndNeverOverAnEarlierPicture) {
    InitMemory();
    InitScreen();
    uint8_t* row = BitmapPixels(&Screen().ScreenBitmap);
    for (int y = 0; y < kScreenHeight; ++y, row += Screen().ScreenBitmap.rowBytes) {
        for (int x = 0; x < kScreenWidth; ++x) {
            const uint16_t colour = static_cast<uint16_t>((x * 97 + y * 331) & 0x7FFF);
            std::memcpy(row + 2 * x, &colour, 2);
        }
    }
    std::string error;
    const std::string first = SaveScreenshot(&error);
    ASSERT_NE(first, "") << error;
    const std::string second = SaveScreenshot(&error);
    ASSERT_NE(second, "") << error;
    EXPECT_NE(first, second);
    EXPECT_EQ(fs::path(first).parent_path(), home / "work") << "the path is absolute";

    RgbImage picture;
    ASSERT_TRUE(ReadPngFile(first, &picture, &error)) << error;
    ASSERT_EQ(picture.width, kScreenWidth);
    ASSERT_EQ(picture.height, kScreenHeight);
    int wrong = 0;
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            const int colour = (x * 97 + y * 331) & 0x7FFF;
            const uint8_t* p = &picture.pixels[(size_t(y) * kScreenWidth + x) * 4];
            const int channels[3] = {colour >> 10, (colour >> 5) & 31, colour & 31};
            for (int k = 0; k < 3; ++k)
                wrong += p[k] != ((channels[k] << 3) | (channels[k] >> 2));
        }
    }
    EXPECT_EQ(wrong, 0);
}

} // namespace
