// Face depths as the rasteriser takes them.
#include "world/world_face.h"

void SetFaceDepths(WorldFace* face, Fixed depth0, Fixed depth1) {
    int32_t d0 = depth0 >> 8, d1 = depth1 >> 8;
    while (d0 > INT16_MAX || d1 > INT16_MAX) {
        d0 >>= 1;
        d1 >>= 1;
    }
    face->depth0 = int16_t(d0);
    face->depth1 = int16_t(d1);
}
