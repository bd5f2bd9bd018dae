// The colour settings record and the palette operations: start-up, loading and replacing
// the current palette. Replaced palettes are freed; the shade table is rebuilt in place.
#include "color/colour_settings.h"

#include "color/inverse_colour_table.h"
#include "color/shade_table.h"
#include "findings/diagnostics.h"
#include "resource_files/pcx_reader.h"
#include "resource_files/resource_path.h"
#include "resource_files/resource_suggestion.h"

#include <cstring>
#include <string>

namespace {

ColourSettings* gBound = nullptr;

void ReplacePalette(PaletteTable* palette) {
    PaletteTable* old = Colours().currentPalette;
    Colours().currentPalette = palette;
    Colours().shadingPalette = palette;
    if (old != nullptr && old != palette) {
        FreeBlock(old);
    }
}

bool SamePaletteColours(const PaletteTable* a, const PaletteTable* b) {
    return a != nullptr && b != nullptr && a->count == b->count &&
           std::memcmp(a->colours, b->colours, sizeof a->colours) == 0;
}

} // namespace

void BindColourSettings(ColourSettings* settings) {
    gBound = settings;
}

ColourSettings& Colours() {
    return *gBound;
}

PaletteTable* MakeGreyRampPalette() {
    if (!ArenaCanPlace(sizeof(PaletteTable))) {
        return nullptr;
    }
    auto* palette = static_cast<PaletteTable*>(AllocBlock(sizeof(PaletteTable), kBlockCleared));
    palette->count = kPaletteColours;
    for (int v = 0; v < kPaletteColours; ++v) {
        uint16_t grey = static_cast<uint16_t>(v >> 3);
        palette->colours[v] = static_cast<uint16_t>((grey << 10) | (grey << 5) | grey);
    }
    return palette;
}

// Said once a palette could not be had: the file missing, or no PCX file with a palette at
// its end.
static void ReportPaletteUnread(const char* name, const char* outcome) {
    if (!DiagnosticsWanted())
        return;
    char path[kResourcePathBytes];
    BuildResourcePath("PCX", name, path);
    if (!FileExists(path)) {
        const std::string suggestion = SuggestResourceName("PCX", name);
        FindingDetail detail;
        detail.suggestion = suggestion.c_str();
        ReportErrorAt(detail, "palette \"%s\" not found (tried %s): %s", name,
                      ShownProgramPath(path).c_str(), outcome);
    } else
        ReportError("palette \"%s\" (%s) holds no 256-colour palette: %s", name,
                    ShownProgramPath(path).c_str(), outcome);
}

void InitColourTables() {
    DiscardInverseColourTable();
    ReplacePalette(nullptr);
    Colours() = ColourSettings{};
    PaletteTable* palette = LoadPalette("System:SysPlt");
    if (palette == nullptr) {
        ReportPaletteUnread("System:SysPlt", "a grey ramp stands in");
        palette = MakeGreyRampPalette();
    }
    ReplacePalette(palette);
    BuildShadeTable();
}

PaletteTable* LoadPalette(const char* name) {
    char path[kResourcePathBytes];
    BuildResourcePath("PCX", name, path);
    return ReadPcxPalette(path);
}

void SetPalette(const char* name) {
    const int32_t refusedBefore = CurrentArenaShortfalls().refusals;
    PaletteTable* palette = LoadPalette(name);
    if (palette == nullptr) {
        // A full arena is the statement's finding; the file is fine.
        if (CurrentArenaShortfalls().refusals != refusedBefore)
            ReportWarning("the colours stay as they were: the memory arena cannot hold the "
                          "palette of \"%s\"",
                          name);
        else
            ReportPaletteUnread(name, "the colours stay as they were");
        return;
    }
    // The same colours again keep the tables made for them: rebuilding the inverse table
    // for every image that names its palette would cost a build per image.
    if (SamePaletteColours(palette, Colours().currentPalette)) {
        FreeBlock(palette);
        return;
    }
    ReplacePalette(palette);
    BuildShadeTable();
    DiscardInverseColourTable();
}
