// The hooks are plain function pointers, so the place of the drawing target is kept here
// for them. Until the shell has said where the target is, they draw nothing (the pen still
// moves).
#include "text/print_text_hooks.h"

#include "text/draw_text.h"
#include "text/text_state.h"

namespace {

Bitmap* CurrentTarget() {
    Bitmap* const* target = Text().printTarget;
    return target != nullptr ? *target : nullptr;
}

void DrawPrintText(const char* text, Point2* pen) {
    DrawText(nullptr, text, CurrentTarget(), pen);
}

void DrawPrintNumber(int32_t value, Point2* pen) {
    DrawNumber(nullptr, value, CurrentTarget(), pen);
}

} // namespace

void AddPrintTextHooks(PrintHooks* hooks, Bitmap* const* drawingTarget) {
    Text().printTarget = drawingTarget;
    if (hooks != nullptr) {
        hooks->drawText = DrawPrintText;
        hooks->drawNumber = DrawPrintNumber;
    }
}
