// The screen: the 320 x 224 16-bit bitmap everything is drawn into, the device-independent
// bitmap that holds its pixels, the drawing target, and presentation stretched over the
// whole client area of the main window. The WindowRect is that client area in Fixed.
#pragma once

#include <cstdint>

#include "geometry/rect.h"
#include "platform/windows_api.h"
#include "resource_files/bitmap.h"
#include "shell/screen_state.h"

// Room behind the pixels for a colour table, which this program never fills.
constexpr int32_t kDibColourTableRoom = 1024;

// Once, right after the memory manager is set up.
void InitScreen();
void ReadClientRect();
// A 40-byte header with its pixels (not cleared) behind it; null without memory.
BITMAPINFOHEADER* MakeDibHeader(int16_t bitsPerPixel, int16_t width, int16_t height);
// The pixels behind a header: after the header and its colour table or bit masks.
uint8_t* DibPixels(const BITMAPINFOHEADER* header);
// Registers one more NEWBITMAP command, then makes the bitmap the drawing target.
void SelectDrawingTarget(Bitmap* bitmap);
// Refreshes the WindowRect and shows the ScreenBitmap through the shell host; 0 without
// a host.
int PresentScreen();
// Reverses the order of the bitmap's rows in place.
void FlipBitmapRows(Bitmap* bitmap);
