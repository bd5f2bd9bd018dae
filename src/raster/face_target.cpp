// Checks and set-up shared by the fillers and blits.
#include "raster/face_target.h"

#include <cassert>

#include "resources/blit_span.h"

// The null tests come first, so && stops before anything is read through a null pointer.
bool CanDrawFace(const Bitmap* texture, const Bitmap* target) {
    return texture != nullptr && target != nullptr && texture->depth == 8 && target->depth == 16 &&
           texture->pixels != nullptr && target->pixels != nullptr &&
           texture->pixels->data != nullptr && target->pixels->data != nullptr;
}

// A clip of -10 to 700 on a target 640 wide becomes 0 to 640.
Rect DrawableClip(const Bitmap* target) {
    Rect clip;
    RectIntersect(&target->clipRect, &target->bounds, &clip);
    return clip;
}

Rect FaceSource(const Bitmap* texture, const Rect* sourceRect) {
    Rect source = sourceRect != nullptr ? *sourceRect : texture->clipRect;
    assert(source.left <= source.right && source.top <= source.bottom &&
           RectInside(&source, &texture->bounds) && "the source rectangle lies in the texture");
    return source;
}

// Looked up at each draw because DrawFace may just have stored a new shade offset in the texture.
const uint16_t* FaceColours(const Bitmap* texture) {
    return ShadeEntries(texture->shadeOffset);
}
