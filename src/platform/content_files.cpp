// Maps program paths ("C:/QUARVLIN/RSRC/...") onto files under the content directory. Each
// component is taken as written when it exists and otherwise matched without regard to
// ASCII letter case; nothing that leaves the content directory is ever opened.
#include "platform/content_files.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string gContentDirectory;

char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}

// A component must name one entry of its directory: no ".", "..", empty names, and no
// separators or drive marks of other systems that could smuggle in another root.
bool IsPlainComponent(std::string_view component) {
    if (component.empty() || component == "." || component == "..") {
        return false;
    }
    return component.find_first_of("\\:") == std::string_view::npos;
}

// The entry of the directory that the component names: the exact spelling when present,
// otherwise the first case-insensitive match in name order, so the choice is repeatable.
bool FindEntry(const fs::path& directory, std::string_view component, fs::path* entry) {
    std::error_code error;
    fs::path exact = directory / fs::path(std::string(component));
    if (fs::exists(fs::symlink_status(exact, error))) {
        *entry = exact;
        return true;
    }
    std::string best;
    for (fs::directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error)) {
        std::string name = it->path().filename().string();
        if (SameIgnoringCase(name, component) && (best.empty() || name < best)) {
            best = name;
        }
    }
    if (best.empty()) {
        return false;
    }
    *entry = directory / best;
    return true;
}

// Links inside the tree may lead anywhere; only a file whose real path lies under the
// content directory's real path counts.
bool LiesInside(const fs::path& root, const fs::path& file) {
    std::error_code error;
    fs::path realRoot = fs::canonical(root, error);
    if (error) {
        return false;
    }
    fs::path realFile = fs::canonical(file, error);
    if (error) {
        return false;
    }
    auto [rootEnd, fileAt] =
        std::mismatch(realRoot.begin(), realRoot.end(), realFile.begin(), realFile.end());
    return rootEnd == realRoot.end() && fileAt != realFile.end();
}

} // namespace

void SetContentDirectory(const std::string& directory) {
    gContentDirectory = directory;
}

const std::string& ContentDirectory() {
    return gContentDirectory;
}

bool ResolveContentPath(const char* programPath, std::string* hostPath) {
    if (programPath == nullptr || gContentDirectory.empty()) {
        return false;
    }
    std::string_view rest(programPath);
    if (rest.size() < 3 || LowerAscii(rest[0]) != 'c' || rest[1] != ':' || rest[2] != '/') {
        return false;
    }
    rest.remove_prefix(3);
    const fs::path root(gContentDirectory);
    fs::path current = root;
    while (true) {
        size_t slash = rest.find('/');
        std::string_view component = rest.substr(0, slash);
        if (!IsPlainComponent(component) || !FindEntry(current, component, &current)) {
            return false;
        }
        if (slash == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(slash + 1);
    }
    std::error_code error;
    if (!fs::is_regular_file(current, error) || !LiesInside(root, current)) {
        return false;
    }
    *hostPath = current.string();
    return true;
}

FILE* OpenContentFile(const char* programPath) {
    std::string hostPath;
    if (!ResolveContentPath(programPath, &hostPath)) {
        return nullptr;
    }
    return std::fopen(hostPath.c_str(), "rb");
}
