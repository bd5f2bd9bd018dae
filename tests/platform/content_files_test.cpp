// The content file layer: case-insensitive component matching under the content directory,
// and refusal of every path that would leave it.
#include "platform/content_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Builds a small content tree in a temporary directory for each test and opens files in it through
// drive-style paths. The content directory sits one level below the temporary root, with
// secret.PCX beside it, so a path that escapes would find a real file. ResolveContentPath gives
// the host path, and OpenContentFile gives an open file, which ReadAll reads and closes. The later
// tests add links, listing holds and the hook that tells of names differing only in case. The
// content directory and the hook are state shared by the process, so tests set them and put them
// back.
class ContentFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and test name keep tests that run at the same time out of each other's
        // trees.
        root = fs::temp_directory_path() /
               ("quarvelin_content_" + std::to_string(getpid()) + "_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted run with the same process id may have left behind.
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
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before the file is looked up.
        std::ofstream(file, std::ios::binary) << text;
    }
    // Takes over the file and closes it, so callers must not use it again. Appending by count
    // keeps zero bytes and needs no terminator.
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
        // The host path carries the spelling found on disk, not the one asked for.
        EXPECT_EQ(fs::path(host), content / "QUARVLIN" / "RSRC" / "PCX" / "System" / "Basic01.PCX");
        FILE* file = OpenContentFile(path);
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(ReadAll(file), "basic");
    }
}

TEST_F(ContentFilesTest, PrefersTheExactSpellingWhenSeveralMatch) {
    fs::path dir = content / "QUARVLIN" / "RSRC" / "PCX" / "System";
    // Needs a host file system that tells case apart; otherwise this write would replace
    // Basic01.PCX instead of adding a second file.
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
    // In the long path, four steps up from System reach the content directory and the fifth
    // reaches its parent, where secret.PCX really is. It is therefore refused for leaving the
    // directory, not because the file is missing.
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
        // The output is written only on success, so a caller's earlier value survives a refusal.
        std::string host = "unchanged";
        EXPECT_FALSE(ResolveContentPath(path, &host));
        EXPECT_EQ(host, "unchanged");
        EXPECT_EQ(OpenContentFile(path), nullptr);
    }
}

// A link counts by where it leads, whether it is the file itself or a directory on the way,
// and the same whether the listings are held (and the path asked again) or not.
TEST_F(ContentFilesTest, LinksCountByWhereTheyLead) {
    const fs::path pcx = content / "QUARVLIN" / "RSRC" / "PCX";
    fs::create_symlink(pcx / "System" / "Basic01.PCX", pcx / "System" / "Inner.PCX");
    fs::create_symlink(pcx / "System", pcx / "Alias");
    fs::create_symlink(root, pcx / "Out");
    // Alias leads to System, so this link is really created in System.
    fs::create_symlink(root / "secret.PCX", pcx / "Alias" / "Secret.PCX");
    fs::create_directories(root / "elsewhere");
    // Gives the content directory a second name that is itself a link. Files reached through it
    // must still count as inside, so the comparison has to use the place each link leads to.
    fs::create_symlink(content, root / "elsewhere" / "content");
    struct Case {
        const char* path;
        const char* read; // null: refused
    };
    const Case cases[] = {
        {"C:/QUARVLIN/RSRC/PCX/System/Inner.PCX", "basic"},
        {"C:/QUARVLIN/RSRC/PCX/Alias/Basic01.PCX", "basic"},
        {"C:/QUARVLIN/RSRC/PCX/alias/inner.pcx", "basic"},
        {"C:/QUARVLIN/RSRC/PCX/Out/secret.PCX", nullptr},
        // Out and back in again: the file really lies inside.
        {"C:/QUARVLIN/RSRC/PCX/OUT/content/QUARVLIN/RSRC/PCX/System/Basic01.PCX", "basic"},
        {"C:/QUARVLIN/RSRC/PCX/Alias/Secret.PCX", nullptr},
    };
    for (const char* directory : {"content", "elsewhere/content"}) {
        SetContentDirectory((root / directory).string());
        for (const bool held : {false, true}) {
            // A null pointer is the run without a hold. Otherwise the hold lasts for both rounds
            // and ends with this pass of the loop.
            auto hold = held ? std::make_unique<ContentListingHold>() : nullptr;
            // The second round asks for the same paths again, so under a hold it also covers
            // answers taken from listings already read.
            for (int ask = 0; ask < 2; ++ask) {
                for (const Case& c : cases) {
                    SCOPED_TRACE(std::string(directory) + (held ? ", held: " : ": ") + c.path);
                    FILE* file = OpenContentFile(c.path);
                    if (c.read == nullptr) {
                        EXPECT_EQ(file, nullptr);
                        // A file opened against expectation is still closed, because the loop goes
                        // on to the next case.
                        if (file != nullptr)
                            std::fclose(file);
                        continue;
                    }
                    ASSERT_NE(file, nullptr);
                    EXPECT_EQ(ReadAll(file), c.read);
                }
            }
        }
    }
}

// While a level is read each directory is listed once; the choice among names that differ
// only in case stays the first in name order, and the exact spelling still wins.
TEST_F(ContentFilesTest, HeldListingsChooseAsAFreshLookupWould) {
    fs::path dir = content / "QUARVLIN" / "RSRC" / "PCX" / "System";
    Write(dir / "basic01.pcx", "lower");
    Write(dir / "BASIC01.PCX", "upper");
    const char* asked[] = {"BASIC01.PCX", "basic01.pcx", "Basic01.PCX", "BaSiC01.pCx"};
    // Upper case sorts before lower case, so the name order is BASIC01.PCX, Basic01.PCX,
    // basic01.pcx. BaSiC01.pCx matches none exactly and gets the first, which holds "upper".
    const char* fresh[] = {"upper", "lower", "basic", "upper"};
    auto hold = std::make_unique<ContentListingHold>();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(asked[i]);
        const std::string path = std::string("C:/QUARVLIN/RSRC/PCX/SYSTEM/") + asked[i];
        FILE* file = OpenContentFile(path.c_str());
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(ReadAll(file), fresh[i]);
    }
    // A file written while the listing is held is not seen until the hold ends.
    Write(dir / "Added.PCX", "added");
    EXPECT_EQ(OpenContentFile("C:/QUARVLIN/RSRC/PCX/System/ADDED.PCX"), nullptr);
    // Ending the hold drops the old listing, so the same request now finds the new file.
    hold.reset();
    FILE* file = OpenContentFile("C:/QUARVLIN/RSRC/PCX/System/ADDED.PCX");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(ReadAll(file), "added");
}

// Holds copies of the hook's strings, so the checks do not depend on how long its pointers stay
// valid.
struct AmbiguousName {
    std::string directory;
    std::string asked;
    std::string chosen;
    int count;
};
// Kept at namespace scope because the lambda given to the hook captures nothing.
std::vector<AmbiguousName> gAmbiguous;

TEST_F(ContentFilesTest, NamesThatDifferOnlyInCaseAreToldOncePerHold) {
    fs::create_directories(content / "QUARVLIN" / "RSRC" / "pcx");
    fs::path dir = content / "QUARVLIN" / "RSRC" / "PCX" / "System";
    Write(dir / "BASIC01.PCX", "upper");
    gAmbiguous.clear();
    SetAmbiguousNameHook(
        [](const char* directory, const char* asked, const char* chosen, int count) {
            gAmbiguous.push_back({directory, asked, chosen, count});
        });
    {
        // One hold spans the three opens, so each ambiguous component is told once: two records,
        // not six.
        ContentListingHold hold;
        for (int i = 0; i < 3; ++i) {
            FILE* file = OpenContentFile("C:/QUARVLIN/RSRC/PCX/System/basic01.pcx");
            ASSERT_NE(file, nullptr);
            EXPECT_EQ(ReadAll(file), "upper");
        }
    }
    SetAmbiguousNameHook(nullptr);
    // Components are matched from the top down, so the PCX directory is told before the file. It
    // is told although PCX matches exactly, because pcx stands beside it and makes the count 2.
    ASSERT_EQ(gAmbiguous.size(), 2u);
    EXPECT_EQ(gAmbiguous[0].directory, "QUARVLIN/RSRC");
    EXPECT_EQ(gAmbiguous[0].asked, "PCX");
    EXPECT_EQ(gAmbiguous[0].chosen, "PCX");
    EXPECT_EQ(gAmbiguous[0].count, 2);
    EXPECT_EQ(gAmbiguous[1].directory, "QUARVLIN/RSRC/PCX/System");
    EXPECT_EQ(gAmbiguous[1].asked, "basic01.pcx");
    EXPECT_EQ(gAmbiguous[1].chosen, "BASIC01.PCX");
    // Unheard, nothing is told.
    FILE* file = OpenContentFile("C:/QUARVLIN/RSRC/PCX/System/basic01.pcx");
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    EXPECT_EQ(gAmbiguous.size(), 2u);
}

TEST_F(ContentFilesTest, NothingResolvesWithoutAContentDirectory) {
    SetContentDirectory("");
    // The file is on disk and the same path opens in other tests, so the refusal comes from the
    // directory setting alone.
    EXPECT_EQ(OpenContentFile("C:/QUARVLIN/RSRC/PCX/System/Basic01.PCX"), nullptr);
}

} // namespace
