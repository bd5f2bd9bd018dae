// The icon is a cube seen from above one corner, each visible face cut into three by three
// tiles. Every pixel is classified by sampling its centre in a 32 x 32 design space: which
// face it lies on, and which tile of that face. Outlines fall where the face changes,
// grout where the tile changes.
#include "app/resources/icon_images.h"

#include <cstddef>

namespace {

enum Face : int { kNoFace, kTopFace, kLeftFace, kRightFace };

struct Sample {
    Face face = kNoFace;
    int tileU = 0;
    int tileV = 0;
};

constexpr int kTilesPerEdge = 3;

constexpr int TileIndex(double t) {
    const int tile = static_cast<int>(t * kTilesPerEdge);
    return tile < 0 ? 0 : (tile >= kTilesPerEdge ? kTilesPerEdge - 1 : tile);
}

constexpr bool Unit(double t) {
    return t >= 0.0 && t < 1.0;
}

// Corners in design space: top (16, 1), left (2, 8), right (30, 8), centre (16, 15),
// lower left (2, 23), lower right (30, 23), bottom (16, 30).
constexpr Sample Classify(double px, double py) {
    {
        // Top face: (2, 8) + u * (14, -7) + v * (14, 7).
        const double a = (px - 2.0) / 14.0;
        const double b = (py - 8.0) / 7.0;
        const double u = (a - b) / 2.0;
        const double v = (a + b) / 2.0;
        if (Unit(u) && Unit(v))
            return Sample{kTopFace, TileIndex(u), TileIndex(v)};
    }
    {
        // Left face: (2, 8) + u * (14, 7) + v * (0, 15).
        const double u = (px - 2.0) / 14.0;
        const double v = (py - 8.0 - 7.0 * u) / 15.0;
        if (Unit(u) && Unit(v))
            return Sample{kLeftFace, TileIndex(u), TileIndex(v)};
    }
    {
        // Right face: (16, 15) + u * (14, -7) + v * (0, 15).
        const double u = (px - 16.0) / 14.0;
        const double v = (py - 15.0 + 7.0 * u) / 15.0;
        if (Unit(u) && Unit(v))
            return Sample{kRightFace, TileIndex(u), TileIndex(v)};
    }
    return Sample{};
}

// The sixteen standard colours that the colour image uses.
constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kNavy = 0xFF000080;
constexpr uint32_t kGreen = 0xFF008000;
constexpr uint32_t kOlive = 0xFF808000;
constexpr uint32_t kBlue = 0xFF0000FF;
constexpr uint32_t kLime = 0xFF00FF00;
constexpr uint32_t kAqua = 0xFF00FFFF;
constexpr uint32_t kYellow = 0xFFFFFF00;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kTeal = 0xFF008080;
constexpr uint32_t kClear = 0x00000000;

struct Palette {
    uint32_t outline;
    uint32_t grout[4];
    uint32_t tileA[4];
    uint32_t tileB[4];
};

constexpr Palette kColourPalette{
    kBlack,
    {kClear, kOlive, kGreen, kNavy},
    {kClear, kYellow, kLime, kBlue},
    {kClear, kWhite, kAqua, kTeal},
};

// Black and white: a white top, a left face of alternating tiles, a black right face.
constexpr Palette kMonoPalette{
    kBlack,
    {kClear, kBlack, kBlack, kWhite},
    {kClear, kWhite, kWhite, kBlack},
    {kClear, kWhite, kBlack, kBlack},
};

// Without tiles (too small to show them) the two tile colours alternate pixel by pixel.
// Pixels is an array of width * height, cleared to transparent.
template <typename Pixels>
constexpr void DrawInto(Pixels& pixels, int width, int height, const Palette& palette, bool tiled) {
    const double stepX = 32.0 / width;
    const double stepY = 32.0 / height;
    auto at = [&](int x, int y) { return Classify((x + 0.5) * stepX, (y + 0.5) * stepY); };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Sample here = at(x, y);
            if (here.face == kNoFace)
                continue;
            const Sample neighbours[4] = {at(x - 1, y), at(x + 1, y), at(x, y - 1), at(x, y + 1)};
            bool outline = false;
            bool grout = false;
            for (const Sample& n : neighbours) {
                // Between two faces only the one drawn later carries the line.
                if (n.face == kNoFace || n.face < here.face)
                    outline = true;
                else if (n.face == here.face && (n.tileU != here.tileU || n.tileV != here.tileV))
                    grout = grout || n.tileU > here.tileU || n.tileV > here.tileV;
            }
            if (!tiled)
                grout = false;
            const int parity = tiled ? here.tileU + here.tileV : x + y;
            uint32_t colour = parity % 2 == 0 ? palette.tileA[here.face] : palette.tileB[here.face];
            if (grout)
                colour = palette.grout[here.face];
            if (outline)
                colour = palette.outline;
            pixels[y * width + x] = colour;
        }
    }
}

template <int Width, int Height>
constexpr std::array<uint32_t, Width * Height> DrawIcon(const Palette& palette, bool tiled) {
    std::array<uint32_t, Width * Height> pixels{};
    DrawInto(pixels, Width, Height, palette, tiled);
    return pixels;
}

// Below this size a tile would be about two pixels wide with its grout: too small to show.
constexpr int kSmallestTiledSize = 24;

} // namespace

constexpr IconPixels32 kColourIconPixels = DrawIcon<kIconSize, kIconSize>(kColourPalette, true);
constexpr IconPixels32 kMonoIconPixels = DrawIcon<kIconSize, kIconSize>(kMonoPalette, true);
constexpr IconPixels32x16 kMonoSmallIconPixels =
    DrawIcon<kIconSize, kSmallIconHeight>(kMonoPalette, false);

std::vector<uint32_t> DrawColourIcon(int size) {
    std::vector<uint32_t> pixels(static_cast<std::size_t>(size) * size, kClear);
    DrawInto(pixels, size, size, kColourPalette, size >= kSmallestTiledSize);
    return pixels;
}
