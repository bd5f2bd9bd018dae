// Builds resource paths and reads whole definition files. Paths are written into the
// caller's 256-byte buffer; every write is checked against that size first.
#include "resource_files/resource_path.h"

#include "platform/content_files.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

struct PathWriter {
    char* path = nullptr;
    int length = 0;
    bool overflow = false;
};

// Room is kept for the two zero bytes that close every path.
void Put(PathWriter& writer, char c) {
    if (writer.length >= kResourcePathBytes - 2) {
        writer.overflow = true;
        return;
    }
    writer.path[writer.length++] = c;
}

// A ':' becomes a directory separator unless a '/' follows it, which keeps the root's "C:/".
void PutSeparated(PathWriter& writer, const char* text) {
    for (const char* c = text; *c != 0; ++c) {
        Put(writer, (*c == ':' && c[1] != '/') ? '/' : *c);
    }
}

void PutKind(PathWriter& writer, const char* kind) {
    for (int i = 0; i < 3 && kind[i] != 0; ++i) {
        Put(writer, kind[i]);
    }
}

} // namespace

void BuildResourcePath(const char* kind, const char* name, char* path) {
    PathWriter writer{path};
    PutSeparated(writer, ResourceRoot);
    Put(writer, '/');
    PutKind(writer, kind);
    Put(writer, '/');
    PutSeparated(writer, name);
    Put(writer, '.');
    PutKind(writer, kind);
    if (writer.overflow) {
        writer.length = 0;
    }
    path[writer.length] = 0;
    path[writer.length + 1] = 0;
}

bool FileExists(const char* path) {
    FILE* file = OpenContentFile(path);
    if (file == nullptr) {
        return false;
    }
    std::fclose(file);
    return true;
}

bool ResourceExists(const char* kind, const char* name) {
    char path[kResourcePathBytes];
    BuildResourcePath(kind, name, path);
    return FileExists(path);
}

DefinitionText ReadDefinitionText(const char* name, int64_t budget) {
    DefinitionText result;
    char path[kResourcePathBytes];
    BuildResourcePath("DEF", name, path);
    FILE* file = OpenContentFile(path);
    if (file == nullptr) {
        result.refusal = TextRefusal::Unreadable;
        return result;
    }
    long size = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) {
        size = std::ftell(file);
    }
    if (size < 0 || std::fseek(file, 0, SEEK_SET) != 0) {
        result.refusal = TextRefusal::Unreadable;
    } else {
        result.fileBytes = size;
        if (int64_t{size} + 1 > budget || int64_t{size} + 1 > INT32_MAX) {
            result.refusal = TextRefusal::OverBudget;
        } else if (!ArenaCanPlace(static_cast<int32_t>(size) + 1)) {
            // Running out of arena would end the program.
            result.refusal = TextRefusal::ArenaFull;
        } else {
            result.text = AllocHandle(static_cast<int32_t>(size) + 1, kBlockNotCleared);
            char* bytes = static_cast<char*>(result.text->data);
            size_t read = std::fread(bytes, 1, static_cast<size_t>(size), file);
            bytes[read] = 0;
        }
    }
    std::fclose(file);
    return result;
}

Handle LoadDefinitionText(const char* name) {
    return ReadDefinitionText(name, INT32_MAX).text;
}
