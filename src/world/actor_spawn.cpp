// Actors from the layout's actor codes. Each code of 128 or more becomes an actor of type
// (code - 128) at its cell's centre, and the cell becomes empty. A FOLLOWER takes as leader
// the nearest actor spawned before it that nobody follows yet, so that a row of followers
// placed behind a head forms a chain.
#include "findings/diagnostics.h"
#include "world/actors.h"
#include "world/world_layout.h"
#include "world/world_state.h"

namespace {

constexpr uint8_t kFirstActorCode = 128;

int64_t SquaredCellDistance(const Actor* a, const Actor* b) {
    const int64_t dx = FixedToInt(a->position.x) - FixedToInt(b->position.x);
    const int64_t dy = FixedToInt(a->position.y) - FixedToInt(b->position.y);
    const int64_t dz = FixedToInt(a->position.z) - FixedToInt(b->position.z);
    return dx * dx + dy * dy + dz * dz;
}

// Slots are taken in spawn order, so walking them by index visits earlier actors first and
// the first of equally near candidates wins.
Actor* NearestFreeLeader(ActorList* list, const Actor* follower) {
    Actor* best = nullptr;
    int64_t bestDistance = 0;
    for (int16_t i = 2; i < list->used; ++i) {
        Actor* candidate = &list->slots[i].actor;
        if (candidate == follower || candidate->follower != nullptr)
            continue;
        const int64_t distance = SquaredCellDistance(candidate, follower);
        if (best == nullptr || distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace

void SpawnActors() {
    WorldLayout* layout = World().CurrentLayout;
    ActorList* list = World().Actors;
    if (layout->cells == nullptr || list == nullptr || World().ActorTypeTable == nullptr)
        return;
    const int32_t sizeX = WorldSizeX(layout), sizeY = WorldSizeY(layout);
    const int32_t sizeZ = WorldSizeZ(layout);
    int32_t dropped = 0;
    for (int32_t x = 0; x < sizeX; ++x)
        for (int32_t y = 0; y < sizeY; ++y)
            for (int32_t z = 0; z < sizeZ; ++z) {
                uint8_t& cell = layout->cells[WorldCellIndex(layout, x, y, z)];
                if (cell < kFirstActorCode)
                    continue;
                Actor actor;
                actor.type = &World().ActorTypeTable[cell - kFirstActorCode];
                cell = 0;
                SetVector3(&actor.position, IntToFixed(x) + 0x8000, IntToFixed(y) + 0x8000,
                           IntToFixed(z) + 0x8000);
                Actor* made = InsertActor(list, &actor);
                if (made == nullptr) {
                    ++dropped;
                    continue;
                }
                if (made->type->moveType != kMoveFollower)
                    continue;
                made->leader = NearestFreeLeader(list, made);
                if (made->leader != nullptr)
                    made->leader->follower = made;
                else
                    ++World().ActorLimits.followersWithoutLeader;
            }
    // Codes no actor type answers still make actors, as an empty type (no texture, size 0)
    // makes them, unseen; the layout's findings name their cells before the level begins.
    if (dropped > 0) {
        World().ActorLimits.actorsDropped += dropped;
        ReportError("more than %d actors in the layout: %d actor codes cleared without an actor",
                    kActorCapacity, dropped);
    }
}
