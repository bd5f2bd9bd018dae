// The cube type table and the three operations that fill its entries. The table is a
// program-wide array, so it is zero before start-up as well as after InitCubeTypes.
#include "world/cube_types.h"
#include "world/world_state.h"

// Entry 0 must stay undefined (code 0 is an empty cell), and numbers past the table name no
// entry at all.
static CubeType* DefinableEntry(int32_t type) {
    if (type < 1 || type >= kCubeTypeCapacity)
        return nullptr;
    return &World().CubeTypes[type];
}

void InitCubeTypes() {
    for (CubeType& entry : World().CubeTypes)
        entry = CubeType{};
    World().NextCubeTypeNumber = 1;
}

int32_t NextCubeType() {
    CubeType* entry = DefinableEntry(World().NextCubeTypeNumber);
    if (entry == nullptr)
        return 0;
    *entry = CubeType{};
    return World().NextCubeTypeNumber++;
}

void SetCubeSide(int32_t type, int32_t side, Texture* texture) {
    CubeType* entry = DefinableEntry(type);
    if (entry == nullptr || side < 0 || side >= kCubeTextureSlots)
        return;
    entry->kind = kCubeSolid;
    entry->opaque = 1;
    entry->textures[side] = texture;
}

void SetCubeSprite(int32_t type, int32_t orientation, Texture* texture) {
    CubeType* entry = DefinableEntry(type);
    if (entry == nullptr)
        return;
    entry->kind = kCubeSprite;
    entry->opaque = 0;
    entry->orientation = static_cast<int16_t>(orientation);
    entry->textures[kSpriteSlot] = texture;
}
