// The texture table: one arena block of entries filled in order and never freed, so that a
// texture's arena reference stays valid for the whole run.
#include "world/texture.h"
#include "world/world_state.h"

#include <cstdint>

#include "memory/memory.h"
#include "resource_files/render_flags.h"

// Entries are not cleared here; NewTexture fills each one as it is made.
void InitTextures() {
    World().TextureCount = 0;
    World().TextureTable = static_cast<Texture*>(
        AllocBlock(static_cast<int32_t>(kTextureCapacity * sizeof(Texture)), kBlockNotCleared));
}

Texture* NewTexture() {
    if (World().TextureTable == nullptr || World().TextureCount >= kTextureCapacity)
        return nullptr;
    Texture* texture = &World().TextureTable[World().TextureCount++];
    *texture = Texture{};
    texture->renderMode = AUTOTRANS;
    return texture;
}

// A value from a definition file may be any number; only the start of an entry already
// made is a texture.
Texture* TextureFromRef(uint32_t ref) {
    void* address = ArenaAddress(ref);
    if (address == nullptr || World().TextureTable == nullptr)
        return nullptr;
    uintptr_t first = reinterpret_cast<uintptr_t>(World().TextureTable);
    uintptr_t at = reinterpret_cast<uintptr_t>(address);
    if (at < first)
        return nullptr;
    uintptr_t offset = at - first;
    if (offset % sizeof(Texture) != 0 ||
        offset / sizeof(Texture) >= uintptr_t(World().TextureCount))
        return nullptr;
    return &World().TextureTable[offset / sizeof(Texture)];
}
