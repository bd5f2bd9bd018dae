// The desktop's icons drawn from the icon's design at any size: at 32 x 32 the drawing is
// the window's own icon, and at other sizes it keeps the same colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <set>

#include "app/resources/icon_images.h"

namespace {

std::set<uint32_t> Colours(const uint32_t* pixels, size_t count) {
    return std::set<uint32_t>(pixels, pixels + count);
}

TEST(IconImagesTest, TheDesignAt32IsTheWindowsIcon) {
    const std::vector<uint32_t> drawn = DrawColourIcon(kIconSize);
    ASSERT_EQ(drawn.size(), kColourIconPixels.size());
    EXPECT_TRUE(std::equal(drawn.begin(), drawn.end(), kColourIconPixels.begin()));
}

TEST(IconImagesTest, OtherSizesKeepTheColoursAndTheClearCorners) {
    const std::set<uint32_t> colours = Colours(kColourIconPixels.data(), kColourIconPixels.size());
    for (int size : {16, 48, 100}) {
        SCOPED_TRACE(size);
        const std::vector<uint32_t> drawn = DrawColourIcon(size);
        ASSERT_EQ(drawn.size(), static_cast<size_t>(size * size));
        const std::set<uint32_t> used = Colours(drawn.data(), drawn.size());
        EXPECT_TRUE(std::includes(colours.begin(), colours.end(), used.begin(), used.end()));
        // The cube's outline, its tiles, and the transparent corners round it.
        EXPECT_GE(used.size(), 7u);
        EXPECT_EQ(drawn[0], 0u);
        EXPECT_EQ(drawn[size - 1], 0u);
        EXPECT_EQ(drawn[(size - 1) * size], 0u);
        EXPECT_EQ(drawn[size * size / 2 + size / 2] >> 24, 0xFFu);
    }
}

} // namespace
