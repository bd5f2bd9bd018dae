// Bitmaps named in definition files arrive as plain 32-bit numbers. Before one is used as a
// bitmap it must be a live record of the arena whose pixels and frame links are themselves
// sound, so that no number a file can write leads a blit outside memory.
#include "resource_files/bitmap_ref.h"

namespace {

// A frame chain longer than this is taken as damaged rather than walked on.
constexpr int kMaxFramesChecked = 4096;

bool IsSoundRecord(const Bitmap* bitmap) {
    if (!IsLiveBlock(bitmap) || BlockSize(bitmap) < static_cast<int32_t>(sizeof(Bitmap))) {
        return false;
    }
    if (bitmap->depth != 8 && bitmap->depth != 16) {
        return false;
    }
    if (bitmap->bounds.left != 0 || bitmap->bounds.top != 0) {
        return false;
    }
    const int32_t width = BitmapWidth(bitmap);
    const int32_t height = BitmapHeight(bitmap);
    if (width <= 0 || height <= 0 || bitmap->rowBytes != width * bitmap->depth / 8) {
        return false;
    }
    return IsLiveHandle(bitmap->pixels) &&
           int64_t{HandleSize(bitmap->pixels)} >= int64_t{bitmap->rowBytes} * height;
}

} // namespace

Bitmap* BitmapFromRef(uint32_t ref) {
    auto* bitmap = static_cast<Bitmap*>(ArenaAddress(ref));
    if (bitmap == nullptr || !IsSoundRecord(bitmap)) {
        return nullptr;
    }
    int frames = 0;
    for (const Bitmap* frame = bitmap; frame->nextFrame != nullptr; frame = frame->nextFrame) {
        if (++frames > kMaxFramesChecked || !IsSoundRecord(frame->nextFrame) ||
            frame->nextFrame->previousFrame != frame) {
            return nullptr;
        }
    }
    for (const Bitmap* frame = bitmap; frame->previousFrame != nullptr;
         frame = frame->previousFrame) {
        if (++frames > kMaxFramesChecked || !IsSoundRecord(frame->previousFrame) ||
            frame->previousFrame->nextFrame != frame) {
            return nullptr;
        }
    }
    return bitmap;
}
