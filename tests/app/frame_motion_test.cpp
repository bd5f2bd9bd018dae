// The camera's motion per tick, worked through without a window: heading drift, the mouse
// dead band and both movement modes.
#include <gtest/gtest.h>

#include "app/window_proc.h"
#include "app_fixture.h"
#include "geometry/math_tables.h"
#include "memory/memory.h"
#include "shell/app_state.h"
#include "shell/frame_tick.h"
#include "shell/screen.h"
#include "shell/screen_state.h"

namespace {

// The camera's moves read the sine table.
class FrameMotionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        InitMemory();
        InitMathTables();
    }
};

Rect PixelRect(int16_t width, int16_t height) {
    Rect r;
    RectSet(&r, 0, 0, width, height);
    return r;
}

// A heading that is not a multiple of 4,096 loses 1,024, modulo 65,536: 5120 becomes 4096, while
// 100 - 1024 = -924 wraps to 0xFC64.
TEST_F(FrameMotionTest, HeadingDriftLeavesMultiplesOf4096Alone) {
    struct Case {
        Angle heading;
        Angle expected;
    } cases[] = {
        {0, 0},    {4096, 4096},  {0xF000, 0xF000}, {5120, 4096},     {4097, 3073},
        {1024, 0}, {100, 0xFC64}, {0x0400 + 1, 1},  {0xFFFF, 0xFBFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        EXPECT_EQ(DriftHeading(c.heading), c.expected);
    }
}

// Both 4,096 and the full turn of 65,536 are multiples of 1,024, so subtracting 1,024 keeps the
// remainder 1,000 even across the wrap and the heading cannot land on a resting value. 64 ticks
// make one turn, so 200 ticks go round more than three times.
TEST_F(FrameMotionTest, HeadingOffTheGridOf1024KeepsTurning) {
    Angle heading = 1000;
    for (int tick = 0; tick < 200; ++tick) {
        const Angle next = DriftHeading(heading);
        // The subtraction is done in int, so the cast is needed at the wrap: 1000 - 65512 =
        // -64512, which is 1024 as an Angle.
        ASSERT_EQ(static_cast<Angle>(heading - next), 1024) << "tick " << tick;
        ASSERT_NE(next % 4096, 0) << "tick " << tick;
        heading = next;
    }
    // Once on a multiple of 4,096 the heading stays.
    EXPECT_EQ(DriftHeading(DriftHeading(5120)), 4096);
}

// Rounding goes towards minus infinity, not towards zero, so the dead band lies to one side:
// offsets 0 to 15 give 0, but -1 already gives -16 and -17 gives -32. The last case also shows
// 16-bit wrapping: -32768 - 224 = -32992 becomes 32544, so a point far above counts as far below.
TEST_F(FrameMotionTest, MouseOffsetsRoundDownToMultiplesOf16) {
    const Rect window = PixelRect(640, 448); // centre (320, 224)
    struct Case {
        const char* name;
        int16_t x, y;
        int16_t dx, dy;
    } cases[] = {
        {"at the centre", 320, 224, 0, 0},
        {"up to 15 right and below", 335, 239, 0, 0},
        {"16 right and below", 336, 240, 16, 16},
        {"one left and above", 319, 223, -16, -16},
        {"sixteen left and above", 304, 208, -16, -16},
        {"seventeen left and above", 303, 207, -32, -32},
        {"before any mouse message", 0, 0, -320, -224},
        {"far outside", 32767, -32768, 32432, 32544},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MouseOffset offset = MouseOffsetFromCentre(&window, c.x, c.y);
        EXPECT_EQ(offset.dx, c.dx);
        EXPECT_EQ(offset.dy, c.dy);
    }
}

TEST_F(FrameMotionTest, OddClientSizesUseTheIntegerCentre) {
    // Both distances are 15 from the truncated centre, the largest offset that still rounds to 0.
    const Rect window = PixelRect(641, 449); // centre (320.5, 224.5) -> (320, 224)
    const MouseOffset offset = MouseOffsetFromCentre(&window, 335, 239);
    EXPECT_EQ(offset.dx, 0);
    EXPECT_EQ(offset.dy, 0);
}

// With the button up, dx moves along (cos, sin) in x and y, and dy lowers z. With it held, dy
// moves along (sin, -cos) instead and z is left alone. A quarter turn has sin 1 and cos 0, so a
// held dy of 16 adds one step to x.
TEST_F(FrameMotionTest, CameraMovesAlongTheAxesOfEachMode) {
    constexpr Fixed step = kFixedOne / 16; // 16 pixels of offset move 1/16 of a cell
    struct Case {
        const char* name;
        Angle heading;
        MouseOffset offset;
        bool leftButton;
        Vector3 delta;
    } cases[] = {
        {"right, button up", 0, {16, 0}, false, {step, 0, 0}},
        {"below, button up", 0, {0, 16}, false, {0, 0, -step}},
        {"above, button up", 0, {0, -32}, false, {0, 0, 2 * step}},
        {"right, button held", 0, {16, 0}, true, {step, 0, 0}},
        {"below, button held", 0, {0, 16}, true, {0, -step, 0}},
        {"above, button held", 0, {0, -16}, true, {0, step, 0}},
        {"quarter turn, right, button up", 0x4000, {16, 0}, false, {0, step, 0}},
        {"quarter turn, below, button held", 0x4000, {0, 16}, true, {step, 0, 0}},
        {"half turn, right, button up", 0x8000, {16, 0}, false, {-step, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Camera camera;
        camera.heading = c.heading;
        // Starting several cells above zero keeps the lower bound on z out of these results.
        camera.position = Vector3{IntToFixed(5), IntToFixed(6), IntToFixed(7)};
        MoveCameraByMouse(&camera, c.offset, c.leftButton);
        EXPECT_EQ(camera.position.x - IntToFixed(5), c.delta.x);
        EXPECT_EQ(camera.position.y - IntToFixed(6), c.delta.y);
        EXPECT_EQ(camera.position.z - IntToFixed(7), c.delta.z);
        EXPECT_EQ(camera.heading, c.heading) << "motion never turns the camera";
    }
}

TEST_F(FrameMotionTest, CameraDriftsFromTheFirstTickBeforeTheMouseMoves) {
    const Rect window = PixelRect(640, 448);
    // The camera is used as constructed, so the expected values also require heading and position
    // to start at zero.
    Camera camera;
    MoveCameraByMouse(&camera, MouseOffsetFromCentre(&window, 0, 0), false);
    EXPECT_EQ(camera.position.x, -320 * 256); // (65536 * -320) >> 8
    EXPECT_EQ(camera.position.y, 0);
    EXPECT_EQ(camera.position.z, 224 * 256);
}

TEST_F(FrameMotionTest, DepthNeverEndsATickBelowZero) {
    Camera camera;
    camera.position.z = 1000;
    // The move is 32 * 256 = 8192, which would take z from 1000 to -7192; it is held at 0 instead.
    MoveCameraByMouse(&camera, MouseOffset{0, 32}, false);
    EXPECT_EQ(camera.position.z, 0);
    MoveCameraByMouse(&camera, MouseOffset{0, 16}, true); // y motion leaves z alone
    EXPECT_EQ(camera.position.z, 0);
    // x and y are not bounded: they wrap rather than stop.
    camera.position.x = INT32_MAX;
    // The step is 4096: one unit takes INT32_MAX to INT32_MIN and the other 4095 follow.
    MoveCameraByMouse(&camera, MouseOffset{16, 0}, false);
    EXPECT_EQ(camera.position.x, static_cast<Fixed>(INT32_MIN + 4095));
}

// One whole tick: the heading drifts first and the motion follows the drifted heading, the
// offset is taken from the window rectangle's centre, and the button picks the mode.
class FrameTickTest : public ShellTest {};

TEST_F(FrameTickTest, TheTickDriftsThenMovesByTheMouseAroundTheWindowCentre) {
    struct Case {
        const char* name;
        int16_t mouseX, mouseY;
        int16_t leftButton;
        int16_t dx, dy; // the offset once rounded into the dead band
    } cases[] = {
        {"right of the centre, button up", 351, 229, 0, 16, 0},
        {"below the centre, button up", 325, 240, 0, 0, 16},
        {"below the centre, button held", 325, 240, 1, 0, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectSet(&Screen().WindowRect, 0, 0, 640, 448); // centre (320, 224)
        MainInput = InputState{c.mouseX, c.mouseY, c.leftButton};
        camera.heading = 5120;
        camera.position = Vector3{IntToFixed(5), IntToFixed(6), IntToFixed(7)};
        FrameTick();
        EXPECT_EQ(camera.heading, 4096);
        const Fixed s = SinLookup(4096);
        const Fixed k = CosLookup(4096);
        Vector3 expected{IntToFixed(5) + ((k * c.dx) >> 8), IntToFixed(6) + ((s * c.dx) >> 8),
                         IntToFixed(7)};
        if (c.leftButton == 0) {
            expected.z -= c.dy * 256;
        } else {
            expected.y -= (k * c.dy) >> 8;
            expected.x += (s * c.dy) >> 8;
        }
        EXPECT_EQ(camera.position.x, expected.x);
        EXPECT_EQ(camera.position.y, expected.y);
        EXPECT_EQ(camera.position.z, expected.z);
    }
}

} // namespace
