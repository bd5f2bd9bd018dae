// The program's one module: its file name, the resource tables it registered and the
// handles loaded from them. Handles stay valid for the run. No Qt in here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/resource_tables.h"

namespace platform {

struct Menu {
    const MenuResource* resource = nullptr;
};

struct Icon {
    const IconResource* resource = nullptr;
};

enum class CursorShape { Arrow };

struct Cursor {
    CursorShape shape = CursorShape::Arrow;
};

struct Module {
    ModuleResources resources;
    std::vector<uint8_t> versionBlock;
};

Module& TheModule();
// The running executable's path, read once.
const std::string& ModuleFilePath();
const std::vector<uint8_t>& ModuleVersionBlock();

// Resource names match without regard to case; numbered names never match a table.
bool ResourceNameMatches(LPCSTR wanted, const char* name);
const DialogResource* FindDialogResource(HINSTANCE instance, LPCSTR name);
const IconResource* FindIconResource(HINSTANCE instance, LPCSTR name);

} // namespace platform
