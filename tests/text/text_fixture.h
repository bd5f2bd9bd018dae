// A fresh arena with colour tables for each test, a temporary content tree for font sheets,
// and a small 16-bit target whose one-pixel border lies outside its clip rectangle and holds
// a sentinel colour. Sheets and pictures are written as text: each letter is one file
// colour of the glyph sheet, '.' the transparent value; a target reads back with '#' for the
// sentinel, ' ' for the untouched background and the glyph letters where glyphs landed.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "color/colour_settings.h"
#include "color/shade_table.h"
#include "geometry/vector.h"
#include "memory/memory.h"
#include "pcx/pcx_writer.h"
#include "pixels/pixel_state.h"
#include "platform/content_files.h"
#include "resource_files/bitmap.h"
#include "resources/blit.h"
#include "text/font.h"
#include "text/text_state.h"

class TextTest : public ::testing::Test {
  protected:
    static constexpr uint16_t kSentinel = 0x7FFF;
    static constexpr uint16_t kBackground = 0x0421; // no palette colour has odd channels
    static constexpr int kTargetWidth = 14;
    static constexpr int kTargetHeight = 6;

    void SetUp() override {
        InitMemory();

        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string tag = std::string(test->test_suite_name()) + "_" + test->name();
        for (char& c : tag) {
            if (c == '/') {
                c = '_';
            }
        }
        root_ = std::filesystem::temp_directory_path() /
                ("quarvelin_text_" + std::to_string(getpid()) + "_" + tag);
        std::filesystem::remove_all(root_);
        SetContentDirectory(root_.string());
        WritePcx("System:SysPlt",
                 EncodePcx8(1, 1, std::vector<uint8_t>{0}.data(), Palette().data()));
        InitColourTables();
        target = MakeTarget();
    }

    // Sentinel border and background again, for the next case of a table.
    void ResetTarget() {
        FillBitmap(target, kSentinel);
        FillRect(target, &target->clipRect, kBackground);
    }

    void TearDown() override {
        SetContentDirectory("");
        std::filesystem::remove_all(root_);
    }

    // File index i has 5-bit red i >> 3 and green and blue (i & 7) << 2: every index its own
    // colour, and green always a multiple of four, unlike the sentinel and the background.
    static std::vector<uint8_t> Palette() {
        std::vector<uint8_t> rgb;
        for (int i = 0; i < 256; ++i) {
            const auto low = static_cast<uint8_t>((i & 7) << 5);
            rgb.insert(rgb.end(), {static_cast<uint8_t>((i >> 3) << 3), low, low});
        }
        return rgb;
    }

    // Letter 'A' + k is file index k + 1; '.' is file index 255, stored as the value 0.
    static uint8_t FileIndexOf(char c) {
        return c == '.' ? 255 : static_cast<uint8_t>(c - 'A' + 1);
    }

    // The screen colour a letter shows as, through the unshaded palette.
    static uint16_t ColourOf(char c) {
        const int stored = 255 - FileIndexOf(c);
        return Pixels().ShadeTable[kShadeTableHeaderWords + kDefaultShadeOffset + stored];
    }

    // Rows of letters as an 8-bit PCX image under the resource name.
    void WriteSheet(const std::string& name, const std::vector<std::string>& rows) {
        std::vector<uint8_t> indices;
        for (const std::string& row : rows) {
            for (char c : row) {
                indices.push_back(FileIndexOf(c));
            }
        }
        const int width = static_cast<int>(rows[0].size());
        const int height = static_cast<int>(rows.size());
        WritePcx(name, EncodePcx8(width, height, indices.data(), Palette().data()));
    }

    void WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
        WritePcx(name, bytes);
    }

    // The target as text, with the glyph letters recognised by their colours.
    std::vector<std::string> Picture() const {
        std::vector<std::string> rows;
        const uint8_t* row = BitmapPixels(target);
        for (int y = 0; y < kTargetHeight; ++y, row += target->rowBytes) {
            std::string text;
            const auto* pixels = reinterpret_cast<const uint16_t*>(row);
            for (int x = 0; x < kTargetWidth; ++x) {
                text += CharOf(pixels[x]);
            }
            rows.push_back(text);
        }
        return rows;
    }

    static Point2 Pen(int x, int y) { return Point2{x * kFixedOne, y * kFixedOne}; }

    Bitmap* target = nullptr;

  private:
    static char CharOf(uint16_t colour) {
        if (colour == kSentinel) {
            return '#';
        }
        if (colour == kBackground) {
            return ' ';
        }
        for (char c = 'A'; c <= 'Z'; ++c) {
            if (ColourOf(c) == colour) {
                return c;
            }
        }
        return '?';
    }

    static Bitmap* MakeTarget() {
        Rect bounds;
        RectSet(&bounds, 0, 0, kTargetWidth, kTargetHeight);
        Bitmap* bitmap = CreateBitmap(&bounds, 16);
        FillBitmap(bitmap, kSentinel);
        RectSet(&bitmap->clipRect, 1, 1, kTargetWidth - 1, kTargetHeight - 1);
        FillRect(bitmap, &bitmap->clipRect, kBackground);
        return bitmap;
    }

    // "File:Name" lies in the folder File under the image directory of the resource root.
    void WritePcx(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::filesystem::path path = root_ / "QUARVLIN" / "RSRC" / "PCX";
        const size_t colon = name.find(':');
        path = path / name.substr(0, colon) / (name.substr(colon + 1) + ".PCX");
        std::filesystem::create_directories(path.parent_path());
        ASSERT_FALSE(bytes.empty()) << name;
        ASSERT_TRUE(WritePcxFile(path.string(), bytes)) << name;
    }

    std::filesystem::path root_;
};
