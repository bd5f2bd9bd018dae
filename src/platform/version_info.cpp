// Building and searching the version block, and handing it out for the running program.
#include "platform/version_info.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <strings.h>

#include "platform/module.h"

namespace platform {
namespace {

constexpr uint32_t kBlockTag = 0x52455651; // "QVER" read little-endian
constexpr size_t kHeaderBytes = 8;
constexpr size_t kEntryHeaderBytes = 4;

void AppendU16(std::vector<uint8_t>& block, uint16_t value) {
    block.push_back(uint8_t(value & 0xFF));
    block.push_back(uint8_t(value >> 8));
}

void AppendEntry(std::vector<uint8_t>& block, const std::string& path, const char* value) {
    const size_t valueBytes = std::strlen(value) + 1;
    if (path.size() + 1 > 0xFFFF || valueBytes > 0xFFFF) {
        return;
    }
    AppendU16(block, uint16_t(path.size() + 1));
    AppendU16(block, uint16_t(valueBytes));
    block.insert(block.end(), path.begin(), path.end());
    block.push_back(0);
    block.insert(block.end(), value, value + valueBytes);
    while (block.size() % 4 != 0) {
        block.push_back(0);
    }
}

uint32_t ReadU32(const uint8_t* at) {
    uint32_t value = 0;
    std::memcpy(&value, at, 4);
    return value;
}

uint16_t ReadU16(const uint8_t* at) {
    return uint16_t(at[0] | (at[1] << 8));
}

bool IsOwnExecutable(LPCSTR fileName) {
    if (fileName == nullptr) {
        return false;
    }
    const std::string& own = ModuleFilePath();
    if (own == fileName) {
        return true;
    }
    std::error_code error;
    return std::filesystem::equivalent(own, fileName, error) && !error;
}

} // namespace

std::vector<uint8_t> BuildVersionBlock(std::span<const VersionStringTableResource> tables) {
    std::vector<uint8_t> block(kHeaderBytes, 0);
    for (const VersionStringTableResource& table : tables) {
        if (table.languageAndCodePage == nullptr) {
            continue;
        }
        for (const VersionStringResource& entry : table.strings) {
            if (entry.key == nullptr || entry.value == nullptr) {
                continue;
            }
            AppendEntry(block,
                        std::string("\\StringFileInfo\\") + table.languageAndCodePage + "\\" +
                            entry.key,
                        entry.value);
        }
    }
    if (block.size() == kHeaderBytes) {
        return {};
    }
    const uint32_t length = uint32_t(block.size());
    std::memcpy(block.data(), &length, 4);
    std::memcpy(block.data() + 4, &kBlockTag, 4);
    return block;
}

} // namespace platform

DWORD GetFileVersionInfoSizeA(LPCSTR fileName, DWORD* handle) {
    if (handle != nullptr) {
        *handle = 0;
    }
    if (!platform::IsOwnExecutable(fileName)) {
        return 0;
    }
    return DWORD(platform::ModuleVersionBlock().size());
}

BOOL GetFileVersionInfoA(LPCSTR fileName, DWORD, DWORD bufferSize, LPVOID data) {
    const std::vector<uint8_t>& block = platform::ModuleVersionBlock();
    if (data == nullptr || block.empty() || bufferSize < platform::kHeaderBytes ||
        !platform::IsOwnExecutable(fileName)) {
        return FALSE;
    }
    const uint32_t copied = uint32_t(std::min<size_t>(bufferSize, block.size()));
    std::memcpy(data, block.data(), copied);
    std::memcpy(data, &copied, 4);
    return TRUE;
}

BOOL VerQueryValueA(const void* block, LPCSTR subBlock, LPVOID* value, UINT* length) {
    if (block == nullptr || subBlock == nullptr || value == nullptr || length == nullptr) {
        return FALSE;
    }
    *value = nullptr;
    *length = 0;
    const auto* bytes = static_cast<const uint8_t*>(block);
    const uint32_t total = platform::ReadU32(bytes);
    if (total < platform::kHeaderBytes || platform::ReadU32(bytes + 4) != platform::kBlockTag) {
        return FALSE;
    }
    size_t at = platform::kHeaderBytes;
    while (at + platform::kEntryHeaderBytes <= total) {
        const size_t pathBytes = platform::ReadU16(bytes + at);
        const size_t valueBytes = platform::ReadU16(bytes + at + 2);
        const size_t pathAt = at + platform::kEntryHeaderBytes;
        const size_t valueAt = pathAt + pathBytes;
        if (pathBytes == 0 || valueBytes == 0 || valueAt + valueBytes > total) {
            return FALSE;
        }
        const char* path = reinterpret_cast<const char*>(bytes + pathAt);
        if (path[pathBytes - 1] == '\0' && strcasecmp(path, subBlock) == 0) {
            char* text = const_cast<char*>(reinterpret_cast<const char*>(bytes + valueAt));
            if (text[valueBytes - 1] != '\0') {
                return FALSE;
            }
            *value = text;
            *length = valueBytes > 1 ? UINT(valueBytes) : 0;
            return TRUE;
        }
        at = (valueAt + valueBytes + 3) & ~size_t{3};
    }
    return FALSE;
}
