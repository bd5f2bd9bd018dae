// The message loop with a tick of the test's own: three ticks after every message taken but
// a right button press, one set for a run of queued keys, none for WM_QUIT, none while the About
// box is open, and the accelerators in front of the window procedure.
#include <string>
#include <vector>

#include "app/resources/resource_ids.h"
#include "app/win_main.h"
#include "app/window_proc.h"
#include "app_fixture.h"
#include "platform/platform_setup.h"
#include "shell/app_state.h"

namespace {

// A tick only notes which message it follows; a runaway loop is stopped from here.
struct TickLog {
    std::vector<UINT> messages; // the loop's last message at each tick
    void (*afterTick)() = nullptr;
};
TickLog Log;

constexpr size_t kRunawayTicks = 600;

void CountingTick() {
    Log.messages.push_back(Application.lastMessage.message);
    if (Log.afterTick != nullptr)
        Log.afterTick();
    if (Log.messages.size() == kRunawayTicks) {
        ADD_FAILURE() << "the loop did not stop";
        QuitRequested = 1;
        PostQuitMessage(99);
    }
}

int RunCountedLoop() {
    return RunMessageLoop(CountingTick);
}

// The messages taken, one for each run of three ticks that all follow the same message; a
// message with more or fewer ticks breaks the runs.
std::vector<UINT> MessagesWithThreeTicks() {
    std::vector<UINT> messages;
    EXPECT_EQ(Log.messages.size() % 3, 0u);
    for (size_t i = 0; i + 3 <= Log.messages.size(); i += 3) {
        EXPECT_EQ(Log.messages[i + 1], Log.messages[i]) << "tick " << i + 1;
        EXPECT_EQ(Log.messages[i + 2], Log.messages[i]) << "tick " << i + 2;
        messages.push_back(Log.messages[i]);
    }
    return messages;
}

class MessageLoopTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        Log = TickLog{};
    }
};

// A press ends the loop as soon as it is queued, ahead of the messages before it, with no
// frame after it: the ticks of the messages before it would each wait for the display.
TEST_F(MessageLoopTest, ARightButtonPressEndsTheLoopAheadOfWhatIsQueued) {
    HWND window = MakeMainWindow();
    PostMessageA(window, WM_KEYUP, 'A', 1);
    PostMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(30, 40));
    PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 40));
    PostMessageA(window, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(30, 40));
    PostMessageA(window, WM_KEYUP, 'B', 1); // never read

    const int code = RunCountedLoop();
    EXPECT_TRUE(Log.messages.empty()) << Log.messages.size() << " ticks";
    EXPECT_EQ(code, 0) << "a normal end, not the button message's wParam";
    EXPECT_EQ(MainInput.mouseX, 0) << "the move queued before the press is never handled";
    // The loop stopped before reading WM_QUIT or anything behind the press.
    EXPECT_TRUE(PeekPending(nullptr, WM_QUIT));
    EXPECT_TRUE(PeekPending(window, WM_MOUSEMOVE));
    EXPECT_TRUE(PeekPending(window, WM_KEYUP));
}

// A quit asked for while the level loaded (a right-click during a wait for a click) ends the
// program before its first frame.
TEST_F(MessageLoopTest, AQuitFromLoadingEndsTheLoopBeforeAnyTick) {
    HWND window = MakeMainWindow();
    QuitRequested = 1;
    PostMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(30, 40));
    EXPECT_EQ(RunCountedLoop(), 0);
    EXPECT_TRUE(Log.messages.empty());
    EXPECT_TRUE(PeekPending(window, WM_MOUSEMOVE));
}

// 200 key presses, each a down, a character and an up, queued at once.
void PostKeyBurst(HWND window) {
    for (int i = 0; i < 200; ++i) {
        const WPARAM key = 'A' + i % 26;
        PostMessageA(window, WM_KEYDOWN, key, 1);
        PostMessageA(window, WM_CHAR, key, 1);
        PostMessageA(window, WM_KEYUP, key, 1);
    }
}

// The keys all put the camera back alike, so they share one set of ticks, and what follows
// them has its own.
TEST_F(MessageLoopTest, AQueuedBurstOfKeysSharesOneSetOfTicks) {
    HWND window = MakeMainWindow();
    camera.position = Vector3{1, 2, 3};
    PostKeyBurst(window);
    PostMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(30, 40));
    Log.afterTick = [] {
        if (Application.lastMessage.message == WM_MOUSEMOVE && Log.messages.size() % 3 == 0)
            QuitRequested = 1;
    };
    RunCountedLoop();
    EXPECT_EQ(camera.position.x, IntToFixed(16)) << "the keys reached the window";
    EXPECT_EQ(MessagesWithThreeTicks(), (std::vector<UINT>{WM_KEYUP, WM_MOUSEMOVE}));
}

// Keys with Alt are menu keys (Alt+? opens the About box, whose own loop must not run from
// inside a run of keys), so each keeps its own ticks.
TEST_F(MessageLoopTest, KeysWithAltAreNotFoldedIntoARun) {
    HWND window = MakeMainWindow();
    PostMessageA(window, WM_SYSKEYDOWN, VK_MENU, 1);
    PostMessageA(window, WM_SYSKEYUP, VK_MENU, 1);
    PostMessageA(window, WM_KEYDOWN, 'A', 1);
    PostMessageA(window, WM_SYSKEYDOWN, VK_MENU, 1);
    PostMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(30, 40));
    Log.afterTick = [] {
        if (Application.lastMessage.message == WM_MOUSEMOVE && Log.messages.size() % 3 == 0)
            QuitRequested = 1;
    };
    RunCountedLoop();
    EXPECT_EQ(MessagesWithThreeTicks(), (std::vector<UINT>{WM_SYSKEYDOWN, WM_SYSKEYUP, WM_KEYDOWN,
                                                           WM_SYSKEYDOWN, WM_MOUSEMOVE}));
}

TEST_F(MessageLoopTest, ARightClickBehindABurstOfKeysEndsTheLoopWithNoTick) {
    HWND window = MakeMainWindow();
    PostKeyBurst(window);
    PostMessageA(window, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(30, 40));
    EXPECT_EQ(RunCountedLoop(), 0);
    EXPECT_TRUE(Log.messages.empty()) << Log.messages.size() << " ticks";
}

TEST_F(MessageLoopTest, NoTicksRunForQuit) {
    HWND window = MakeMainWindow();
    PostMessageA(window, WM_KEYUP, 'A', 1);
    PostQuitMessage(5);
    const int code = RunCountedLoop();
    EXPECT_EQ(code, 5);
    EXPECT_EQ(MessagesWithThreeTicks(), std::vector<UINT>{WM_KEYUP});
}

// The menu's Exit and the close box destroy the window; the loop ends on the quit that
// follows, normally.
TEST_F(MessageLoopTest, ExitAndTheCloseBoxEndTheLoopWhenTheQuitArrives) {
    struct Case {
        const char* name;
        UINT message;
        WPARAM wParam;
    };
    for (const Case c :
         {Case{"File > Exit", WM_COMMAND, kCommandExit}, Case{"close box", WM_CLOSE, 0}}) {
        SCOPED_TRACE(c.name);
        Log = TickLog{};
        HWND window = MakeMainWindow();
        PostMessageA(window, c.message, c.wParam, 0);
        const int code = RunCountedLoop();
        EXPECT_EQ(code, 0);
        EXPECT_FALSE(IsWindow(window));
        EXPECT_EQ(MessagesWithThreeTicks(), std::vector<UINT>{c.message});
    }
}

TEST_F(MessageLoopTest, PaintKeepsTheLoopTurningWithoutInput) {
    MakeMainWindow();
    Log.afterTick = [] {
        if (Log.messages.size() == 30)
            QuitRequested = 1;
    };
    RunCountedLoop();
    EXPECT_EQ(MessagesWithThreeTicks(), std::vector<UINT>(10, WM_PAINT));
}

TEST_F(MessageLoopTest, NoTicksWhileTheAboutBoxIsOpen) {
    HWND window = MakeMainWindow();
    size_t ticksWhenShown = 0;
    bool shown = false;
    SetDialogShownHook([&](HWND dialog) {
        shown = true;
        ticksWhenShown = Log.messages.size();
        // The box's own loop hands the main window its messages, without ticks.
        PostMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(11, 12));
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
    Log.afterTick = [] {
        if (Application.lastMessage.message == WM_COMMAND)
            QuitRequested = 1;
    };
    PostMessageA(window, WM_COMMAND, kCommandAbout, 0);
    RunCountedLoop();
    ASSERT_TRUE(shown);
    EXPECT_EQ(ticksWhenShown, 0u);
    EXPECT_EQ(MessagesWithThreeTicks(), std::vector<UINT>{WM_COMMAND})
        << "only the command's own ticks, once it closed";
    EXPECT_EQ(MainInput.mouseX, 11);
    EXPECT_EQ(MainInput.mouseY, 12);
}

class AcceleratorTest : public MessageLoopTest {
  protected:
    void SetUp() override {
        MessageLoopTest::SetUp();
        window = MakeMainWindow();
        LoadMainAccelerators(TestInstance);
        ASSERT_NE(Application.accelerators, nullptr);
        camera.position = Vector3{IntToFixed(1), IntToFixed(2), IntToFixed(3)};
        Log.afterTick = [] {
            if (Log.messages.size() == 3)
                QuitRequested = 1;
        };
    }
    bool CameraMoved() const {
        return camera.position.x != IntToFixed(1) || camera.position.y != IntToFixed(2) ||
               camera.position.z != IntToFixed(3);
    }
    HWND window = nullptr;
};

TEST_F(AcceleratorTest, F1OpensHelpAndNeverReachesTheWindowAsAKey) {
    std::vector<UINT> helpCommands;
    SetHelpShownHook([&](const HelpRequest& request) { helpCommands.push_back(request.command); });
    int boxes = 0;
    SetMessageBoxHook([&](HWND, const char*, const char*, UINT) {
        ++boxes;
        return IDOK;
    });
    PostMessageA(window, WM_KEYDOWN, VK_F1, 1);
    RunCountedLoop();
    EXPECT_EQ(helpCommands.size() + boxes, 1u) << "help opened, or its failure was shown";
    EXPECT_FALSE(CameraMoved()) << "the accelerator consumed the key";
    EXPECT_EQ(MessagesWithThreeTicks(), std::vector<UINT>{WM_KEYDOWN})
        << "a consumed message still has its ticks";
}

TEST_F(AcceleratorTest, OtherKeysReachTheWindowAndResetTheCamera) {
    PostMessageA(window, WM_KEYDOWN, VK_F1 + 1, 1);
    RunCountedLoop();
    EXPECT_TRUE(CameraMoved());
    EXPECT_EQ(camera.position.x, IntToFixed(16));
}

TEST_F(AcceleratorTest, AltQuestionMarkOpensTheAboutBox) {
    const char keys[] = {'?', '/'};
    for (char key : keys) {
        SCOPED_TRACE(key);
        int shown = 0;
        SetDialogShownHook([&](HWND dialog) {
            ++shown;
            PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        });
        Log = TickLog{};
        Log.afterTick = [] { QuitRequested = Log.messages.size() % 3 == 0; };
        QuitRequested = 0;
        PostMessageA(window, WM_SYSCHAR, static_cast<WPARAM>(key), kKeyAltHeldBit | 1);
        RunCountedLoop();
        EXPECT_EQ(shown, 1);
        SetDialogShownHook(nullptr);
    }
}

} // namespace
