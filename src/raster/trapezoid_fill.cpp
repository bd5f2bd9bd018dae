// Both trapezoid families run one set-up and one walk, written here in the horizontal
// family's terms: a "line" is a target row (a column for the vertical family) and each span
// runs across one. A small description of each family's axes and roundings tells them apart.
// The walk steps through the source a row at a time; one single-precision division per
// source row says how many lines that row reaches under perspective, and each of those lines
// is drawn from it, stretched over the span with integer steps (depth is constant along a
// span, so the span needs no division per pixel).
#include "raster/trapezoid_fill.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>

#include "raster/face_target.h"
#include "raster/pixel_ops.h"
#include "raster/saturate.h"
#include "resource_files/render_flags.h"

namespace {

constexpr Fixed kFraction = 0xFFFF;
constexpr Fixed kWholeMask = ~kFraction;
// The clipped horizontal walk treats a denominator this small as spent and starts it again.
constexpr float kClippedEpsilon = 0.0001f;

Fixed FloorFixed(Fixed v) {
    return v & kWholeMask;
}
Fixed CeilFixed(Fixed v) {
    return FixedAdd(v, kFraction) & kWholeMask;
}

// trunc(65536 x delta / span), the per-line step of one span end, quotient in double.
Fixed SlopeStep(Fixed from, Fixed to, double span) {
    const double q = static_cast<double>(int64_t{to} - from) / span;
    return SaturateToInt(std::trunc(65536.0 * q));
}

// One face in walk terms; the families fill it from their corners.
struct TrapezoidWalk {
    Fixed lineStart = 0; // the upper parallel edge, whole pixels (yTop)
    Fixed lineEnd = 0;   // the lower one (yBot); line int(lineEnd) is never drawn
    Fixed low0 = 0;      // span ends on the upper edge
    Fixed high0 = 0;
    Fixed low1 = 0; // span ends on the lower edge
    Fixed high1 = 0;
    int16_t startDepth = 0; // depth of the upper edge (zS)
    int16_t endDepth = 0;   // depth of the lower edge (zE)
    int32_t firstSourceRow = 0;
    float firstShare = 0;   // the part of the first source row still to walk (t0)
    int32_t sourceStep = 1; // +1 walks down the source, -1 up
    float clippedEpsilon = 0;
};

struct TrapezoidSource {
    const uint8_t* pixels = nullptr;
    int32_t rowBytes = 0;
    int32_t lastRow = 0;
    int32_t left = 0;  // int(sourceRect.left)
    int32_t width = 0; // srcW
    float height = 1;  // H, at least 1
    const uint16_t* colours = nullptr;
};

struct TrapezoidTarget {
    uint16_t* pixels = nullptr;
    ptrdiff_t lineStride = 0; // in pixels
    ptrdiff_t spanStride = 0;
    Fixed clipLineStart = 0;
    Fixed clipLineEnd = 0;
    Fixed clipSpanStart = 0;
    Fixed clipSpanEnd = 0;
};

// The running values of one walk.
struct WalkState {
    int32_t skip = 0; // lines still to pass above the clip
    int32_t rows = 0; // lines still to process, skipped ones included
    int32_t line = 0;
    int32_t count = 0; // lines processed
    Fixed low = 0;
    Fixed high = 0;
    Fixed stepLow = 0;
    Fixed stepHigh = 0;
    float k = 0; // perspective denominator, its step and its value at the upper edge
    float dk = 0;
    float k1 = 0;
    float acc = 0; // perspective numerator and its step
    float dacc = 0;
    float epsilon = 0;
    int32_t sourceRow = 0;
    float limit = 0; // NextLineLimit(count)
};

template <class Pixel, bool kClipped>
void DrawLine(const TrapezoidSource& source, const TrapezoidTarget& target, const uint8_t* row,
              const WalkState& s) {
    int32_t x0 = FixedToInt(s.low);
    const int32_t end = FixedToInt(FixedAdd(s.high, kFraction));
    int32_t n = end - x0;
    if (n <= 0)
        return;
    const auto du = static_cast<int32_t>(int64_t{source.width} * kFixedOne / n);
    int32_t u = du >> 1; // the first sample lies half a step in
    if constexpr (kClipped) {
        const int32_t leftCut = std::max(0, FixedToInt(target.clipSpanStart) - x0);
        const int32_t rightCut = std::max(0, end - FixedToInt(target.clipSpanEnd));
        if (leftCut != 0 || rightCut != 0) {
            n -= leftCut + rightCut;
            if (n <= 0)
                return;
            x0 += leftCut;
            u = static_cast<int32_t>(u + int64_t{du} * leftCut);
        }
    }
    uint16_t* d = target.pixels + s.line * target.lineStride + x0 * target.spanStride;
    DrawTexelSpan<Pixel>(d, target.spanStride, row, u, du, n, source.colours);
}

// Most source rows of a face reach no new line: a far face has many more source rows than
// lines. acc / k below (count + 1) by a margin far wider than the quotient's rounding means
// trunc(acc / k) <= count, so the division can be left out. Near the boundary, and for any
// k that is not a positive number, the quotient is taken as it stands.
float NextLineLimit(int32_t count) {
    constexpr double kBelowNextLine = 1.0 - 1.0 / (1 << 20);
    return static_cast<float>((count + 1.0) * kBelowNextLine);
}
bool ReachesNoLine(const WalkState& s) {
    return s.k >= std::numeric_limits<float>::min() && s.acc < s.k * s.limit;
}

void StepSourceRow(const TrapezoidWalk& walk, WalkState* s) {
    s->k += s->dk;
    if (!(s->k > s->epsilon))
        s->k = s->k1;
    s->acc += s->dacc;
    s->sourceRow += walk.sourceStep;
}

template <class Pixel, bool kClipped>
void RunWalk(const TrapezoidSource& source, const TrapezoidTarget& target,
             const TrapezoidWalk& walk, WalkState s) {
    while (s.rows > 0) {
        // A walk that has gone out past the far side of the texture has nothing new to show:
        // its remaining lines take the last row it had. So the walk ends after at most one
        // step per texture row whatever the rounding. (A reversed walk starts on the row below
        // the source, which its zero share keeps from being drawn.)
        // Rows that reach no new line pass in a tight loop of their steps alone, up to the
        // far side of the texture.
        for (int32_t inside = walk.sourceStep > 0 ? source.lastRow - s.sourceRow : s.sourceRow;
             inside >= 0 && ReachesNoLine(s); --inside)
            StepSourceRow(walk, &s);
        const bool gone = walk.sourceStep > 0 ? s.sourceRow > source.lastRow : s.sourceRow < 0;
        const int32_t reach =
            gone ? std::numeric_limits<int32_t>::max() : SaturateToInt(s.acc / s.k);
        const int32_t rowIndex = std::clamp(s.sourceRow, 0, source.lastRow);
        const uint8_t* row = source.pixels + rowIndex * source.rowBytes + source.left;
        while (s.count < reach) {
            if (s.rows == 0)
                return;
            --s.rows;
            if (s.skip > 0)
                --s.skip;
            else
                DrawLine<Pixel, kClipped>(source, target, row, s);
            s.low = FixedAdd(s.low, s.stepLow);
            s.high = FixedAdd(s.high, s.stepHigh);
            ++s.line;
            ++s.count;
        }
        s.limit = NextLineLimit(s.count);
        StepSourceRow(walk, &s);
    }
}

template <class Pixel>
void WalkTrapezoid(const TrapezoidWalk& walk, const TrapezoidSource& source,
                   const TrapezoidTarget& target) {
    if (walk.lineEnd == walk.lineStart || walk.startDepth <= 0 || walk.endDepth <= 0)
        return;
    const Fixed spanMin = std::min(walk.low0, walk.low1);
    const Fixed spanMax = std::max(walk.high0, walk.high1);
    if (!(walk.lineEnd > target.clipLineStart && walk.lineStart < target.clipLineEnd &&
          spanMin < target.clipSpanEnd && spanMax > target.clipSpanStart))
        return;

    WalkState s;
    const int32_t first = FixedToInt(walk.lineStart);
    const int32_t last = FixedToInt(walk.lineEnd);
    const int32_t lines = last - first;
    s.skip = std::max(0, FixedToInt(target.clipLineStart) - first);
    s.rows = lines - std::max(0, last - FixedToInt(target.clipLineEnd));
    if (s.rows < 1)
        return;

    // acc / k is (lines + 1) times the screen fraction at which the walk's point of the
    // source lies under perspective; each value is worked in double and held as a float.
    const double zS = walk.startDepth;
    const double zE = walk.endDepth;
    const double h = source.height;
    s.k1 = static_cast<float>(1.0 / zS);
    const float k0 = static_cast<float>(1.0 / zE);
    s.dk = static_cast<float>((static_cast<double>(s.k1) - static_cast<double>(k0)) / h);
    s.dacc = static_cast<float>((lines + 1) / (zS * h));
    const auto lineSpan = static_cast<double>(int64_t{walk.lineEnd} - walk.lineStart);
    s.stepLow = SlopeStep(walk.low0, walk.low1, lineSpan);
    s.stepHigh = SlopeStep(walk.high0, walk.high1, lineSpan);
    s.k = k0 + s.dk * walk.firstShare;
    s.acc = s.dacc * walk.firstShare;
    s.line = first;
    s.low = walk.low0;
    s.high = walk.high0;
    s.sourceRow = walk.firstSourceRow;
    s.limit = NextLineLimit(0);

    const bool clipped = !(FixedToInt(spanMin) >= FixedToInt(target.clipSpanStart) &&
                           FixedToInt(spanMax) <= FixedToInt(target.clipSpanEnd));
    if (clipped) {
        s.epsilon = walk.clippedEpsilon;
        RunWalk<Pixel, true>(source, target, walk, s);
    } else {
        RunWalk<Pixel, false>(source, target, walk, s);
    }
}

template <class Darken>
void RunMember(FaceFill member, const TrapezoidWalk& walk, const TrapezoidSource& source,
               const TrapezoidTarget& target) {
    switch (member) {
    case FaceFill::OpaqueCopy:
        return WalkTrapezoid<PixelOp<CopyTexel, false>>(walk, source, target);
    case FaceFill::OpaqueDarken:
        return WalkTrapezoid<PixelOp<Darken, false>>(walk, source, target);
    case FaceFill::OpaqueBlend:
        return WalkTrapezoid<PixelOp<BlendTexel, false>>(walk, source, target);
    case FaceFill::TransparentCopy:
        return WalkTrapezoid<PixelOp<CopyTexel, true>>(walk, source, target);
    case FaceFill::TransparentDarken:
        return WalkTrapezoid<PixelOp<Darken, true>>(walk, source, target);
    case FaceFill::TransparentBlend:
        return WalkTrapezoid<PixelOp<BlendTexel, true>>(walk, source, target);
    }
}

// The source side of a walk: normal walks go down from the top edge, reversed ones up from
// the bottom edge. The first row's share is what is left of it below (above) the edge.
TrapezoidWalk SourceWalk(const Rect& source, bool normal, int16_t depth0, int16_t depth1) {
    TrapezoidWalk walk;
    walk.startDepth = normal ? depth0 : depth1;
    walk.endDepth = normal ? depth1 : depth0;
    walk.firstSourceRow = FixedToInt(normal ? source.top : source.bottom);
    const int32_t fraction = (normal ? source.top : source.bottom) & kFraction;
    walk.firstShare = static_cast<float>(normal ? kFraction - fraction : fraction) / 65536.0f;
    walk.sourceStep = normal ? 1 : -1;
    return walk;
}

bool MakeSource(const Bitmap* texture, const Rect& rect, TrapezoidSource* source) {
    source->colours = FaceColours(texture);
    source->pixels = BitmapPixels(texture);
    source->rowBytes = texture->rowBytes;
    source->lastRow = BitmapHeight(texture) - 1;
    source->left = FixedToInt(rect.left);
    source->width = FixedToInt(rect.right) - FixedToInt(rect.left);
    const float height = static_cast<float>(int64_t{rect.bottom} - rect.top) / 65536.0f;
    source->height = height < 1.0f ? 1.0f : height;
    return source->colours != nullptr && source->lastRow >= 0;
}

// How a family lies on the screen. Its lines are target rows (horizontal family) or columns
// (vertical family) and its spans run across them; the walk goes line by line from the
// parallel edge that comes first (the upper or the left one) to the other.
struct FamilyAxes {
    bool linesAreColumns = false;
    // The horizontal family widens the first edge's span outwards (low end floored, high
    // end ceiled) and narrows the last edge's (low end ceiled, high end floored); the
    // vertical family floors all four ends.
    bool widensFirstEdge = false;
    // On the clipped path a denominator at or below this is spent and starts again.
    float clippedEpsilon = 0;
};
constexpr FamilyAxes kHorizontalFamily{false, true, kClippedEpsilon};
constexpr FamilyAxes kVerticalFamily{true, false, 0.0f};

// A corner's coordinate along the walk (which line) and across it (where on the span).
Fixed Along(const Point2& p, const FamilyAxes& axes) {
    return axes.linesAreColumns ? p.x : p.y;
}
Fixed Across(const Point2& p, const FamilyAxes& axes) {
    return axes.linesAreColumns ? p.y : p.x;
}
Fixed& Across(Point2& p, const FamilyAxes& axes) {
    return axes.linesAreColumns ? p.y : p.x;
}

// The texture's left side always lands at the low end of the spans: the screen's left for
// the horizontal family, its top for the vertical one.
void OrderAcross(Point2* p, const FamilyAxes& axes) {
    if (Across(p[0], axes) > Across(p[1], axes))
        std::swap(Across(p[0], axes), Across(p[1], axes));
    if (Across(p[3], axes) > Across(p[2], axes))
        std::swap(Across(p[3], axes), Across(p[2], axes));
}

// Normal when the P0-P1 edge comes first on the screen. Only the first corner of each
// parallel edge says on which line that edge lies; P1 and P2 are not read along the walk.
TrapezoidWalk PlaceWalk(const FamilyAxes& axes, const Point2* p, const Rect& source, int16_t depth0,
                        int16_t depth1) {
    const bool normal = FixedToInt(Along(p[3], axes)) >= FixedToInt(Along(p[0], axes));
    const Point2& firstLow = normal ? p[0] : p[3];
    const Point2& firstHigh = normal ? p[1] : p[2];
    const Point2& lastLow = normal ? p[3] : p[0];
    const Point2& lastHigh = normal ? p[2] : p[1];
    const auto ceiledOrFloored = [&](Fixed v) {
        return axes.widensFirstEdge ? CeilFixed(v) : FloorFixed(v);
    };
    TrapezoidWalk walk = SourceWalk(source, normal, depth0, depth1);
    walk.lineStart = FloorFixed(Along(firstLow, axes));
    walk.lineEnd = FloorFixed(Along(lastLow, axes));
    walk.low0 = FloorFixed(Across(firstLow, axes));
    walk.high0 = ceiledOrFloored(Across(firstHigh, axes));
    walk.low1 = ceiledOrFloored(Across(lastLow, axes));
    walk.high1 = FloorFixed(Across(lastHigh, axes));
    walk.clippedEpsilon = axes.clippedEpsilon;
    return walk;
}

// The target in walk terms: one line apart is a row for the horizontal family and a pixel
// for the vertical one, one pixel along a span the other way round.
TrapezoidTarget PlaceTarget(const FamilyAxes& axes, const FaceTarget& target) {
    const Rect clip = DrawableClip(target);
    const ptrdiff_t pitch = TargetPitch(target.bitmap);
    TrapezoidTarget into;
    into.pixels = TargetPixels(target.bitmap);
    if (axes.linesAreColumns) {
        into.lineStride = 1;
        into.spanStride = pitch;
        into.clipLineStart = clip.left;
        into.clipLineEnd = clip.right;
        into.clipSpanStart = clip.top;
        into.clipSpanEnd = clip.bottom;
    } else {
        into.lineStride = pitch;
        into.spanStride = 1;
        into.clipLineStart = clip.top;
        into.clipLineEnd = clip.bottom;
        into.clipSpanStart = clip.left;
        into.clipSpanEnd = clip.right;
    }
    return into;
}

// Both families: order the corners, take the source, place the walk and the target on the
// family's axes, and walk with the member's pixel operation.
template <class Darken>
void FillTrapezoid(const FamilyAxes& axes, FaceFill member, FaceQuad* face, const Bitmap* texture,
                   const Rect* sourceRect, int16_t depth0, int16_t depth1,
                   const FaceTarget& target) {
    if (!CanDrawFace(texture, target.bitmap))
        return;
    OrderAcross(face->p, axes);
    const Rect rect = FaceSource(texture, sourceRect);
    TrapezoidSource source;
    if (!MakeSource(texture, rect, &source))
        return;
    const TrapezoidWalk walk = PlaceWalk(axes, face->p, rect, depth0, depth1);
    RunMember<Darken>(member, walk, source, PlaceTarget(axes, target));
}

} // namespace

FaceFill ChooseFaceFill(uint16_t flags) {
    if (flags & OPEQUE) {
        if (flags & DARKEN)
            return FaceFill::OpaqueDarken;
        return (flags & BLEND) ? FaceFill::OpaqueBlend : FaceFill::OpaqueCopy;
    }
    if (flags & DARKEN)
        return FaceFill::TransparentDarken;
    return (flags & BLEND) ? FaceFill::TransparentBlend : FaceFill::TransparentCopy;
}

void FillHorizontalFace(FaceFill member, FaceQuad* face, const Bitmap* texture,
                        const Rect* sourceRect, int16_t depth0, int16_t depth1,
                        const FaceTarget& target) {
    FillTrapezoid<HalveTarget>(kHorizontalFamily, member, face, texture, sourceRect, depth0, depth1,
                               target);
}

void FillVerticalFace(FaceFill member, FaceQuad* face, const Bitmap* texture,
                      const Rect* sourceRect, int16_t depth0, int16_t depth1,
                      const FaceTarget& target) {
    FillTrapezoid<QuarterTarget>(kVerticalFamily, member, face, texture, sourceRect, depth0, depth1,
                                 target);
}
