#include "tool_run.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Single quotes stop the shell from expanding anything. A quote inside closes the string, adds an
// escaped quote and reopens it: a'b becomes 'a'\''b'. An empty argument becomes '' and still
// reaches the tool.
std::string Quoted(const std::string& argument) {
    std::string quoted = "'";
    for (char c : argument)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string ReadText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace

ToolRun RunLevelTool(const std::vector<std::string>& arguments) {
    return RunLevelToolIn(fs::current_path(), arguments);
}

ToolRun RunLevelToolIn(const fs::path& directory, const std::vector<std::string>& arguments) {
    ScratchDirectory capture;
    std::string command =
        "cd " + Quoted(directory.string()) + " && " + Quoted(QUARVELIN_LEVEL_TOOL);
    for (const std::string& argument : arguments)
        command += " " + Quoted(argument);
    command += " >" + Quoted((capture.path / "out").string()) + " 2>" +
               Quoted((capture.path / "err").string()) + " </dev/null";
    ToolRun run;
    const int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = ReadText(capture.path / "out");
    run.err = ReadText(capture.path / "err");
    return run;
}

ScratchDirectory::ScratchDirectory() {
    // Separates directories made within one process, such as a test's own and the capture
    // directory of each run.
    static int made = 0;
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "quarvelin_tools_" + std::to_string(getpid()) + "_" +
                       std::to_string(made++) + "_" + (test != nullptr ? test->name() : "none");
    // Parameterised tests have slashes in their names, which would nest directories.
    for (char& c : name)
        c = c == '/' ? '_' : c;
    path = fs::temp_directory_path() / name;
    fs::remove_all(path);
    fs::create_directories(path);
}

ScratchDirectory::~ScratchDirectory() {
    // With an error code remove_all reports failure without throwing a filesystem error, which
    // would end the process if it left a destructor.
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

fs::path Resource(const fs::path& content, const std::string& below) {
    return content / "QUARVLIN" / "RSRC" / below;
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
    WriteFile(path, std::string(bytes.begin(), bytes.end()));
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    // A final newline adds no empty line: "a\nb\n" gives two lines, as does "a\nb", and empty text
    // gives none.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}
