// Resource names and paths. A resource is named File:Name ("System:Basic01") or by a bare
// name ("Level01") together with a three-letter kind ("PCX", "DEF"); its path lies under the
// fixed root, with the kind as both the directory under the root and the file extension.
// Paths are program paths: the platform's content file layer maps them onto real files.
#pragma once

#include "memory/memory.h"

inline constexpr char ResourceRoot[] = "C:/QUARVLIN/RSRC";
constexpr int kResourcePathBytes = 256;

// Writes the path of the resource into a buffer of kResourcePathBytes. A name whose path and
// two closing zero bytes would not fit leaves an empty path, which names no file.
void BuildResourcePath(const char* kind, const char* name, char* path);

// True when a file can be opened for binary reading at the path; it is closed again at once.
bool FileExists(const char* path);
bool ResourceExists(const char* kind, const char* name);

// Why a definition file gave no text.
enum class TextRefusal : uint8_t { None, Unreadable, OverBudget, ArenaFull };

struct DefinitionText {
    Handle text = nullptr; // the file's bytes and one zero byte; the caller frees it
    int64_t fileBytes = 0; // the file's size, once it could be opened
    TextRefusal refusal = TextRefusal::None;
};

// The whole "DEF" file followed by one zero byte in a new handle (flags 0x81), when the file
// and its zero fit in budget bytes and the arena can hold them. Should the read stop early,
// the text ends after the bytes that were read.
DefinitionText ReadDefinitionText(const char* name, int64_t budget);
// The same within whatever the arena can hold; null when the file gives no text.
Handle LoadDefinitionText(const char* name);
