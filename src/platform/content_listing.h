// Directory listings for matching path components without regard to letter case. Each
// directory is read once and indexed by its folded names, so a lookup costs the same however
// many entries the directory holds. Listings are kept only while a hold is open (a level being
// read: the program writes no content, so the tree stands still meanwhile); outside a hold
// every lookup reads the directory afresh.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

struct ListedName {
    std::string first; // the first entry in name order whose folded name matches
    int count = 0;     // how many entries share the folded name
    bool reported = false;
};

// Holds nest; the listings are dropped when the outermost hold ends.
void HoldContentListings();
void ReleaseContentListings();
// Forgets every kept listing, real path and resolution (the content directory changed).
void ForgetContentListings();

// The entries of the directory whose name folds to the component's folded name; null when
// there are none or the directory cannot be read. The result stays valid until the next call.
ListedName* FindListedName(const std::filesystem::path& directory, std::string_view component);

// ASCII letters folded to lower case; every other byte as it is.
std::string FoldedName(std::string_view name);

// The real path of a directory (every link followed); empty when it has none. Kept while a
// hold is open.
std::filesystem::path RealDirectoryPath(const std::filesystem::path& directory);

// What resolving a program path gave. While a hold is open each program path is resolved
// once: the same path asked again (an image looked for, then opened) gives the kept outcome.
struct KeptResolution {
    bool known = false; // false until the first resolution fills it in
    bool found = false;
    std::string hostPath;
};
// The kept outcome of the program path; null outside a hold. The result stays valid until
// the listings are forgotten.
KeptResolution* KeptResolutionOf(std::string_view programPath);
// Forgets the kept outcomes alone (someone else now wants to hear of ambiguous names).
void ForgetKeptResolutions();
