// The general quad rasteriser. Two walkers start at the topmost corner and run down either
// side; the band of rows where neither changes edge is clipped at the top and bottom by
// advancing the walkers arithmetically, and each scanline is clipped at its ends by advancing
// the interpolants. The interpolants are exact integer quotients of 2^24 / z and u * 256 / z,
// so uw / w gives the texel column with true perspective.
#include "raster/general_quad.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

#include "raster/face_target.h"

namespace {

constexpr int64_t kOneOverZScale = int64_t{1} << 24;
// Right and bottom are pulled in by just under half a texel, so that a whole-numbered edge
// never yields the texel beyond it.
constexpr Fixed kInsideEdge = 0x7fff;

Fixed WrapFixed(int64_t value) {
    return static_cast<Fixed>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

void AdvanceEdge(QuadEdge* e, int32_t steps) {
    e->x = WrapFixed(int64_t{e->x} + int64_t{e->dx} * steps);
    e->w += e->dw * steps;
    e->uw += e->duw * steps;
    e->vw += e->dvw * steps;
}

QuadSpanEnd TakeEnd(QuadEdge* e) {
    const QuadSpanEnd end{e->x, e->w, e->uw, e->vw};
    AdvanceEdge(e, 1);
    return end;
}

// The texel at column u of row v. The truncated steps can carry a span's end a texel or more
// past the source, even past the texture's side: the address v * row bytes + u then names a
// texel of the next (or previous) row, which is the one drawn. Only an address outside the
// texture is held to the texel nearest (u, v).
uint8_t TexelAt(const QuadFace& face, int64_t u, int64_t v) {
    const int64_t at = v * face.texelRowBytes + u;
    if (at >= 0 && at < int64_t{face.textureHeight} * face.texelRowBytes)
        return face.texels[at];
    const int64_t row = std::clamp<int64_t>(v, 0, face.textureHeight - 1);
    const int64_t column = std::clamp<int64_t>(u, 0, face.textureWidth - 1);
    return face.texels[row * face.texelRowBytes + column];
}

// 1/z, u/z and v/z at one pixel of a span, or their steps from one pixel to the next.
struct SpanInterpolants {
    int64_t w = 0;
    int64_t uw = 0;
    int64_t vw = 0;
};

SpanInterpolants Advanced(SpanInterpolants at, const SpanInterpolants& step, int32_t steps) {
    at.w += step.w * steps;
    at.uw += step.uw * steps;
    at.vw += step.vw * steps;
    return at;
}

bool InsideTexture(const SpanInterpolants& at, const QuadFace& face) {
    const int64_t u = at.uw / at.w;
    const int64_t v = at.vw / at.w;
    return u >= 0 && u < face.textureWidth && v >= 0 && v < face.textureHeight;
}

// n pixels from d, direction apart, the first at interpolants at. Each texel is the pair of
// truncated quotients uw / w and vw / w: two divisions, true perspective. kClamp holds each
// address inside the texture.
template <bool kClamp>
void SamplePixels(const QuadFace& face, uint16_t* d, int32_t direction, int32_t n,
                  SpanInterpolants at, const SpanInterpolants& step) {
    for (; n > 0; --n) {
        const int64_t u = at.uw / at.w;
        const int64_t v = at.vw / at.w;
        *d = face.colours[kClamp ? TexelAt(face, u, v) : face.texels[v * face.texelRowBytes + u]];
        d += direction;
        at = Advanced(at, step, 1);
    }
}

// A span whose two end texels lie in the texture needs no check on the way: w stays
// positive along it, so uw / w and vw / w are monotonic from one end to the other.
void SpanPixels(const QuadFace& face, uint16_t* d, int32_t direction, int32_t n,
                const SpanInterpolants& at, const SpanInterpolants& step) {
    if (InsideTexture(at, face) && InsideTexture(Advanced(at, step, n - 1), face))
        SamplePixels<false>(face, d, direction, n, at, step);
    else
        SamplePixels<true>(face, d, direction, n, at, step);
}

QuadCorner Corner(const Point2& p, Fixed u, Fixed v, int32_t z) {
    return QuadCorner{p.x, p.y, u, v, z};
}

} // namespace

void SetupQuadEdge(QuadEdge* edge, const QuadCorner& start, const QuadCorner& end) {
    const int32_t rows = FixedToInt(end.y) - FixedToInt(start.y);
    edge->rows = rows;
    if (rows == 0)
        return;
    const int32_t length = std::abs(rows);
    edge->x = start.x;
    edge->dx =
        static_cast<Fixed>(int64_t{FixedToInt(end.x) - FixedToInt(start.x)} * kFixedOne / rows);
    edge->w = kOneOverZScale / start.z;
    edge->dw = (kOneOverZScale / end.z - edge->w) / length;
    edge->uw = int64_t{start.u} * 256 / start.z;
    edge->duw = (int64_t{end.u} * 256 / end.z - edge->uw) / length;
    edge->vw = int64_t{start.v} * 256 / start.z;
    edge->dvw = (int64_t{end.v} * 256 / end.z - edge->vw) / length;
}

void DrawQuadSpan(const QuadFace& face, const QuadSpan& span) {
    const int32_t ax = FixedToInt(span.a.x);
    const int32_t bx = FixedToInt(span.b.x);
    const int32_t len = bx - ax;
    // 1/z is positive at both ends and so all along; anything else is not a face.
    if (len == 0 || span.a.w <= 0 || span.b.w <= 0)
        return;
    const int32_t length = std::abs(len);
    const SpanInterpolants step{(span.b.w - span.a.w) / length, (span.b.uw - span.a.uw) / length,
                                (span.b.vw - span.a.vw) / length};
    SpanInterpolants at{span.a.w, span.a.uw, span.a.vw};
    uint16_t* row = face.pixels + static_cast<ptrdiff_t>(span.y) * face.pitch;
    int32_t x0 = ax;
    if (len > 0) {
        // Rightwards: each pixel samples, then steps.
        if (x0 >= face.clipRight)
            return;
        int32_t n = bx - x0;
        if (face.clipLeft > x0) {
            n -= face.clipLeft - x0;
            at = Advanced(at, step, face.clipLeft - x0);
            x0 = face.clipLeft;
        }
        if (bx > face.clipRight)
            n -= bx - face.clipRight;
        if (n > 0)
            SpanPixels(face, row + x0, 1, n, at, step);
    } else {
        // Leftwards from the pixel before x0: each pixel steps, then samples.
        if (x0 < face.clipLeft)
            return;
        int32_t n = x0 - bx;
        if (x0 > face.clipRight) {
            n -= x0 - face.clipRight;
            at = Advanced(at, step, x0 - face.clipRight);
            x0 = face.clipRight;
        }
        if (face.clipLeft > bx)
            n -= face.clipLeft - bx;
        if (n > 0)
            SpanPixels(face, row + x0 - 1, -1, n, Advanced(at, step, 1), step);
    }
}

void FillGeneralQuad(const FaceQuad* face, const Bitmap* texture, const Rect* sourceRect,
                     int16_t depth0, int16_t depth1, const FaceTarget& target) {
    if (!CanDrawFace(texture, target.bitmap) || depth0 <= 0 || depth1 <= 0)
        return;
    const Rect clip = DrawableClip(target);
    Rect bounds;
    RectBoundPoints(face->p, 4, &bounds);
    Rect meet;
    if (!RectInside(&bounds, &clip) && !RectIntersect(&bounds, &clip, &meet))
        return;
    // Faces of two pixels or less across are dropped.
    if (!RectHasRoom(&bounds, 2 * kFixedOne))
        return;

    QuadFace f;
    f.colours = FaceColours(texture);
    if (f.colours == nullptr)
        return;
    f.texels = BitmapPixels(texture);
    f.texelRowBytes = texture->rowBytes;
    f.textureWidth = BitmapWidth(texture);
    f.textureHeight = BitmapHeight(texture);
    if (f.textureWidth < 1 || f.textureHeight < 1)
        return;
    f.pixels = TargetPixels(target.bitmap);
    f.pitch = TargetPitch(target.bitmap);
    f.clipLeft = FixedToInt(clip.left);
    f.clipTop = FixedToInt(clip.top);
    f.clipRight = FixedToInt(clip.right);
    f.clipBottom = FixedToInt(clip.bottom);

    const Rect s = FaceSource(texture, sourceRect);
    const Fixed right = s.right - kInsideEdge;
    const Fixed bottom = s.bottom - kInsideEdge;
    const QuadCorner corners[4] = {
        Corner(face->p[0], s.left, s.top, depth0), Corner(face->p[1], right, s.top, depth0),
        Corner(face->p[2], right, bottom, depth1), Corner(face->p[3], s.left, bottom, depth1)};

    int top = 0;
    for (int i = 1; i < 4; ++i) {
        if (corners[i].y < corners[top].y)
            top = i;
    }
    // Walker a runs P(i) -> P(i+1), walker b P(i) -> P(i-1).
    int cornerA = top;
    int cornerB = top;
    int edgesLeft = 4;
    QuadEdge a;
    QuadEdge b;
    QuadSpan span;
    span.y = FixedToInt(corners[top].y);
    for (;;) {
        if (a.rows == 0) {
            const int next = (cornerA + 1) & 3;
            SetupQuadEdge(&a, corners[cornerA], corners[next]);
            cornerA = next;
            --edgesLeft;
        }
        if (b.rows == 0) {
            const int next = (cornerB + 3) & 3;
            SetupQuadEdge(&b, corners[cornerB], corners[next]);
            cornerB = next;
            --edgesLeft;
        }
        if (edgesLeft < 0)
            return;
        int32_t n = std::min(a.rows, b.rows);
        a.rows -= n;
        b.rows -= n;
        const int32_t above = f.clipTop - span.y;
        if (above > 0) {
            const int32_t d = std::min(above, n);
            AdvanceEdge(&a, d);
            AdvanceEdge(&b, d);
            span.y += d;
            n -= d;
        }
        int32_t over = span.y + n - f.clipBottom;
        if (over > 0) {
            over = std::min(over, n);
            n -= over;
        }
        for (; n > 0; --n) {
            span.a = TakeEnd(&a);
            span.b = TakeEnd(&b);
            DrawQuadSpan(f, span);
            ++span.y;
        }
        if (over > 0 || edgesLeft <= 0)
            return;
    }
}
