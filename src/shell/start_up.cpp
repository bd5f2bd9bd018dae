// The start-up sequence. Each command is registered as its subsystem starts, and the order
// gives them the ids 70 to 76 (NEWBITMAP first), which definition files rely on.
#include "shell/start_up.h"
#include "shell/screen_state.h"
#include "world/world_state.h"

#include "color/colour_settings.h"
#include "commands/commands.h"
#include "deflang/keyword_table.h"
#include "deflang/statements.h"
#include "findings/diagnostics.h"
#include "geometry/math_tables.h"
#include "memory/memory.h"
#include "platform/content_files.h"
#include "resources/blit.h"
#include "shell/app_state.h"
#include "shell/engine_context.h"
#include "shell/frame_tick.h"
#include "shell/layout_census.h"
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
    FillBitmap(Screen().DrawingTarget, kDarkestGrey);
    FillRect(Screen().DrawingTarget, &Screen().DrawingTarget->clipRect, 0);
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
    CreateEngineContext();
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

void TearDownEngine() {
    DestroyEngineContext(CurrentEngineContext());
}

void InitGraphics() {
    SelectDrawingTarget(&Screen().ScreenBitmap); // registers NEWBITMAP
    RegisterPaletteCommand();
    InitColourTables();
    InitTextures();
    RegisterTextureCommand();
    InitFonts();
    InstallPrintHooks();
    ClearAndPresent();
    ClearAndPresent();
    RegisterCameraCommand();
    InitCameraModule(Screen().DrawingTarget, &Screen().DrawingTarget->clipRect);
}

void BeginLevel() {
    SelectDrawingTarget(&Screen().ScreenBitmap);
    InitCamera(Screen().DrawingTarget, &Screen().DrawingTarget->clipRect,
               World().MainCamera->backdrop);
    PlaceCameraAtStart();
    SpawnActors();
}
