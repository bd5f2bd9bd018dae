// The start-up sequence. Each command is registered as its subsystem starts, and the order
// gives them the ids 70 to 76 (NEWBITMAP first), which definition files rely on.
#include "shell/start_up.h"

#include "color/colour_settings.h"
#include "commands/commands.h"
#include "deflang/keyword_table.h"
#include "deflang/statements.h"
#include "geometry/math_tables.h"
#include "memory/memory.h"
#include "platform/content_files.h"
#include "resources/blit.h"
#include "shell/app_state.h"
#include "shell/frame_tick.h"
#include "shell/screen.h"
#include "text/font.h"
#include "world/actors.h"
#include "world/camera.h"
#include "world/texture.h"
#include "world/world_layout.h"

namespace {

constexpr uint16_t kDarkestGrey = 0x0421;
constexpr int16_t kDefaultWorldSize = 32;

const char* gStartLevel = kStartLevel;

void ClearAndPresent() {
    FillBitmap(DrawingTarget, kDarkestGrey);
    FillRect(DrawingTarget, &DrawingTarget->clipRect, 0);
    PresentScreen();
}

} // namespace

void SetStartLevel(const char* name) {
    gStartLevel = name;
}

const char* StartLevel() {
    return gStartLevel;
}

void StartUp(void (*afterLevelFiles)()) {
    // The content tree stands still while the program reads it: each directory is listed once.
    ContentListingHold listings;
    InitEngine();
    RunDefinitionFile(gStartLevel);
    if (afterLevelFiles != nullptr)
        afterLevelFiles();
    BeginLevel();
}

void InitEngine() {
    InitMemory();
    InitScreen();
    InitKeywordTable();
    InitMathTables();
    InitGraphics();
    InitActors();
    RegisterActorTypeCommand();
    RegisterCubeTypeCommand();
    RegisterWorldLayoutCommand();
    InitWorldLayout(kDefaultWorldSize, kDefaultWorldSize, kDefaultWorldSize);
}

void InitGraphics() {
    SelectDrawingTarget(&ScreenBitmap); // registers NEWBITMAP
    RegisterPaletteCommand();
    InitColourTables();
    InitTextures();
    RegisterTextureCommand();
    InitFonts();
    InstallPrintHooks();
    ClearAndPresent();
    ClearAndPresent();
    RegisterCameraCommand();
    InitCameraModule(DrawingTarget, &DrawingTarget->clipRect);
}

void BeginLevel() {
    SelectDrawingTarget(&ScreenBitmap);
    InitCamera(DrawingTarget, &DrawingTarget->clipRect, MainCamera->backdrop);
    PlaceCameraAtStart();
    SpawnActors();
}
