// Actors: the moving sprites of the world. An actor type (NEWACTORTYPE) gives a texture, a
// size and a movement; actors stand in the layout as cell codes of 128 and above and become
// records of the ActorList when the level begins. Every tick each actor takes one step and
// marks its cell; the traversal draws the actors of each marked cell, farthest first.
#pragma once

#include <cstdint>

#include "geometry/vector.h"

struct Texture;
struct Actor;
struct WorldFace;
struct FaceSink;
struct Camera;
struct WorldLayout;

constexpr int kActorTypeCapacity = 256;
constexpr int kActorSlotCount = 1024;
constexpr int kActorCapacity = kActorSlotCount - 2; // two slots are the list's sentinels

// Move types: the MOVETYPE values.
constexpr uint16_t kMoveStatic = 0;
constexpr uint16_t kMoveFollowEdge = 1;
constexpr uint16_t kMovePingPong = 2;
constexpr uint16_t kMoveFollower = 3;

// Actor flags: set on a follower while its leader steps it.
constexpr uint16_t kActorMovedByLeader = 4;

using MoveStep = void (*)(Actor* actor);

struct ActorType {
    Texture* texture = nullptr;
    Fixed scale = 0; // world size of one texel; 0 when the type can never be drawn
    Box3 box;        // the actor's extent around its centre: -size/2 to size/2 on each axis
    uint16_t moveType = kMoveStatic;
    MoveStep moveStep = nullptr; // null: the actor never moves
};

struct Actor {
    Vector3 position; // centre; z is the ActorList's sort key
    Vector3 velocity; // change of position per tick
    ActorType* type = nullptr;
    uint16_t flags = 0;
    Actor* leader = nullptr;
    Actor* follower = nullptr;
};

struct ActorSlot {
    ActorSlot* next = nullptr;
    ActorSlot* previous = nullptr;
    Actor actor;
};

// A fixed pool of slots taken in order and never returned. Slot 0 heads the list (sort key
// 0x80000001), slot 1 ends it (0x7FFFFFFF); live actors lie between them in ascending z.
struct ActorList {
    // Written by ResetActorList and never read, but part of the list's arena block: without
    // them the block is 8 bytes shorter and the arena use after start-up changes.
    int32_t recordSize = 0;
    int32_t slotSize = 0;
    int16_t used = 0;
    int16_t capacity = 0;
    ActorSlot slots[kActorSlotCount];
};

constexpr Fixed kActorListHeadKey = Fixed(0x80000001);
constexpr Fixed kActorListEndKey = 0x7FFFFFFF;

// What the tables could not hold or never draw, since InitActors, for the level tools.
struct ActorLimitCounts {
    int32_t actorsDropped = 0;          // actor codes cleared without an actor: the list was full
    int32_t typesDropped = 0;           // NEWACTORTYPE blocks that made nothing: the table was full
    int32_t typesNeverDrawn = 0;        // types without a texture or with a zero-sized frame
    int32_t followersWithoutLeader = 0; // FOLLOWER actors that found no actor to follow
};

// Allocates the type table and the ActorList, count 0, and registers NEWACTORTYPE.
void InitActors();
// Fills the next entry from the texture, the size (Fixed: 1.0 is one cell) and the move
// type, and returns its index; -1 when the table is full.
int16_t CreateActorType(Texture* texture, Fixed size, uint16_t moveType);

// Empties the list: only the two sentinels remain.
void ResetActorList(ActorList* list);
// Copies the actor into the next slot and links it in front of the first actor whose z is
// not below its own; null when the pool is full.
Actor* InsertActor(ActorList* list, const Actor* actor);
// Re-links the actors in ascending z, keeping the order of actors of equal z.
void SortActorsByDepth(ActorList* list);
// Back to front: the farthest actor first, null after the nearest.
Actor* FarthestActor(ActorList* list);
Actor* NearerActor(Actor* actor);

// Turns the actor codes of the current layout into actors (z innermost, then y, then x),
// clearing their cells. A FOLLOWER follows the nearest actor spawned before it that has no
// follower yet.
void SpawnActors();
// Steps every actor (followers right after their leader), keeps the list sorted by z, then
// marks the cell each actor stands in.
void UpdateActors(ActorList* list, WorldLayout* layout);
// One actor's step, and its followers' after it.
void StepActor(Actor* actor);

// The move steps.
void MoveFollowEdge(Actor* actor);
void MovePingPong(Actor* actor);
void MoveFollower(Actor* actor);
MoveStep MoveStepForType(uint16_t moveType);

// The actor as a camera-facing face in target pixels; false when it is not drawn (at or in
// front of the near plane, no texture or bitmap, a zero-sized frame).
bool ProjectActor(const Actor* actor, const Camera* camera, WorldFace* face);
// The faces of the actors standing in cell (x, y, z), farthest first. The early stop of the
// walk needs the list sorted by z.
void EmitActorsInCell(ActorList* list, const Camera* camera, int32_t x, int32_t y, int32_t z,
                      const FaceSink* sink);
