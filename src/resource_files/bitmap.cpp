// The Bitmap record's own operations: making one, sharing its pixels, frame links, and the
// render flags and shade offset that apply to one frame or a whole chain.
#include "resource_files/bitmap.h"

#include <new>

Bitmap* CreateBitmap(const Rect* rect, int16_t depth, Handle pixels) {
    if (depth != 8 && depth != 16)
        return nullptr;
    int64_t width = FixedToInt(rect->right - rect->left);
    int64_t height = FixedToInt(rect->bottom - rect->top);
    int64_t rowBytes = width * depth / 8;
    if (width < 0 || height < 0 || rowBytes > INT16_MAX || rowBytes * height > kManagedBytes)
        return nullptr;
    // Running out of arena ends the program, so the record and its pixels are asked about
    // together before either is taken.
    const auto pixelBytes = static_cast<int32_t>(rowBytes * height);
    const int32_t sizes[] = {static_cast<int32_t>(sizeof(Bitmap)), pixelBytes};
    if (!ArenaCanPlaceAll(sizes, pixels == nullptr ? 2 : 1))
        return nullptr;
    Bitmap* bitmap = new (AllocBlock(sizeof(Bitmap), kBlockCleared)) Bitmap;
    bitmap->bounds = *rect;
    RectMoveToFixed(&bitmap->bounds, 0, 0);
    bitmap->clipRect = bitmap->bounds;
    bitmap->depth = depth;
    bitmap->rowBytes = static_cast<int16_t>(rowBytes);
    bitmap->shadeOffset = kDefaultShadeOffset;
    bitmap->renderFlags = OPEQUE;
    if (pixels == nullptr)
        pixels = AllocHandle(pixelBytes, kBlockNotCleared);
    bitmap->pixels = pixels;
    return bitmap;
}

Bitmap* RetainBitmap(Bitmap* bitmap) {
    if (bitmap != nullptr)
        RetainHandle(bitmap->pixels);
    return bitmap;
}

Bitmap* ReleaseBitmap(Bitmap* bitmap) {
    if (bitmap == nullptr)
        return nullptr;
    if (ReleaseHandle(bitmap->pixels) != nullptr)
        return bitmap;
    FreeBlock(bitmap);
    return nullptr;
}

void SetRenderFlags(Bitmap* bitmap, uint16_t flags, bool allFrames) {
    for (Bitmap* frame = bitmap; frame != nullptr; frame = frame->nextFrame) {
        frame->renderFlags = MergeRenderFlags(frame->renderFlags, flags);
        if (!allFrames)
            break;
    }
}

void SetShadeOffset(Bitmap* bitmap, uint16_t offset, bool allFrames) {
    for (Bitmap* frame = bitmap; frame != nullptr; frame = frame->nextFrame) {
        frame->shadeOffset = offset;
        if (!allFrames)
            break;
    }
}

void LinkFrames(Bitmap* previous, Bitmap* next) {
    previous->nextFrame = next;
    if (next != nullptr)
        next->previousFrame = previous;
}

Bitmap* FirstFrame(Bitmap* bitmap) {
    while (bitmap != nullptr && bitmap->previousFrame != nullptr)
        bitmap = bitmap->previousFrame;
    return bitmap;
}

Bitmap* LastFrame(Bitmap* bitmap) {
    while (bitmap != nullptr && bitmap->nextFrame != nullptr)
        bitmap = bitmap->nextFrame;
    return bitmap;
}
