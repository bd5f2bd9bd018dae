// The shell host of the program's window. Presentation reads the client area afresh each
// time, so the picture follows the window as it is resized.
#include "app/windowed_shell.h"

#include <chrono>
#include <thread>

#include "app/app_state.h"
#include "app/screen.h"
#include "app/shell_host.h"

namespace {

// While only WM_PAINT is due the pump rests this long, so a wait for a click stays idle.
constexpr auto kIdleWait = std::chrono::milliseconds(10);

void ReadMainClientRect(Rect* clientRect) {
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
    SetShellHost(host);
}

int PresentToMainWindow() {
    // Ticks still run after the menu's Exit has destroyed the window: its device context is
    // gone with it, so there is nothing left to present into.
    if (!IsWindow(Application.mainWindow))
        return 0;
    FlipBitmapRows(&ScreenBitmap);
    const int result =
        StretchToWindow(Application.windowDc, 0, 0, FixedToInt(WindowRect.right - WindowRect.left),
                        FixedToInt(WindowRect.bottom - WindowRect.top), ScreenDib,
                        FixedToInt(ScreenBitmap.bounds.left), FixedToInt(ScreenBitmap.bounds.top),
                        kScreenWidth, kScreenHeight, SRCCOPY, DIB_RGB_COLORS);
    FlipBitmapRows(&ScreenBitmap);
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
    std::this_thread::sleep_for(kIdleWait);
    return QuitRequested == 0;
}
