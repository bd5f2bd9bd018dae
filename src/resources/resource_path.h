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

// Definition files are small; a larger one is refused as unreadable, so that files inserting
// one another can never fill the arena with their texts.
constexpr int32_t kMaxDefinitionTextBytes = 65536;

// The whole "DEF" file followed by one zero byte in a new handle (flags 0x81) that the caller
// frees; null when the file cannot be opened or is larger than kMaxDefinitionTextBytes.
// Should the read stop early, the text ends after the bytes that were read.
Handle LoadDefinitionText(const char* name);
