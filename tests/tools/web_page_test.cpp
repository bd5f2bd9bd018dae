// quarvelin-level web on small trees, with a stand-in module: the pack holds every file's
// bytes where its manifest says, and a missing module says how to build one.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "tool_run.h"
#include "web_page.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

fs::path StandInModule(const fs::path& root) {
    const fs::path module = root / "module";
    for (const char* name : {"index.html", "quarvelin-page.js", "quarvelin.js", "quarvelin.wasm",
                             "help/contents.html", "help/flying.html"})
        WriteFile(module / name, std::string("stand-in ") + name);
    return module;
}

struct Captured {
    int status = -1;
    std::string out;
    std::string err;
};

Captured RunWeb(const WebPageRequest& request, const fs::path& module) {
    FILE* out = std::tmpfile();
    FILE* err = std::tmpfile();
    Captured run;
    run.status = RunWebPage(request, module.string(), out, err);
    for (auto [file, text] : {std::pair{out, &run.out}, std::pair{err, &run.err}}) {
        std::rewind(file);
        for (int c; (c = std::fgetc(file)) != EOF;)
            *text += static_cast<char>(c);
        std::fclose(file);
    }
    return run;
}

} // namespace

TEST(WebPage, PacksEveryFileWhereTheManifestSays) {
    ScratchDirectory scratch;
    const fs::path content = scratch.path / "content";
    // Bytes of every value, an empty file, and names needing escapes in JSON.
    std::string binary;
    for (int c = 0; c < 256; ++c)
        binary += static_cast<char>(c);
    const std::vector<std::pair<std::string, std::string>> files = {
        {"QUARVLIN/RSRC/DEF/Level01.DEF", "PRINT {\r\n    STRING \"Hi\"\r\n}\r\n"},
        {"QUARVLIN/RSRC/DEF/Empty.DEF", ""},
        {"QUARVLIN/RSRC/PCX/Room/Odd \"name\".PCX", binary},
    };
    for (const auto& [path, bytes] : files)
        WriteFile(content / path, bytes);
    const Captured run = RunWeb({content.string(), "Level01", (scratch.path / "out").string()},
                                StandInModule(scratch.path));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");

    const std::string data = ReadAll(scratch.path / "out" / "content.data");
    const std::string manifest = ReadAll(scratch.path / "out" / "content.json");
    EXPECT_EQ(manifest.rfind("{\"level\": \"Level01\", \"files\": [", 0), 0u) << manifest;
    const std::regex entry(R"re(\{"path": "((?:[^"\\]|\\.)*)", "start": (\d+), "end": (\d+)\})re");
    std::vector<std::string> paths;
    size_t expectedStart = 0;
    for (std::sregex_iterator it(manifest.begin(), manifest.end(), entry), end; it != end; ++it) {
        const std::string path = std::regex_replace((*it)[1].str(), std::regex(R"(\\(.))"), "$1");
        const size_t start = std::stoul((*it)[2]);
        const size_t stop = std::stoul((*it)[3]);
        EXPECT_EQ(start, expectedStart) << path;
        ASSERT_LE(stop, data.size()) << path;
        EXPECT_EQ(data.substr(start, stop - start), ReadAll(content / path)) << path;
        expectedStart = stop;
        paths.push_back(path);
    }
    EXPECT_EQ(expectedStart, data.size());
    EXPECT_EQ(paths, (std::vector<std::string>{"QUARVLIN/RSRC/DEF/Empty.DEF",
                                               "QUARVLIN/RSRC/DEF/Level01.DEF",
                                               "QUARVLIN/RSRC/PCX/Room/Odd \"name\".PCX"}));
    EXPECT_EQ(ReadAll(scratch.path / "out" / "quarvelin.wasm"), "stand-in quarvelin.wasm");
    EXPECT_EQ(ReadAll(scratch.path / "out" / "help/flying.html"), "stand-in help/flying.html");
}

TEST(WebPage, WithoutAModuleSaysHowToBuildOneAndWritesNothing) {
    ScratchDirectory scratch;
    WriteFile(scratch.path / "content" / "QUARVLIN/RSRC/DEF/Level01.DEF", "PRINT {\n}\n");
    // A module lacks its engine, or the help pages its page opens.
    for (const char* missing : {"quarvelin.wasm", "help/contents.html"}) {
        fs::path module = StandInModule(scratch.path);
        fs::remove(module / missing);
        const Captured run = RunWeb(
            {(scratch.path / "content").string(), "Level01", (scratch.path / "out").string()},
            module);
        EXPECT_EQ(run.status, 1) << missing;
        EXPECT_EQ(run.out, "") << missing;
        EXPECT_NE(run.err.find("no web module in " + module.string()), std::string::npos)
            << run.err;
        EXPECT_NE(run.err.find("make web"), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(scratch.path / "out")) << missing;
    }
}

TEST(WebPage, ALevelThatCannotStartIsWrittenWithAWarning) {
    ScratchDirectory scratch;
    WriteFile(scratch.path / "content" / "QUARVLIN/RSRC/DEF/Level01.DEF", "PRINT {\n}\n");
    const Captured run =
        RunWeb({(scratch.path / "content").string(), "Elsewhere", (scratch.path / "out").string()},
               StandInModule(scratch.path));
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.err.find("warning: The level \"Elsewhere\" cannot be started"), std::string::npos)
        << run.err;
    EXPECT_NE(ReadAll(scratch.path / "out" / "content.json").find("\"level\": \"Elsewhere\""),
              std::string::npos);
}

TEST(WebPage, APageFolderInsideTheContentIsNotPacked) {
    ScratchDirectory scratch;
    const fs::path content = scratch.path / "content";
    WriteFile(content / "QUARVLIN/RSRC/DEF/Level01.DEF", "PRINT {\n}\n");
    const fs::path module = StandInModule(scratch.path);
    for (int run = 0; run < 2; ++run) {
        const Captured written =
            RunWeb({content.string(), "Level01", (content / "page").string()}, module);
        ASSERT_EQ(written.status, 0) << written.err;
    }
    const std::string manifest = ReadAll(content / "page" / "content.json");
    EXPECT_NE(manifest.find("QUARVLIN/RSRC/DEF/Level01.DEF"), std::string::npos) << manifest;
    EXPECT_EQ(manifest.find("page/"), std::string::npos) << manifest;
    EXPECT_EQ(ReadAll(content / "page" / "content.data"), "PRINT {\n}\n");
}
