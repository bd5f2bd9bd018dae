// Run-length decoders that fill a bitmap made for a PcxShape. Both stop at the end of the
// data and leave every pixel they could not finish 0; they return false when that happened.
#pragma once

#include "resource_files/bitmap.h"
#include "resource_files/pcx_header.h"

// One plane of indices, one continuous run stream; runs may cross scan lines.
bool DecodePcxOnePlane(PcxStream* stream, const PcxShape* shape, Bitmap* bitmap);
// Three planes red, green, blue per scan line; runs may cross planes but not scan lines.
bool DecodePcxThreePlanes(PcxStream* stream, const PcxShape* shape, Bitmap* bitmap);
