// Loading images by resource name: single bitmaps and numbered frame sequences (Fire01,
// Fire02, ...), with "System:Basic01" standing in for an image that cannot be read. When
// even that cannot be read, a small checker built in memory stands in, so a load always
// ends and, unless the arena is full, always gives a bitmap.
#pragma once

#include "resource_files/bitmap.h"

inline constexpr char kStandInImageName[] = "System:Basic01";

// The built-in stand-in: 8 x 8 pixels of 4 x 4 squares in the values 255 and 128, OPEQUE.
constexpr int16_t kBuiltInImageSize = 8;
constexpr uint8_t kBuiltInLightValue = 255;
constexpr uint8_t kBuiltInDarkValue = 128;
Bitmap* MakeBuiltInImage();

// With remap, the image is converted to values of the current palette (an 8-bit image
// through its own file's palette).
Bitmap* LoadBitmap(const char* name, bool remap);
// The same, telling whether the image returned stands in for the one named; the caller then
// says what the stand-in is taken for (an image the arena cannot hold is said here).
Bitmap* LoadBitmap(const char* name, bool remap, bool* standIn);

// The first frame of the sequence that starts at the name. When the name ends in n digits,
// the frames follow with the number counted up in n digits, up to the first number whose
// file is missing or unreadable (or that needs more digits). A missing first file gives the
// sequence of "System:Basic01", always remapped.
Bitmap* LoadFrameSequence(const char* name, bool remap);
