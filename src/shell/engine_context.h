// The engine context: every piece of state the engine keeps between calls, one record per
// subsystem, owned here. Creating a context binds each subsystem to its record, so that the
// subsystems' calls work on it; start-up (InitEngine) then fills it. Destroying the context
// gives the arena and the screen's bitmap back to global memory and unbinds everything, so a
// new context starts exactly as the first did: the engine can start again in one process.
//
// What is not engine state stays outside: the program's window and input, the shell host,
// the content directory, and the notice shown when the arena runs out.
#pragma once

#include "color/colour_settings.h"
#include "deflang/definition_state.h"
#include "findings/findings_state.h"
#include "geometry/math_state.h"
#include "memory/memory_state.h"
#include "pixels/pixel_state.h"
#include "shell/screen_state.h"
#include "text/text_state.h"
#include "world/world_state.h"

struct EngineContext {
    FindingsState findings;
    MemoryState memory;
    MathTables math;
    PixelTables pixels;
    ColourSettings colours;
    DefinitionState definitions;
    TextState text;
    WorldState world;
    ScreenState screen;
};

// A new, empty context, bound; any context bound before is released first.
EngineContext* CreateEngineContext();
// Releases the context's global memory, unbinds it and frees it. Null is ignored.
void DestroyEngineContext(EngineContext* context);
// The bound context, or null.
EngineContext* CurrentEngineContext();

// A context for the length of a scope.
struct ScopedEngineContext {
    ScopedEngineContext() : context(CreateEngineContext()) {}
    ~ScopedEngineContext() { DestroyEngineContext(context); }
    ScopedEngineContext(const ScopedEngineContext&) = delete;
    ScopedEngineContext& operator=(const ScopedEngineContext&) = delete;
    EngineContext* context;
};
