// LoadBitmap and LoadFrameSequence. Substitution never recurses: an unreadable stand-in
// image gives the built-in checker, and numbered frames are counted up in the path itself,
// digit by digit, so any number of digits works without overflow.
#include "resources/image_loading.h"

#include <cstring>
#include <string>

#include "findings/diagnostics.h"
#include "memory/memory.h"
#include "pixels/palette_table.h"
#include "resource_files/pcx_reader.h"
#include "resource_files/resource_path.h"
#include "resource_files/resource_suggestion.h"
#include "resources/palette_remap.h"

namespace {

constexpr char kImageKind[] = "PCX";
constexpr int kKindSuffixLength = 4; // ".PCX"

// An 8-bit image takes its colours from its own file, read in the same opening of it; a
// 16-bit image carries its colours.
Bitmap* ReadImageAt(const char* path, bool remap) {
    PaletteTable* palette = nullptr;
    Bitmap* bitmap = ReadPcxImage(path, remap ? &palette : nullptr);
    if (bitmap != nullptr && remap) {
        RemapToPalette(bitmap, palette, false);
    }
    if (palette != nullptr) {
        FreeBlock(palette);
    }
    return bitmap;
}

Bitmap* ReadNamedImage(const char* name, bool remap) {
    char path[kResourcePathBytes];
    BuildResourcePath(kImageKind, name, path);
    return ReadImageAt(path, remap);
}

// Counts the n digits in place; false when the number needs more than n digits.
bool CountUp(char* digits, int n) {
    for (int i = n - 1; i >= 0; --i) {
        if (digits[i] != '9') {
            ++digits[i];
            return true;
        }
        digits[i] = '0';
    }
    return false;
}

// The sequence ends at the first number missing: a frame a few numbers further on (Anim04
// after Anim01, Anim02) is never read, which the author should hear.
constexpr int kGapLookAhead = 9;

void ReportGapInFrames(const char* name, const char* missing, int digitsStart, int n) {
    if (!DiagnosticsWanted()) {
        return;
    }
    char later[kResourcePathBytes];
    std::memcpy(later, missing, sizeof later);
    for (int step = 0; step < kGapLookAhead && CountUp(later + digitsStart, n); ++step) {
        if (FileExists(later)) {
            ReportWarning("the frames of \"%s\" end where %s is missing: %s and those after it "
                          "are not read",
                          name, ProgramPathForFindings(missing), ProgramPathForFindings(later));
            return;
        }
    }
}

// The frames that follow the first, read from the path with its number counted up.
void AppendNumberedFrames(Bitmap* first, const char* name, bool remap) {
    char path[kResourcePathBytes];
    BuildResourcePath(kImageKind, name, path);
    int length = static_cast<int>(std::strlen(path));
    int digitsEnd = length - kKindSuffixLength;
    int digitsStart = digitsEnd;
    while (digitsStart > 0 && path[digitsStart - 1] >= '0' && path[digitsStart - 1] <= '9') {
        --digitsStart;
    }
    int n = digitsEnd - digitsStart;
    if (digitsEnd <= 0 || n == 0) {
        return;
    }
    Bitmap* last = first;
    while (CountUp(path + digitsStart, n)) {
        if (!FileExists(path)) {
            ReportGapInFrames(name, path, digitsStart, n);
            return;
        }
        Bitmap* frame = ReadImageAt(path, remap);
        if (frame == nullptr) {
            return;
        }
        LinkFrames(last, frame);
        last = frame;
    }
}

Bitmap* LoadSequenceFrom(const char* name, bool remap) {
    Bitmap* first = LoadBitmap(name, remap);
    if (first != nullptr) {
        AppendNumberedFrames(first, name, remap);
    }
    return first;
}

} // namespace

Bitmap* MakeBuiltInImage() {
    Rect bounds;
    RectSet(&bounds, 0, 0, kBuiltInImageSize, kBuiltInImageSize);
    Bitmap* bitmap = CreateBitmap(&bounds, 8);
    if (bitmap == nullptr) {
        return nullptr;
    }
    uint8_t* row = BitmapPixels(bitmap);
    for (int y = 0; y < kBuiltInImageSize; ++y, row += bitmap->rowBytes) {
        for (int x = 0; x < kBuiltInImageSize; ++x) {
            bool light = (((x >> 2) ^ (y >> 2)) & 1) == 0;
            row[x] = light ? kBuiltInLightValue : kBuiltInDarkValue;
        }
    }
    return bitmap;
}

static void ReportImageNotFound(const char* name) {
    if (!DiagnosticsWanted())
        return;
    char path[kResourcePathBytes];
    BuildResourcePath(kImageKind, name, path);
    const std::string suggestion = SuggestResourceName(kImageKind, name);
    FindingDetail detail;
    detail.suggestion = suggestion.c_str();
    detail.named = name;
    ReportErrorAt(detail, "image \"%s\" not found (tried %s)", name,
                  ShownProgramPath(path).c_str());
}

static void ReportStandIn(const char* name, bool standInFound) {
    if (standInFound)
        ReportWarning("the stand-in image \"%s\" is drawn for \"%s\"", kStandInImageName, name);
    else
        ReportWarning("the built-in checker is drawn for \"%s\" (the stand-in \"%s\" cannot be "
                      "read)",
                      name, kStandInImageName);
}

static int32_t ArenaRefusals() {
    return CurrentArenaShortfalls().refusals;
}

// The arena, not the file, refused the image: the statement's finding names the limit, and
// this one says what is drawn instead without blaming a file that is fine.
static Bitmap* StandInForArena(const char* name, bool remap) {
    const int32_t refusedBefore = ArenaRefusals();
    Bitmap* bitmap = ReadNamedImage(kStandInImageName, remap);
    if (bitmap != nullptr) {
        ReportWarning("the stand-in image \"%s\" is drawn for \"%s\", which the memory arena "
                      "cannot hold",
                      kStandInImageName, name);
        return bitmap;
    }
    if (ArenaRefusals() == refusedBefore)
        ReportStandIn(name, false);
    else if ((bitmap = MakeBuiltInImage()) != nullptr)
        ReportWarning("the built-in checker is drawn for \"%s\": the memory arena cannot hold it "
                      "or the stand-in \"%s\"",
                      name, kStandInImageName);
    else
        ReportWarning("no image is made for \"%s\": the memory arena cannot hold it, the "
                      "stand-in or the built-in checker",
                      name);
    return bitmap != nullptr ? bitmap : MakeBuiltInImage();
}

// standIn null: the stand-in drawn is said here; otherwise the caller says what it is taken
// for.
static Bitmap* LoadImageOrStandIn(const char* name, bool remap, bool* standIn) {
    if (standIn != nullptr)
        *standIn = false;
    const int32_t refusedBefore = ArenaRefusals();
    Bitmap* bitmap = ReadNamedImage(name, remap);
    if (bitmap != nullptr)
        return bitmap;
    if (standIn != nullptr)
        *standIn = true;
    if (ArenaRefusals() != refusedBefore)
        return StandInForArena(name, remap);
    if (!ResourceExists(kImageKind, name))
        ReportImageNotFound(name);
    bitmap = ReadNamedImage(kStandInImageName, remap);
    if (standIn == nullptr)
        ReportStandIn(name, bitmap != nullptr);
    return bitmap != nullptr ? bitmap : MakeBuiltInImage();
}

Bitmap* LoadBitmap(const char* name, bool remap) {
    return LoadImageOrStandIn(name, remap, nullptr);
}

Bitmap* LoadBitmap(const char* name, bool remap, bool* standIn) {
    return LoadImageOrStandIn(name, remap, standIn);
}

Bitmap* LoadFrameSequence(const char* name, bool remap) {
    if (ResourceExists(kImageKind, name)) {
        return LoadSequenceFrom(name, remap);
    }
    ReportImageNotFound(name);
    const bool standInFound = ResourceExists(kImageKind, kStandInImageName);
    ReportStandIn(name, standInFound);
    return standInFound ? LoadSequenceFrom(kStandInImageName, true) : MakeBuiltInImage();
}
