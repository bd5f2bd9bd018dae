// Bundled files are found through the executable's own path, never through the working
// directory, the environment or the command line.
#include "app/bundled_files.h"

#include <filesystem>
#include <system_error>

#include "platform/windows_api.h"

std::string ExecutableDirectory() {
    char path[4096] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    if (length == 0 || length >= sizeof path)
        return std::string();
    return std::filesystem::path(path).parent_path().string();
}

std::string FindBundledDirectory(const std::string& base, std::span<const char* const> candidates) {
    if (base.empty())
        return std::string();
    for (const char* candidate : candidates) {
        if (candidate == nullptr || *candidate == 0)
            continue;
        std::error_code error;
        const std::filesystem::path path = std::filesystem::path(base) / candidate;
        if (std::filesystem::is_directory(path, error))
            return std::filesystem::weakly_canonical(path, error).string();
    }
    return std::string();
}
