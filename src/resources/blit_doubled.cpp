// DrawBitmapDoubled: each source pixel becomes a 2 x 2 block of a 16-bit destination. A
// destination row is built from source pixels written as pixel pairs in one 32-bit store;
// the second row of an opaque pair is a copy of the first.
#include <cstring>

#include "resources/blit.h"
#include "resources/blit_span.h"

namespace {

// Maps a source pixel to its colour; the value 0 of a non-opaque source is skipped.
struct Direct16 {
    uint16_t operator()(uint16_t p) const { return p; }
};
struct Shaded8 {
    const uint16_t* shades;
    uint16_t operator()(uint8_t p) const { return shades[p]; }
};

template <typename SourcePixel, typename Colour>
void DoubleRow(uint16_t* to, const SourcePixel* from, int32_t columns, bool oddColumn, bool opaque,
               Colour colour) {
    if (oddColumn && columns > 0) {
        if (opaque || *from != 0)
            *to = colour(*from);
        ++to;
        ++from;
        --columns;
    }
    for (; columns >= 2; columns -= 2, to += 2, ++from) {
        if (!opaque && *from == 0)
            continue;
        const uint32_t c = colour(*from);
        const uint32_t pair = c | (c << 16);
        memcpy(to, &pair, sizeof pair);
    }
    if (columns > 0 && (opaque || *from != 0))
        *to = colour(*from);
}

template <typename SourcePixel, typename Colour>
void DoubleRows(const Bitmap* source, Bitmap* destination, const BlitSpan& span, bool opaque,
                Colour colour) {
    const size_t rowBytes = static_cast<size_t>(span.columns) * sizeof(uint16_t);
    const uint8_t* from = PixelAt(source, span.sourceX, span.sourceY);
    uint8_t* to = PixelAt(destination, span.destinationX, span.destinationY);
    bool lowerHalf = span.oddRow;
    for (int32_t y = 0; y < span.rows; ++y, to += destination->rowBytes) {
        if (lowerHalf && opaque && y > 0)
            memcpy(to, to - destination->rowBytes, rowBytes);
        else
            DoubleRow(reinterpret_cast<uint16_t*>(to), reinterpret_cast<const SourcePixel*>(from),
                      span.columns, span.oddColumn, opaque, colour);
        if (lowerHalf)
            from += source->rowBytes;
        lowerHalf = !lowerHalf;
    }
}

} // namespace

void DrawBitmapDoubled(const Bitmap* source, Bitmap* destination, const Rect* sourceRect, Fixed x,
                       Fixed y, const Rect* clip) {
    if (source == nullptr || destination == nullptr || destination->depth != 16)
        return;
    BlitSpan span;
    if (!ClipBlit(source, destination, sourceRect, x, y, clip, 2, &span))
        return;
    const bool opaque = (source->renderFlags & OPEQUE) != 0;
    if (source->depth == 16) {
        DoubleRows<uint16_t>(source, destination, span, opaque, Direct16{});
    } else if (source->depth == 8) {
        if (const uint16_t* shades = ShadeEntries(source->shadeOffset))
            DoubleRows<uint8_t>(source, destination, span, opaque, Shaded8{shades});
    }
}
