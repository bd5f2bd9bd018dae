// Faces no caller would send: corners far off screen or crossed, depths at their limits,
// any heading and any flags. None may write outside the clip rectangle (the sentinel border
// of the target, and the sanitizers, would see it) or hang.
#include <random>

#include "raster_fixture.h"

namespace {

using WildFacesTest = RasterTest;

TEST_F(WildFacesTest, NoFaceWritesOutsideTheClip) {
    std::mt19937 random(2024);
    // Corners mostly near the target, sometimes anywhere a Fixed can reach.
    std::uniform_int_distribution<int32_t> near(-40 * 65536, 80 * 65536);
    std::uniform_int_distribution<int32_t> anywhere(INT32_MIN, INT32_MAX);
    std::uniform_int_distribution<int> chance(0, 9);
    std::uniform_int_distribution<int> depths(-4, 32767);
    std::uniform_int_distribution<int> sixteenBits(0, 65535);
    Bitmap* texture = Texture(16, 16, [](int x, int y) { return (x * y) % 7; });
    Bitmap* target = Target(40, 30, 0);
    FaceView view{Into(target), At(20, 15), 0};
    // The faces must draw often enough for the check to mean something.
    int drawn = 0;
    uint64_t before = 0;
    for (int i = 0; i < 20000; ++i) {
        FaceQuad face;
        for (Point2& p : face.p) {
            p.x = chance(random) == 0 ? anywhere(random) : near(random);
            p.y = chance(random) == 0 ? anywhere(random) : near(random);
        }
        // Quarter turns most of the time, so every family is reached.
        view.heading = static_cast<Angle>(chance(random) < 7 ? (sixteenBits(random) & 0xC000)
                                                             : sixteenBits(random));
        const auto depth0 = static_cast<int16_t>(chance(random) < 5 ? depths(random) : 64);
        const auto depth1 = static_cast<int16_t>(chance(random) < 5 ? depths(random) : 64);
        const auto flags = static_cast<uint16_t>(sixteenBits(random));
        std::uniform_int_distribution<int> edge(0, 16 * 65536);
        Rect source{edge(random), edge(random), 0, 0};
        source.right = std::uniform_int_distribution<int>(source.left, 16 * 65536)(random);
        source.bottom = std::uniform_int_distribution<int>(source.top, 16 * 65536)(random);
        DrawFace(view, &face, texture, chance(random) < 3 ? nullptr : &source, depth0, depth1,
                 static_cast<uint16_t>(sixteenBits(random) & 0x7F00), flags);
        uint64_t after = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 42; ++x)
                after = after * 31 + Pixel(target, x, y);
        drawn += after != before;
        before = after;
    }
    EXPECT_GT(drawn, 2000);
    ExpectPixels(target, 0, [&](int x, int y) { return Pixel(target, x, y); });
}

} // namespace
