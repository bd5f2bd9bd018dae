// The eight aligned blits share one plan: clip the destination once, carry the visible part
// back onto the source, then step u and v in 16.16 from half a step in. A mirrored blit
// takes its source slice from the mirrored position of the visible part, so that a cut face
// still shows the texels that belong where they are drawn.
#include "raster/aligned_blit.h"

#include <cstddef>

#include "raster/face_target.h"
#include "raster/pixel_ops.h"
#include "resource_files/render_flags.h"

namespace {

// PlanBlit fills this and RunBlit only reads it. The source is always walked forwards; mirroring
// lives entirely in the target side, through the start pixel and the signs of rowStep and
// columnStep.
struct BlitPlan {
    const uint8_t* source = nullptr; // texel (int(src.left), int(src.top))
    int32_t sourceRowBytes = 0;
    uint16_t* first = nullptr; // target pixel of the first sample
    ptrdiff_t rowStep = 0;     // in pixels: +-pitch
    ptrdiff_t columnStep = 0;  // +-1
    int32_t columns = 0;
    int32_t rows = 0;
    int32_t du = 0;
    int32_t dv = 0;
    const uint16_t* colours = nullptr;
};

// The part of the destination whose source is wanted: the visible part, mirrored within the
// destination on each flipped axis.
Rect MirroredPart(const Rect& visible, const Rect& destination, uint16_t flags) {
    // Each flipped axis reflects the visible edges about the destination's middle, so the new left
    // comes from the visible right. With a destination of 0 to 100 and 30 to 100 visible, FLIPH
    // gives 0 to 70. The sum of two edges is taken in 64 bits because it can exceed 32.
    Rect part = visible;
    if (flags & FLIPH) {
        part.left =
            static_cast<Fixed>(int64_t{destination.left} + destination.right - visible.right);
        part.right =
            static_cast<Fixed>(int64_t{destination.left} + destination.right - visible.left);
    }
    if (flags & FLIPV) {
        part.top =
            static_cast<Fixed>(int64_t{destination.top} + destination.bottom - visible.bottom);
        part.bottom =
            static_cast<Fixed>(int64_t{destination.top} + destination.bottom - visible.top);
    }
    return part;
}

bool PlanBlit(const Bitmap* texture, const FaceTarget& target, const Rect* sourceRect,
              const Rect& destination, uint16_t flags, BlitPlan* plan) {
    plan->colours = FaceColours(texture);
    if (plan->colours == nullptr)
        return false;
    const Rect clip = DrawableClip(target);
    Rect visible;
    if (!RectIntersect(&destination, &clip, &visible))
        return false;
    Rect source = FaceSource(texture, sourceRect);
    if (!RectEqual(&visible, &destination)) {
        const Rect part = MirroredPart(visible, destination, flags);
        RectMap(&part, &destination, &source, &source);
    }
    if (RectIsEmptyPixels(&source))
        return false;
    const int32_t sourceColumns = FixedToInt(source.right) - FixedToInt(source.left);
    const int32_t sourceRows = FixedToInt(source.bottom) - FixedToInt(source.top);
    plan->columns = FixedToInt(visible.right) - FixedToInt(visible.left);
    plan->rows = FixedToInt(visible.bottom) - FixedToInt(visible.top);
    if (plan->columns < 1 || plan->rows < 1)
        return false;
    plan->du = static_cast<int32_t>(int64_t{sourceColumns} * kFixedOne / plan->columns);
    plan->dv = static_cast<int32_t>(int64_t{sourceRows} * kFixedOne / plan->rows);
    plan->sourceRowBytes = texture->rowBytes;
    plan->source = BitmapPixels(texture) +
                   static_cast<ptrdiff_t>(FixedToInt(source.top)) * texture->rowBytes +
                   FixedToInt(source.left);

    const int32_t pitch = TargetPitch(target.bitmap);
    const bool flipRows = (flags & FLIPV) != 0;
    const bool flipColumns = (flags & FLIPH) != 0;
    const int32_t firstRow = flipRows ? FixedToInt(visible.bottom) - 1 : FixedToInt(visible.top);
    const int32_t firstColumn =
        flipColumns ? FixedToInt(visible.right) - 1 : FixedToInt(visible.left);
    plan->rowStep = flipRows ? -pitch : pitch;
    plan->columnStep = flipColumns ? -1 : 1;
    plan->first =
        TargetPixels(target.bitmap) + static_cast<ptrdiff_t>(firstRow) * pitch + firstColumn;
    return true;
}

template <class Pixel> void RunBlit(const BlitPlan& plan) {
    uint16_t* row = plan.first;
    // Unsigned, as the span's u: the step after the last row may pass 2^31.
    auto v = static_cast<uint32_t>(plan.dv >> 1);
    for (int32_t y = 0; y < plan.rows; ++y) {
        const uint8_t* line = plan.source + static_cast<ptrdiff_t>(v >> 16) * plan.sourceRowBytes;
        DrawTexelSpan<Pixel>(row, plan.columnStep, line, plan.du >> 1, plan.du, plan.columns,
                             plan.colours);
        row += plan.rowStep;
        v += static_cast<uint32_t>(plan.dv);
    }
}

} // namespace

// The order of the tests settles mixed flags: OPEQUE outranks TRANSPARENT, then DARKEN outranks
// BLEND, and lighten takes what is left. DARKEN with BLEND therefore darkens in both halves.
AlignedBlit ChooseAlignedBlit(uint16_t flags) {
    if (flags & OPEQUE) {
        if (!(flags & (TRANSPARENT | BLEND | DARKEN | LIGHTEN | DITR)))
            return AlignedBlit::OpaqueCopy;
        if (flags & DARKEN)
            return AlignedBlit::OpaqueDarken;
        if (flags & BLEND)
            return AlignedBlit::OpaqueBlend;
        return AlignedBlit::OpaqueLighten;
    }
    if ((flags & TRANSPARENT) && !(flags & (BLEND | DARKEN | LIGHTEN | DITR)))
        return AlignedBlit::TransparentCopy;
    if (flags & DARKEN)
        return AlignedBlit::TransparentDarken;
    if (flags & BLEND)
        return AlignedBlit::TransparentBlend;
    return AlignedBlit::TransparentLighten;
}

void BlitAlignedFace(const Bitmap* texture, const FaceTarget& target, const Rect* sourceRect,
                     const Rect* destination, uint16_t flags) {
    if (!CanDrawFace(texture, target.bitmap) || destination == nullptr)
        return;
    flags = MergeRenderFlags(texture->renderFlags, flags);
    BlitPlan plan;
    if (!PlanBlit(texture, target, sourceRect, *destination, flags, &plan))
        return;
    switch (ChooseAlignedBlit(flags)) {
    case AlignedBlit::OpaqueCopy:
        return RunBlit<PixelOp<CopyTexel, false>>(plan);
    case AlignedBlit::OpaqueDarken:
        return RunBlit<PixelOp<HalveTarget, false>>(plan);
    case AlignedBlit::OpaqueBlend:
        return RunBlit<PixelOp<BlendTexel, false>>(plan);
    case AlignedBlit::OpaqueLighten:
        return RunBlit<PixelOp<LightenTarget, false>>(plan);
    case AlignedBlit::TransparentCopy:
        return RunBlit<PixelOp<CopyTexel, true>>(plan);
    case AlignedBlit::TransparentDarken:
        return RunBlit<PixelOp<HalveTarget, true>>(plan);
    case AlignedBlit::TransparentBlend:
        return RunBlit<PixelOp<BlendTexel, true>>(plan);
    case AlignedBlit::TransparentLighten:
        return RunBlit<PixelOp<LightenTarget, true>>(plan);
    }
}
