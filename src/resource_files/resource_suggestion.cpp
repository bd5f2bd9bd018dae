// Walks the name's components down from the kind's folder: a component that is there is
// kept as written, one that is not is replaced by the nearest folder (or, last, file of the
// kind) in the folder reached so far. Only directories already in the tree are listed.
#include "resource_files/resource_suggestion.h"

#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "findings/suggestions.h"
#include "platform/content_files.h"
#include "resource_files/resource_path.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Components(std::string_view name) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t i = 0; i <= name.size(); ++i) {
        if (i == name.size() || name[i] == ':' || name[i] == '/') {
            parts.emplace_back(name.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

bool SameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && EditDistance(a, b) == 0;
}

// The nearest entry of the host directory: a folder, or a file whose extension is the
// kind's (offered without it).
std::string NearestEntry(const std::string& hostDirectory, const std::string& component,
                         const char* kind, bool file) {
    NearestWord nearest(component);
    std::error_code error;
    for (fs::directory_iterator entry(hostDirectory, error), end; !error && entry != end;
         entry.increment(error)) {
        const fs::path path = entry->path();
        if (file) {
            if (!entry->is_regular_file(error) ||
                !SameLetters(path.extension().string(), std::string(".") + kind))
                continue;
            nearest.Consider(path.stem().string());
        } else if (entry->is_directory(error)) {
            nearest.Consider(path.filename().string());
        }
    }
    return nearest.Best();
}

} // namespace

std::string SuggestResourceName(const char* kind, const char* name) {
    const std::vector<std::string> parts = Components(name);
    std::string programPath = std::string(ResourceRoot) + "/" + kind;
    std::string suggestion;
    bool replaced = false;
    for (size_t i = 0; i < parts.size(); ++i) {
        const bool last = i + 1 == parts.size();
        std::string part = parts[i];
        const std::string tried = programPath + "/" + part + (last ? std::string(".") + kind : "");
        std::string host;
        if (!ResolveContentEntry(tried.c_str(), &host)) {
            std::string directory;
            if (!ResolveContentEntry(programPath.c_str(), &directory))
                return "";
            part = NearestEntry(directory, part, kind, last);
            if (part.empty())
                return "";
            replaced = true;
        }
        programPath += "/" + part;
        suggestion += (i == 0 ? "" : ":") + part;
    }
    return replaced ? suggestion : "";
}
