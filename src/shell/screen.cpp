// The screen buffer. The screen's rows carry no padding (row bytes = width x 2), so its
// pixels are exactly the bottom-up DIB's pixels once flipped. Presentation and the client
// area come from the shell host, so the headless shell draws the same pixels.
#include "shell/screen.h"
#include "shell/screen_state.h"

#include <algorithm>
#include <cstring>

#include "commands/commands.h"
#include "memory/memory.h"
#include "platform/global_memory.h"
#include "shell/app_state.h"
#include "shell/shell_host.h"

namespace {

ScreenState* gBound = nullptr;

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

int32_t DibRowStride(int32_t bitsPerPixel, int32_t width) {
    return ((width * bitsPerPixel) / 8 + 3) & ~3;
}

} // namespace

void ReadClientRect() {
    const ShellHost& host = CurrentShellHost();
    if (host.readClientRect != nullptr) {
        host.readClientRect(&Screen().WindowRect);
        return;
    }
    RectSet(&Screen().WindowRect, 0, 0, kMainWindowWidth, kMainWindowHeight);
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

void BindScreenState(ScreenState* state) {
    gBound = state;
}

ScreenState& Screen() {
    return *gBound;
}

void ReleaseScreen() {
    if (gBound == nullptr || gBound->ScreenDib == nullptr)
        return;
    GlobalUnlock(gBound->ScreenDib);
    GlobalFree(gBound->ScreenDib);
    gBound->ScreenDib = nullptr;
}

void InitScreen() {
    ReadClientRect();
    RectSet(&Screen().ScreenBitmap.bounds, 0, 0, kScreenWidth, kScreenHeight);
    RectSet(&Screen().ScreenBitmap.clipRect, 0, 0, kScreenWidth, kScreenHeight);
    Screen().ScreenBitmap.depth = kScreenDepth;
    Screen().ScreenDib = MakeDibHeader(kScreenDepth, kScreenWidth, kScreenHeight);
    Screen().ScreenBitmap.rowBytes =
        static_cast<int16_t>((BitmapWidth(&Screen().ScreenBitmap) * kScreenDepth) >> 3);
    uint8_t* pixels =
        Screen().ScreenDib != nullptr ? DibPixels(Screen().ScreenDib) : Screen().fallbackPixels;
    Screen().ScreenBitmap.pixels =
        WrapMemory(Screen().ScreenBitmap.rowBytes * BitmapHeight(&Screen().ScreenBitmap), pixels);
}

void SelectDrawingTarget(Bitmap* bitmap) {
    RegisterBitmapCommand();
    Screen().DrawingTarget = bitmap;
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
