// The NEWCUBETYPE command: CUBESIDE texture, side / SPRITE texture, orientation /
// RENDERMODE value, in any order and number, until '}' or any other item.
#include "commands/commands.h"
#include "deflang/block_items.h"
#include "deflang/expression.h"
#include "deflang/keyword_table.h"
#include "deflang/reading_findings.h"
#include "findings/diagnostics.h"
#include "world/cube_types.h"
#include "world/texture.h"
#include "world/world_state.h"

// Reads "texture[,] number". A texture expression of 0 (an undefined name counts 0) ends the
// item there: the rest of it is then read as the next item, which normally ends the block.
// Any other value reads the whole item, so the block stays in step, but only the reference
// of a texture already made gives true.
static bool ReadTextureAndNumber(TextCursor& cursor, Texture** texture, int32_t* number) {
    int32_t value = EvaluateExpression(cursor);
    if (value == 0)
        return false;
    if (*cursor == ',')
        ++cursor;
    *number = EvaluateExpression(cursor);
    *texture = TextureFromRef(uint32_t(value));
    if (*texture == nullptr)
        ReportWarning("the value %d names no texture: this item sets nothing", value);
    return *texture != nullptr;
}

// The type the items fill (0 with the table full: the items are read and set nothing).
struct CubeTypeBlock {
    int32_t type = 0;
    uint16_t renderMode = 0;
};

static bool ReadCubeTypeItem(CubeTypeBlock& block, KeywordId item, TextCursor& cursor) {
    Texture* texture = nullptr;
    int32_t number = 0;
    if (item == kKeywordCubeSide) {
        if (ReadTextureAndNumber(cursor, &texture, &number)) {
            if (number < 0 || number >= kCubeSides)
                ReportWarning("CUBESIDE side %d is none of BACK, TOP, RIGHT, BOTTOM, LEFT, "
                              "FRONT (0 to 5)",
                              number);
            SetCubeSide(block.type, number, texture);
        }
    } else if (item == kKeywordSprite) {
        if (ReadTextureAndNumber(cursor, &texture, &number)) {
            if (number < kSpriteHorizontal || number > kSpriteDiagonal)
                ReportWarning("SPRITE orientation %d is none of HORIZONTAL, VERTICAL, SIDE, "
                              "DIAGONAL (6 to 9)",
                              number);
            SetCubeSprite(block.type, number, texture);
        }
    } else if (item == kKeywordRenderMode) {
        block.renderMode = StoreIn16Bits("RENDERMODE", EvaluateExpression(cursor));
    } else {
        return false;
    }
    return true;
}

static int32_t NewCubeTypeHandler(TextCursor& cursor) {
    CubeTypeBlock block;
    block.type = NextCubeType();
    if (block.type == 0)
        ReportError("cube type table full (%d types): this NEWCUBETYPE makes nothing",
                    kCubeTypeCapacity - 1);
    ReadBlockItems(cursor, "NEWCUBETYPE", [&block](KeywordId item, TextCursor& at) {
        return ReadCubeTypeItem(block, item, at);
    });
    // The faces are drawn with the textures' own flags; the mode only says whether this
    // cube hides the faces of its neighbours.
    if (block.renderMode != 0 && block.type != 0)
        World().CubeTypes[block.type].opaque =
            (block.renderMode & kSeeThroughRenderModes) == 0 ? 1 : 0;
    return block.type;
}

void RegisterCubeTypeCommand() {
    RegisterKeyword("NEWCUBETYPE", 0, 0, NewCubeTypeHandler);
}
