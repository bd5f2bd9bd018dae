// The NEWTEXTURE command: FILENAME, FILENAMES and BITMAP set the bitmap, RENDERMODE the
// mode applied to all its frames when the block ends, SCALEH and SCALEV the bands; COLOR16
// is accepted and does nothing. Any other item ends the block.
#include "commands/commands.h"
#include "deflang/block_items.h"
#include "deflang/expression.h"
#include "deflang/keyword_table.h"
#include "deflang/reading_findings.h"
#include "findings/diagnostics.h"
#include "geometry/math_tables.h"
#include "memory/memory.h"
#include "resource_files/bitmap_ref.h"
#include "resources/image_loading.h"
#include "world/texture.h"

static void SetTextureBitmap(Texture* texture, Bitmap* bitmap) {
    texture->bitmap = bitmap;
    if (bitmap != nullptr)
        texture->sourceRect = bitmap->clipRect;
}

static int16_t BandShift(const char* item, int32_t scale) {
    const int16_t shift = int16_t(FloorLog2(uint32_t(scale)));
    ReportScaleNotPowerOfTwo(item, scale, shift, false);
    return shift;
}

// The texture the items set: the one made, or with the table full a stand-in that is
// dropped when the block ends.
struct TextureBlock {
    Texture* texture = nullptr;
    bool made = false;
    const char* imageItem = nullptr; // the item that last gave the texture its image
};

// Each of FILENAME, FILENAMES and BITMAP replaces the image an earlier one gave.
static void NoteImageItem(TextureBlock& block, const char* item) {
    if (block.imageItem != nullptr)
        ReportWarning("this %s replaces the image the block's earlier %s gave: the last one "
                      "wins",
                      item, block.imageItem);
    block.imageItem = item;
}

static bool ReadTextureItem(TextureBlock& block, KeywordId item, TextCursor& cursor) {
    Texture* texture = block.texture;
    if (item == kKeywordFileName || item == kKeywordFileNames) {
        char name[kFileNameLimit + 1];
        int32_t value = 0;
        ReadStringAndValue(cursor, name, kFileNameLimit, &value);
        const bool remap = (value & 1) != 0;
        NoteImageItem(block, item == kKeywordFileName ? "FILENAME" : "FILENAMES");
        if (block.made)
            SetTextureBitmap(texture, item == kKeywordFileName ? LoadBitmap(name, remap)
                                                               : LoadFrameSequence(name, remap));
    } else if (item == kKeywordBitmap) {
        const int32_t value = EvaluateExpression(cursor);
        Bitmap* bitmap = BitmapFromRef(uint32_t(value));
        if (bitmap == nullptr && value != 0)
            ReportWarning("BITMAP value %d names no bitmap", value);
        NoteImageItem(block, "BITMAP");
        SetTextureBitmap(texture, bitmap);
    } else if (item == kKeywordRenderMode) {
        texture->renderMode = StoreIn16Bits("RENDERMODE", EvaluateExpression(cursor));
    } else if (item == kKeywordColor16) {
        // Accepted; it sets nothing.
    } else if (item == kKeywordScaleH) {
        texture->horizontalShift = BandShift("SCALEH", EvaluateExpression(cursor));
    } else if (item == kKeywordScaleV) {
        texture->verticalShift = BandShift("SCALEV", EvaluateExpression(cursor));
    } else {
        return false;
    }
    return true;
}

static int32_t NewTextureHandler(TextCursor& cursor) {
    // With the table full the block is still read, so that the file goes on after it, but
    // nothing is loaded and no texture is made.
    Texture* made = NewTexture();
    if (made == nullptr)
        ReportError("texture table full (%d textures): this NEWTEXTURE makes nothing",
                    kTextureCapacity);
    Texture unmade;
    TextureBlock block{made != nullptr ? made : &unmade, made != nullptr};
    ReadBlockItems(cursor, "NEWTEXTURE", [&block](KeywordId item, TextCursor& at) {
        return ReadTextureItem(block, item, at);
    });
    if (made == nullptr)
        return 0;
    Texture* texture = made;
    // Faces are drawn from 8-bit images only.
    if (texture->bitmap != nullptr && texture->bitmap->depth != 8)
        ReportWarning("the texture's image has 24-bit colour, which faces never draw: remap it "
                      "to the palette (FILENAME name, 1)");
    if (texture->renderMode != 0 && texture->bitmap != nullptr)
        SetRenderFlags(texture->bitmap, texture->renderMode, true);
    if (texture->horizontalShift != 0 || texture->verticalShift != 0)
        texture->spansCells |= kTextureSpansCells;
    return int32_t(ArenaRef(texture));
}

void RegisterTextureCommand() {
    RegisterKeyword("NEWTEXTURE", 0, 0, NewTextureHandler);
}
