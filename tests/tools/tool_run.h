// Runs quarvelin-level as a user would and keeps what it said, and gives each test a
// scratch directory of its own (the process id keeps parallel runs apart).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

ToolRun RunLevelTool(const std::vector<std::string>& arguments);
// The same from the working directory given, as an author runs it beside a level.
ToolRun RunLevelToolIn(const std::filesystem::path& directory,
                       const std::vector<std::string>& arguments);

class ScratchDirectory {
  public:
    ScratchDirectory();
    ~ScratchDirectory();
    std::filesystem::path path;
};

// The file below a content directory's resource root, e.g. Resource(dir, "DEF/Level01.DEF").
std::filesystem::path Resource(const std::filesystem::path& content, const std::string& below);
void WriteFile(const std::filesystem::path& path, const std::string& bytes);
void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
// The file's bytes; "" when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);
std::vector<std::string> Lines(const std::string& text);
