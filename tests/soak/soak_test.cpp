// Long runs of the frame tick, headless, as a player would leave the program running: the
// bundled level, and the default world with textured cubes and moving actors. The camera
// flies a scripted path (the mouse circles the window's centre, the left button switches the
// axes now and then, a key press sends it back to its start). Every 1,000 ticks the arena
// must be sound, and it must hold no more than it did after the first tick.
// QUARVELIN_SOAK_TICKS sets the count (10,000 when unset); the sanitizer pass uses fewer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "color/colour_settings.h"
#include "color/shade_table.h"
#include "deflang/definition_state.h"
#include "deflang/print_statement.h"
#include "geometry/math_state.h"
#include "geometry/math_tables.h"
#include "memory/memory.h"
#include "pixels/pixel_state.h"
#include "platform/content_files.h"
#include "platform/global_memory.h"
#include "shell/frame_tick.h"
#include "shell/input_state.h"
#include "shell/screen.h"
#include "shell/screen_state.h"
#include "shell/start_up.h"
#include "world/actors.h"
#include "world/camera.h"
#include "world/world_layout.h"
#include "world/world_state.h"

namespace fs = std::filesystem;

namespace {

constexpr int kCheckEvery = 1000;

int SoakTicks() {
    const char* text = std::getenv("QUARVELIN_SOAK_TICKS");
    const int ticks = text != nullptr ? std::atoi(text) : 0;
    return ticks > 0 ? ticks : 10000;
}

// The mouse position of a tick: a circle about the centre whose radius swells and shrinks,
// so the camera flies forward, back and sideways at changing speeds.
InputState ScriptedInput(int tick) {
    const double angle = tick * 0.013;
    const double radius = 40 + 120 * std::fabs(std::sin(tick * 0.002));
    InputState input;
    input.mouseX = static_cast<int16_t>(
        FixedToInt((Screen().WindowRect.left + Screen().WindowRect.right) >> 1) +
        radius * std::cos(angle));
    input.mouseY = static_cast<int16_t>(
        FixedToInt((Screen().WindowRect.top + Screen().WindowRect.bottom) >> 1) +
        radius * std::sin(angle));
    input.leftButton = (tick / 700) % 3 == 1;
    return input;
}

class SoakTest : public ::testing::Test {
  protected:
    void TearDown() override {
        SetContentDirectory("");
        if (!tree.empty())
            fs::remove_all(tree);
        if (Screen().ScreenDib != nullptr)
            GlobalFree(Screen().ScreenDib);
        Screen().ScreenDib = nullptr;
    }

    // A content tree with the program's system files and this Level01: the bundled font and
    // image serve as textures.
    void MakeTree(const std::string& level) {
        tree = fs::temp_directory_path() /
               ("quarvelin_soak_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(tree);
        const fs::path resources = tree / "QUARVLIN" / "RSRC";
        fs::create_directories(resources / "DEF");
        fs::copy(fs::path(QUARVELIN_CONTENT_DIRECTORY) / "QUARVLIN" / "RSRC" / "PCX",
                 resources / "PCX", fs::copy_options::recursive);
        std::ofstream(resources / "DEF" / "Level01.DEF", std::ios::binary) << level;
        SetContentDirectory(tree.string());
    }

    // Start-up on the content directory set, then the ticks. beforeTicks may change the
    // world once the level has begun.
    void Soak(void (*beforeTicks)()) {
        StartUp();
        if (beforeTicks != nullptr)
            beforeTicks();
        const int ticks = SoakTicks();
        int32_t freeAfterFirst = 0;
        for (int tick = 0; tick < ticks; ++tick) {
            MainInput = ScriptedInput(tick);
            if (tick % 600 == 599)
                PlaceCameraAtStart(); // any key, before the path leaves the world for good
            FrameTick();
            if (tick == 0)
                freeAfterFirst = Arena()->freeBytes;
            if (tick % kCheckEvery == kCheckEvery - 1 || tick == ticks - 1) {
                SCOPED_TRACE("tick " + std::to_string(tick + 1));
                ASSERT_EQ(CheckArena(), nullptr);
                ASSERT_GE(Arena()->freeBytes, freeAfterFirst) << "the arena grew";
            }
        }
    }

    fs::path tree;
};

TEST_F(SoakTest, TheBundledLevelRunsLongWithASoundArena) {
    SetContentDirectory(QUARVELIN_CONTENT_DIRECTORY);
    Soak(nullptr);
}

// Cube type 1 gets textured sides, so the default random world is drawn, and actors of each
// move type stand in a row of cells.
const char* const kDefaultWorldLevel = "NEWTEXTURE Stone {\r\n"
                                       "    FILENAME System:Basic01\r\n"
                                       "}\r\n"
                                       "NEWTEXTURE Glyphs {\r\n"
                                       "    FILENAME SYSTEM:TINYFONT\r\n"
                                       "    RENDERMODE TRANSPARENT\r\n"
                                       "}\r\n"
                                       "NEWCUBETYPE Block {\r\n"
                                       "    CUBESIDE Stone, BACK\r\n"
                                       "    CUBESIDE Stone, TOP\r\n"
                                       "    CUBESIDE Glyphs, RIGHT\r\n"
                                       "    CUBESIDE Stone, BOTTOM\r\n"
                                       "    CUBESIDE Glyphs, LEFT\r\n"
                                       "    CUBESIDE Stone, FRONT\r\n"
                                       "}\r\n"
                                       "NEWACTORTYPE {\r\n"
                                       "    TXTR Glyphs\r\n"
                                       "    SCALE 128\r\n"
                                       "    MOVETYPE PINGPONG\r\n"
                                       "}\r\n"
                                       "NEWACTORTYPE Crawler {\r\n"
                                       "    TXTR Stone\r\n"
                                       "    SCALE 200\r\n"
                                       "    MOVETYPE FOLLOWEDGE\r\n"
                                       "}\r\n"
                                       "NEWACTORTYPE Tail {\r\n"
                                       "    TXTR Glyphs\r\n"
                                       "    SCALE 100\r\n"
                                       "    MOVETYPE FOLLOWER\r\n"
                                       "}\r\n";

Actor* gWatched = nullptr;
Vector3 gWatchedStart;

void PlaceActors() {
    for (int i = 0; i < 24; ++i) {
        const int32_t cell = WorldCellIndex(World().CurrentLayout, 4 + i, 6 + i % 5, 3 + i);
        World().CurrentLayout->cells[cell] = static_cast<uint8_t>(128 + i % 3);
    }
    BeginLevel();
    gWatched = FarthestActor(World().Actors);
    ASSERT_NE(gWatched, nullptr);
    gWatchedStart = gWatched->position;
}

TEST_F(SoakTest, TheDefaultWorldWithMovingActorsRunsLongWithASoundArena) {
    MakeTree(kDefaultWorldLevel);
    Soak(PlaceActors);
    ASSERT_NE(gWatched, nullptr);
    EXPECT_TRUE(gWatched->position.x != gWatchedStart.x ||
                gWatched->position.y != gWatchedStart.y || gWatched->position.z != gWatchedStart.z)
        << "the actors moved";
}

} // namespace
