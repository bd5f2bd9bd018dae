// The shell host of the program's window. Presentation reads the client area afresh each
// time, so the picture follows the window as it is resized.
#include "app/windowed_shell.h"
#include "shell/screen_state.h"

#include <algorithm>

#include "app/authoring.h"
#include "platform/authoring_api.h"
#include "platform/platform_setup.h"
#include "shell/app_state.h"
#include "shell/screen.h"
#include "shell/shell_host.h"

namespace {

// While only WM_PAINT is due the pump rests this long, so a wait for a click stays idle.
constexpr DWORD kIdleWaitMs = 10;

// Full screen: the largest whole-number scale that fits keeps every pixel the same size;
// a screen smaller than the picture gets it shrunk to fit, still in proportion.
struct PictureRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

PictureRect CentredPicture(int clientWidth, int clientHeight) {
    int width = kScreenWidth;
    int height = kScreenHeight;
    const int scale = std::min(clientWidth / kScreenWidth, clientHeight / kScreenHeight);
    if (scale >= 1) {
        width *= scale;
        height *= scale;
    } else if (clientWidth * kScreenHeight < clientHeight * kScreenWidth) {
        width = clientWidth;
        height = clientWidth * kScreenHeight / kScreenWidth;
    } else {
        height = clientHeight;
        width = clientHeight * kScreenWidth / kScreenHeight;
    }
    return PictureRect{(clientWidth - width) / 2, (clientHeight - height) / 2, width, height};
}

// One black pixel, stretched over each band around the centred picture.
struct BlackDib {
    BITMAPINFOHEADER header;
    uint16_t pixels[2] = {0, 0};
};

const BITMAPINFOHEADER* BlackPixel() {
    static BlackDib dib = [] {
        BlackDib made;
        made.header = BITMAPINFOHEADER{};
        made.header.biSize = sizeof(BITMAPINFOHEADER);
        made.header.biWidth = 1;
        made.header.biHeight = 1;
        made.header.biPlanes = 1;
        made.header.biBitCount = kScreenDepth;
        made.header.biCompression = BI_RGB;
        return made;
    }();
    return &dib.header;
}

void FillBlack(int x, int y, int width, int height) {
    if (width > 0 && height > 0)
        StretchToWindow(Application.windowDc, x, y, width, height, BlackPixel(), 0, 0, 1, 1,
                        SRCCOPY, DIB_RGB_COLORS);
}

// Each stretch is shown (and paced) on its own, so the bands are drawn only when the client
// area changes size; the window keeps them between presentations.
PictureRect gBandsDrawnFor;

void DrawBandsAround(const PictureRect& picture, int clientWidth, int clientHeight) {
    if (gBandsDrawnFor.width == clientWidth && gBandsDrawnFor.height == clientHeight)
        return;
    gBandsDrawnFor = PictureRect{0, 0, clientWidth, clientHeight};
    const int right = picture.x + picture.width;
    const int bottom = picture.y + picture.height;
    FillBlack(0, 0, clientWidth, picture.y);
    FillBlack(0, bottom, clientWidth, clientHeight - bottom);
    FillBlack(0, picture.y, picture.x, picture.height);
    FillBlack(right, picture.y, clientWidth - right, picture.height);
}

// The window's place and size as last seen. When they change under a resting cursor (a
// resize, a move, full screen on or off) the desktop sends no mouse move, so the position
// the camera steers by is read again.
struct WindowSeen {
    RECT outer;
    BOOL fullScreen = FALSE;
    bool seen = false;
};
WindowSeen gWindowSeen;

bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

void NoticeWindowChange(HWND window) {
    RECT outer;
    if (!GetWindowRect(window, &outer))
        return;
    const BOOL fullScreen = IsFullScreen(window);
    const bool changed = gWindowSeen.seen && (!SameRect(outer, gWindowSeen.outer) ||
                                              fullScreen != gWindowSeen.fullScreen);
    gWindowSeen = WindowSeen{outer, fullScreen, true};
    if (changed)
        ReadCursorAgain(window);
}

void ReadMainClientRect(Rect* clientRect) {
    NoticeWindowChange(Application.mainWindow);
    RECT client;
    if (!GetClientRect(Application.mainWindow, &client))
        client = RECT{};
    clientRect->left = IntToFixed(client.left);
    clientRect->top = IntToFixed(client.top);
    clientRect->right = IntToFixed(client.right);
    clientRect->bottom = IntToFixed(client.bottom);
}

} // namespace

void InstallWindowedShell() {
    ShellHost host;
    host.readClientRect = ReadMainClientRect;
    host.present = PresentToMainWindow;
    host.pumpMessages = PumpPendingMessages;
    host.holdCameraInput = CameraInputHeld;
    SetShellHost(host);
}

int PresentToMainWindow() {
    // Ticks still run after the menu's Exit has destroyed the window: its device context is
    // gone with it, so there is nothing left to present into.
    if (!IsWindow(Application.mainWindow))
        return 0;
    const int clientWidth = FixedToInt(Screen().WindowRect.right - Screen().WindowRect.left);
    const int clientHeight = FixedToInt(Screen().WindowRect.bottom - Screen().WindowRect.top);
    PictureRect picture{0, 0, clientWidth, clientHeight};
    if (IsFullScreen(Application.mainWindow)) {
        picture = CentredPicture(clientWidth, clientHeight);
        DrawBandsAround(picture, clientWidth, clientHeight);
    } else {
        gBandsDrawnFor = PictureRect{};
    }
    UpdateOverlay();
    FlipBitmapRows(&Screen().ScreenBitmap);
    const int result =
        StretchToWindow(Application.windowDc, picture.x, picture.y, picture.width, picture.height,
                        Screen().ScreenDib, FixedToInt(Screen().ScreenBitmap.bounds.left),
                        FixedToInt(Screen().ScreenBitmap.bounds.top), kScreenWidth, kScreenHeight,
                        SRCCOPY, DIB_RGB_COLORS);
    FlipBitmapRows(&Screen().ScreenBitmap);
    return result;
}

int StretchToWindow(HDC dc, int destX, int destY, int destWidth, int destHeight,
                    const BITMAPINFOHEADER* header, int sourceX, int sourceY, int sourceWidth,
                    int sourceHeight, DWORD rasterOperation, UINT colourUse) {
    if (header == nullptr)
        return 0;
    return StretchDIBits(dc, destX, destY, destWidth, destHeight, sourceX, sourceY, sourceWidth,
                         sourceHeight, DibPixels(header),
                         reinterpret_cast<const BITMAPINFO*>(header), colourUse, rasterOperation);
}

bool CursorOverPicture() {
    HWND window = Application.mainWindow;
    RECT client;
    POINT at;
    if (!IsCursorOverClient(window) || !GetClientRect(window, &client) || !GetCursorPos(&at) ||
        !ScreenToClient(window, &at))
        return false;
    if (!IsFullScreen(window))
        return true;
    const PictureRect picture = CentredPicture(client.right, client.bottom);
    return at.x >= picture.x && at.y >= picture.y && at.x < picture.x + picture.width &&
           at.y < picture.y + picture.height;
}

bool PumpPendingMessages() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam));
            return false;
        }
        if (!TranslateAcceleratorA(Application.mainWindow, Application.accelerators, &message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        if (QuitRequested != 0)
            return false;
        // A press and its release may be queued together: the waiter must see each.
        if (message.message == WM_LBUTTONDOWN || message.message == WM_LBUTTONUP)
            return true;
        if (message.message == WM_PAINT) // handed out only when nothing else is pending
            break;
    }
    Sleep(kIdleWaitMs);
    return QuitRequested == 0;
}
