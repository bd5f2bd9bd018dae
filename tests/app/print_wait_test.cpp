// The PRINT statement's wait for a click, on the shell's hooks: the window's messages keep
// flowing while it waits, a press and release queued together end it, and a right-click
// ends it with the quit left for the main loop.
#include "app/window_proc.h"
#include "app_fixture.h"
#include "deflang/definition_state.h"
#include "deflang/keyword_table.h"
#include "deflang/print_statement.h"
#include "deflang/statements.h"
#include "platform/platform_setup.h"
#include "shell/app_state.h"
#include "shell/screen.h"
#include "shell/screen_state.h"
#include "shell/start_up.h"

#include <string>

namespace {

class PrintWaitTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        window = MakeMainWindow();
        InitScreen();
        Screen().DrawingTarget = &Screen().ScreenBitmap;
        InitKeywordTable();
        InstallPrintHooks();
        Definitions().PrintPosition = Point2{};
    }
    void RunPrint(const char* block) {
        TextCursor cursor = block;
        PrintHandler(cursor);
    }
    HWND window = nullptr;
};

TEST_F(PrintWaitTest, AClickQueuedAtOnceEndsTheWaitAndMessagesFlowMeanwhile) {
    camera.position = Vector3{1, 2, 3};
    PostMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(50, 60));
    PostMessageA(window, WM_KEYDOWN, 'A', 1);
    PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 60));
    PostMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(50, 60));
    PostMessageA(window, WM_KEYUP, 'B', 1);
    const uint64_t shownBefore = PresentationCount(window);
    RunPrint("WAITCLICK\r}\r");
    EXPECT_EQ(IsLeftButtonDown(), 0);
    EXPECT_EQ(MainInput.mouseX, 50);
    EXPECT_EQ(camera.position.x, IntToFixed(16)) << "the key reached the window";
    EXPECT_GE(PresentationCount(window), shownBefore + 2) << "shown before and after the wait";
    EXPECT_TRUE(PeekPending(window, WM_KEYUP)) << "nothing is read past the release";
    EXPECT_EQ(QuitRequested, 0);
}

TEST_F(PrintWaitTest, ARightClickEndsTheWaitAndLeavesTheQuit) {
    PostMessageA(window, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
    RunPrint("WAITCLICK\r}\r");
    EXPECT_EQ(QuitRequested, 1);
    EXPECT_TRUE(PeekPending(nullptr, WM_QUIT));
    // A later wait ends at once.
    RunPrint("WAITCLICK\r}\r");
    EXPECT_TRUE(PeekPending(nullptr, WM_QUIT));
}

// A right-click or a close during one wait ends the level's run there: no later statement
// runs (the DEFINE behind the waits defines nothing) and nothing more is shown, however
// many waits are left. A window that Exit destroyed shows nothing in any case.
void ExpectTheRunEndsAtTheFirstWait(HWND window) {
    std::string level;
    for (int i = 0; i < 50; ++i)
        level += "PRINT {\r STRING \"Wait\"\r WAITCLICK\r}\rWAITCLICK {\r}\r";
    level += "DEFINE {\r VALUE After 7\r}\r";
    const uint64_t shownBefore = PresentationCount(window);
    TextCursor cursor = level.c_str();
    RunStatements(cursor);
    if (window != nullptr) {
        EXPECT_EQ(PresentationCount(window), shownBefore + 1) << "shown only before the wait";
    }
    TextCursor after = "After";
    EXPECT_EQ(LookupKeyword(after), 0) << "the DEFINE behind the waits ran";
}

TEST_F(PrintWaitTest, ARightClickDuringAWaitEndsTheRunOfTheStatements) {
    PostMessageA(window, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
    ExpectTheRunEndsAtTheFirstWait(window);
}

TEST_F(PrintWaitTest, FileExitDuringAWaitEndsTheRunOfTheStatements) {
    PostMessageA(window, WM_COMMAND, 106, 0);
    ExpectTheRunEndsAtTheFirstWait(nullptr);
}

TEST_F(PrintWaitTest, ClosingTheWindowEndsTheWaitAndKeepsTheQuitForTheLoop) {
    PostMessageA(window, WM_COMMAND, 106, 0);
    RunPrint("WAITCLICK\r}\r");
    EXPECT_FALSE(IsWindow(window));
    MSG quit;
    EXPECT_TRUE(PeekPending(nullptr, WM_QUIT, &quit));
    EXPECT_EQ(quit.wParam, 0u);
}

} // namespace
