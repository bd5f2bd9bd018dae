// Building and tearing down the engine context.
#include "shell/engine_context.h"

namespace {

EngineContext* gCurrent = nullptr;

void BindAll(EngineContext* c) {
    BindFindingsState(c != nullptr ? &c->findings : nullptr);
    BindMemoryState(c != nullptr ? &c->memory : nullptr);
    BindMathTables(c != nullptr ? &c->math : nullptr);
    BindPixelTables(c != nullptr ? &c->pixels : nullptr);
    BindColourSettings(c != nullptr ? &c->colours : nullptr);
    BindDefinitionState(c != nullptr ? &c->definitions : nullptr);
    BindTextState(c != nullptr ? &c->text : nullptr);
    BindWorldState(c != nullptr ? &c->world : nullptr);
    BindScreenState(c != nullptr ? &c->screen : nullptr);
    gCurrent = c;
}

} // namespace

EngineContext* CreateEngineContext() {
    DestroyEngineContext(gCurrent);
    auto* context = new EngineContext{};
    BindAll(context);
    return context;
}

void DestroyEngineContext(EngineContext* context) {
    if (context == nullptr)
        return;
    EngineContext* previous = gCurrent;
    BindAll(context);
    ReleaseScreen();
    ReleaseMemory();
    BindAll(previous == context ? nullptr : previous);
    delete context;
}

EngineContext* CurrentEngineContext() {
    return gCurrent;
}
