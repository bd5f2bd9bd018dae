// The 128-byte PCX header, mirrored field by field, and the image shape the decoders accept.
// Refused: a manufacturer byte other than 10, a plane count other than 1 or 3, bits per
// pixel other than 8, xmax below xmin or ymax below ymin, bytes per line below the width,
// rows too wide for 16-bit row bytes, and pixel blocks larger than the managed arena.
#pragma once

#include <cstdint>

#include "resource_files/pcx_stream.h"

constexpr int kPcxHeaderBytes = 128;
constexpr uint8_t kPcxManufacturer = 10;

struct PcxHeader {
    uint8_t manufacturer = 0;
    uint8_t version = 0;
    uint8_t encoding = 0;
    uint8_t bitsPerPixel = 0;
    // The window is signed: encoders may place an image's origin left of or above 0, 0.
    int16_t xmin = 0;
    int16_t ymin = 0;
    int16_t xmax = 0; // inclusive
    int16_t ymax = 0; // inclusive
    uint16_t horizontalResolution = 0;
    uint16_t verticalResolution = 0;
    uint8_t colourMap[48] = {};
    uint8_t reserved = 0;
    uint8_t planes = 0;
    uint16_t bytesPerLine = 0; // of one plane of one scan line
    uint16_t paletteInfo = 0;
    uint8_t filler[58] = {};
};

// False when the data ends inside the header.
bool ReadPcxHeader(PcxStream* stream, PcxHeader* header);

struct PcxShape {
    int32_t width = 0;
    int32_t height = 0;
    int32_t planes = 0;
    int32_t bytesPerLine = 0;
    int16_t depth = 0; // of the bitmap: 8 for one plane, 16 for three
};

// False when the header describes an image this reader refuses.
bool PcxImageShape(const PcxHeader* header, PcxShape* shape);
// Null when the image is accepted (and *shape filled); otherwise which header field refused it.
const char* PcxShapeRefusal(const PcxHeader* header, PcxShape* shape);
