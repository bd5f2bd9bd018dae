// Builds the inverse colour table by growing the palette colours' regions through the
// 15-bit colour cube, one neighbour per filled colour per pass, the lower colour first.
// Flags: 1 filled in an earlier pass (may claim), 2 claimed in this pass (may not yet),
// 4 filled with no free neighbour left (never claims again, so it is passed over).
#include "color/inverse_colour_table.h"

#include "color/colour_settings.h"

#include <algorithm>
#include <vector>

namespace {

constexpr uint8_t kMayClaim = 1;
constexpr uint8_t kClaimedThisPass = 2;
constexpr uint8_t kSurrounded = 4;

// The first neighbour whose flag is 0, in the fixed order blue + 1, blue - 1, red - 1,
// red + 1, green + 1, green - 1; -1 when there is none.
int32_t FirstFreeNeighbour(int32_t c, const uint8_t* flags) {
    int32_t red = c >> 10;
    int32_t green = (c >> 5) & 31;
    int32_t blue = c & 31;
    if (blue < 31 && flags[c + 1] == 0)
        return c + 1;
    if (blue > 0 && flags[c - 1] == 0)
        return c - 1;
    if (red > 0 && flags[c - 1024] == 0)
        return c - 1024;
    if (red < 31 && flags[c + 1024] == 0)
        return c + 1024;
    if (green < 31 && flags[c + 32] == 0)
        return c + 32;
    if (green > 0 && flags[c - 32] == 0)
        return c - 32;
    return -1;
}

// The colours that may claim, in ascending order: a pass visits only them, so its cost follows
// the regions' growing edges instead of the whole cube. Colours claimed in a pass join the
// list for the next one; colours with no free neighbour leave it for good.
using ColourList = std::vector<uint16_t>;

// One pass over the list; false when nothing was claimed.
bool GrowPass(uint8_t* table, uint8_t* flags, ColourList* active, ColourList* claimed,
              ColourList* survivors) {
    claimed->clear();
    survivors->clear();
    for (uint16_t c : *active) {
        int32_t neighbour = FirstFreeNeighbour(c, flags);
        if (neighbour < 0) {
            flags[c] = kSurrounded;
            continue;
        }
        table[neighbour] = table[c];
        flags[neighbour] = kClaimedThisPass;
        claimed->push_back(static_cast<uint16_t>(neighbour));
        survivors->push_back(c);
    }
    if (claimed->empty()) {
        return false;
    }
    // Claimed colours may claim from the next pass on.
    for (uint16_t c : *claimed) {
        flags[c] = kMayClaim;
    }
    std::sort(claimed->begin(), claimed->end());
    active->resize(survivors->size() + claimed->size());
    std::merge(survivors->begin(), survivors->end(), claimed->begin(), claimed->end(),
               active->begin());
    return true;
}

} // namespace

Handle BuildInverseColourTable(const PaletteTable* palette) {
    // Running out of arena stops the program; a table that does not fit is simply not made.
    if (!ArenaCanPlace(2 * kInverseTableColours)) {
        return nullptr;
    }
    Handle handle = AllocHandle(2 * kInverseTableColours, kBlockCleared);
    auto* table = static_cast<uint8_t*>(handle->data);
    uint8_t* flags = table + kInverseTableColours;
    for (int i = 0; i < kPaletteColours; ++i) {
        int32_t c = palette->colours[i] & 0x7FFF;
        table[c] = static_cast<uint8_t>(i);
        flags[c] = kMayClaim;
    }
    ColourList active;
    for (int32_t c = 0; c < kInverseTableColours; ++c) {
        if (flags[c] == kMayClaim) {
            active.push_back(static_cast<uint16_t>(c));
        }
    }
    ColourList claimed;
    ColourList survivors;
    while (GrowPass(table, flags, &active, &claimed, &survivors)) {
    }
    return handle;
}

Handle GetInverseColourTable() {
    ColourSettings& s = Colours();
    if (s.inverseTable == nullptr && s.currentPalette != nullptr) {
        s.inverseTable = BuildInverseColourTable(s.currentPalette);
    }
    return s.inverseTable;
}

void DiscardInverseColourTable() {
    ColourSettings& s = Colours();
    if (s.inverseTable != nullptr) {
        FreeHandle(s.inverseTable);
        s.inverseTable = nullptr;
    }
}
