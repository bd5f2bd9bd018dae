// Reads the PCX header in file order and checks the image it describes before anything is
// allocated; all size arithmetic is done in 64 bits.
#include "resource_files/pcx_header.h"

#include "memory/memory.h"

static void ReadBytes(PcxStream* stream, uint8_t* out, int count) {
    for (int i = 0; i < count; ++i)
        out[i] = PcxStreamByte(stream);
}

bool ReadPcxHeader(PcxStream* stream, PcxHeader* header) {
    header->manufacturer = PcxStreamByte(stream);
    header->version = PcxStreamByte(stream);
    header->encoding = PcxStreamByte(stream);
    header->bitsPerPixel = PcxStreamByte(stream);
    header->xmin = static_cast<int16_t>(PcxStreamWord(stream));
    header->ymin = static_cast<int16_t>(PcxStreamWord(stream));
    header->xmax = static_cast<int16_t>(PcxStreamWord(stream));
    header->ymax = static_cast<int16_t>(PcxStreamWord(stream));
    header->horizontalResolution = PcxStreamWord(stream);
    header->verticalResolution = PcxStreamWord(stream);
    ReadBytes(stream, header->colourMap, sizeof header->colourMap);
    header->reserved = PcxStreamByte(stream);
    header->planes = PcxStreamByte(stream);
    header->bytesPerLine = PcxStreamWord(stream);
    header->paletteInfo = PcxStreamWord(stream);
    // The last filler byte tells whether the header was complete: reading it must not
    // already have run past the end.
    ReadBytes(stream, header->filler, sizeof header->filler - 1);
    if (PcxStreamAtEnd(stream))
        return false;
    header->filler[sizeof header->filler - 1] = PcxStreamByte(stream);
    return true;
}

bool PcxImageShape(const PcxHeader* header, PcxShape* shape) {
    return PcxShapeRefusal(header, shape) == nullptr;
}

const char* PcxShapeRefusal(const PcxHeader* header, PcxShape* shape) {
    if (header->manufacturer != kPcxManufacturer)
        return "manufacturer byte is not 10: not a PCX file";
    if (header->planes != 1 && header->planes != 3)
        return "plane count is neither 1 nor 3";
    if (header->bitsPerPixel != 8)
        return "bits per pixel is not 8";
    if (header->xmax < header->xmin || header->ymax < header->ymin)
        return "window ends before it starts (xmax below xmin or ymax below ymin)";
    int64_t width = int64_t{header->xmax} - header->xmin + 1;
    int64_t height = int64_t{header->ymax} - header->ymin + 1;
    if (header->bytesPerLine < width)
        return "bytes per line is less than the image width";
    int16_t depth = header->planes == 1 ? 8 : 16;
    int64_t rowBytes = width * depth / 8;
    if (rowBytes > INT16_MAX || height > INT16_MAX)
        return "image too wide or too tall for a bitmap (32,767 bytes a row, 32,767 rows)";
    if (rowBytes * height > kManagedBytes)
        return "image larger than the 2,000,000-byte arena";
    shape->width = static_cast<int32_t>(width);
    shape->height = static_cast<int32_t>(height);
    shape->planes = header->planes;
    shape->bytesPerLine = header->bytesPerLine;
    shape->depth = depth;
    return nullptr;
}
