// The NEWCUBETYPE command: CUBESIDE texture, side / SPRITE texture, orientation /
// RENDERMODE value, in any order and number, until '}' or any other item.
#include "deflang/expression.h"
#include "deflang/keyword_table.h"
#include "world/cube_types.h"
#include "world/texture.h"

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
    return *texture != nullptr;
}

static int32_t NewCubeTypeHandler(TextCursor& cursor) {
    int32_t type = NextCubeType();
    uint16_t renderMode = 0;
    for (;;) {
        KeywordId item = NextKeyword(cursor);
        Texture* texture = nullptr;
        int32_t number = 0;
        if (item == kKeywordCubeSide) {
            if (ReadTextureAndNumber(cursor, &texture, &number))
                SetCubeSide(type, number, texture);
        } else if (item == kKeywordSprite) {
            if (ReadTextureAndNumber(cursor, &texture, &number))
                SetCubeSprite(type, number, texture);
        } else if (item == kKeywordRenderMode) {
            renderMode = uint16_t(EvaluateExpression(cursor));
        } else {
            break;
        }
    }
    // The faces are drawn with the textures' own flags; the mode only says whether this
    // cube hides the faces of its neighbours.
    if (renderMode != 0 && type != 0)
        CubeTypes[type].opaque = (renderMode & kSeeThroughRenderModes) == 0 ? 1 : 0;
    return type;
}

void RegisterCubeTypeCommand() {
    RegisterKeyword("NEWCUBETYPE", 0, 0, NewCubeTypeHandler);
}
