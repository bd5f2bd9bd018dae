// A small content tree in a temporary directory, made the content directory for one test:
// PCX images and palettes written by our own PCX writer under the resource names the
// program asks for ("System:Basic01" becomes QUARVLIN/RSRC/PCX/System/Basic01.PCX).
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "pcx/pcx_writer.h"
#include "platform/content_files.h"

struct RgbColour {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
};

// 256 colours in file-index order.
using FilePalette = std::array<RgbColour, 256>;

// The 15-bit colour the program keeps for a file colour.
inline uint16_t ProgramColour(RgbColour c) {
    return static_cast<uint16_t>(((c.red & 0xF8) << 7) | ((c.green & 0xF8) << 2) | (c.blue >> 3));
}

// 256 different colours, 8 reds by 8 greens by 4 blues, so every colour has one entry.
inline FilePalette DistinctPalette() {
    FilePalette palette;
    for (int i = 0; i < 256; ++i) {
        palette[i] = {static_cast<uint8_t>((i & 7) << 5), static_cast<uint8_t>(((i >> 3) & 7) << 5),
                      static_cast<uint8_t>((i >> 6) << 6)};
    }
    return palette;
}

// The same colours at other indices: file index i shows the colour of index i + shift.
inline FilePalette ShiftedPalette(int shift) {
    FilePalette distinct = DistinctPalette();
    FilePalette palette;
    for (int i = 0; i < 256; ++i) {
        palette[i] = distinct[(i + shift) & 255];
    }
    return palette;
}

class ImageContentTree {
  public:
    // The suffix tells apart several trees of one test.
    explicit ImageContentTree(const std::string& suffix = "") {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string tag = std::string(test->test_suite_name()) + "_" + test->name() + "_" + suffix;
        for (char& c : tag) {
            bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
            c = plain ? c : '_';
        }
        root_ = std::filesystem::temp_directory_path() /
                ("quarvelin_images_" + std::to_string(getpid()) + "_" + tag);
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        SetContentDirectory(root_.string());
    }
    ~ImageContentTree() {
        SetContentDirectory("");
        std::filesystem::remove_all(root_);
    }
    ImageContentTree(const ImageContentTree&) = delete;
    ImageContentTree& operator=(const ImageContentTree&) = delete;

    // indices: file indices, row by row.
    void WriteIndexed(const std::string& name, int width, int height,
                      const std::vector<uint8_t>& indices,
                      const FilePalette& palette = DistinctPalette()) {
        std::vector<uint8_t> triples;
        for (RgbColour c : palette) {
            triples.insert(triples.end(), {c.red, c.green, c.blue});
        }
        Write(name, EncodePcx8(width, height, indices.data(), triples.data()));
    }

    void WriteRgb(const std::string& name, int width, int height,
                  const std::vector<RgbColour>& pixels) {
        std::vector<uint8_t> rgb;
        for (RgbColour c : pixels) {
            rgb.insert(rgb.end(), {c.red, c.green, c.blue});
        }
        Write(name, EncodePcx24(width, height, rgb.data()));
    }

    // A 2 x 1 image whose left pixel is the file index marker (its corners differ, so it
    // is OPEQUE and keeps its values): the stored value at (0, 0) is 255 - marker.
    void WriteMarked(const std::string& name, uint8_t marker,
                     const FilePalette& palette = DistinctPalette()) {
        WriteIndexed(name, 2, 1, {marker, kMarkerBackground}, palette);
    }

    // A proper image whose first byte is then changed, so the reader refuses it.
    void WriteUnreadable(const std::string& name) {
        std::vector<uint8_t> bytes = EncodePcx8(2, 1, std::vector<uint8_t>{1, 2}.data(),
                                                std::vector<uint8_t>(768, 0).data());
        bytes[0] = 0;
        Write(name, bytes);
    }

    static constexpr uint8_t kMarkerBackground = 200;

  private:
    // "File:Name" lies in the folder File; a bare name lies directly under PCX.
    std::filesystem::path PathOf(const std::string& name) const {
        std::filesystem::path path = root_ / "QUARVLIN" / "RSRC" / "PCX";
        size_t colon = name.find(':');
        if (colon != std::string::npos) {
            return path / name.substr(0, colon) / (name.substr(colon + 1) + ".PCX");
        }
        return path / (name + ".PCX");
    }

    void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::filesystem::path path = PathOf(name);
        std::filesystem::create_directories(path.parent_path());
        ASSERT_FALSE(bytes.empty()) << name;
        ASSERT_TRUE(WritePcxFile(path.string(), bytes)) << name;
    }

    std::filesystem::path root_;
};
