// Maps program paths ("C:/QUARVLIN/RSRC/...") onto files under the content directory. Each
// component is taken as written when it exists and otherwise matched without regard to
// ASCII letter case through the directory's listing; nothing that leaves the content
// directory is ever opened.
#include "platform/content_files.h"

#include "platform/content_listing.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace {

std::string gContentDirectory;

char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

AmbiguousNameHook gAmbiguousNameHook = nullptr;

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
// The directory's listing is read only when the spelling is not exact, or when someone wants
// to hear of names that several entries share.
bool FindEntry(const fs::path& directory, std::string_view component,
               std::string_view relativeDirectory, fs::path* entry) {
    std::error_code error;
    fs::path exact = directory / fs::path(std::string(component));
    const bool exactExists = fs::exists(fs::symlink_status(exact, error));
    if (exactExists && gAmbiguousNameHook == nullptr) {
        *entry = exact;
        return true;
    }
    ListedName* listed = FindListedName(directory, component);
    if (!exactExists && listed == nullptr) {
        return false;
    }
    *entry = exactExists ? exact : directory / listed->first;
    if (listed != nullptr && listed->count > 1 && !listed->reported &&
        gAmbiguousNameHook != nullptr) {
        listed->reported = true;
        const std::string chosen = entry->filename().string();
        gAmbiguousNameHook(std::string(relativeDirectory).c_str(), std::string(component).c_str(),
                           chosen.c_str(), listed->count);
    }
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
    ForgetContentListings();
}

void SetAmbiguousNameHook(AmbiguousNameHook hook) {
    gAmbiguousNameHook = hook;
}

const std::string& ContentDirectory() {
    return gContentDirectory;
}

bool ResolveContentEntry(const char* programPath, std::string* hostPath) {
    if (programPath == nullptr || gContentDirectory.empty()) {
        return false;
    }
    std::string_view rest(programPath);
    if (rest.size() < 3 || LowerAscii(rest[0]) != 'c' || rest[1] != ':' || rest[2] != '/') {
        return false;
    }
    rest.remove_prefix(3);
    const std::string_view relative = rest;
    const fs::path root(gContentDirectory);
    fs::path current = root;
    while (true) {
        size_t slash = rest.find('/');
        std::string_view component = rest.substr(0, slash);
        std::string_view relativeDirectory = relative.substr(0, relative.size() - rest.size());
        if (!relativeDirectory.empty()) {
            relativeDirectory.remove_suffix(1);
        }
        if (!IsPlainComponent(component) ||
            !FindEntry(current, component, relativeDirectory, &current)) {
            return false;
        }
        if (slash == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(slash + 1);
    }
    if (!LiesInside(root, current)) {
        return false;
    }
    *hostPath = current.string();
    return true;
}

bool ResolveContentPath(const char* programPath, std::string* hostPath) {
    std::string entry;
    std::error_code error;
    if (!ResolveContentEntry(programPath, &entry) || !fs::is_regular_file(entry, error)) {
        return false;
    }
    *hostPath = std::move(entry);
    return true;
}

FILE* OpenContentFile(const char* programPath) {
    std::string hostPath;
    if (!ResolveContentPath(programPath, &hostPath)) {
        return nullptr;
    }
    return std::fopen(hostPath.c_str(), "rb");
}

ContentListingHold::ContentListingHold() {
    HoldContentListings();
}

ContentListingHold::~ContentListingHold() {
    ReleaseContentListings();
}
