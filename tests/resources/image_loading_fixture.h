// A fresh arena, a content tree whose "System:SysPlt" holds 256 different colours, and the
// colour tables built from it, so that remapping matches every colour exactly.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "color/colour_settings.h"
#include "color/shade_table.h"
#include "image_content_tree.h"
#include "memory/memory.h"
#include "pixels/pixel_state.h"
#include "resource_files/bitmap.h"

class ImageLoadingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        InitMemory();
        tree.WriteIndexed("System:SysPlt", 2, 1, {0, 1}, DistinctPalette());
        InitColourTables();
    }

    // The current palette's value for the colour of the distinct palette's file index i.
    static uint8_t CurrentValueOf(int i) { return static_cast<uint8_t>(255 - i); }

    static std::vector<uint8_t> Pixels(const Bitmap* bitmap) {
        std::vector<uint8_t> values;
        const uint8_t* row = BitmapPixels(bitmap);
        for (int y = 0; y < BitmapHeight(bitmap); ++y, row += bitmap->rowBytes) {
            values.insert(values.end(), row, row + BitmapWidth(bitmap) * bitmap->depth / 8);
        }
        return values;
    }

    ImageContentTree tree;
};
