// PRINT and WAITCLICK: each block starts a line of output, the first one clearing the
// drawing target's clip rectangle, and draws its strings and numbers along that line.
// The drawing, presenting and input come from hooks that other subsystems install.
#include "deflang/print_statement.h"

#include "deflang/block_items.h"
#include "deflang/expression.h"
#include "deflang/keyword_table.h"

Point2 PrintPosition;

namespace {

constexpr int16_t kPrintTextLimit = 255;
constexpr Fixed kFirstLineDrop = 2 * kFixedOne;
constexpr Fixed kLineHeight = 10 * kFixedOne;

PrintHooks gHooks;

void StartPrintLine() {
    Rect clip;
    if (gHooks.drawingTargetClip != nullptr) {
        gHooks.drawingTargetClip(&clip);
    }
    if (FixedToInt(PrintPosition.x) == 0 && FixedToInt(PrintPosition.y) == 0) {
        PrintPosition.x = clip.left;
        PrintPosition.y = FixedAdd(clip.top, kFirstLineDrop);
        if (gHooks.clearRect != nullptr) {
            gHooks.clearRect(&clip);
        }
    } else {
        PrintPosition.x = clip.left;
        PrintPosition.y = FixedAdd(PrintPosition.y, kLineHeight);
    }
}

void ShowScreen() {
    if (gHooks.presentScreen != nullptr) {
        gHooks.presentScreen();
    }
}

// Down, then up again; a wait needs both the button state and the message pump, since the
// state only changes while messages are handled. It ends early when the program ends.
void WaitForClick() {
    ShowScreen();
    if (gHooks.isLeftButtonDown == nullptr || gHooks.pumpMessages == nullptr) {
        return;
    }
    while (!gHooks.isLeftButtonDown()) {
        if (!gHooks.pumpMessages()) {
            return;
        }
    }
    while (gHooks.isLeftButtonDown()) {
        if (!gHooks.pumpMessages()) {
            return;
        }
    }
}

// STRING text and VALUE expression draw along the line; WAITCLICK holds the screen.
bool ReadPrintItem(KeywordId item, TextCursor& cursor) {
    if (item == kKeywordString) {
        char text[kPrintTextLimit + 1];
        ReadString(cursor, text, kPrintTextLimit);
        if (gHooks.drawText != nullptr) {
            gHooks.drawText(text, &PrintPosition);
        }
    } else if (item == kKeywordValue) {
        const int32_t value = EvaluateExpression(cursor);
        if (gHooks.drawNumber != nullptr) {
            gHooks.drawNumber(value, &PrintPosition);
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
    gHooks = hooks;
}

int32_t PrintHandler(TextCursor& cursor) {
    StartPrintLine();
    ReadBlockItems(cursor, "PRINT", ReadPrintItem);
    ShowScreen();
    return 0;
}
