// The backend's own records behind the handles, and the steps its files share. Qt events
// only ever become queued messages; window procedures run from DispatchMessageA,
// SendMessageA and the calls the program makes, never from a Qt event handler.
#pragma once

#include "platform/desktop_backend.h"
#include "platform/message_queue.h"
#include "platform/module.h"
#include "platform/platform_setup.h"
#include "platform/resource_tables.h"
#include "platform/windows_api.h"

#include "platform_qt/dialog_units.h"

#include <QFont>
#include <QIcon>
#include <QImage>
#include <QMenuBar>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct WindowClass {
    std::string name;
    std::string menuName; // empty when the class has no menu
    WNDCLASSA fields;
};

enum class WindowKind { Frame, Dialog, Control };

// One stretch behind a frame's picture: its source converted to 32-bit pixels and its
// destination in logical pixels of the client area it was made for.
struct KeptStretch {
    std::vector<uint32_t> source;
    int width = 0;
    int height = 0;
    QRect destination;
};

struct DeviceContext {
    Window* window = nullptr; // null for the screen
};

struct Window {
    WindowKind kind = WindowKind::Frame;
    const WindowClass* windowClass = nullptr;
    WNDPROC procedure = nullptr;
    DLGPROC dialogProcedure = nullptr;
    Window* owner = nullptr; // a dialog's owner, a control's dialog
    int id = 0;
    std::string text;    // UTF-8
    std::string overlay; // frames: drawn over the picture by the client area, never into it
    HFONT font = nullptr;
    QPointer<QWidget> widget; // the top-level window, or the control itself
    QPointer<QWidget> client; // frames: the client area below the menu bar
    QPointer<QMenuBar> menuBar;
    bool fullScreen = false; // frames: the client area covers the screen, the menu bar hidden
    bool needsPaint = true;
    DeviceContext dc;

    // Frames: the client area as presented, in device pixels. The stretches that made it are
    // kept (those that a later one covered are dropped), so that the picture is stretched
    // again whenever the client area changes size, whether or not the program presents.
    QImage presented;
    std::vector<KeptStretch> stretches;
    QSize stretchedFor;            // the client area the stretches were made for
    std::vector<uint32_t> scratch; // a conversion waiting to be kept
    QSize scratchSize;
    uint64_t presentations = 0;

    // Dialogs and their controls.
    DialogBaseUnits baseUnits;
    DialogControlKind controlKind = DialogControlKind::LeftText;
};

struct FontRecord {
    QFont font;
};

struct BackendState {
    std::vector<std::unique_ptr<WindowClass>> classes;
    std::vector<std::unique_ptr<Window>> windows;
    std::vector<std::unique_ptr<FontRecord>> fonts;
    bool pacingEnabled = true;
    std::chrono::steady_clock::time_point lastPresentation{};
};

BackendState& Backend();
bool PlatformStarted();
// No real display: nothing waits for a screen refresh.
bool IsHeadless();

// The record behind a handle, or null when the handle names no live window.
Window* LiveWindow(HWND window);
// A window's device context lives inside its record, so a handle kept past the window's end
// is looked up, never read: null when it names no live window's context (nor the screen's).
DeviceContext* LiveDeviceContext(HDC dc);
DeviceContext& ScreenDeviceContext();
Window* AddWindow(std::unique_ptr<Window> window);
// The window record a widget belongs to (walking up to its parents), or null.
Window* WindowOfWidget(const QWidget* widget);
void TagWidget(QWidget* widget, Window* window);
QWidget* TopLevelWidget(const Window& window);

// Processes pending Qt events; with wait, first waits for at least one.
void PumpEvents(bool wait);

// Frames: the client area's size in logical pixels (empty while minimised), and laying out
// the menu bar and the client area inside the top-level window.
QSize ClientSize(const Window& window);
void LayOutFrame(Window& window);
void BuildMenuBar(Window& window, const MenuResource& menu);
QIcon IconFromResource(const IconResource& icon);
QImage LargestIconImage(const IconResource& icon);

// The desktop seam's presentation: see platform/desktop_backend.h.
HWND FrameOf(HDC dc);
uint32_t* PictureBuffer(HWND frame, int width, int height);
bool PresentPicture(HWND frame, int destX, int destY, int destWidth, int destHeight);

// The desktop seam's modal dialogs: see platform/desktop_backend.h.
HWND MakeHiddenDialog(const DialogResource& resource, HWND owner, DLGPROC procedure,
                      HINSTANCE instance);
HWND FirstTabStopOf(HWND dialog);
void ShowDialog(HWND dialog, HWND focus);
void HideDialog(HWND dialog);

// The desktop seam's message box: see platform/desktop_backend.h.
int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type,
                   const std::function<int()>& answer);

// The font behind a handle, if it is a live one.
const QFont* FontOf(HFONT font);
DialogBaseUnits BaseUnitsOf(const QFont& font);

// Closes the help viewer; for resetting the platform.
void CloseHelpViewer();
// Stops the folder watch and removes the hooks of the author's calls; for resetting too.
void ResetFolderWatch();
void ResetAuthoringHooks();

} // namespace platform
