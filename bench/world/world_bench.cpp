// Frames of the default 32 x 32 x 32 random world from its start camera, as the first tick
// leaves it (depth held at 0). The frame is what a tick does between the camera's move and
// the presentation: animation, the cleared view, the actors and the world. Faces per frame
// and covered pixels are reported with the frame; the traversal figure is the view box
// walk with every cell's projection, handed to a sink that only counts, so the frame minus
// the traversal and the clear is the rasteriser's share.
#include <benchmark/benchmark.h>

#include <vector>

#include "color/shade_table.h"
#include "commands/commands.h"
#include "deflang/keyword_table.h"
#include "geometry/math_tables.h"
#include "memory/memory.h"
#include "pixels/pixel_state.h"
#include "resource_files/bitmap.h"
#include "world/actors.h"
#include "world/camera.h"
#include "world/cube_types.h"
#include "world/texture.h"
#include "world/world_draw.h"
#include "world/world_face.h"
#include "world/world_layout.h"
#include "world/world_state.h"
#include "world/world_traversal.h"

namespace {

std::vector<uint16_t> gShades;
Bitmap* gScreen = nullptr;

Texture* FramedTexture(uint8_t inside) {
    Rect bounds;
    RectSet(&bounds, 0, 0, 16, 16);
    Bitmap* bitmap = CreateBitmap(&bounds, 8);
    uint8_t* p = BitmapPixels(bitmap);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            p[y * 16 + x] = (x == 0 || y == 0 || x == 15 || y == 15) ? 31 : inside;
    Texture* texture = NewTexture();
    texture->bitmap = bitmap;
    texture->sourceRect = bitmap->clipRect;
    return texture;
}

// The engine as start-up leaves it for a level that defines one cube type and no layout.
void SetUpDefaultWorld() {
    if (gScreen != nullptr)
        return;
    InitMemory();
    InitKeywordTable();
    InitMathTables();
    gShades.assign(kShadeTableHeaderWords + kShadeTableEntries, 0);
    gShades[0] = uint16_t(kShadeTableEntries);
    for (int e = 0; e < kShadeTableEntries; ++e)
        gShades[kShadeTableHeaderWords + e] = uint16_t((e * 37) & 0x7FFF);
    Pixels().ShadeTable = gShades.data();
    InitTextures();
    RegisterTextureCommand();
    Rect bounds;
    RectSet(&bounds, 0, 0, 320, 224);
    gScreen = CreateBitmap(&bounds, 16);
    RegisterCameraCommand();
    InitCameraModule(gScreen, &gScreen->clipRect);
    InitActors();
    RegisterActorTypeCommand();
    RegisterCubeTypeCommand();
    RegisterWorldLayoutCommand();
    InitWorldLayout(32, 32, 32);
    const int32_t type = NextCubeType();
    const uint8_t sides[6] = {12, 20, 16, 20, 16, 12};
    for (int side = 0; side < 6; ++side)
        SetCubeSide(type, side, FramedTexture(sides[side]));
    SpawnActors();
}

// Argument 0: the start camera, half a cell in front of the world (11 layers in view);
// 1: as the first tick leaves it, its depth held at 0 (12 layers).
void PlaceStartCamera(const benchmark::State& state) {
    SetUpDefaultWorld();
    LayoutStartPosition(World().CurrentLayout, &World().MainCamera->position);
    if (state.range(0) != 0 && World().MainCamera->position.z < 0)
        World().MainCamera->position.z = 0;
}

void CountFace(const WorldFace*, void* context) {
    ++*static_cast<int64_t*>(context);
}

int64_t FacesPerFrame() {
    int64_t faces = 0;
    const FaceSink sink{CountFace, &faces};
    const Box3 box = CameraViewBox(World().MainCamera);
    EmitWorldBox(World().CurrentLayout, World().MainCamera, World().Actors, &box, &sink);
    return faces;
}

int64_t CoveredPixels() {
    const auto* p = reinterpret_cast<const uint16_t*>(BitmapPixels(gScreen));
    int64_t covered = 0;
    for (int i = 0; i < 320 * 224; ++i)
        covered += p[i] != 0;
    return covered;
}

void BM_FrameWithoutPresentation(benchmark::State& state) {
    PlaceStartCamera(state);
    for (auto _ : state) {
        DrawWorldFrame(World());
        benchmark::ClobberMemory();
    }
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["faces"] = double(FacesPerFrame());
    state.counters["pixels"] = double(CoveredPixels());
}
BENCHMARK(BM_FrameWithoutPresentation)->Arg(0)->Arg(1);

void BM_TraversalAndProjection(benchmark::State& state) {
    PlaceStartCamera(state);
    int64_t faces = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(faces += FacesPerFrame());
    }
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TraversalAndProjection)->Arg(0)->Arg(1);

// The walk alone: every cell of the view box visited, nothing projected.
void BM_ViewBoxWalk(benchmark::State& state) {
    PlaceStartCamera(state);
    int64_t cells = 0;
    for (auto _ : state) {
        const Box3 box = CameraViewBox(World().MainCamera);
        VisitViewBox(
            World().CurrentLayout, &box, [&](int32_t x, int32_t y, int32_t z, int16_t level) {
                cells +=
                    World().CurrentLayout->cells[WorldCellIndex(World().CurrentLayout, x, y, z)] +
                    level;
            });
        benchmark::DoNotOptimize(cells);
    }
}
BENCHMARK(BM_ViewBoxWalk)->Arg(0)->Arg(1);

void BM_ClearedView(benchmark::State& state) {
    SetUpDefaultWorld();
    for (auto _ : state) {
        DrawBackdrop(World().MainCamera);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ClearedView);

} // namespace
