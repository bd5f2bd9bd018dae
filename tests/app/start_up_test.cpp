// Start-up on the bundled content: the engine built in the order that gives the command
// keywords their ids, the level run (its greeting drawn the right way up), and the camera
// placed at the layout's start.
#include <cstring>
#include <string>

#include "app_fixture.h"
#include "color/shade_table.h"
#include "deflang/definition_state.h"
#include "deflang/keyword_table.h"
#include "deflang/print_statement.h"
#include "geometry/math_state.h"
#include "geometry/math_tables.h"
#include "pixels/pixel_state.h"
#include "platform/content_files.h"
#include "platform/platform_setup.h"
#include "resource_files/bitmap.h"
#include "shell/app_state.h"
#include "shell/frame_tick.h"
#include "shell/input_state.h"
#include "shell/screen.h"
#include "shell/screen_state.h"
#include "shell/start_up.h"
#include "world/actors.h"
#include "world/cube_types.h"
#include "world/texture.h"
#include "world/world_layout.h"
#include "world/world_state.h"

namespace {

class StartUpTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        window = MakeMainWindow();
        SetContentDirectory(QUARVELIN_CONTENT_DIRECTORY);
    }
    HWND window = nullptr;
};

int EntriesNamed(const char* name) {
    int count = 0;
    for (KeywordId id = 0; id < KeywordCount(); ++id)
        if (const Keyword* entry = KeywordEntry(id);
            entry != nullptr && !std::strcmp(entry->name, name))
            ++count;
    return count;
}

TEST_F(StartUpTest, BuildsTheEngineRunsTheLevelAndPlacesTheCamera) {
    // The level holds its greeting until a click: one waits in the queue.
    PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    PostMessageA(window, WM_LBUTTONUP, 0, 0);
    StartUp();

    const char* commands[] = {"NEWBITMAP",    "NEWPALETTE",  "NEWTEXTURE",    "NEWCAMERA",
                              "NEWACTORTYPE", "NEWCUBETYPE", "NEWWORLDLAYOUT"};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(commands[i]);
        const Keyword* entry = KeywordEntry(static_cast<KeywordId>(kFixedKeywordCount + i));
        ASSERT_NE(entry, nullptr);
        EXPECT_STREQ(entry->name, commands[i]);
        EXPECT_NE(entry->handler, nullptr);
    }
    EXPECT_EQ(EntriesNamed("NEWBITMAP"), 2) << "the drawing target is selected twice";
    EXPECT_EQ(EntriesNamed("NEWACTORTYPE"), 1);
    EXPECT_EQ(EntriesNamed("NEWCUBETYPE"), 1);
    EXPECT_EQ(EntriesNamed("NEWWORLDLAYOUT"), 1);

    EXPECT_EQ(Screen().DrawingTarget, &Screen().ScreenBitmap);
    EXPECT_EQ(World().MainCamera->target, &Screen().ScreenBitmap);
    Vector3 start;
    LayoutStartPosition(World().CurrentLayout, &start);
    EXPECT_EQ(World().MainCamera->position.x, start.x);
    EXPECT_EQ(World().MainCamera->position.y, start.y);
    EXPECT_EQ(World().MainCamera->position.z, start.z);

    // The level's greeting stands at the top left of the screen, not turned over by the
    // presentations since.
    auto inked = [](int top, int bottom) {
        int count = 0;
        for (int y = top; y < bottom; ++y) {
            const auto* row = reinterpret_cast<const uint16_t*>(
                BitmapPixels(&Screen().ScreenBitmap) + y * Screen().ScreenBitmap.rowBytes);
            for (int x = 0; x < kScreenWidth; ++x)
                count += row[x] != 0;
        }
        return count;
    };
    EXPECT_GT(inked(2, 10), 20);
    EXPECT_EQ(inked(kScreenHeight - 40, kScreenHeight), 0);
    EXPECT_GE(PresentationCount(window), 4u) << "two clears and at least one PRINT shown";
}

// Every actor code of the layout becomes an actor, and its cell is left empty.
TEST_F(StartUpTest, TheLevelBeginsWithTheActorsOfItsLayout) {
    PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    PostMessageA(window, WM_LBUTTONUP, 0, 0);
    StartUp();
    ASSERT_NE(World().Actors, nullptr);
    auto actorCount = [] {
        int count = 0;
        for (Actor* actor = FarthestActor(World().Actors); actor != nullptr;
             actor = NearerActor(actor))
            ++count;
        return count;
    };
    auto actorCodes = [] {
        int codes = 0;
        for (int y = 0; y < WorldSizeY(World().CurrentLayout); ++y)
            for (int z = 0; z < WorldSizeZ(World().CurrentLayout); ++z)
                for (int x = 0; x < WorldSizeX(World().CurrentLayout); ++x)
                    codes += World().CurrentLayout->cells[WorldCellIndex(World().CurrentLayout, x,
                                                                         y, z)] >= 128;
        return codes;
    };
    const int spawned = actorCount();
    EXPECT_GT(spawned, 0) << "the bundled level has actors";
    EXPECT_EQ(actorCodes(), 0);

    // Beginning the level again finds the actor codes the layout holds now.
    const int32_t cell = WorldCellIndex(World().CurrentLayout, 3, 6, 5);
    World().CurrentLayout->cells[cell] = 128;
    BeginLevel();
    EXPECT_EQ(World().CurrentLayout->cells[cell], 0);
    EXPECT_EQ(actorCount(), spawned + 1);
    bool found = false;
    for (Actor* actor = FarthestActor(World().Actors); actor != nullptr; actor = NearerActor(actor))
        found = found || (actor->position.x == IntToFixed(3) + 0x8000 &&
                          actor->position.y == IntToFixed(6) + 0x8000 &&
                          actor->position.z == IntToFixed(5) + 0x8000 &&
                          actor->type == &World().ActorTypeTable[0]);
    EXPECT_TRUE(found);
}

TEST_F(StartUpTest, EachTickStepsTheActorsAndDrawsTheWorldOverTheClearedView) {
    PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    PostMessageA(window, WM_LBUTTONUP, 0, 0);
    StartUp();
    // The default random world in place of the bundled level's, its code 1 given a texture
    // here, and no backdrop, so that only the world covers the cleared view.
    ASSERT_TRUE(CreateWorldGrid(32, 32, 32));
    FillDefaultLayout();
    World().MainCamera->backdrop = nullptr;
    const int32_t type = 1;
    Rect square;
    RectSet(&square, 0, 0, 16, 16);
    Texture* texture = NewTexture();
    texture->bitmap = CreateBitmap(&square, 8);
    std::memset(BitmapPixels(texture->bitmap), 200, 256);
    texture->sourceRect = texture->bitmap->clipRect;
    for (int side = 0; side < 6; ++side)
        SetCubeSide(type, side, texture);
    Actor falling;
    falling.type = &World().ActorTypeTable[CreateActorType(nullptr, kFixedOne, kMovePingPong)];
    SetVector3(&falling.position, IntToFixed(7) + 0x8000, IntToFixed(31) + 0x8000,
               IntToFixed(20) + 0x8000);
    Actor* actor = InsertActor(World().Actors, &falling);
    ASSERT_NE(actor, nullptr);

    // The mouse at the window's centre keeps the camera still.
    MainInput = InputState{
        int16_t(FixedToInt((Screen().WindowRect.left + Screen().WindowRect.right) >> 1)),
        int16_t(FixedToInt((Screen().WindowRect.top + Screen().WindowRect.bottom) >> 1)), 0};
    const uint64_t presented = PresentationCount(window);
    FrameTick();
    EXPECT_EQ(actor->velocity.y, -4096) << "the actor took its step";
    EXPECT_EQ(PresentationCount(window), presented + 1);
    int drawn = 0;
    for (int y = 0; y < kScreenHeight; ++y) {
        const auto* row = reinterpret_cast<const uint16_t*>(BitmapPixels(&Screen().ScreenBitmap) +
                                                            y * Screen().ScreenBitmap.rowBytes);
        for (int x = 0; x < kScreenWidth; ++x)
            drawn += row[x] != 0;
    }
    EXPECT_GT(drawn, 10000) << "the world lies over the cleared view";
}

} // namespace
