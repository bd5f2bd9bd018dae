// PRINT and WAITCLICK: each block starts a line of output, the first one clearing the
// drawing target's clip rectangle, and draws its strings and numbers along that line.
// The drawing, presenting and input come from hooks that other subsystems install.
#include "deflang/print_statement.h"
#include "deflang/reading_findings.h"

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

} // namespace

void SetPrintHooks(const PrintHooks& hooks) {
    gHooks = hooks;
}

int32_t PrintHandler(TextCursor& cursor) {
    StartPrintLine();
    char text[kPrintTextLimit + 1];
    bool more = true;
    while (more) {
        const TextCursor itemStart = cursor;
        const KeywordId item = NextKeyword(cursor);
        switch (item) {
        case kKeywordString:
            ReadString(cursor, text, kPrintTextLimit);
            if (gHooks.drawText != nullptr) {
                gHooks.drawText(text, &PrintPosition);
            }
            break;
        case kKeywordValue: {
            int32_t value = EvaluateExpression(cursor);
            if (gHooks.drawNumber != nullptr) {
                gHooks.drawNumber(value, &PrintPosition);
            }
            break;
        }
        case kKeywordWaitClick:
            WaitForClick();
            break;
        default:
            ReportBlockEnd("PRINT", item, itemStart);
            more = false;
            break;
        }
    }
    ShowScreen();
    return 0;
}
