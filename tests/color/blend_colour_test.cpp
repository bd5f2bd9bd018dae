// BlendColour: channel-wise steps that round toward minus infinity.
#include "pixels/blend_colour.h"

#include <gtest/gtest.h>

namespace {

TEST(BlendColour, WorkedCases) {
    struct Case {
        const char* name;
        uint16_t a;
        uint16_t b;
        int32_t amount;
        uint16_t expected;
    };
    const Case cases[] = {
        // 31 + ((0 - 31) * 240 >> 8) = 31 - 30: the shift rounds -29.06 down to -30.
        {"white toward black by 240", 0x7FFF, 0x0000, 240, 0x0421},
        {"amount 0 keeps a", 0x1234, 0x7FFF, 0, 0x1234},
        {"amount 256 gives b", 0x1234, 0x0421, 256, 0x0421},
        // Rising steps round down too: 31 * 8 >> 8 = 0.
        {"black toward white by 8 stays black", 0x0000, 0x7FFF, 8, 0x0000},
        // Red 31 - 16 (-15.5 rounded down) = 15, blue 0 + 15 (15.5 rounded down) = 15.
        {"red toward blue by half", 0x7C00, 0x001F, 128, 0x3C0F},
        // Each channel on its own: red 31 -> 27, green 0 -> 0, blue 16 -> 14 by 32.
        {"channels stay apart", 0x7C10, 0x0000, 32, 0x6C0E},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BlendColour(c.a, c.b, c.amount), c.expected);
    }
}

} // namespace
