// ReadPcxImage and ReadPcxPalette over a file named by a program path or over bytes in
// memory; both sources go through the same bounded reader, header check and decoders.
#include "resource_files/pcx_reader.h"

#include <new>

#include "findings/diagnostics.h"
#include "platform/content_files.h"
#include "resource_files/pcx_decode.h"
#include "resource_files/pcx_header.h"

namespace {

constexpr long kPaletteBytes = 768;

// path: the program path, for findings; null for bytes in memory.
Bitmap* ReadImage(PcxStream* stream, const char* path) {
    PcxHeader header;
    PcxShape shape;
    if (!ReadPcxHeader(stream, &header)) {
        if (path != nullptr)
            ReportError("PCX file %s refused: it ends inside its 128-byte header",
                        ShownProgramPath(path).c_str());
        return nullptr;
    }
    if (const char* refusal = PcxShapeRefusal(&header, &shape)) {
        if (path != nullptr)
            ReportError("PCX file %s refused: %s", ShownProgramPath(path).c_str(), refusal);
        return nullptr;
    }
    // The header's rectangle moved to (0, 0): only its size matters.
    Rect rect;
    RectSet(&rect, 0, 0, static_cast<int16_t>(shape.width), static_cast<int16_t>(shape.height));
    Bitmap* bitmap = CreateBitmap(&rect, shape.depth);
    if (bitmap == nullptr)
        return nullptr;
    const bool whole = shape.planes == 1 ? DecodePcxOnePlane(stream, &shape, bitmap)
                                         : DecodePcxThreePlanes(stream, &shape, bitmap);
    if (!whole && path != nullptr)
        ReportWarning("PCX file %s ends before its pixels do: the rest of them are left 0",
                      ShownProgramPath(path).c_str());
    ApplyCornerTransparency(bitmap);
    return bitmap;
}

PaletteTable* ReadPalette(PcxStream* stream) {
    PcxHeader header;
    if (!ReadPcxHeader(stream, &header) || header.manufacturer != kPcxManufacturer)
        return nullptr;
    // A palette that would overlap the header is not a palette.
    long length = PcxStreamLength(stream);
    if (length < kPcxHeaderBytes + kPaletteBytes)
        return nullptr;
    if (!PcxStreamSeek(stream, length - kPaletteBytes))
        return nullptr;
    // A full arena ends the program: a table it cannot hold is no palette.
    if (!ArenaCanPlace(sizeof(PaletteTable)))
        return nullptr;
    PaletteTable* table = new (AllocBlock(sizeof(PaletteTable), kBlockNotCleared)) PaletteTable;
    for (int i = 0; i < kPaletteColours; ++i) {
        uint16_t r = PcxStreamByte(stream);
        uint16_t g = PcxStreamByte(stream);
        uint16_t b = PcxStreamByte(stream);
        table->colours[255 - i] =
            static_cast<uint16_t>(((r & 0xF8) << 7) | ((g & 0xF8) << 2) | (b >> 3));
    }
    return table;
}

} // namespace

Bitmap* ReadPcxImage(const char* path, PaletteTable** ownPalette) {
    FILE* file = OpenContentFile(path);
    if (file == nullptr)
        return nullptr;
    PcxStream stream;
    PcxStreamFromFile(&stream, file);
    Bitmap* bitmap = ReadImage(&stream, path);
    if (bitmap != nullptr)
        TallyImageRead();
    // The palette comes from the file already open, read again from its start.
    if (ownPalette != nullptr)
        *ownPalette = bitmap != nullptr && bitmap->depth == 8 && PcxStreamSeek(&stream, 0)
                          ? ReadPalette(&stream)
                          : nullptr;
    fclose(file);
    return bitmap;
}

PaletteTable* ReadPcxPalette(const char* path) {
    FILE* file = OpenContentFile(path);
    if (file == nullptr)
        return nullptr;
    PcxStream stream;
    PcxStreamFromFile(&stream, file);
    PaletteTable* table = ReadPalette(&stream);
    fclose(file);
    return table;
}

Bitmap* ReadPcxImageBytes(const uint8_t* bytes, size_t count) {
    PcxStream stream;
    PcxStreamFromBytes(&stream, bytes, count);
    return ReadImage(&stream, nullptr);
}

PaletteTable* ReadPcxPaletteBytes(const uint8_t* bytes, size_t count) {
    PcxStream stream;
    PcxStreamFromBytes(&stream, bytes, count);
    return ReadPalette(&stream);
}
