// Run-length decoders that fill a bitmap made for a PcxShape. Both stop at the end of the
// data and leave every pixel they could not finish 0.
#pragma once

#include "resources/bitmap.h"
#include "resources/pcx_header.h"

// One plane of indices, one continuous run stream; runs may cross scan lines.
void DecodePcxOnePlane(PcxStream* stream, const PcxShape* shape, Bitmap* bitmap);
// Three planes red, green, blue per scan line; runs may cross planes but not scan lines.
void DecodePcxThreePlanes(PcxStream* stream, const PcxShape* shape, Bitmap* bitmap);
