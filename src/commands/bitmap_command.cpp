// The NEWBITMAP handler. Each loaded image or sequence is appended behind the last frame of
// the chain built so far, so a sequence keeps all its frames when more items follow it.
#include "commands/bitmap_command.h"
#include "commands/commands.h"

#include "color/shade_table.h"
#include "deflang/block_items.h"
#include "deflang/expression.h"
#include "deflang/keyword_table.h"
#include "deflang/reading_findings.h"
#include "memory/memory.h"
#include "resource_files/bitmap.h"
#include "resources/image_loading.h"

namespace {

struct BitmapBlock {
    Bitmap* first = nullptr;
    Bitmap* last = nullptr;
    int32_t renderMode = 0;
    int32_t shadeOffset = 0;
};

void LoadItem(BitmapBlock& block, TextCursor& cursor, bool sequence) {
    char name[kFileNameLimit + 1];
    int32_t value = 0;
    ReadStringAndValue(cursor, name, kFileNameLimit, &value);
    bool remap = (value & 1) != 0;
    Bitmap* loaded = sequence ? LoadFrameSequence(name, remap) : LoadBitmap(name, remap);
    if (loaded == nullptr) {
        return;
    }
    if (block.first == nullptr) {
        block.first = loaded;
    } else {
        LinkFrames(block.last, loaded);
    }
    block.last = LastFrame(loaded);
}

bool ReadBitmapItem(BitmapBlock& block, KeywordId item, TextCursor& cursor) {
    if (item == kKeywordFileName || item == kKeywordFileNames) {
        LoadItem(block, cursor, item == kKeywordFileNames);
    } else if (item == kKeywordRenderMode) {
        block.renderMode = EvaluateExpression(cursor);
        StoreIn16Bits("RENDERMODE", block.renderMode);
    } else if (item == kKeywordPalleteIndex) {
        block.shadeOffset = EvaluateExpression(cursor);
        if (ClampShadeOffset(block.shadeOffset) != block.shadeOffset)
            ReportValueDoesNotFit("PALLETEINDEX", block.shadeOffset, "the shade offsets",
                                  ClampShadeOffset(block.shadeOffset));
    } else {
        return false;
    }
    return true;
}

void ApplySettings(const BitmapBlock& block) {
    if (block.renderMode != 0) {
        auto mode = static_cast<uint16_t>(block.renderMode);
        if ((mode & kOpaqueOrTransparent) == 0) {
            mode |= block.first->renderFlags & kOpaqueOrTransparent;
        }
        SetRenderFlags(block.first, mode, true);
    }
    if (block.shadeOffset != 0) {
        SetShadeOffset(block.first, ClampShadeOffset(block.shadeOffset), true);
    }
}

} // namespace

void RegisterBitmapCommand() {
    RegisterKeyword("NEWBITMAP", 0, 0, NewBitmapHandler);
}

int32_t NewBitmapHandler(TextCursor& cursor) {
    BitmapBlock block;
    ReadBlockItems(cursor, "NEWBITMAP", [&block](KeywordId item, TextCursor& at) {
        return ReadBitmapItem(block, item, at);
    });
    if (block.first == nullptr) {
        return 0;
    }
    ApplySettings(block);
    return static_cast<int32_t>(ArenaRef(block.first));
}
