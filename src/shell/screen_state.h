// The screen's record: the device-independent bitmap that holds the screen's pixels (from
// global memory), the ScreenBitmap over them, the client rectangle and the drawing target.
// A member of the engine context.
#pragma once

#include <cstdint>

#include "geometry/rect.h"
#include "platform/windows_api.h"
#include "resource_files/bitmap.h"

constexpr int16_t kScreenWidth = 320;
constexpr int16_t kScreenHeight = 224;
constexpr int16_t kScreenDepth = 16;
constexpr int32_t kScreenPixelBytes = int32_t{kScreenWidth} * kScreenDepth / 8 * kScreenHeight;

struct ScreenState {
    // Null when its memory could not be had; the screen then draws into fallbackPixels and
    // presentation shows nothing.
    BITMAPINFOHEADER* ScreenDib = nullptr;
    Bitmap ScreenBitmap;
    // The main window's client rectangle, pixel coordinates shifted left by 16; refreshed by
    // every presentation (the window's size at creation when there is no window).
    Rect WindowRect;
    // Where drawing without a destination goes; the ScreenBitmap once selected.
    Bitmap* DrawingTarget = nullptr;
    alignas(16) uint8_t fallbackPixels[kScreenPixelBytes] = {};
};

// The record the screen calls work on from now on (null: none).
void BindScreenState(ScreenState* state);
ScreenState& Screen();
// Gives the DIB back to global memory.
void ReleaseScreen();
