// Two sentinels, because no one colour can be told from every write: a texel's own colour may
// equal one of them, never both. Both have bit 15 set, which halving, quartering and
// blending clear, and a lightened sentinel is no longer itself. Only the face's bounding box
// (its turned corners, widened by two pixels for rounding) is looked at and restored; a sweep
// of the whole view after the frame would catch and count any pixel that lay outside one.
#include "written_pixels.h"

#include <algorithm>
#include <vector>

#include "memory/memory.h"
#include "raster/draw_face.h"
#include "raster/face_target.h"
#include "shell/flight_tick.h"
#include "world/camera.h"
#include "world/world_draw.h"
#include "world/world_face.h"
#include "world/world_state.h"

namespace {

constexpr uint16_t kSentinels[2] = {0x8421, 0xC631};
constexpr int kRoundingMargin = 2;

struct Scratch {
    std::vector<uint16_t> pixels;
    MasterEntry entry;
    Bitmap bitmap;
};

struct PixelBox {
    int left = 0;
    int top = 0;
    int right = 0; // one past the last column
    int bottom = 0;
};

struct Counting {
    Bitmap* screen = nullptr;
    bool haveFaceView = false;
    FaceView faceView; // the camera's as the frame draws its faces, into the screen
    PixelBox view;     // the screen's drawable clip
    Scratch scratch[2];
    FrameWrites writes;
};

// A record like the screen's, over pixels of its own that all hold the sentinel.
void MakeScratch(const Bitmap* screen, uint16_t sentinel, Scratch* scratch) {
    const int32_t pitch = TargetPitch(screen);
    scratch->pixels.assign(static_cast<size_t>(pitch) * BitmapHeight(screen), sentinel);
    scratch->entry = MasterEntry{};
    scratch->entry.data = scratch->pixels.data();
    scratch->entry.size = static_cast<int32_t>(scratch->pixels.size() * sizeof(uint16_t));
    scratch->bitmap = *screen;
    scratch->bitmap.pixels = &scratch->entry;
    scratch->bitmap.nextFrame = nullptr;
    scratch->bitmap.previousFrame = nullptr;
}

PixelBox BoxOf(const Rect& rect) {
    return PixelBox{FixedToInt(rect.left), FixedToInt(rect.top), FixedToInt(rect.right),
                    FixedToInt(rect.bottom)};
}

PixelBox Intersect(const PixelBox& a, const PixelBox& b) {
    PixelBox box{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                 std::min(a.bottom, b.bottom)};
    box.right = std::max(box.right, box.left);
    box.bottom = std::max(box.bottom, box.top);
    return box;
}

PixelBox FaceBox(const WorldFace* face, const FaceView& faceView, const PixelBox& view) {
    FaceQuad turned;
    RotateFace(&face->quad, &turned, faceView.heading, faceView.viewCentre);
    Fixed left = turned.p[0].x, right = left, top = turned.p[0].y, bottom = top;
    for (const Point2& p : turned.p) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    // Corners far outside the view are held to it before they are widened.
    auto pixel = [](Fixed value) { return std::clamp(value >> 16, -30000, 30000); };
    const PixelBox around{pixel(left) - kRoundingMargin, pixel(top) - kRoundingMargin,
                          pixel(right) + 1 + kRoundingMargin, pixel(bottom) + 1 + kRoundingMargin};
    return Intersect(around, view);
}

// The pixels of the box that either scratch target had written, each put back to its
// sentinel.
int64_t TakeWritten(Counting* counting, const PixelBox& box) {
    const int32_t pitch = TargetPitch(counting->screen);
    uint16_t* a = counting->scratch[0].pixels.data();
    uint16_t* b = counting->scratch[1].pixels.data();
    int64_t written = 0;
    for (int y = box.top; y < box.bottom; ++y) {
        for (int x = box.left; x < box.right; ++x) {
            const size_t i = static_cast<size_t>(y) * pitch + x;
            written += a[i] != kSentinels[0] || b[i] != kSentinels[1];
            a[i] = kSentinels[0];
            b[i] = kSentinels[1];
        }
    }
    return written;
}

void CountFace(const WorldFace* face, void* context) {
    auto* counting = static_cast<Counting*>(context);
    // Taken at the first face, once the tick has turned the camera.
    if (!counting->haveFaceView) {
        counting->faceView = CameraFaceView(World().MainCamera);
        counting->faceView.target.sourceRowSteps = &counting->writes.sourceRowSteps;
        counting->haveFaceView = true;
    }
    for (Scratch& scratch : counting->scratch) {
        FaceView scratchView = counting->faceView;
        scratchView.target.bitmap = &scratch.bitmap;
        scratchView.target.sourceRowSteps = nullptr;
        DrawWorldFace(face, scratchView);
    }
    const int64_t written =
        TakeWritten(counting, FaceBox(face, counting->faceView, counting->view));
    ++counting->writes.faces;
    counting->writes.facesWriting += written > 0;
    counting->writes.facePixels += written;
    DrawWorldFace(face, counting->faceView);
}

// The backdrop drawn again after the frame: its texture still shows the frame's picture.
int64_t CountBackdrop(Counting* counting) {
    Camera* camera = World().MainCamera;
    Bitmap* target = camera->target;
    for (Scratch& scratch : counting->scratch) {
        camera->target = &scratch.bitmap;
        DrawBackdrop(camera);
    }
    camera->target = target;
    return TakeWritten(counting, counting->view);
}

} // namespace

FrameWrites CountFrameWrites(FrameDrawing draw, void* context) {
    Counting counting;
    counting.screen = World().MainCamera->target;
    if (counting.screen == nullptr || counting.screen->pixels == nullptr) {
        draw(nullptr, context);
        return counting.writes;
    }
    counting.view = BoxOf(DrawableClip(FaceTarget{counting.screen, counting.screen->clipRect}));
    for (int i = 0; i < 2; ++i)
        MakeScratch(counting.screen, kSentinels[i], &counting.scratch[i]);
    const FaceSink sink{CountFace, &counting};
    draw(&sink, context);
    counting.writes.facePixels += TakeWritten(&counting, counting.view);
    counting.writes.backdropPixels = CountBackdrop(&counting);
    return counting.writes;
}

FrameWrites PlayCountedTick(const FlightTick& tick) {
    FlightTick played = tick;
    return CountFrameWrites(
        [](const FaceSink* faces, void* context) {
            PlayFlightTick(*static_cast<const FlightTick*>(context), faces);
        },
        &played);
}
