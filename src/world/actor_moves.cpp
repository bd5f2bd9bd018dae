// Actor movement, one step per tick: bouncing under gravity (PINGPONG), a patrol along the
// edge of a platform (FOLLOWEDGE) and closing in on a leader (FOLLOWER). Probes outside the
// grid find solid ground: the world's sides are walls and there is a floor below layer 0.
#include "geometry/math_tables.h"
#include "world/actors.h"
#include "world/world_layout.h"
#include "world/world_state.h"

namespace {

constexpr Fixed kGravity = -4096; // -1/16 cell per tick, per tick

bool CellIsSolid(int32_t x, int32_t y, int32_t z) {
    const WorldLayout* layout = World().CurrentLayout;
    if (layout->cells == nullptr || !WorldCellInGrid(layout, x, y, z))
        return true;
    return layout->cells[WorldCellIndex(layout, x, y, z)] != 0;
}

bool CellIsEmptyGrid(int32_t x, int32_t y, int32_t z) {
    const WorldLayout* layout = World().CurrentLayout;
    return layout->cells != nullptr && WorldCellInGrid(layout, x, y, z) &&
           layout->cells[WorldCellIndex(layout, x, y, z)] == 0;
}

// Three quarters of the speed, turned round.
Fixed Rebound(Fixed speed) {
    return -(speed - (speed >> 2));
}

void ClampIntoWorld(Actor* actor) {
    ClampPointToBox(&World().CurrentLayout->bounds, &actor->position);
}

} // namespace

void MovePingPong(Actor* actor) {
    const Box3& box = actor->type->box;
    Vector3& v = actor->velocity;
    v.y = FixedAdd(v.y, kGravity);
    const Vector3 before = actor->position;
    AddVector3(&v, &actor->position);
    const Vector3& p = actor->position;
    bool bounced = false;
    if (v.y != 0) {
        const Fixed probeY = FixedAdd(p.y, v.y < 0 ? box.minY : box.maxY);
        if (CellIsSolid(FixedToInt(p.x), FixedToInt(probeY), FixedToInt(p.z))) {
            // Landing slowly throws the actor up again, sideways at random.
            if (v.y < 0 && v.y > 4 * kGravity) {
                v.y = 16 * kGravity;
                v.x = ((NextRandomEntry() & 0xFF) - 128) * 256;
            }
            v.y = Rebound(v.y);
            bounced = true;
        }
    }
    if (v.x != 0) {
        const Fixed probeX = FixedAdd(p.x, v.x < 0 ? box.minX : box.maxX);
        if (CellIsSolid(FixedToInt(probeX), FixedToInt(p.y), FixedToInt(p.z))) {
            v.x = Rebound(v.x);
            bounced = true;
        }
    } else {
        v.x = 0x3FFF;
    }
    if (bounced) {
        actor->position = before;
        AddVector3(&v, &actor->position);
    }
    ClampIntoWorld(actor);
}

void MoveFollowEdge(Actor* actor) {
    Vector3& v = actor->velocity;
    if (v.x == 0)
        v.x = 4096; // 1/16 cell per tick towards +x
    Vector3& p = actor->position;
    const Box3& box = actor->type->box;
    const Fixed ahead = FixedAdd(FixedAdd(p.x, v.x), v.x > 0 ? box.maxX : box.minX);
    const int32_t x = FixedToInt(ahead), y = FixedToInt(p.y), z = FixedToInt(p.z);
    // Turn at a wall and at the platform's edge.
    if (CellIsSolid(x, y, z) || CellIsEmptyGrid(x, y - 1, z))
        v.x = -v.x;
    else
        p.x = FixedAdd(p.x, v.x);
    ClampIntoWorld(actor);
}

void MoveFollower(Actor* actor) {
    const Actor* leader = actor->leader;
    if (leader == nullptr)
        return;
    Vector3& p = actor->position;
    p.x = FixedAdd(p.x, FixedSub(leader->position.x, p.x) >> 2);
    p.y = FixedAdd(p.y, FixedSub(leader->position.y, p.y) >> 2);
    p.z = FixedAdd(p.z, FixedSub(leader->position.z, p.z) >> 2);
}

MoveStep MoveStepForType(uint16_t moveType) {
    switch (moveType) {
    case kMoveFollowEdge:
        return MoveFollowEdge;
    case kMovePingPong:
        return MovePingPong;
    case kMoveFollower:
        return MoveFollower;
    default: // STATIC and unknown move types stand still
        return nullptr;
    }
}

static void TakeOwnStep(Actor* actor) {
    if (actor->type != nullptr && actor->type->moveStep != nullptr)
        actor->type->moveStep(actor);
}

void StepActor(Actor* actor) {
    if (actor->leader != nullptr && (actor->flags & kActorMovedByLeader) == 0)
        return; // it moves right after its leader
    TakeOwnStep(actor);
    // A chain of followers moves right after its head, each behind the one it follows.
    for (Actor* follower = actor->follower; follower != nullptr; follower = follower->follower) {
        follower->flags |= kActorMovedByLeader;
        TakeOwnStep(follower);
        follower->flags = 0;
    }
}

void UpdateActors(ActorList* list, WorldLayout* layout) {
    if (list == nullptr)
        return;
    for (Actor* actor = FarthestActor(list); actor != nullptr; actor = NearerActor(actor))
        StepActor(actor);
    // Followers change z; the traversal's early stop needs the list in order.
    SortActorsByDepth(list);
    if (layout->markers == nullptr)
        return;
    for (Actor* actor = FarthestActor(list); actor != nullptr; actor = NearerActor(actor)) {
        const Vector3& p = actor->position;
        const int32_t x = FixedToInt(p.x), y = FixedToInt(p.y), z = FixedToInt(p.z);
        if (WorldCellInGrid(layout, x, y, z))
            layout->markers[WorldCellIndex(layout, x, y, z)] |= kActorMarker;
    }
}
