// The content file layer. Program paths are written as on the system the level was made for
// ("C:/QUARVLIN/RSRC/PCX/System/Basic01.PCX"); the drive "C:" maps onto one content
// directory chosen by the program (its bundled tree) or by a test or tool. Each path component
// is matched without regard to letter case, and no component may lead outside that directory.
#pragma once

#include <cstdio>
#include <string>

void SetContentDirectory(const std::string& directory);
const std::string& ContentDirectory();

// The host path of an existing file named by a program path; false when the path does not
// start with "C:/", names no file, or tries to leave the content directory.
bool ResolveContentPath(const char* programPath, std::string* hostPath);
// The same for any entry, a directory included, so that a caller can tell why a path names
// no file.
bool ResolveContentEntry(const char* programPath, std::string* hostPath);

// What stands at a program path, for saying why a file cannot be had: nothing, an entry that
// leads out of the content directory (a link), a plain file, a directory, or something else
// (a FIFO, a device, a socket).
enum class ContentEntryKind { Missing, Outside, File, Directory, Special };
ContentEntryKind ContentEntryKindOf(const char* programPath);

// Opens the file for binary reading; null when it cannot be resolved or opened.
FILE* OpenContentFile(const char* programPath);

// Hears of a path component that names several entries differing only in letter case: the
// content-relative directory ("QUARVLIN/RSRC/PCX/System"), the name asked for, the entry used
// and how many share the name. While listings are held (content_listing.h) each such name is
// told once.
using AmbiguousNameHook = void (*)(const char* directory, const char* asked, const char* chosen,
                                   int count);
void SetAmbiguousNameHook(AmbiguousNameHook hook);

// Keeps directory listings from now until the matching release, for reading a whole level.
struct ContentListingHold {
    ContentListingHold();
    ~ContentListingHold();
    ContentListingHold(const ContentListingHold&) = delete;
    ContentListingHold& operator=(const ContentListingHold&) = delete;
};
