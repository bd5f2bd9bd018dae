// The backend's toolkit part behind each window handle, and the steps its files share. The
// window records themselves are platform/window_records.h. Qt events only ever become queued
// messages; window procedures run from DispatchMessageA, SendMessageA and the calls the
// program makes, never from a Qt event handler.
#pragma once

#include "platform/desktop_backend.h"
#include "platform/message_queue.h"
#include "platform/module.h"
#include "platform/platform_setup.h"
#include "platform/resource_tables.h"
#include "platform/window_records.h"
#include "platform/windows_api.h"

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

// One stretch behind a frame's picture: its source converted to 32-bit pixels and its
// destination in logical pixels of the client area it was made for.
struct KeptStretch {
    std::vector<uint32_t> source;
    int width = 0;
    int height = 0;
    QRect destination;
};

// The toolkit's part of a window: its widgets and, for frames, the picture presented.
struct ToolkitWindow {
    Window* window = nullptr; // the record it stands behind
    QPointer<QWidget> widget; // the top-level window, or the control itself
    QPointer<QWidget> client; // frames: the client area below the menu bar
    QPointer<QMenuBar> menuBar;
    std::string overlay; // frames: drawn over the picture by the client area, never into it

    // Frames: the client area as presented, in device pixels. The stretches that made it are
    // kept (those that a later one covered are dropped), so that the picture is stretched
    // again whenever the client area changes size, whether or not the program presents.
    QImage presented;
    std::vector<KeptStretch> stretches;
    QSize stretchedFor;            // the client area the stretches were made for
    std::vector<uint32_t> scratch; // a conversion waiting to be kept
    QSize scratchSize;
    uint64_t presentations = 0;
};

struct BackendState {
    std::vector<std::unique_ptr<ToolkitWindow>> windows;
    bool pacingEnabled = true;
    std::chrono::steady_clock::time_point lastPresentation{};
};

BackendState& Backend();
bool PlatformStarted();
// No real display: nothing waits for a screen refresh.
bool IsHeadless();

// The toolkit part behind a live window's handle; null for none.
ToolkitWindow* ToolkitOf(const Window* window);
ToolkitWindow& AddToolkitWindow(Window* window);
// The window record a widget belongs to (walking up to its parents), or null.
Window* WindowOfWidget(const QWidget* widget);
void TagWidget(QWidget* widget, Window* window);
QWidget* TopLevelWidget(const Window& window);

// Processes pending Qt events; with wait, first waits for at least one.
void PumpEvents(bool wait);

// Frames: the client area's size in logical pixels (empty while minimised), and laying out
// the menu bar and the client area inside the top-level window.
QSize ClientSize(const ToolkitWindow& window);
void LayOutFrame(ToolkitWindow& window);
void BuildMenuBar(ToolkitWindow& window, const MenuResource& menu);
QIcon IconFromResource(const IconResource& icon);
QImage LargestIconImage(const IconResource& icon);

// The desktop seam: see platform/desktop_backend.h.
void MakeFrame(HWND frame, const FrameRequest& request);
bool ShowToolkitWindow(HWND window, int showCommand);
bool IsShown(HWND window);
bool IsMinimised(HWND window);
RECT ClientRectOf(HWND window);
RECT WindowRectOf(HWND window);
void PlaceWindow(HWND window, int x, int y, int width, int height, UINT flags);
void ApplyFullScreen(HWND frame);
void ShowWindowText(HWND window, const std::string& text);
HWND FocusedWindow();
void FocusWindow(HWND window);
void ForgetWindow(HWND window);
uint32_t* PictureBuffer(HWND frame, int width, int height);
bool PresentPicture(HWND frame, int destX, int destY, int destWidth, int destHeight);
DialogBaseUnits DialogBaseUnitsOf(const char* face, int pointSize);
void MakeToolkitDialog(HWND dialog, const DialogResource& resource, const HWND* controls,
                       HINSTANCE instance);
void ApplyControlFont(HWND control, bool redraw);
int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type,
                   const std::function<int()>& answer);

// The toolkit's font for a font record.
QFont RealisedFont(const FontRecord& record);

// Closes the help viewer; for resetting the platform.
void CloseHelpViewer();
// Stops the folder watch and removes the hooks of the author's calls; for resetting too.
void ResetFolderWatch();
void ResetAuthoringHooks();

} // namespace platform
