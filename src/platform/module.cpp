// The module record and loading handles from its tables. A loaded resource yields the same
// handle every time, so loading never grows memory.
#include "platform/module.h"

#include <algorithm>
#include <deque>
#include <strings.h>
#include <unistd.h>

#include "platform/key_translation.h"
#include "platform/version_info.h"

namespace platform {
namespace {

template <typename Record, typename Resource>
Record* HandleFor(std::deque<Record>& loaded, const Resource* resource) {
    for (Record& record : loaded) {
        if (record.resource == resource) {
            return &record;
        }
    }
    loaded.push_back(Record{resource});
    return &loaded.back();
}

template <typename Resource>
const Resource* FindByName(std::span<const Resource> table, LPCSTR name) {
    for (const Resource& resource : table) {
        if (ResourceNameMatches(name, resource.name)) {
            return &resource;
        }
    }
    return nullptr;
}

std::deque<Menu>& LoadedMenus() {
    static std::deque<Menu> menus;
    return menus;
}

std::deque<Icon>& LoadedIcons() {
    static std::deque<Icon> icons;
    return icons;
}

struct LoadedAccelerators {
    const AcceleratorTableResource* resource = nullptr;
    AcceleratorTable table;
};

std::deque<LoadedAccelerators>& LoadedAcceleratorTables() {
    static std::deque<LoadedAccelerators> tables;
    return tables;
}

} // namespace

Module& TheModule() {
    static Module module;
    return module;
}

const std::string& ModuleFilePath() {
    static const std::string path = [] {
        std::string buffer(4096, '\0');
        const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
        buffer.resize(length > 0 ? size_t(length) : 0);
        return buffer;
    }();
    return path;
}

const std::vector<uint8_t>& ModuleVersionBlock() {
    return TheModule().versionBlock;
}

bool ResourceNameMatches(LPCSTR wanted, const char* name) {
    if (wanted == nullptr || name == nullptr || IS_INTRESOURCE(wanted)) {
        return false;
    }
    return strcasecmp(wanted, name) == 0;
}

const DialogResource* FindDialogResource(HINSTANCE instance, LPCSTR name) {
    return instance == nullptr ? nullptr : FindByName(instance->resources.dialogs, name);
}

const IconResource* FindIconResource(HINSTANCE instance, LPCSTR name) {
    return instance == nullptr ? nullptr : FindByName(instance->resources.icons, name);
}

} // namespace platform

void RegisterModuleResources(HINSTANCE instance, const ModuleResources& resources) {
    if (instance == nullptr) {
        return;
    }
    instance->resources = resources;
    instance->versionBlock = platform::BuildVersionBlock(resources.versionStrings);
}

HMODULE GetModuleHandleA(LPCSTR moduleName) {
    return moduleName == nullptr ? &platform::TheModule() : nullptr;
}

DWORD GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD bufferSize) {
    if (buffer == nullptr || bufferSize == 0 ||
        (module != nullptr && module != &platform::TheModule())) {
        return 0;
    }
    // Like the desktop call, a path that does not fit is cut short and still terminated.
    const std::string& path = platform::ModuleFilePath();
    const DWORD copied = DWORD(std::min<size_t>(path.size(), bufferSize - 1));
    path.copy(buffer, copied);
    buffer[copied] = '\0';
    return copied;
}

HMENU LoadMenuA(HINSTANCE instance, LPCSTR name) {
    if (instance == nullptr) {
        return nullptr;
    }
    const MenuResource* menu = platform::FindByName(instance->resources.menus, name);
    return menu == nullptr ? nullptr : platform::HandleFor(platform::LoadedMenus(), menu);
}

HACCEL LoadAcceleratorsA(HINSTANCE instance, LPCSTR name) {
    if (instance == nullptr) {
        return nullptr;
    }
    const AcceleratorTableResource* resource =
        platform::FindByName(instance->resources.acceleratorTables, name);
    if (resource == nullptr) {
        return nullptr;
    }
    auto& tables = platform::LoadedAcceleratorTables();
    for (platform::LoadedAccelerators& loaded : tables) {
        if (loaded.resource == resource) {
            return &loaded.table;
        }
    }
    tables.push_back({resource, platform::AcceleratorTable{resource->entries}});
    return &tables.back().table;
}

HICON LoadIconA(HINSTANCE instance, LPCSTR name) {
    const IconResource* icon = platform::FindIconResource(instance, name);
    return icon == nullptr ? nullptr : platform::HandleFor(platform::LoadedIcons(), icon);
}

HCURSOR LoadCursorA(HINSTANCE, LPCSTR name) {
    static platform::Cursor arrow{platform::CursorShape::Arrow};
    return name == IDC_ARROW ? &arrow : nullptr;
}
