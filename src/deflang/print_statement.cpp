// PRINT and WAITCLICK: each block starts a line of output, the first one clearing the
// drawing target's clip rectangle, and draws its strings and numbers along that line.
// The drawing, presenting and input come from hooks that other subsystems install.
#include "deflang/print_statement.h"
#include "deflang/definition_state.h"

#include "deflang/block_items.h"
#include "deflang/expression.h"
#include "deflang/keyword_table.h"

#include <initializer_list>

namespace {

constexpr int16_t kPrintTextLimit = 255;
constexpr Fixed kFirstLineDrop = 2 * kFixedOne;
constexpr Fixed kLineHeight = 10 * kFixedOne;

void StartPrintLine() {
    Rect clip;
    if (Definitions().printHooks.drawingTargetClip != nullptr) {
        Definitions().printHooks.drawingTargetClip(&clip);
    }
    if (FixedToInt(Definitions().PrintPosition.x) == 0 &&
        FixedToInt(Definitions().PrintPosition.y) == 0) {
        Definitions().PrintPosition.x = clip.left;
        Definitions().PrintPosition.y = FixedAdd(clip.top, kFirstLineDrop);
        if (Definitions().printHooks.clearRect != nullptr) {
            Definitions().printHooks.clearRect(&clip);
        }
    } else {
        Definitions().PrintPosition.x = clip.left;
        Definitions().PrintPosition.y = FixedAdd(Definitions().PrintPosition.y, kLineHeight);
    }
}

void ShowScreen() {
    if (!Definitions().runEnded && Definitions().printHooks.presentScreen != nullptr) {
        Definitions().printHooks.presentScreen();
    }
}

// Down, then up again; a wait needs both the button state and the message pump, since the
// state only changes while messages are handled. When the program ends meanwhile, the
// level's run ends with it: a level of many waits would otherwise present once for each.
void WaitForClick() {
    ShowScreen();
    const PrintHooks& hooks = Definitions().printHooks;
    if (Definitions().runEnded || hooks.isLeftButtonDown == nullptr ||
        hooks.pumpMessages == nullptr) {
        return;
    }
    for (const bool down : {true, false}) {
        while (hooks.isLeftButtonDown() != down) {
            if (!hooks.pumpMessages()) {
                Definitions().runEnded = true;
                return;
            }
        }
    }
}

// STRING text and VALUE expression draw along the line; WAITCLICK holds the screen.
bool ReadPrintItem(KeywordId item, TextCursor& cursor) {
    if (item == kKeywordString) {
        char text[kPrintTextLimit + 1];
        ReadString(cursor, text, kPrintTextLimit);
        if (Definitions().printHooks.drawText != nullptr) {
            Definitions().printHooks.drawText(text, &Definitions().PrintPosition);
        }
    } else if (item == kKeywordValue) {
        const int32_t value = EvaluateExpression(cursor);
        if (Definitions().printHooks.drawNumber != nullptr) {
            Definitions().printHooks.drawNumber(value, &Definitions().PrintPosition);
        }
    } else if (item == kKeywordWaitClick) {
        WaitForClick();
    } else {
        return false;
    }
    return true;
}

} // namespace

void SetPrintHooks(const PrintHooks& hooks) {
    Definitions().printHooks = hooks;
}

int32_t PrintHandler(TextCursor& cursor) {
    StartPrintLine();
    ReadBlockItems(cursor, "PRINT", ReadPrintItem);
    ShowScreen();
    return 0;
}
