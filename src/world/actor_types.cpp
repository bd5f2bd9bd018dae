// The actor type table and the actor pool: arena blocks made once at start-up. A type's
// scale is worked out once from its texture's first frame; a type that can never be drawn
// (no texture, or a frame without width or height) is told to the level author.
#include <algorithm>

#include "findings/diagnostics.h"
#include "memory/memory.h"
#include "world/actors.h"
#include "world/texture.h"
#include "world/world_state.h"

void InitActors() {
    World().ActorTypeTable = static_cast<ActorType*>(
        AllocBlock(int32_t(kActorTypeCapacity * sizeof(ActorType)), kBlockCleared));
    World().ActorTypeCount = 0;
    World().Actors = static_cast<ActorList*>(AllocBlock(int32_t(sizeof(ActorList)), kBlockCleared));
    if (World().Actors != nullptr)
        ResetActorList(World().Actors);
    World().ActorLimits = ActorLimitCounts{};
}

// Texel size: the size over the larger side of the band the type shows for cell (0, 0);
// 0 when there is nothing to measure.
static Fixed TypeScale(const Texture* texture, Fixed size) {
    if (texture == nullptr)
        return 0;
    const Rect band = TextureSourceRect(texture, 0, 0);
    const int32_t width = FixedSub(band.right, band.left) >> 16;
    const int32_t height = FixedSub(band.bottom, band.top) >> 16;
    const int32_t larger = std::max(width, height);
    return larger > 0 ? size / larger : 0;
}

int16_t CreateActorType(Texture* texture, Fixed size, uint16_t moveType) {
    if (World().ActorTypeTable == nullptr || World().ActorTypeCount >= kActorTypeCapacity)
        return -1;
    const int16_t index = World().ActorTypeCount++;
    ActorType& type = World().ActorTypeTable[index];
    type = ActorType{};
    type.texture = texture;
    type.scale = TypeScale(texture, size);
    const Fixed half = size >> 1;
    type.box = Box3{-half, -half, -half, half, half, half};
    type.moveType = moveType;
    type.moveStep = MoveStepForType(moveType);
    if (type.scale == 0) {
        ++World().ActorLimits.typesNeverDrawn;
        if (texture == nullptr)
            ReportWarning("actor type %d has no texture (TXTR): its actors are never drawn", index);
        else
            ReportWarning("actor type %d has a frame without width or height, or a SCALE of 0: "
                          "its actors are never drawn",
                          index);
    }
    return index;
}
