// DrawBitmap and DrawBitmapInRegion. After clipping each row is one of four copies chosen by
// the depths: 16 from 16 and 8 from 8 as they stand, 16 from 8 through the shade table, and
// nothing from a 16-bit source into an 8-bit target. Non-opaque sources skip the value 0.
#include <cstring>

#include "geometry/fixed.h"
#include "resources/blit.h"
#include "resources/blit_span.h"

namespace {

template <typename Pixel>
void CopyRows(const Bitmap* source, Bitmap* destination, const BlitSpan& span, bool opaque) {
    const uint8_t* from = PixelAt(source, span.sourceX, span.sourceY);
    uint8_t* to = PixelAt(destination, span.destinationX, span.destinationY);
    for (int32_t y = 0; y < span.rows; ++y, from += source->rowBytes, to += destination->rowBytes) {
        if (opaque) {
            memmove(to, from, static_cast<size_t>(span.columns) * sizeof(Pixel));
            continue;
        }
        const Pixel* s = reinterpret_cast<const Pixel*>(from);
        Pixel* d = reinterpret_cast<Pixel*>(to);
        // A select rather than a branch: the compiler turns it into vector blends.
        for (int32_t x = 0; x < span.columns; ++x)
            d[x] = s[x] != 0 ? s[x] : d[x];
    }
}

void ShadeRows(const Bitmap* source, Bitmap* destination, const BlitSpan& span, bool opaque,
               const uint16_t* shades) {
    const uint8_t* from = PixelAt(source, span.sourceX, span.sourceY);
    uint8_t* to = PixelAt(destination, span.destinationX, span.destinationY);
    for (int32_t y = 0; y < span.rows; ++y, from += source->rowBytes, to += destination->rowBytes) {
        uint16_t* d = reinterpret_cast<uint16_t*>(to);
        if (opaque) {
            for (int32_t x = 0; x < span.columns; ++x)
                d[x] = shades[from[x]];
            continue;
        }
        // Entry 0 is always inside the table, so it may be read and then not used.
        for (int32_t x = 0; x < span.columns; ++x) {
            const uint16_t colour = shades[from[x]];
            d[x] = from[x] != 0 ? colour : d[x];
        }
    }
}

} // namespace

void DrawBitmap(const Bitmap* source, Bitmap* destination, const Rect* sourceRect, Fixed x, Fixed y,
                const Rect* clip) {
    if (source == nullptr || destination == nullptr)
        return;
    BlitSpan span;
    if (!ClipBlit(source, destination, sourceRect, x, y, clip, 1, &span))
        return;
    const bool opaque = (source->renderFlags & OPEQUE) != 0;
    if (destination->depth == 16 && source->depth == 16) {
        CopyRows<uint16_t>(source, destination, span, opaque);
    } else if (destination->depth == 16 && source->depth == 8) {
        if (const uint16_t* shades = ShadeEntries(source->shadeOffset))
            ShadeRows(source, destination, span, opaque, shades);
    } else if (destination->depth == 8 && source->depth == 8) {
        CopyRows<uint8_t>(source, destination, span, opaque);
    }
}

void DrawBitmapInRegion(const Bitmap* source, Bitmap* destination, const Rect* sourceRect, Fixed x,
                        Fixed y, const Region* clip) {
    if (clip == nullptr) {
        DrawBitmap(source, destination, sourceRect, x, y, nullptr);
        return;
    }
    if (RegionIsSimple(clip)) {
        DrawBitmap(source, destination, sourceRect, x, y, &clip->bounds);
        return;
    }
    // Clip the region in source coordinates, then draw each piece on its own.
    const Rect s = sourceRect != nullptr ? *sourceRect : source->clipRect;
    const Fixed dx = FixedSub(s.left, x);
    const Fixed dy = FixedSub(s.top, y);
    Region* pieces = RegionClone(clip);
    if (pieces == nullptr)
        return;
    RegionOffset(pieces, dx, dy);
    if (RegionClip(pieces, &s, pieces)) {
        for (int16_t i = 0; i < pieces->count; ++i) {
            const Rect* r = RegionRectAt(pieces, i);
            DrawBitmap(source, destination, r, FixedSub(r->left, dx), FixedSub(r->top, dy),
                       nullptr);
        }
    }
    RegionFree(pieces);
}
