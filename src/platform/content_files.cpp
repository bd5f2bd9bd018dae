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
// content directory's real path counts. An entry that is no link lies where its directory
// really is, so only links are followed one by one.
bool LiesInside(const fs::path& root, const fs::path& file) {
    const fs::path realRoot = RealDirectoryPath(root);
    if (realRoot.empty()) {
        return false;
    }
    std::error_code error;
    const fs::file_status status = fs::symlink_status(file, error);
    if (error || !fs::exists(status)) {
        return false;
    }
    fs::path realFile;
    if (fs::is_symlink(status)) {
        realFile = fs::canonical(file, error);
        if (error) {
            return false;
        }
    } else {
        const fs::path realDirectory = RealDirectoryPath(file.parent_path());
        if (realDirectory.empty()) {
            return false;
        }
        realFile = realDirectory / file.filename();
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
    ForgetKeptResolutions(); // paths resolved unheard are looked at again for the hook
}

const std::string& ContentDirectory() {
    return gContentDirectory;
}

namespace {

// Each component in turn, from the content directory down. outside, when given, is set when
// every component is there but the entry leads out of the content directory.
bool ResolveAfresh(const char* programPath, std::string* hostPath, bool* outside = nullptr) {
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
        if (outside != nullptr) {
            *outside = true;
        }
        return false;
    }
    *hostPath = current.string();
    return true;
}

} // namespace

bool ResolveContentEntry(const char* programPath, std::string* hostPath) {
    if (programPath == nullptr || gContentDirectory.empty()) {
        return false;
    }
    KeptResolution* kept = KeptResolutionOf(programPath);
    if (kept != nullptr && kept->known) {
        if (kept->found) {
            *hostPath = kept->hostPath;
        }
        return kept->found;
    }
    std::string resolved;
    const bool found = ResolveAfresh(programPath, &resolved);
    if (kept != nullptr) {
        kept->known = true;
        kept->found = found;
        kept->hostPath = resolved;
    }
    if (found) {
        *hostPath = std::move(resolved);
    }
    return found;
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

ContentEntryKind ContentEntryKindOf(const char* programPath) {
    std::string entry;
    if (!ResolveContentEntry(programPath, &entry)) {
        bool outside = false;
        std::string ignored;
        if (programPath != nullptr && !gContentDirectory.empty()) {
            ResolveAfresh(programPath, &ignored, &outside);
        }
        return outside ? ContentEntryKind::Outside : ContentEntryKind::Missing;
    }
    std::error_code error;
    if (fs::is_regular_file(entry, error)) {
        return ContentEntryKind::File;
    }
    return fs::is_directory(entry, error) ? ContentEntryKind::Directory : ContentEntryKind::Special;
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
