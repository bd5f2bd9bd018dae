// The command keywords take their ids from the start-up order: bitmaps, palettes,
// textures, camera, actor types, cube types, world layout.
#include <cstring>

#include "commands/bitmap_command.h"
#include "commands/commands.h"
#include "commands/palette_command.h"
#include "deflang/keyword_table.h"
#include "resource_files/bitmap.h"
#include "world/actors.h"
#include "world/camera.h"
#include "world/texture.h"
#include "world/world_layout.h"
#include "world_test_support.h"

namespace {

using RegistrationTest = WorldTest;

TEST_F(RegistrationTest, StartUpOrderGivesTheCommandsIdsSeventyToSeventySix) {
    ASSERT_EQ(KeywordCount(), kFixedKeywordCount);
    Bitmap* screen = MakeScreen16();
    RegisterBitmapCommand();
    RegisterPaletteCommand();
    InitTextures();
    RegisterTextureCommand();
    RegisterCameraCommand();
    InitCameraModule(screen, &screen->clipRect);
    InitActors();
    RegisterActorTypeCommand();
    RegisterCubeTypeCommand();
    RegisterWorldLayoutCommand();
    InitWorldLayout(32, 32, 32);

    const char* names[] = {"NEWBITMAP",    "NEWPALETTE",  "NEWTEXTURE",    "NEWCAMERA",
                           "NEWACTORTYPE", "NEWCUBETYPE", "NEWWORLDLAYOUT"};
    ASSERT_EQ(KeywordCount(), 77);
    for (KeywordId id = 70; id <= 76; ++id) {
        const char* name = names[id - 70];
        SCOPED_TRACE(name);
        ASSERT_NE(KeywordEntry(id), nullptr);
        EXPECT_STREQ(KeywordEntry(id)->name, name);
        EXPECT_EQ(KeywordEntry(id)->id, id);
        std::string lower = name;
        for (char& c : lower)
            c = char(std::tolower(c));
        lower += " {";
        TextCursor cursor = lower.c_str();
        EXPECT_EQ(LookupKeyword(cursor), id);
        EXPECT_NE(KeywordHandler(id), nullptr);
    }
}

} // namespace
