// The workbench's calls on a page. The findings window is the page's findings panel and the
// overlay is drawn over the canvas; a page has no folders to watch or choose (the choosers
// answer as cancelled), keeps no settings (each reads its fallback), has no menu bar to mark,
// cannot move the cursor and opens no files with a desktop's handler.
#include "platform/authoring_api.h"
#include "platform/window_records.h"
#include "platform_web/web_desktop.h"

#include <emscripten.h>

namespace {

struct PagePanel {
    bool made = false;
    std::string title;
    std::vector<FindingsRow> rows;
    std::string overlay;
    std::function<void(const std::string&)> openHook;
    std::function<bool(const std::string&, std::string*)> folderHook;
    std::function<int(const std::vector<std::string>&, int)> listHook;
};

PagePanel& Panel() {
    static PagePanel panel;
    return panel;
}

EM_JS(void, JsFindingsBegin, (const char* title),
      { quarvelinPage.findingsBegin(UTF8ToString(title)); });
EM_JS(void, JsFindingsRow, (const char* severity, const char* file, int line, const char* message),
      {
          quarvelinPage.findingsRow(UTF8ToString(severity), UTF8ToString(file), line,
                                    UTF8ToString(message));
      });
EM_JS(void, JsShowFindings, (int show), { quarvelinPage.showFindings(Boolean(show)); });
EM_JS(int, JsFindingsShown, (), { return quarvelinPage.findingsShown() ? 1 : 0; });
EM_JS(void, JsOverlay, (const char* text), { quarvelinPage.overlay(UTF8ToString(text)); });
EM_JS(int, JsPageHasFocus, (), { return document.hasFocus() ? 1 : 0; });

} // namespace

void SetFindingsWindow(HWND, const std::string& title, const std::vector<FindingsRow>& rows) {
    PagePanel& panel = Panel();
    panel.made = true;
    panel.title = title;
    panel.rows = rows;
    JsFindingsBegin(title.c_str());
    for (const FindingsRow& row : rows)
        JsFindingsRow(row.severity.c_str(), row.file.c_str(), row.line, row.message.c_str());
}

void ShowFindingsWindow(bool show) {
    if (Panel().made)
        JsShowFindings(show ? 1 : 0);
}

bool IsFindingsWindowShown() {
    return Panel().made && JsFindingsShown() != 0;
}

bool ReadFindingsWindow(std::string* title, std::vector<FindingsRow>* rows) {
    const PagePanel& panel = Panel();
    if (!panel.made)
        return false;
    if (title != nullptr)
        *title = panel.title;
    if (rows != nullptr)
        *rows = panel.rows;
    return true;
}

void ActivateFindingsRow(int row) {
    const PagePanel& panel = Panel();
    if (row >= 0 && size_t(row) < panel.rows.size() && !panel.rows[size_t(row)].path.empty())
        OpenWithDesktop(panel.rows[size_t(row)].path);
}

bool OpenWithDesktop(const std::string& path) {
    if (Panel().openHook) {
        Panel().openHook(path);
        return true;
    }
    return false;
}

void SetOpenWithDesktopHook(std::function<void(const std::string& path)> hook) {
    Panel().openHook = std::move(hook);
}

bool WatchFolderTree(HWND, const std::string&, UINT, int) {
    return false;
}

bool IsWatchingFolderTree() {
    return false;
}

bool ChooseFolder(HWND, const char*, const std::string& start, std::string* chosen) {
    return Panel().folderHook ? Panel().folderHook(start, chosen) : false;
}

void SetChooseFolderHook(std::function<bool(const std::string& start, std::string* chosen)> hook) {
    Panel().folderHook = std::move(hook);
}

int ChooseFromList(HWND, const char*, const char*, const std::vector<std::string>& items,
                   int current) {
    if (items.empty())
        return -1;
    return Panel().listHook ? Panel().listHook(items, current) : -1;
}

void SetChooseFromListHook(
    std::function<int(const std::vector<std::string>& items, int current)> hook) {
    Panel().listHook = std::move(hook);
}

std::string ReadSetting(const char*, const std::string& fallback) {
    return fallback;
}

void WriteSetting(const char*, const std::string&) {}

int CheckMenuItemById(HWND, UINT, UINT) {
    return -1;
}

bool IsMenuItemChecked(HWND, UINT) {
    return false;
}

bool SetMenuItemsAfter(HWND, UINT, UINT, const std::vector<std::string>&) {
    return false;
}

std::vector<std::string> MenuItemsAfter(HWND, UINT, UINT) {
    return {};
}

void SetPictureOverlay(HWND window, const std::string& text) {
    if (window != platform::PageFrame() || text == Panel().overlay)
        return;
    Panel().overlay = text;
    JsOverlay(text.c_str());
}

std::string PictureOverlay(HWND window) {
    return window == platform::PageFrame() ? Panel().overlay : std::string();
}

BOOL GetCursorPos(POINT* point) {
    if (point == nullptr)
        return FALSE;
    *point = platform::LastCursor();
    return TRUE;
}

BOOL SetCursorPos(int, int) {
    return FALSE;
}

BOOL ScreenToClient(HWND window, POINT* point) {
    if (point == nullptr || window != platform::PageFrame())
        return FALSE;
    const RECT canvas = platform::CanvasOnScreen();
    point->x -= canvas.left;
    point->y -= canvas.top;
    return TRUE;
}

bool IsCursorOverClient(HWND window) {
    return window == platform::PageFrame() && platform::CursorOverCanvas();
}

bool IsWindowTakingInput(HWND window) {
    return window == platform::PageFrame() && !platform::PageModalUp() && JsPageHasFocus() != 0;
}

std::string SaveWindowGeometry(HWND) {
    return std::string();
}

bool RestoreWindowGeometry(HWND, const std::string&) {
    return false;
}
