// Actors: the NEWACTORTYPE command and its table, the ActorList's order, spawning from the
// layout's codes with leaders for followers, the move steps and their order in a tick, and
// one actor projected as a camera-facing sprite.
#include <algorithm>
#include <vector>

#include "deflang/keyword_table.h"
#include "geometry/math_state.h"
#include "geometry/math_tables.h"
#include "memory/memory.h"
#include "resource_files/bitmap.h"
#include "world/actors.h"
#include "world/camera.h"
#include "world/texture.h"
#include "world/world_layout.h"
#include "world/world_state.h"
#include "world_scene.h"

namespace {

class ActorTest : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        MakeGrid(8, 8, 8);
        ball = SolidTexture(16, 16, 5);
    }
    // A type of the move type, one cell across.
    ActorType* Type(uint16_t moveType) {
        const int16_t index = CreateActorType(ball, kFixedOne, moveType);
        return index < 0 ? nullptr : &World().ActorTypeTable[index];
    }
    Actor* Place(ActorType* type, double x, double y, double z) {
        Actor actor;
        actor.type = type;
        SetVector3(&actor.position, ToFixed(x), ToFixed(y), ToFixed(z));
        return InsertActor(World().Actors, &actor);
    }
    std::vector<Actor*> BackToFront() {
        std::vector<Actor*> order;
        for (Actor* a = FarthestActor(World().Actors); a != nullptr; a = NearerActor(a))
            order.push_back(a);
        return order;
    }
    Texture* ball = nullptr;
};

TEST_F(ActorTest, NewActorTypeReadsItsItemsAndReturnsTheIndex) {
    Texture* wide = SolidTexture(16, 8, 6);
    RegisterValueName("Wide", int32_t(ArenaRef(wide)));
    RunDefinitionText("NEWACTORTYPE First {\nSCALE 256\nMOVETYPE PINGPONG\nTXTR Wide\n}\n"
                      "NEWACTORTYPE Second {\nTXTR Wide\nMOVETYPE FOLLOWER\nSCALE 128\n}\n"
                      "NEWACTORTYPE Bare {\n}\n");
    ASSERT_EQ(World().ActorTypeCount, 3);
    EXPECT_EQ(NameValue("First"), 0) << "index 0 binds no name";
    EXPECT_EQ(NameValue("Second"), 1);
    EXPECT_EQ(NameValue("Bare"), 2);

    const ActorType& first = World().ActorTypeTable[0];
    EXPECT_EQ(first.texture, wide);
    EXPECT_EQ(first.scale, kFixedOne / 16) << "one cell over the larger side, 16 texels";
    EXPECT_EQ(first.box.minY, -kFixedOne / 2);
    EXPECT_EQ(first.box.maxX, kFixedOne / 2);
    EXPECT_EQ(first.moveType, kMovePingPong);
    EXPECT_EQ(first.moveStep, &MovePingPong);

    const ActorType& second = World().ActorTypeTable[1];
    EXPECT_EQ(second.scale, kFixedOne / 32);
    EXPECT_EQ(second.box.minZ, -kFixedOne / 4);
    EXPECT_EQ(second.moveStep, &MoveFollower);

    const ActorType& bare = World().ActorTypeTable[2];
    EXPECT_EQ(bare.texture, nullptr);
    EXPECT_EQ(bare.scale, 0);
    EXPECT_EQ(bare.moveStep, nullptr);
    EXPECT_EQ(World().ActorLimits.typesNeverDrawn, 1);
}

TEST_F(ActorTest, AFullTypeTableMakesNothing) {
    for (int i = 0; i < kActorTypeCapacity; ++i)
        ASSERT_EQ(CreateActorType(ball, kFixedOne, kMoveStatic), i);
    RunDefinitionText("NEWACTORTYPE Extra {\nSCALE 256\n}\nDEFINE {\nVALUE After 5\n}\n");
    EXPECT_EQ(NameValue("Extra"), 0);
    EXPECT_EQ(NameValue("After"), 5) << "the file reads on";
    EXPECT_EQ(World().ActorTypeCount, kActorTypeCapacity);
    EXPECT_EQ(World().ActorLimits.typesDropped, 1);
    EXPECT_EQ(CheckArena(), nullptr);
}

TEST_F(ActorTest, TheListKeepsAscendingDepthAndEqualDepthsInSpawnOrder) {
    ActorType* still = Type(kMoveStatic);
    const double depths[] = {3.0, 1.0, 3.0, 2.0, 3.0};
    std::vector<Actor*> spawned;
    for (double z : depths)
        spawned.push_back(Place(still, 1.5, 1.5, z));
    const std::vector<Actor*> expected = {spawned[0], spawned[2], spawned[4], spawned[3],
                                          spawned[1]};
    EXPECT_EQ(BackToFront(), expected);
    UpdateActors(World().Actors, World().CurrentLayout);
    EXPECT_EQ(BackToFront(), expected) << "a tick keeps the order";

    // No actor shares a sentinel's key.
    Actor* last = Place(still, 1.5, 1.5, 0);
    last->position.z = 0;
    Actor probe;
    probe.type = still;
    probe.position.z = kActorListEndKey;
    EXPECT_EQ(InsertActor(World().Actors, &probe)->position.z, kActorListEndKey - 1);
    probe.position.z = kActorListHeadKey;
    EXPECT_EQ(InsertActor(World().Actors, &probe)->position.z, kActorListHeadKey + 1);
    EXPECT_EQ(BackToFront().front()->position.z, kActorListEndKey - 1);
    EXPECT_EQ(BackToFront().back()->position.z, kActorListHeadKey + 1);
}

TEST_F(ActorTest, SpawningTurnsActorCodesIntoActorsAndClearsTheirCells) {
    CreateActorType(ball, kFixedOne, kMoveStatic);
    SetCell(1, 2, 3, 128);
    SetCell(1, 2, 5, 128);
    SetCell(4, 0, 0, 200); // a type never defined: a cleared entry
    SetCell(6, 6, 6, 1);   // a cube stays
    SpawnActors();
    for (const auto& [x, y, z] : {std::tuple{1, 2, 3}, {1, 2, 5}, {4, 0, 0}})
        EXPECT_EQ(World().CurrentLayout->cells[WorldCellIndex(World().CurrentLayout, x, y, z)], 0);
    EXPECT_EQ(World().CurrentLayout->cells[WorldCellIndex(World().CurrentLayout, 6, 6, 6)], 1);

    const std::vector<Actor*> actors = BackToFront();
    ASSERT_EQ(actors.size(), 3u);
    EXPECT_EQ(actors[0]->position.z, ToFixed(5.5));
    EXPECT_EQ(actors[1]->position.x, ToFixed(1.5));
    EXPECT_EQ(actors[1]->position.y, ToFixed(2.5));
    EXPECT_EQ(actors[1]->position.z, ToFixed(3.5));
    EXPECT_EQ(actors[1]->type, &World().ActorTypeTable[0]);
    EXPECT_EQ(actors[2]->type, &World().ActorTypeTable[72]);
    EXPECT_EQ(actors[2]->type->moveStep, nullptr);
    EXPECT_EQ(actors[2]->velocity.x | actors[2]->velocity.y | actors[2]->velocity.z, 0);
}

TEST_F(ActorTest, BeyondTheListsRoomActorCodesAreClearedWithoutAnActor) {
    CreateActorType(ball, kFixedOne, kMoveStatic);
    MakeGrid(32, 2, 16); // 1,024 cells
    std::fill_n(World().CurrentLayout->cells, 1024, uint8_t(128));
    SpawnActors();
    EXPECT_EQ(BackToFront().size(), size_t(kActorCapacity));
    EXPECT_EQ(World().ActorLimits.actorsDropped, 1024 - kActorCapacity);
    EXPECT_EQ(std::count(World().CurrentLayout->cells, World().CurrentLayout->cells + 1024, 0),
              1024);
    EXPECT_EQ(CheckArena(), nullptr);
}

TEST_F(ActorTest, FollowersTakeTheNearestFreeActorSpawnedBeforeThem) {
    CreateActorType(ball, kFixedOne, kMoveStatic);   // code 128
    CreateActorType(ball, kFixedOne, kMoveFollower); // code 129
    SetCell(0, 0, 0, 129);                           // spawned first: nobody to follow
    SetCell(1, 0, 0, 128);                           // head A
    SetCell(1, 0, 2, 128);                           // head B, as near to the next as A
    SetCell(2, 0, 1, 129);                           // follows A: the tie goes to the earlier
    SetCell(3, 0, 1, 129); // A is taken; the follower before it is nearest
    SetCell(3, 5, 5, 129); // B is nearer than the other free ones
    SpawnActors();
    auto at = [](int x, int y, int z) -> Actor* {
        for (int16_t i = 2; i < World().Actors->used; ++i) {
            Actor* a = &World().Actors->slots[i].actor;
            if (FixedToInt(a->position.x) == x && FixedToInt(a->position.y) == y &&
                FixedToInt(a->position.z) == z)
                return a;
        }
        return nullptr;
    };
    EXPECT_EQ(at(0, 0, 0)->leader, nullptr);
    EXPECT_EQ(at(2, 0, 1)->leader, at(1, 0, 0));
    EXPECT_EQ(at(1, 0, 0)->follower, at(2, 0, 1));
    EXPECT_EQ(at(3, 0, 1)->leader, at(2, 0, 1));
    EXPECT_EQ(at(3, 5, 5)->leader, at(1, 0, 2));
    EXPECT_EQ(World().ActorLimits.followersWithoutLeader, 1);
}

TEST_F(ActorTest, AFollowerClosesAQuarterOfTheWayPerTick) {
    Actor* head = Place(Type(kMoveStatic), 4.5, 2.5, 2.5);
    Actor* tail = Place(Type(kMoveFollower), 0.5, 2.5, 6.5);
    Actor* lone = Place(Type(kMoveFollower), 6.5, 6.5, 6.5);
    tail->leader = head;
    head->follower = tail;
    const double xs[] = {1.5, 2.25, 2.8125};
    const double zs[] = {5.5, 4.75, 4.1875};
    for (int tick = 0; tick < 3; ++tick) {
        UpdateActors(World().Actors, World().CurrentLayout);
        EXPECT_EQ(tail->position.x, ToFixed(xs[tick])) << "tick " << tick;
        EXPECT_EQ(tail->position.y, ToFixed(2.5));
        EXPECT_EQ(tail->position.z, ToFixed(zs[tick]));
        EXPECT_EQ(tail->flags, 0);
    }
    EXPECT_EQ(lone->position.x, ToFixed(6.5)) << "a follower without a leader stays";
    EXPECT_EQ(lone->position.z, ToFixed(6.5));
}

TEST_F(ActorTest, FollowersStepRightAfterTheirLeaderAndTheListIsSortedAgain) {
    // A falling head with a chain of two behind it; the last link lies farthest, so the
    // walk meets it first and must leave it to its leader. Head and middle share a depth:
    // the head, spawned first, comes first from the back.
    Actor* head = Place(Type(kMovePingPong), 4.5, 6.5, 2.5);
    ActorType* follower = Type(kMoveFollower);
    Actor* middle = Place(follower, 4.5, 2.5, 2.5);
    Actor* last = Place(follower, 4.5, 0.5, 6.5);
    Actor* still = Place(Type(kMoveStatic), 1.5, 1.5, 3.0);
    head->follower = middle;
    middle->leader = head;
    middle->follower = last;
    last->leader = middle;

    UpdateActors(World().Actors, World().CurrentLayout);
    EXPECT_EQ(head->position.y, ToFixed(6.4375));
    EXPECT_EQ(middle->position.y, ToFixed(2.5 + (6.4375 - 2.5) / 4));
    EXPECT_EQ(last->position.y, ToFixed(0.5 + (3.484375 - 0.5) / 4));
    EXPECT_EQ(last->position.z, ToFixed(5.5));
    for (int tick = 0; tick < 3; ++tick)
        UpdateActors(World().Actors, World().CurrentLayout);
    // last: z 5.5, 4.75, 4.1875, 3.765625 - still behind the still actor at 3.0
    EXPECT_EQ(last->position.z, ToFixed(2.5 + 4.0 * 81 / 256));
    EXPECT_EQ(BackToFront(), (std::vector<Actor*>{last, still, head, middle}));
    for (int tick = 0; tick < 4; ++tick)
        UpdateActors(World().Actors, World().CurrentLayout);
    EXPECT_EQ(BackToFront(), (std::vector<Actor*>{still, last, head, middle}))
        << "the tail passed the still actor";
}

TEST_F(ActorTest, EachActorMarksItsCell) {
    Place(Type(kMoveStatic), 1.5, 2.25, 3.75);
    Place(Type(kMoveStatic), 7.99, 0.0, 0.5);
    UpdateActors(World().Actors, World().CurrentLayout);
    EXPECT_EQ(World().CurrentLayout->markers[WorldCellIndex(World().CurrentLayout, 1, 2, 3)],
              kActorMarker);
    EXPECT_EQ(World().CurrentLayout->markers[WorldCellIndex(World().CurrentLayout, 7, 0, 0)],
              kActorMarker);
    EXPECT_EQ(std::count(World().CurrentLayout->markers, World().CurrentLayout->markers + 512,
                         kActorMarker),
              2);
}

TEST_F(ActorTest, APingPongActorOnGroundBouncesUpWithARandomSidewaysSpeed) {
    SetCell(3, 2, 3, 1);
    Actor* actor = Place(Type(kMovePingPong), 3.5, 3.5, 3.5);
    const int32_t drawn = Math().RandomIndex + 1;
    UpdateActors(World().Actors, World().CurrentLayout);
    EXPECT_EQ(Math().RandomIndex, drawn);
    const Fixed expectedX = ((Math().RandomTable[drawn & 0xFFF] & 0xFF) - 128) * 256;
    EXPECT_EQ(actor->velocity.y, 49152) << "thrown up at 0.75 cell per tick";
    EXPECT_GE(actor->velocity.x, -32768);
    EXPECT_LE(actor->velocity.x, 32512);
    if (expectedX != 0) {
        EXPECT_EQ(actor->velocity.x, expectedX);
        EXPECT_EQ(actor->position.x, ToFixed(3.5) + expectedX);
    }
    EXPECT_EQ(actor->position.y, ToFixed(4.25)) << "from where it was, by the new velocity";
    EXPECT_EQ(actor->velocity.z, 0);
}

TEST_F(ActorTest, OnlyALandingSlowerThanFourTimesGravityThrowsAPingPongActorUp) {
    // The speed is taken after the tick's gravity. From 4G (-16384) down the actor rebounds at
    // three quarters of it and draws no random number; a slower landing throws it up at 16G,
    // rebounding as 49152, with a random sideways speed.
    struct Case {
        const char* name;
        Fixed fallingAt; // velocity y before the tick
        Fixed rebound;
        int32_t draws;
    } cases[] = {
        {"landing at 4G", -12288, 12288, 0},
        {"landing faster", -20480, 18432, 0},
        {"landing just slower than 4G", -12287, 49152, 1},
    };
    SetCell(3, 2, 3, 1);
    ActorType* type = Type(kMovePingPong);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetActorList(World().Actors);
        Actor* actor = Place(type, 3.5, 3.5, 3.5);
        actor->velocity.y = c.fallingAt;
        const int32_t drawn = Math().RandomIndex;
        MovePingPong(actor);
        EXPECT_EQ(actor->velocity.y, c.rebound);
        EXPECT_EQ(Math().RandomIndex - drawn, c.draws);
    }
}

TEST_F(ActorTest, APingPongActorInTheAirFallsAndDriftsFromTheSecondTick) {
    Actor* actor = Place(Type(kMovePingPong), 3.5, 6.5, 3.5);
    UpdateActors(World().Actors, World().CurrentLayout);
    EXPECT_EQ(actor->velocity.y, -4096);
    EXPECT_EQ(actor->velocity.x, 0x3FFF);
    EXPECT_EQ(actor->position.x, ToFixed(3.5));
    EXPECT_EQ(actor->position.y, ToFixed(6.5 - 1.0 / 16));
    UpdateActors(World().Actors, World().CurrentLayout);
    EXPECT_EQ(actor->velocity.y, -8192);
    EXPECT_EQ(actor->position.x, ToFixed(3.5) + 0x3FFF);
    EXPECT_EQ(actor->position.y, ToFixed(6.5 - 3.0 / 16));
}

TEST_F(ActorTest, TheWorldsEdgesAreWallsAndAFloor) {
    // In an empty grid the actor falls to the floor below layer 0 and drifts into the wall
    // at the grid's right side; it keeps bouncing inside the grid at bounded speeds.
    Actor* actor = Place(Type(kMovePingPong), 6.5, 5.5, 3.5);
    Fixed lowest = actor->position.y, rightmost = actor->position.x;
    bool bouncedOffTheWall = false;
    for (int tick = 0; tick < 2000; ++tick) {
        UpdateActors(World().Actors, World().CurrentLayout);
        const Vector3& p = actor->position;
        const Vector3& v = actor->velocity;
        ASSERT_TRUE(PointInBox(&World().CurrentLayout->bounds, &p)) << "tick " << tick;
        ASSERT_LE(std::abs(v.y), 65536) << "tick " << tick;
        ASSERT_LE(std::abs(v.x), 32768) << "tick " << tick;
        lowest = std::min(lowest, p.y);
        rightmost = std::max(rightmost, p.x);
        bouncedOffTheWall |= v.x < 0 && p.x > ToFixed(7.0);
    }
    EXPECT_LT(lowest, ToFixed(1.0)) << "it reached the floor";
    EXPECT_TRUE(bouncedOffTheWall);
}

TEST_F(ActorTest, AnEdgeFollowerPatrolsItsPlatform) {
    struct Case {
        const char* name;
        bool wall;
        double leftmost, rightmost;
    } cases[] = {
        // Turns where the cell its leading edge would enter has no ground below it.
        {"platform x 1 to 4", false, 1.5, 4.4375},
        // Turns where that cell is solid.
        {"wall at x 4", true, 1.5, 3.4375},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeGrid(8, 8, 8);
        ResetActorList(World().Actors);
        for (int x = 1; x <= 4; ++x)
            SetCell(x, 0, 3, 1);
        if (c.wall)
            SetCell(4, 1, 3, 1);
        Actor* actor = Place(Type(kMoveFollowEdge), 2.5, 1.5, 3.5);
        Fixed low = actor->position.x, high = actor->position.x;
        for (int tick = 0; tick < 200; ++tick) {
            UpdateActors(World().Actors, World().CurrentLayout);
            low = std::min(low, actor->position.x);
            high = std::max(high, actor->position.x);
            ASSERT_EQ(actor->position.y, ToFixed(1.5));
            ASSERT_EQ(actor->position.z, ToFixed(3.5));
        }
        EXPECT_EQ(low, ToFixed(c.leftmost));
        EXPECT_EQ(high, ToFixed(c.rightmost));
    }
}

struct ProjectionCase {
    const char* name;
    double cameraZ;
    int16_t depthShift, riseShift;
    std::vector<double> corners; // P0 and P2; empty: not drawn
    int16_t depth;
};

TEST_F(ActorTest, AnActorIsACameraFacingSpriteOfItsSize) {
    // Actor at (16.5, 5.5, 5.5), one cell across, camera in front of it at x 16.5, y 5.5.
    MakeGrid(32, 16, 16);
    Actor* actor = Place(Type(kMoveStatic), 16.5, 5.5, 5.5);
    const ProjectionCase cases[] = {
        // depth 2: scale 20; the quad spans x -0.5..0.5, y 2.5..1.5 with the rise of 2.
        {"two cells away", 3.5, 0, 0, {150, 62, 170, 82}, 512},
        // depth 4 after the depth shift: scale 10, rise 4.
        {"depths doubled", 3.5, 1, 0, {155, 67, 165, 77}, 1024},
        // rise shifted down by 1: a rise of 1.
        {"half the rise", 3.5, 0, -1, {150, 82, 170, 102}, 512},
        {"on the near plane", 5.5 - 1.0 / 16, 0, 0, {}, 0},
        {"behind the camera", 6.0, 0, 0, {}, 0},
    };
    for (const ProjectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlaceCamera(16.5, 5.5, c.cameraZ);
        World().MainCamera->depthShift = c.depthShift;
        World().MainCamera->riseShift = c.riseShift;
        WorldFace face;
        ASSERT_EQ(ProjectActor(actor, World().MainCamera, &face), !c.corners.empty());
        if (c.corners.empty())
            continue;
        EXPECT_EQ(face.quad.p[0].x, ToFixed(c.corners[0]));
        EXPECT_EQ(face.quad.p[0].y, ToFixed(c.corners[1]));
        EXPECT_EQ(face.quad.p[1].x, ToFixed(c.corners[2]));
        EXPECT_EQ(face.quad.p[1].y, ToFixed(c.corners[1]));
        EXPECT_EQ(face.quad.p[2].x, ToFixed(c.corners[2]));
        EXPECT_EQ(face.quad.p[2].y, ToFixed(c.corners[3]));
        EXPECT_EQ(face.quad.p[3].x, ToFixed(c.corners[0]));
        EXPECT_EQ(face.quad.p[3].y, ToFixed(c.corners[3]));
        EXPECT_EQ(face.depth0, c.depth);
        EXPECT_EQ(face.depth1, c.depth);
        EXPECT_EQ(face.bitmap, ball->bitmap);
        EXPECT_EQ(face.shade, 0) << "the bitmap's own shade";
        EXPECT_EQ(face.source.right, IntToFixed(16));
    }
}

TEST_F(ActorTest, AGiantActorCloseToTheCameraKeepsItsTrueEdges) {
    // SCALE 32768: 128 cells across. At depth 1/8 (scale 320) its edges lie 64 x 320 pixels
    // either side of the camera, beyond 2^30 but inside a Fixed, so the part of it on screen
    // maps the texture with the step its true width gives.
    const int16_t index = CreateActorType(ball, 32768 * 256, kMoveStatic);
    Actor* giant = Place(&World().ActorTypeTable[index], 8.5, 8.5, 8.125);
    PlaceCamera(8.5, 8.5, 8.0);
    WorldFace face;
    ASSERT_TRUE(ProjectActor(giant, World().MainCamera, &face));
    // Half width 64 cells; the top also rises by the depth, 1/8.
    EXPECT_EQ(face.quad.p[0].x, -1342177280 + ToFixed(160));
    EXPECT_EQ(face.quad.p[2].x, 1342177280 + ToFixed(160));
    EXPECT_EQ(face.quad.p[0].y, -(64 * 65536 + 8192) * 320 + ToFixed(112));
    EXPECT_EQ(face.quad.p[2].y, (64 * 65536 - 8192) * 320 + ToFixed(112));
}

TEST_F(ActorTest, TypesThatCannotBeMeasuredAreNeverDrawn) {
    Texture* empty = SolidTexture(16, 16, 5);
    empty->sourceRect.right = empty->sourceRect.left; // a frame of no width
    empty->sourceRect.bottom = empty->sourceRect.top;
    Actor* flat = Place(&World().ActorTypeTable[CreateActorType(empty, kFixedOne, kMoveStatic)],
                        16.5, 5.5, 5.5);
    Actor* bare = Place(&World().ActorTypeTable[CreateActorType(nullptr, kFixedOne, kMoveStatic)],
                        16.5, 5.5, 5.5);
    PlaceCamera(16.5, 5.5, 3.5);
    WorldFace face;
    EXPECT_FALSE(ProjectActor(flat, World().MainCamera, &face));
    EXPECT_FALSE(ProjectActor(bare, World().MainCamera, &face));
    EXPECT_EQ(World().ActorLimits.typesNeverDrawn, 2);
}

} // namespace
