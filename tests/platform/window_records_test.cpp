// The window records above the desktop seam, on a fake desktop: destruction with owned
// dialogs and controls, stale handles, paint state, window texts, dialog items and units,
// and menu commands. Nothing here needs a toolkit.
#include "fake_desktop.h"

#include "platform/module.h"
#include "platform/platform_setup.h"
#include "platform/resource_tables.h"
#include "platform/window_records.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace platform;

namespace {

const MenuItemResource kFileItems[] = {{40001, "&Open...\tCtrl+O"}, {40002, "E&xit"}};
const MenuPopupResource kPopups[] = {{"&File", kFileItems}};
const MenuResource kMenus[] = {{"MAINMENU", kPopups}};

const DialogControlResource kControls[] = {
    {DialogControlKind::Icon, -1, "MainIcon", 3, 2, 16, 16},
    {DialogControlKind::LeftText, 400, "Version", 30, 2, 100, 8},
    {DialogControlKind::DefaultPushButton, IDOK, "OK", 132, 2, 32, 14},
    {DialogControlKind::LeftText, -1, "Second unnamed", 30, 12, 100, 8},
};
const DialogResource kDialogs[] = {
    {"ABOUTBOX", "About", WS_CAPTION | DS_MODALFRAME, 22, 17, 167, 64, kControls, "Helv", 8},
};

LRESULT LoggingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        LogCall("WM_DESTROY", window);
    } else if (message == WM_PAINT) {
        LogCall("WM_PAINT", window);
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

std::function<void(HWND dialog)> whileDialogOpen;

INT_PTR LoggingDialogProcedure(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message == WM_DESTROY) {
        LogCall("WM_DESTROY", dialog);
    }
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

void RegisterFrameClasses() {
    WNDCLASSA windowClass;
    windowClass.lpfnWndProc = LoggingProcedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "FakeFrame";
    RegisterClassA(&windowClass); // classes outlive a reset: a second registration fails
    windowClass.lpszClassName = "FakeMenuFrame";
    windowClass.lpszMenuName = "MainMenu";
    RegisterClassA(&windowClass);
}

HWND MakeFrame(const char* className = "FakeFrame", int x = CW_USEDEFAULT, int y = 0,
               int width = CW_USEDEFAULT, int height = 0, HMENU menu = nullptr) {
    return CreateWindowA(className, "Quarvelin", WS_OVERLAPPEDWINDOW, x, y, width, height, nullptr,
                         menu, GetModuleHandleA(nullptr), nullptr);
}

// Opens the about box over owner; whileOpen runs once it is shown, and the box then ends.
INT_PTR RunDialog(HWND owner, const std::function<void(HWND dialog)>& whileOpen) {
    SetDialogShownHook([whileOpen](HWND dialog) {
        whileOpen(dialog);
        EndDialog(dialog, 42);
    });
    const INT_PTR result =
        DialogBoxParamA(GetModuleHandleA(nullptr), "AboutBox", owner, LoggingDialogProcedure, 0);
    SetDialogShownHook(nullptr);
    return result;
}

bool PaintPending(HWND window) {
    MSG msg;
    return PeekMessageA(&msg, window, WM_PAINT, WM_PAINT, PM_NOREMOVE) != FALSE &&
           msg.hwnd == window && msg.message == WM_PAINT;
}

class WindowRecordsTest : public testing::Test {
  protected:
    void SetUp() override {
        ResetFakeDesktop();
        RegisterFrameClasses();
        ModuleResources resources;
        resources.menus = kMenus;
        resources.dialogs = kDialogs;
        RegisterModuleResources(GetModuleHandleA(nullptr), resources);
    }
    void TearDown() override { ResetFakeDesktop(); }
};

TEST_F(WindowRecordsTest, AFrameIsMadeFromItsClassAndTheSizeAsked) {
    struct Case {
        const char* name;
        const char* className;
        int x, y, width, height;
        bool explicitMenu;
        FrameRequest expected;
        bool hasMenu;
    };
    const Case cases[] = {
        {"defaults",
         "FakeFrame",
         CW_USEDEFAULT,
         0,
         CW_USEDEFAULT,
         0,
         false,
         {"", nullptr, nullptr, 640, 480, false, 0, 0},
         false},
        {"placed and sized",
         "FakeFrame",
         30,
         40,
         320,
         200,
         false,
         {"", nullptr, nullptr, 320, 200, true, 30, 40},
         false},
        {"no size is still a pixel",
         "FakeFrame",
         5,
         6,
         0,
         -3,
         false,
         {"", nullptr, nullptr, 1, 1, true, 5, 6},
         false},
        {"the class's menu",
         "FakeMenuFrame",
         CW_USEDEFAULT,
         0,
         CW_USEDEFAULT,
         0,
         false,
         {"", nullptr, nullptr, 640, 480, false, 0, 0},
         true},
        {"a menu given",
         "FakeFrame",
         CW_USEDEFAULT,
         0,
         CW_USEDEFAULT,
         0,
         true,
         {"", nullptr, nullptr, 640, 480, false, 0, 0},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fake().calls.clear(); // a record may take the address of one destroyed before
        HMENU menu = c.explicitMenu ? LoadMenuA(GetModuleHandleA(nullptr), "MainMenu") : nullptr;
        HWND frame = MakeFrame(c.className, c.x, c.y, c.width, c.height, menu);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(CallsFor(frame), std::vector<std::string>{"makeFrame"});
        const FrameRequest& made = Fake().frame;
        EXPECT_EQ(Fake().frameTitle, "Quarvelin");
        EXPECT_EQ(made.width, c.expected.width);
        EXPECT_EQ(made.height, c.expected.height);
        EXPECT_EQ(made.placed, c.expected.placed);
        EXPECT_EQ(made.x, c.expected.x);
        EXPECT_EQ(made.y, c.expected.y);
        EXPECT_EQ(made.menu, c.hasMenu ? &kMenus[0] : nullptr);
        DestroyWindow(frame);
    }
}

// A page hands the browser its events only while the program rests, so Sleep is the desktop's.
TEST_F(WindowRecordsTest, SleepRestsOnTheDesktop) {
    Sleep(7);
    ASSERT_EQ(Fake().calls.size(), 1u);
    EXPECT_EQ(Fake().calls[0].what, "rest");
    EXPECT_EQ(Fake().calls[0].value, 7);
}

TEST_F(WindowRecordsTest, NoFrameWithoutAClassOrAsAChild) {
    EXPECT_EQ(MakeFrame("NoSuchClass"), nullptr);
    EXPECT_EQ(
        CreateWindowA("FakeFrame", "", WS_CHILD, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr),
        nullptr);
    EXPECT_TRUE(Fake().calls.empty());
}

TEST_F(WindowRecordsTest, DestroyingAFrameEndsItsDialogAndControlsFirst) {
    HWND frame = MakeFrame();
    ShowWindow(frame, SW_SHOW);
    std::vector<HWND> controls;
    HWND dialog = nullptr;
    RunDialog(frame, [&](HWND shown) {
        dialog = shown;
        controls = Fake().dialogControls;
        PostMessageA(dialog, WM_USER, 0, 0);
        PostMessageA(frame, WM_USER, 0, 0);
        Fake().calls.clear();
        DestroyWindow(frame);
    });
    ASSERT_EQ(controls.size(), 4u);
    std::vector<std::string> timeline;
    for (const FakeCall& call : Fake().calls) {
        const std::string who = call.window == frame    ? "frame"
                                : call.window == dialog ? "dialog"
                                                        : "control";
        timeline.push_back(call.what + " " + who);
    }
    // Each window leaves the screen and hears WM_DESTROY before what it owns goes; the
    // toolkit parts are dropped from the innermost out.
    const std::vector<std::string> expected = {
        "show frame",     "WM_DESTROY frame", "show dialog",    "WM_DESTROY dialog",
        "forget control", "forget control",   "forget control", "forget control",
        "forget dialog",  "forget frame",
    };
    EXPECT_EQ(timeline, expected);
    EXPECT_FALSE(IsWindow(frame));
    EXPECT_FALSE(IsWindow(dialog));
    for (HWND control : controls) {
        EXPECT_FALSE(IsWindow(control));
    }
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) << "messages for the dead stay";
}

TEST_F(WindowRecordsTest, AProcedureThatDestroysItsWindowOnWmDestroyIsSafe) {
    static HWND destroyedInside = nullptr;
    WNDCLASSA windowClass;
    windowClass.lpfnWndProc = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_DESTROY) {
            destroyedInside = window;
            EXPECT_TRUE(DestroyWindow(window));
        }
        return DefWindowProcA(window, message, wParam, lParam);
    };
    windowClass.lpszClassName = "SelfDestroying";
    RegisterClassA(&windowClass);
    HWND frame = MakeFrame("SelfDestroying");
    EXPECT_TRUE(DestroyWindow(frame));
    EXPECT_EQ(destroyedInside, frame);
    EXPECT_FALSE(IsWindow(frame));
    EXPECT_EQ(CallsFor(frame), (std::vector<std::string>{"makeFrame", "show", "forget"}));
}

TEST_F(WindowRecordsTest, StaleHandlesAreAnsweredSafelyAndNeverHandedDown) {
    HWND frame = MakeFrame();
    HDC dc = GetDC(frame);
    HFONT font =
        CreateFontA(14, 0, 0, 0, FW_DONTCARE, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, "");
    ASSERT_TRUE(DestroyWindow(frame));
    ASSERT_TRUE(DeleteObject(font));
    Fake().calls.clear();

    char text[8] = "unset";
    RECT rect{1, 2, 3, 4};
    PAINTSTRUCT paint;
    const uint16_t pixel = 0;
    BITMAPINFO info;
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 1;
    info.bmiHeader.biHeight = 1;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 16;
    struct Case {
        const char* name;
        std::function<bool()> answeredSafely;
    };
    const Case cases[] = {
        {"IsWindow", [&] { return !IsWindow(frame); }},
        {"DestroyWindow", [&] { return !DestroyWindow(frame); }},
        {"ShowWindow", [&] { return !ShowWindow(frame, SW_SHOW); }},
        {"UpdateWindow", [&] { return !UpdateWindow(frame); }},
        {"GetClientRect", [&] { return !GetClientRect(frame, &rect) && rect.right == 3; }},
        {"GetWindowRect", [&] { return !GetWindowRect(frame, &rect) && rect.right == 3; }},
        {"SetWindowPos", [&] { return !SetWindowPos(frame, nullptr, 0, 0, 9, 9, 0); }},
        {"SetFullScreen", [&] { return !SetFullScreen(frame, TRUE) && !IsFullScreen(frame); }},
        {"GetParent", [&] { return GetParent(frame) == nullptr; }},
        {"GetWindow", [&] { return GetWindow(frame, GW_OWNER) == nullptr; }},
        {"SetWindowTextA", [&] { return !SetWindowTextA(frame, "x"); }},
        {"GetWindowTextA",
         [&] { return GetWindowTextA(frame, text, sizeof text) == 0 && text[0] == '\0'; }},
        {"InvalidateRect", [&] { return !InvalidateRect(frame, nullptr, FALSE); }},
        {"ValidateRect", [&] { return !ValidateRect(frame, nullptr); }},
        {"BeginPaint", [&] { return BeginPaint(frame, &paint) == nullptr; }},
        {"EndPaint", [&] { return !EndPaint(frame, &paint); }},
        {"DefWindowProcA", [&] { return DefWindowProcA(frame, WM_CLOSE, 0, 0) == 0; }},
        {"SendMessageA", [&] { return SendMessageA(frame, WM_PAINT, 0, 0) == 0; }},
        {"PostMessageA", [&] { return !PostMessageA(frame, WM_USER, 0, 0); }},
        {"DeliverMenuCommand",
         [&] {
             DeliverMenuCommand(frame, 40001);
             MSG msg;
             return !PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
         }},
        {"GetDlgItem", [&] { return GetDlgItem(frame, IDOK) == nullptr; }},
        {"SetDlgItemTextA", [&] { return !SetDlgItemTextA(frame, IDOK, "x"); }},
        {"SendDlgItemMessageA",
         [&] { return SendDlgItemMessageA(frame, IDOK, WM_GETTEXTLENGTH, 0, 0) == 0; }},
        {"MapDialogRect", [&] { return !MapDialogRect(frame, &rect) && rect.left == 1; }},
        {"EndDialog", [&] { return !EndDialog(frame, 1); }},
        {"GetDC", [&] { return GetDC(frame) == nullptr; }},
        {"ReleaseDC", [&] { return ReleaseDC(frame, dc) == 0; }},
        {"StretchDIBits",
         [&] {
             return StretchDIBits(dc, 0, 0, 1, 1, 0, 0, 1, 1, &pixel, &info, DIB_RGB_COLORS,
                                  SRCCOPY) == 0;
         }},
        {"TranslateAcceleratorA",
         [&] {
             MSG msg{frame, WM_KEYDOWN, 'O', 0, 0, {}};
             return TranslateAcceleratorA(frame, LoadAcceleratorsA(nullptr, "none"), &msg) == 0;
         }},
        {"DeleteObject", [&] { return !DeleteObject(font); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.answeredSafely());
    }
    EXPECT_TRUE(Fake().calls.empty()) << "the first call handed down: " << Fake().calls[0].what;
}

TEST_F(WindowRecordsTest, PaintIsDueOnlyForAShownInvalidFrame) {
    HWND frame = MakeFrame();
    PAINTSTRUCT paint;
    struct Step {
        const char* name;
        std::function<void()> act;
        bool due;          // GetMessageA would make up a WM_PAINT for it
        bool updatePaints; // UpdateWindow sends it WM_PAINT
    };
    const Step steps[] = {
        {"made hidden", [] {}, false, false},
        {"shown", [&] { ShowWindow(frame, SW_SHOW); }, true, true},
        {"painted", [&] { EndPaint(frame, (BeginPaint(frame, &paint), &paint)); }, false, false},
        {"invalidated", [&] { InvalidateRect(frame, nullptr, TRUE); }, true, true},
        {"validated", [&] { ValidateRect(frame, nullptr); }, false, false},
        {"minimised", [&] { ShowWindow(frame, SW_MINIMIZE); }, false, true},
        {"restored", [&] { ShowWindow(frame, SW_RESTORE); }, true, true},
        {"default procedure", [&] { DefWindowProcA(frame, WM_PAINT, 0, 0); }, false, false},
        {"full screen", [&] { SetFullScreen(frame, TRUE); }, true, true},
        {"hidden", [&] { ShowWindow(frame, SW_HIDE); }, false, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_EQ(PaintPending(frame), step.due);
        EXPECT_EQ(FrameDuePaint(nullptr), step.due ? frame : nullptr);
        Fake().calls.clear();
        ASSERT_TRUE(UpdateWindow(frame));
        EXPECT_EQ(CallsFor(frame).size() == 1 && CallsFor(frame)[0] == "WM_PAINT",
                  step.updatePaints);
        // The procedure's default answer validated it: nothing is due after an update.
        EXPECT_FALSE(PaintPending(frame) && step.updatePaints);
        InvalidateRect(frame, nullptr, FALSE);
        if (!step.due) {
            ValidateRect(frame, nullptr);
        }
    }
}

TEST_F(WindowRecordsTest, BeginPaintGivesTheWindowsOwnContextAndClientArea) {
    HWND frame = MakeFrame();
    Fake().client = RECT{0, 0, 123, 45};
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(frame, &paint);
    EXPECT_EQ(dc, GetDC(frame));
    EXPECT_EQ(paint.hdc, dc);
    EXPECT_EQ(paint.rcPaint.right, 123);
    EXPECT_EQ(paint.rcPaint.bottom, 45);
    EXPECT_TRUE(EndPaint(frame, &paint));
    EXPECT_EQ(ReleaseDC(frame, dc), 1);
    EXPECT_EQ(GetDC(nullptr), &ScreenDeviceContext());
}

TEST_F(WindowRecordsTest, WindowTextIsCutToTheBufferAndNeverWrittenPast) {
    HWND frame = MakeFrame();
    ASSERT_TRUE(SetWindowTextA(frame, "Quarvelin"));
    EXPECT_EQ(CallsFor(frame).back(), "showText");
    struct Case {
        int bufferSize;
        int copied;
        const char* text;
    };
    const Case cases[] = {
        {1, 0, ""},         {2, 1, "Q"},          {4, 3, "Qua"},
        {9, 8, "Quarveli"}, {10, 9, "Quarvelin"}, {16, 9, "Quarvelin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bufferSize);
        char buffer[17];
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(GetWindowTextA(frame, buffer, c.bufferSize), c.copied);
        EXPECT_STREQ(buffer, c.text);
        for (int i = c.bufferSize; i < int(sizeof buffer); ++i) {
            ASSERT_EQ(buffer[i], '#') << "written past the buffer at " << i;
        }
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(
            SendMessageA(frame, WM_GETTEXT, WPARAM(c.bufferSize), reinterpret_cast<LPARAM>(buffer)),
            c.copied);
        EXPECT_STREQ(buffer, c.text);
    }
    char untouched[2] = "x";
    EXPECT_EQ(GetWindowTextA(frame, untouched, 0), 0);
    EXPECT_EQ(untouched[0], 'x');
    EXPECT_EQ(GetWindowTextA(frame, nullptr, 10), 0);
    EXPECT_EQ(SendMessageA(frame, WM_GETTEXTLENGTH, 0, 0), 9);
    EXPECT_TRUE(SetWindowTextA(frame, nullptr));
    EXPECT_EQ(SendMessageA(frame, WM_GETTEXTLENGTH, 0, 0), 0);
}

TEST_F(WindowRecordsTest, ADialogsControlsAreFoundByIdAndItsUnitsMapped) {
    HWND frame = MakeFrame();
    Fake().units = DialogBaseUnits{7, 15};
    HWND dialog = nullptr;
    const INT_PTR result = RunDialog(frame, [&](HWND shown) {
        dialog = shown;
        EXPECT_EQ(Fake().dialogFace, "Helv");
        EXPECT_EQ(Fake().dialogPointSize, 8);
        const std::vector<HWND>& controls = Fake().dialogControls;
        ASSERT_EQ(controls.size(), 4u);
        // Ids repeat (-1 for unnamed statics): the first in template order is found.
        EXPECT_EQ(GetDlgItem(dialog, -1), controls[0]);
        EXPECT_EQ(GetDlgItem(dialog, 400), controls[1]);
        EXPECT_EQ(GetDlgItem(dialog, IDOK), controls[2]);
        EXPECT_EQ(GetDlgItem(dialog, 999), nullptr);
        EXPECT_EQ(GetDlgItem(controls[1], 400), nullptr) << "only a dialog's own controls";
        EXPECT_EQ(GetParent(controls[1]), dialog);
        EXPECT_EQ(GetParent(dialog), frame);
        EXPECT_EQ(GetWindow(dialog, GW_OWNER), frame);
        EXPECT_EQ(GetWindow(controls[1], GW_OWNER), nullptr);
        EXPECT_EQ(GetParent(frame), nullptr);
        // The dialog procedure asked for the default focus: the first push button has it.
        EXPECT_EQ(GetFocus(), controls[2]);

        char text[32];
        EXPECT_EQ(GetDlgItemTextA(dialog, 400, text, sizeof text), 7u);
        EXPECT_STREQ(text, "Version");
        EXPECT_TRUE(SetDlgItemTextA(dialog, 400, "1.2"));
        EXPECT_EQ(GetDlgItemTextA(dialog, 400, text, sizeof text), 3u);
        EXPECT_EQ(GetDlgItemTextA(dialog, 999, text, sizeof text), 0u);
        EXPECT_STREQ(text, "");
        EXPECT_EQ(GetWindowTextA(dialog, text, sizeof text), 5);
        EXPECT_STREQ(text, "About");

        // x in quarters of the average width, y in eighths of the height, halves away from 0.
        RECT rect{2, 4, 167, -3};
        ASSERT_TRUE(MapDialogRect(dialog, &rect));
        EXPECT_EQ(rect.left, 4);    // 3.5
        EXPECT_EQ(rect.top, 8);     // 7.5
        EXPECT_EQ(rect.right, 292); // 292.25
        EXPECT_EQ(rect.bottom, -6); // -5.625
        RECT unmapped{1, 1, 1, 1};
        EXPECT_FALSE(MapDialogRect(frame, &unmapped));
        EXPECT_FALSE(MapDialogRect(controls[1], &unmapped));
        EXPECT_FALSE(MapDialogRect(dialog, nullptr));

        HFONT font =
            CreateFontA(-12, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET,
                        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, "");
        Fake().calls.clear();
        SendDlgItemMessageA(dialog, 400, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        ASSERT_EQ(Fake().calls.size(), 1u);
        EXPECT_EQ(Fake().calls[0].what, "applyControlFont");
        EXPECT_EQ(Fake().calls[0].window, controls[1]);
        EXPECT_EQ(Fake().calls[0].value, 1);
        EXPECT_EQ(SendDlgItemMessageA(dialog, 400, WM_GETFONT, 0, 0),
                  reinterpret_cast<LRESULT>(font));
        const FontRecord* record = LiveFont(font);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->height, -12);
        EXPECT_EQ(record->weight, FW_BOLD);
        EXPECT_TRUE(DeleteObject(font));
        EXPECT_EQ(LiveFont(font), nullptr);
    });
    EXPECT_EQ(result, 42);
    EXPECT_FALSE(IsWindow(dialog)) << "the dialog ends with its box";
    EXPECT_TRUE(IsWindow(frame));
}

TEST_F(WindowRecordsTest, ADialogClosedByItsBoxAnswersCancel) {
    HWND frame = MakeFrame();
    static std::vector<WPARAM> commands;
    commands.clear();
    SetDialogShownHook([](HWND dialog) { PostMessageA(dialog, WM_CLOSE, 0, 0); });
    const INT_PTR result = DialogBoxParamA(
        GetModuleHandleA(nullptr), "AboutBox", frame,
        [](HWND dialog, UINT message, WPARAM wParam, LPARAM) -> INT_PTR {
            if (message == WM_COMMAND) {
                commands.push_back(wParam);
                EndDialog(dialog, LOWORD(wParam));
                return TRUE;
            }
            return FALSE;
        },
        0);
    SetDialogShownHook(nullptr);
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(commands, std::vector<WPARAM>{MAKEWPARAM(IDCANCEL, BN_CLICKED)});
}

TEST_F(WindowRecordsTest, AChosenMenuItemPostsItsCommandToTheFrame) {
    HWND frame = MakeFrame("FakeMenuFrame");
    HWND other = MakeFrame();
    DeliverMenuCommand(frame, 40002);
    DeliverMenuCommand(other, 40001);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, frame);
    EXPECT_EQ(msg.message, WM_COMMAND);
    EXPECT_EQ(msg.wParam, MAKEWPARAM(40002, 0)) << "a menu's command has 0 in the high word";
    EXPECT_EQ(msg.lParam, 0);
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, other);
    EXPECT_EQ(msg.wParam, MAKEWPARAM(40001, 0));
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(WindowRecordsTest, DefaultProcedureDestroysAFrameOnClose) {
    HWND frame = MakeFrame();
    EXPECT_EQ(SendMessageA(frame, WM_CLOSE, 0, 0), 0);
    EXPECT_FALSE(IsWindow(frame));
    EXPECT_EQ(CallsFor(frame),
              (std::vector<std::string>{"makeFrame", "show", "WM_DESTROY", "forget"}));
}

} // namespace
