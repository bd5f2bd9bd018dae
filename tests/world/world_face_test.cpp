// Face depths as the rasteriser takes them: 16-bit values whose ratio is what the fillers
// read, so depths too deep for 16 bits are halved together.
#include <gtest/gtest.h>

#include "world/world_face.h"

namespace {

TEST(FaceDepths, DepthsTooDeepForSixteenBitsAreHalvedTogether) {
    struct Case {
        const char* name;
        Fixed depth0, depth1; // Fixed depths; the face keeps them shifted right by 8
        int16_t face0, face1;
    } cases[] = {
        {"the deepest that fits is kept", (32767 << 8) | 0xFF, 1 << 8, 32767, 1},
        {"the first one bit too deep", 32768 << 8, 1000 << 8, 16384, 500},
        {"the second too deep", 300 << 8, 65535 << 8, 150, 32767},
        {"both far too deep: halved until both fit", 0x7FFFFFFF, 0x40000000, 32767, 16384},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorldFace face;
        SetFaceDepths(&face, c.depth0, c.depth1);
        EXPECT_EQ(face.depth0, c.face0);
        EXPECT_EQ(face.depth1, c.face1);
    }
}

} // namespace
