// The listing cache: per directory, a map from folded entry name to the first entry in name
// order and the number of entries that fold alike.
#include "platform/content_listing.h"

#include <system_error>
#include <unordered_map>

namespace fs = std::filesystem;

namespace {

using Listing = std::unordered_map<std::string, ListedName>;

// Depth of nested holds; at 0 the lookups below keep nothing in the three maps of kept results.
int gHolds = 0;
std::unordered_map<std::string, Listing> gListings;
Listing gScratch; // the listing of a lookup made outside any hold
std::unordered_map<std::string, fs::path> gRealPaths;
std::unordered_map<std::string, KeptResolution> gResolutions;

fs::path RealPathNow(const fs::path& directory) {
    std::error_code error;
    fs::path real = fs::canonical(directory, error);
    // Failure gives an empty path, which a hold keeps like any other result.
    return error ? fs::path() : real;
}

void ReadListing(const fs::path& directory, Listing* listing) {
    listing->clear();
    std::error_code error;
    // An error on opening or advancing ends the loop without throwing; names read before it stay
    // listed.
    for (fs::directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error)) {
        std::string name = it->path().filename().string();
        ListedName& listed = (*listing)[FoldedName(name)];
        // A count of 0 marks a fresh entry. Comparing bytes makes the choice independent of
        // directory order: "b.pcx" then "B.pcx" leaves first as "B.pcx" and count 2.
        if (listed.count == 0 || name < listed.first) {
            listed.first = std::move(name);
        }
        ++listed.count;
    }
}

} // namespace

std::string FoldedName(std::string_view name) {
    std::string folded(name);
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return folded;
}

void HoldContentListings() {
    ++gHolds;
}

void ReleaseContentListings() {
    // A release without a hold is ignored, so the depth never goes negative.
    if (gHolds > 0 && --gHolds == 0) {
        ForgetContentListings();
    }
}

void ForgetContentListings() {
    gListings.clear();
    gScratch.clear();
    gRealPaths.clear();
    ForgetKeptResolutions();
}

void ForgetKeptResolutions() {
    gResolutions.clear();
}

fs::path RealDirectoryPath(const fs::path& directory) {
    if (gHolds == 0) {
        return RealPathNow(directory);
    }
    // The key is the path as spelled; only its first use in a hold asks the file system.
    auto [kept, added] = gRealPaths.try_emplace(directory.string());
    if (added) {
        kept->second = RealPathNow(directory);
    }
    return kept->second;
}

KeptResolution* KeptResolutionOf(std::string_view programPath) {
    if (gHolds == 0) {
        return nullptr;
    }
    // A new entry starts with known false for the caller to fill. Later insertions don't move map
    // elements, so the pointer survives them.
    return &gResolutions.try_emplace(std::string(programPath)).first->second;
}

ListedName* FindListedName(const fs::path& directory, std::string_view component) {
    Listing* listing = &gScratch;
    if (gHolds > 0) {
        auto [kept, added] = gListings.try_emplace(directory.string());
        listing = &kept->second;
        if (added) {
            ReadListing(directory, listing);
        }
    } else {
        // Refilling the scratch listing invalidates the previous result and resets its reported
        // flag.
        ReadListing(directory, listing);
    }
    auto found = listing->find(FoldedName(component));
    return found != listing->end() ? &found->second : nullptr;
}
