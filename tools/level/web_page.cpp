// The content is packed as the page unpacks it: content.data holds every file of the content
// directory end to end, and content.json names each one's bytes and the level to run. Files
// are taken in the order of their paths, so the same tree always packs the same.
#include "web_page.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "json_text.h"
#include "platform/content_files.h"
#include "shell/start_level_check.h"
#include "shell/start_up.h"
#include "web_paths.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kModuleFiles[] = {"index.html", "quarvelin-page.js", "quarvelin.js",
                                        "quarvelin.wasm"};
// The help pages the page opens, a folder beside it.
constexpr const char* kHelpFolder = "help";
constexpr const char* kHelpContents = "help/contents.html";

struct PackedFile {
    std::string path; // relative to the content directory, with "/" between components
    uint64_t start = 0;
    uint64_t end = 0;
};

bool Fail(FILE* err, const std::string& message) {
    std::fprintf(err, "quarvelin-level: %s\n", message.c_str());
    return false;
}

// The page's own folder may lie inside the content directory; it is no content.
std::vector<fs::path> ContentFiles(const fs::path& root, const fs::path& page,
                                   std::error_code& error) {
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end;
         it.increment(error)) {
        std::error_code same;
        if (it->is_directory(error) && fs::equivalent(it->path(), page, same)) {
            it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file(error))
            files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

bool PackContent(const fs::path& root, const fs::path& out, std::vector<PackedFile>* packed,
                 FILE* err) {
    std::error_code error;
    const std::vector<fs::path> files = ContentFiles(root, out, error);
    if (error)
        return Fail(err, "cannot list " + root.string() + ": " + error.message());
    std::ofstream data(out / "content.data", std::ios::binary | std::ios::trunc);
    if (!data)
        return Fail(err, "cannot write " + (out / "content.data").string());
    uint64_t offset = 0;
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        if (!in.good() && !in.eof())
            return Fail(err, "cannot read " + file.string());
        data.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        packed->push_back(PackedFile{fs::relative(file, root, error).generic_string(), offset,
                                     offset + bytes.size()});
        offset += bytes.size();
    }
    data.close();
    if (!data)
        return Fail(err, "cannot write " + (out / "content.data").string());
    return true;
}

bool WriteManifest(const fs::path& out, const std::string& level,
                   const std::vector<PackedFile>& packed, FILE* err) {
    std::ofstream manifest(out / "content.json", std::ios::trunc);
    manifest << "{\"level\": \"" << JsonEscaped(level) << "\", \"files\": [";
    for (size_t i = 0; i < packed.size(); ++i) {
        manifest << (i == 0 ? "\n" : ",\n") << "  {\"path\": \"" << JsonEscaped(packed[i].path)
                 << "\", \"start\": " << packed[i].start << ", \"end\": " << packed[i].end << "}";
    }
    manifest << "\n]}\n";
    manifest.close();
    if (!manifest)
        return Fail(err, "cannot write " + (out / "content.json").string());
    return true;
}

} // namespace

std::string WebModuleDirectory() {
    std::error_code error;
    const fs::path tool = fs::read_symlink("/proc/self/exe", error);
    if (error)
        return "";
    return (tool.parent_path() / kWebModuleFromTool).lexically_normal().string();
}

bool HasWebModule(const std::string& directory) {
    std::error_code error;
    return !directory.empty() &&
           std::all_of(std::begin(kModuleFiles), std::end(kModuleFiles),
                       [&](const char* name) {
                           return fs::is_regular_file(fs::path(directory) / name, error);
                       }) &&
           fs::is_regular_file(fs::path(directory) / kHelpContents, error);
}

int RunWebPage(const WebPageRequest& request, const std::string& moduleDirectory, FILE* out,
               FILE* err) {
    if (!HasWebModule(moduleDirectory)) {
        Fail(err, "no web module in " + moduleDirectory +
                      ": build it with `make web` (it needs emscripten), or install it with "
                      "`make install` once `make web` has built it");
        return 1;
    }
    const fs::path target(request.outDirectory);
    std::error_code error;
    fs::create_directories(target, error);
    if (error) {
        Fail(err, "cannot make " + target.string() + ": " + error.message());
        return 1;
    }
    for (const char* name : kModuleFiles) {
        fs::copy_file(fs::path(moduleDirectory) / name, target / name,
                      fs::copy_options::overwrite_existing, error);
        if (error) {
            Fail(err, "cannot copy " + std::string(name) + " into " + target.string() + ": " +
                          error.message());
            return 1;
        }
    }
    fs::copy(fs::path(moduleDirectory) / kHelpFolder, target / kHelpFolder,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
    if (error) {
        Fail(err, "cannot copy the help pages into " + target.string() + ": " + error.message());
        return 1;
    }
    std::vector<PackedFile> packed;
    if (!PackContent(request.contentDirectory, target, &packed, err) ||
        !WriteManifest(target, request.level, packed, err))
        return 1;
    SetContentDirectory(request.contentDirectory);
    SetStartLevel(request.level.c_str());
    if (const StartLevelProblem problem = CheckStartLevel(); problem != StartLevelProblem::None)
        std::fprintf(err, "quarvelin-level: warning: %s The page will say so.\n",
                     DescribeStartLevelProblem(problem).c_str());
    std::fprintf(out,
                 "wrote %s: the page, the module and %zu content files; serve it with any "
                 "static web server (python3 -m http.server -d %s)\n",
                 target.string().c_str(), packed.size(), target.string().c_str());
    return 0;
}
