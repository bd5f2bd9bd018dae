// The engine started, torn down and started again in one process, as a reload does: every
// start must give the same arena figures and the same frames, the arena must be sound each
// time, and the process must not grow. QUARVELIN_RESTARTS sets the count (1,000 when unset).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "memory/memory.h"
#include "platform/content_files.h"
#include "shell/engine_context.h"
#include "shell/frame_tick.h"
#include "shell/input_state.h"
#include "shell/screen.h"
#include "shell/start_up.h"
#include "soak_measures.h"

namespace {

int Restarts() {
    return CountFromEnvironment("QUARVELIN_RESTARTS");
}

struct StartRun {
    int32_t arenaUsed = 0;
    std::vector<uint8_t> frame;
};

// Start-up and a few ticks with the cursor off the centre, so the camera moves and the
// actors step.
StartRun StartAndTick() {
    MainInput = InputState{};
    MainInput.mouseX = 320 + 40;
    MainInput.mouseY = 224 - 20;
    StartUp();
    StartRun run;
    run.arenaUsed = ArenaBytesUsed();
    for (int tick = 0; tick < 5; ++tick)
        FrameTick();
    const uint8_t* pixels = BitmapPixels(&Screen().ScreenBitmap);
    run.frame.assign(pixels, pixels + kScreenPixelBytes);
    return run;
}

TEST(EngineRestartTest, StartsAgainAndAgainTheSame) {
    SetContentDirectory(QUARVELIN_CONTENT_DIRECTORY);
    TearDownEngine();
    const StartRun first = StartAndTick();
    ASSERT_EQ(CheckArena(), nullptr);
    TearDownEngine();
    ASSERT_EQ(CurrentEngineContext(), nullptr);

    const int restarts = Restarts();
    long settledPages = 0;
    for (int i = 1; i <= restarts; ++i) {
        const StartRun again = StartAndTick();
        ASSERT_EQ(CheckArena(), nullptr) << "start " << i;
        ASSERT_EQ(again.arenaUsed, first.arenaUsed) << "start " << i;
        ASSERT_TRUE(again.frame == first.frame) << "start " << i << " drew another frame";
        TearDownEngine();
        // Allocators keep some freed memory for reuse (the sanitizers a quarantine of it), so
        // the size is read once the first hundred starts have filled what they keep.
        if (i == std::min(100, restarts))
            settledPages = ResidentPages();
    }
    const long growthPages = ResidentPages() - settledPages;
    EXPECT_LT(growthPages * 4096L, 16L << 20) << "the process grew by " << growthPages << " pages";
    SetContentDirectory("");
}

} // namespace
