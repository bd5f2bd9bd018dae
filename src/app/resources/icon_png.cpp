// Writes the colour icon as a PNG file for the desktop. A size that is a whole multiple of
// 32 enlarges the window's 32 x 32 icon with each pixel a square block, so the drawing stays
// crisp; another size is drawn from the icon's design at that size. The image data are
// stored without compression (deflate's stored blocks), which keeps the writer small and
// exact.
//   quarvelin_icon_png <output.png> <size>   size: 16 to 512
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/resources/icon_images.h"

namespace {

// Builds a PNG in memory and writes it in one go. After main has checked its arguments, EncodePng
// expands the compile-time colour icon into raw scanlines, StoredZlib wraps them in a zlib stream,
// and PutChunk frames each part with its length and CRC. Chunk lengths and both checksums go out
// most significant byte first through PutBigEndian, whereas the stored blocks carry their own
// lengths low byte first. The exit code is 2 for bad arguments and 1 when the file cannot be
// opened or written.
uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0) {
    // Inverting here and again on return turns the default 0 into the all-ones start that PNG
    // requires, and lets an earlier result be passed in to continue over more data.
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Reducing after every byte keeps both sums below 65521, so no addition overflows and each sum
// fits its 16-bit half. Empty data give 1; the single byte 1 gives a = 2 and b = 2, so 0x00020002.
uint32_t Adler32(const std::vector<uint8_t>& data) {
    uint32_t a = 1;
    uint32_t b = 0;
    for (uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

void PutBigEndian(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

// The length counts the body alone but the CRC covers type and body, hence the joined copy.
// Exactly four type bytes are read, so a literal's terminator is left out.
void PutChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& body) {
    PutBigEndian(out, static_cast<uint32_t>(body.size()));
    std::vector<uint8_t> typed(type, type + 4);
    typed.insert(typed.end(), body.begin(), body.end());
    out.insert(out.end(), typed.begin(), typed.end());
    PutBigEndian(out, Crc32(typed.data(), typed.size()));
}

// A zlib stream of stored blocks (at most 65,535 bytes each).
std::vector<uint8_t> StoredZlib(const std::vector<uint8_t>& raw) {
    std::vector<uint8_t> out = {0x78, 0x01};
    size_t at = 0;
    // The test comes last so that empty input still yields one final block of length zero, which
    // the stream needs to end properly. At scale 16 the 1,049,088 raw bytes make sixteen full
    // blocks and a last one of 528.
    do {
        const size_t size = std::min<size_t>(raw.size() - at, 65535);
        const bool last = at + size == raw.size();
        out.push_back(last ? 1 : 0);
        out.push_back(static_cast<uint8_t>(size));
        out.push_back(static_cast<uint8_t>(size >> 8));
        out.push_back(static_cast<uint8_t>(~size));
        out.push_back(static_cast<uint8_t>(~size >> 8));
        out.insert(out.end(), raw.begin() + at, raw.begin() + at + size);
        at += size;
    } while (at < raw.size());
    PutBigEndian(out, Adler32(raw));
    return out;
}

std::vector<uint8_t> EncodePng(const uint32_t* argb, int width, int height, int scale) {
    const int outWidth = width * scale;
    const int outHeight = height * scale;
    std::vector<uint8_t> raw;
    raw.reserve(static_cast<size_t>(outHeight) * (1 + outWidth * 4));
    for (int y = 0; y < outHeight; ++y) {
        raw.push_back(0); // no filter
        for (int x = 0; x < outWidth; ++x) {
            // Integer division repeats a source pixel across and down: at scale 4, output columns
            // 4 to 7 all read source column 1.
            const uint32_t p = argb[(y / scale) * width + x / scale];
            raw.push_back(static_cast<uint8_t>(p >> 16));
            raw.push_back(static_cast<uint8_t>(p >> 8));
            raw.push_back(static_cast<uint8_t>(p));
            raw.push_back(static_cast<uint8_t>(p >> 24));
        }
    }
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    PutBigEndian(header, static_cast<uint32_t>(outWidth));
    PutBigEndian(header, static_cast<uint32_t>(outHeight));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8-bit RGBA, no interlace
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", StoredZlib(raw));
    PutChunk(png, "IEND", {});
    return png;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <output.png> <size>\n", argv[0]);
        return 2;
    }
    const int size = std::atoi(argv[2]);
    if (size < 16 || size > 512) {
        std::fprintf(stderr, "size must be 16 to 512\n");
        return 2;
    }
    const std::vector<uint8_t> png =
        size % kIconSize == 0
            ? EncodePng(kColourIconPixels.data(), kIconSize, kIconSize, size / kIconSize)
            : EncodePng(DrawColourIcon(size).data(), size, size, 1);
    FILE* file = std::fopen(argv[1], "wb");
    if (file == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    if (std::fclose(file) != 0 || !written) {
        std::fprintf(stderr, "%s: cannot write\n", argv[1]);
        return 1;
    }
    return 0;
}
