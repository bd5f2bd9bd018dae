// The screen buffer. The screen's rows carry no padding (row bytes = width x 2), so its
// pixels are exactly the bottom-up DIB's pixels once flipped. Presentation and the client
// area come from the shell host, so the headless shell draws the same pixels.
#include "shell/screen.h"

#include <algorithm>
#include <cstring>

#include "commands/commands.h"
#include "memory/memory.h"
#include "platform/global_memory.h"
#include "shell/app_state.h"
#include "shell/shell_host.h"

BITMAPINFOHEADER* ScreenDib = nullptr;
Bitmap ScreenBitmap;
Rect WindowRect;
Bitmap* DrawingTarget = nullptr;

namespace {

// Every presentation flips the screen twice, so rows are exchanged through a block copy
// rather than a byte at a time.
void ExchangeBytes(uint8_t* a, uint8_t* b, size_t count) {
    uint8_t held[1024];
    while (count > 0) {
        const size_t part = std::min(count, sizeof held);
        memcpy(held, a, part);
        memcpy(a, b, part);
        memcpy(b, held, part);
        a += part;
        b += part;
        count -= part;
    }
}

constexpr int32_t kScreenPixelBytes = int32_t{kScreenWidth} * kScreenDepth / 8 * kScreenHeight;

// Stands in for the DIB's pixels when global memory cannot be had, so drawing stays safe.
alignas(16) uint8_t FallbackScreenPixels[kScreenPixelBytes];

int32_t DibRowStride(int32_t bitsPerPixel, int32_t width) {
    return ((width * bitsPerPixel) / 8 + 3) & ~3;
}

} // namespace

void ReadClientRect() {
    const ShellHost& host = CurrentShellHost();
    if (host.readClientRect != nullptr) {
        host.readClientRect(&WindowRect);
        return;
    }
    RectSet(&WindowRect, 0, 0, kMainWindowWidth, kMainWindowHeight);
}

BITMAPINFOHEADER* MakeDibHeader(int16_t bitsPerPixel, int16_t width, int16_t height) {
    if (bitsPerPixel <= 0 || width <= 0 || height <= 0)
        return nullptr;
    const int32_t stride = DibRowStride(bitsPerPixel, width);
    const int32_t imageBytes = stride * height;
    const size_t total = sizeof(BITMAPINFOHEADER) + kDibColourTableRoom + imageBytes;
    HGLOBAL block = GlobalAlloc(GMEM_NOCOMPACT | GMEM_NOT_BANKED, total);
    if (block == nullptr)
        return nullptr;
    auto* header = static_cast<BITMAPINFOHEADER*>(GlobalLock(block));
    if (header == nullptr)
        return nullptr;
    *header = BITMAPINFOHEADER{};
    header->biSize = sizeof(BITMAPINFOHEADER);
    header->biWidth = width;
    header->biHeight = height; // positive: the row stored first is shown at the bottom
    header->biPlanes = 1;
    header->biBitCount = static_cast<WORD>(bitsPerPixel);
    header->biCompression = BI_RGB;
    header->biSizeImage = static_cast<DWORD>(imageBytes);
    return header;
}

uint8_t* DibPixels(const BITMAPINFOHEADER* header) {
    const uint8_t* base = reinterpret_cast<const uint8_t*>(header) + header->biSize;
    const uint32_t tableBytes = header->biCompression == BI_BITFIELDS ? 12 : 4 * header->biClrUsed;
    return const_cast<uint8_t*>(base + tableBytes);
}

void InitScreen() {
    ReadClientRect();
    RectSet(&ScreenBitmap.bounds, 0, 0, kScreenWidth, kScreenHeight);
    RectSet(&ScreenBitmap.clipRect, 0, 0, kScreenWidth, kScreenHeight);
    ScreenBitmap.depth = kScreenDepth;
    ScreenDib = MakeDibHeader(kScreenDepth, kScreenWidth, kScreenHeight);
    ScreenBitmap.rowBytes = static_cast<int16_t>((BitmapWidth(&ScreenBitmap) * kScreenDepth) >> 3);
    uint8_t* pixels = ScreenDib != nullptr ? DibPixels(ScreenDib) : FallbackScreenPixels;
    ScreenBitmap.pixels = WrapMemory(ScreenBitmap.rowBytes * BitmapHeight(&ScreenBitmap), pixels);
}

void SelectDrawingTarget(Bitmap* bitmap) {
    RegisterBitmapCommand();
    DrawingTarget = bitmap;
}

void FlipBitmapRows(Bitmap* bitmap) {
    if (bitmap->pixels == nullptr || bitmap->pixels->data == nullptr || bitmap->rowBytes <= 0)
        return;
    const int32_t rowBytes = bitmap->rowBytes;
    uint8_t* top = BitmapPixels(bitmap);
    uint8_t* bottom = top + rowBytes * (BitmapHeight(bitmap) - 1);
    for (; top < bottom; top += rowBytes, bottom -= rowBytes)
        ExchangeBytes(top, bottom, static_cast<size_t>(rowBytes));
}

int PresentScreen() {
    ReadClientRect();
    const ShellHost& host = CurrentShellHost();
    return host.present != nullptr ? host.present() : 0;
}
