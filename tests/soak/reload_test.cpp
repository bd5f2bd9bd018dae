// The author's reload, again and again in one process: every reload must leave a sound
// arena of the same size, keep the camera where it was, draw the frames a fresh start draws,
// and not grow the process. QUARVELIN_RELOADS sets the count (1,000 when unset).
#include <gtest/gtest.h>

#include <vector>

#include "memory/memory.h"
#include "platform/content_files.h"
#include "shell/engine_context.h"
#include "shell/frame_tick.h"
#include "shell/input_state.h"
#include "shell/level_reload.h"
#include "shell/screen.h"
#include "shell/screen_state.h"
#include "shell/start_up.h"
#include "soak_measures.h"
#include "world/world_state.h"

namespace {

int Reloads() {
    return CountFromEnvironment("QUARVELIN_RELOADS");
}

std::vector<uint8_t> FrameAfterTicks() {
    for (int tick = 0; tick < 5; ++tick)
        FrameTick();
    const uint8_t* pixels = BitmapPixels(&Screen().ScreenBitmap);
    return std::vector<uint8_t>(pixels, pixels + kScreenPixelBytes);
}

TEST(LevelReloadTest, ReloadsAgainAndAgainTheSame) {
    SetContentDirectory(QUARVELIN_CONTENT_DIRECTORY);
    // The mouse at rest in the window's centre: only the reload places the camera.
    MainInput = InputState{};
    MainInput.mouseX = 320;
    MainInput.mouseY = 224;
    StartUp();
    const int32_t arenaUsed = ArenaBytesUsed();
    const Vector3 kept{IntToFixed(7) + 0x4000, IntToFixed(3) + 0x8000, IntToFixed(12) + 0xC000};
    World().MainCamera->position = kept;
    const std::vector<uint8_t> first = FrameAfterTicks();

    const int reloads = Reloads();
    long settledPages = 0;
    for (int i = 1; i <= reloads; ++i) {
        World().MainCamera->position = kept;
        ReloadLevel(ReloadOptions{});
        ASSERT_EQ(CheckArena(), nullptr) << "reload " << i;
        ASSERT_EQ(ArenaBytesUsed(), arenaUsed) << "reload " << i;
        ASSERT_EQ(World().MainCamera->position.x, kept.x) << "reload " << i;
        ASSERT_EQ(World().MainCamera->position.y, kept.y) << "reload " << i;
        ASSERT_EQ(World().MainCamera->position.z, kept.z) << "reload " << i;
        ASSERT_TRUE(FrameAfterTicks() == first) << "reload " << i << " drew another frame";
        // Allocators keep some freed memory for reuse (the sanitizers a quarantine of it).
        if (i == std::min(100, reloads))
            settledPages = ResidentPages();
    }
    const long growthPages = ResidentPages() - settledPages;
    EXPECT_LT(growthPages * 4096L, 16L << 20) << "the process grew by " << growthPages << " pages";
    TearDownEngine();
    SetContentDirectory("");
}

} // namespace
