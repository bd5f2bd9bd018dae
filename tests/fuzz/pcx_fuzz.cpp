// Reads arbitrary bytes as a PCX image and palette, from memory and from a file in a
// scratch content tree, then draws any image it got into a small screen at a position the
// input chooses, so that odd sizes also reach the blits.
#include "color/shade_table.h"
#include "memory/memory.h"
#include "pixels/pixel_state.h"
#include "platform/content_files.h"
#include "resource_files/pcx_reader.h"
#include "resources/blit.h"
#include "shell/engine_context.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const char* const kProgramPath = "C:/QUARVLIN/RSRC/PCX/Fuzz/Input.PCX";
std::string gHostPath;
Bitmap* gScreen = nullptr;
std::vector<uint16_t> gShades;

void SetUp() {
    CreateEngineContext(); // one engine for the whole run
    InitMemory();
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / ("quarvelin_fuzz_pcx_" + std::to_string(getpid()));
    // The scratch tree goes with the process, however the run ends normally.
    static fs::path scratch;
    scratch = root;
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(scratch, ignored);
    });
    fs::create_directories(root / "QUARVLIN" / "RSRC" / "PCX" / "Fuzz");
    SetContentDirectory(root.string());
    gHostPath = (root / "QUARVLIN" / "RSRC" / "PCX" / "Fuzz" / "Input.PCX").string();
    gShades.assign(kShadeTableHeaderWords + 32768, 0x1111);
    gShades[0] = 32768;
    Pixels().ShadeTable = gShades.data();
    Rect r;
    RectSet(&r, 0, 0, 64, 48);
    gScreen = CreateBitmap(&r, 16);
}

void Check(bool holds) {
    if (!holds)
        __builtin_trap();
}

void CheckImage(Bitmap* b) {
    Check(b->depth == 8 || b->depth == 16);
    Check(BitmapWidth(b) >= 1 && BitmapHeight(b) >= 1);
    Check(b->rowBytes == BitmapWidth(b) * b->depth / 8);
    Check(b->renderFlags == OPEQUE || b->renderFlags == TRANSPARENT);
}

void Draw(Bitmap* b, const uint8_t* data, size_t size) {
    // Bytes 4 to 7 of a PCX file are xmin and ymin: a free choice of position.
    const int16_t x = size > 5 ? static_cast<int8_t>(data[4]) : 0;
    const int16_t y = size > 7 ? static_cast<int8_t>(data[6]) : 0;
    b->shadeOffset = size > 9 ? static_cast<uint16_t>(data[8] | data[9] << 8) : 2048;
    DrawBitmap(b, gScreen, nullptr, IntToFixed(x), IntToFixed(y), nullptr);
    DrawBitmapDoubled(b, gScreen, nullptr, IntToFixed(y), IntToFixed(x), nullptr);
}

void ReadFromMemory(const uint8_t* data, size_t size) {
    if (Bitmap* b = ReadPcxImageBytes(data, size)) {
        CheckImage(b);
        Draw(b, data, size);
        Check(ReleaseBitmap(b) == nullptr);
    }
    if (PaletteTable* p = ReadPcxPaletteBytes(data, size)) {
        Check(p->count == 256);
        FreeBlock(p);
    }
}

void ReadFromFile(const uint8_t* data, size_t size) {
    FILE* file = fopen(gHostPath.c_str(), "wb");
    if (file == nullptr)
        return;
    fwrite(data, 1, size, file);
    fclose(file);
    if (Bitmap* b = ReadPcxImage(kProgramPath)) {
        CheckImage(b);
        Check(ReleaseBitmap(b) == nullptr);
    }
    if (PaletteTable* p = ReadPcxPalette(kProgramPath))
        FreeBlock(p);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = false;
    if (!ready) {
        SetUp();
        ready = true;
    }
    ReadFromMemory(data, size);
    ReadFromFile(data, size);
    // Every block taken for the input went back: the arena must be whole again.
    Check(CheckArena() == nullptr);
    return 0;
}
