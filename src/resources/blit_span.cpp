// Clipping for the blits: the destination rectangle is cut by the caller's clip and the
// destination's clip rectangle as Fixed rectangles, then turned into whole pixels and cut
// once more to both bitmaps' bounds, so that a bad source rectangle cannot reach outside.
#include "resources/blit_span.h"

#include <algorithm>

namespace {

// A 64-bit difference or product brought back to Fixed, modulo 2^32 as Fixed sums wrap.
Fixed WrapToFixed(int64_t value) {
    return static_cast<Fixed>(value);
}

struct Interval {
    int32_t first = 0; // destination pixel
    int32_t count = 0;
    int32_t source = 0; // source pixel of the destination pixel first (scale 1)
    bool odd = false;   // scale 2: first is the second half of its source pixel
};

// Cuts one axis so that the source pixels stay inside [0, sourceSize).
bool ClipAxis(int32_t destinationFirst, int32_t destinationEnd, int32_t destinationOrigin,
              int32_t sourceOrigin, int32_t sourceSize, int scale, Interval* out) {
    // Source pixel of destination pixel d: sourceOrigin + (d - destinationOrigin) / scale,
    // so [0, sourceSize) maps onto destination pixels [lo, hi).
    int64_t lo = int64_t{destinationOrigin} - int64_t{sourceOrigin} * scale;
    int64_t hi = lo + int64_t{sourceSize} * scale;
    int64_t first = std::max<int64_t>(destinationFirst, lo);
    int64_t end = std::min<int64_t>(destinationEnd, hi);
    if (end <= first)
        return false;
    int64_t offset = first - destinationOrigin;
    out->first = static_cast<int32_t>(first);
    out->count = static_cast<int32_t>(end - first);
    out->source = static_cast<int32_t>(sourceOrigin + offset / scale);
    out->odd = scale == 2 && (offset & 1) != 0;
    return true;
}

} // namespace

bool ClipBlit(const Bitmap* source, const Bitmap* destination, const Rect* sourceRect, Fixed x,
              Fixed y, const Rect* clip, int scale, BlitSpan* span) {
    const Rect s = sourceRect != nullptr ? *sourceRect : source->clipRect;
    const Rect d = {x, y, FixedAdd(x, WrapToFixed(int64_t{scale} * (int64_t{s.right} - s.left))),
                    FixedAdd(y, WrapToFixed(int64_t{scale} * (int64_t{s.bottom} - s.top)))};
    Rect q = d;
    if (clip != nullptr && !RectIntersect(&q, clip, &q))
        return false;
    if (!RectIntersect(&q, &destination->clipRect, &q))
        return false;
    if (!RectIntersect(&q, &destination->bounds, &q))
        return false;
    // Whole pixels from here on. At scale 1 the source origin follows the Fixed offset of
    // the clipped corner; at scale 2 destination pixels pair up from D's corner.
    Interval columns;
    Interval rows;
    if (scale == 1) {
        int32_t left = FixedToInt(q.left);
        int32_t top = FixedToInt(q.top);
        int32_t sourceLeft = FixedToInt(FixedAdd(s.left, FixedSub(q.left, d.left)));
        int32_t sourceTop = FixedToInt(FixedAdd(s.top, FixedSub(q.top, d.top)));
        if (!ClipAxis(left, FixedToInt(q.right), left, sourceLeft, BitmapWidth(source), 1,
                      &columns) ||
            !ClipAxis(top, FixedToInt(q.bottom), top, sourceTop, BitmapHeight(source), 1, &rows))
            return false;
    } else {
        if (!ClipAxis(FixedToInt(q.left), FixedToInt(q.right), FixedToInt(d.left),
                      FixedToInt(s.left), BitmapWidth(source), 2, &columns) ||
            !ClipAxis(FixedToInt(q.top), FixedToInt(q.bottom), FixedToInt(d.top), FixedToInt(s.top),
                      BitmapHeight(source), 2, &rows))
            return false;
    }
    span->destinationX = columns.first;
    span->destinationY = rows.first;
    span->sourceX = columns.source;
    span->sourceY = rows.source;
    span->columns = columns.count;
    span->rows = rows.count;
    span->oddColumn = columns.odd;
    span->oddRow = rows.odd;
    return true;
}
