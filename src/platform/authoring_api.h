// The desktop calls an author's workbench needs beyond the window-system ones: a findings
// list window, a watch on a folder tree, folder and list choosers, files opened with the
// desktop's handler, settings kept across runs, menu check marks and menus of recent
// entries, an overlay drawn over a window's picture, and where the cursor and focus are.
// The Qt backend implements them; nothing here includes Qt.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/windows_api.h"

// One row of the findings window.
struct FindingsRow {
    std::string severity; // "error" or "warning"
    std::string file;     // as the row shows it; "" when none
    int line = 0;         // 0 when none
    std::string message;
    std::string path; // the file a double-click opens; "" for none
};

// The one findings window, made hidden on first use and owned by the owner window. It never
// takes the program's keys or mouse: its events stay its own. Setting the rows replaces the
// list and the title.
void SetFindingsWindow(HWND owner, const std::string& title, const std::vector<FindingsRow>& rows);
void ShowFindingsWindow(bool show);
bool IsFindingsWindowShown();
// For tests: the rows and the title shown; false when there is no findings window.
bool ReadFindingsWindow(std::string* title, std::vector<FindingsRow>* rows);
// For tests: a double-click on the row.
void ActivateFindingsRow(int row);

// Opens the file with the desktop's handler for its type. With a hook set, the hook sees the
// path instead and nothing starts.
bool OpenWithDesktop(const std::string& path);
void SetOpenWithDesktopHook(std::function<void(const std::string& path)> hook);

// Watches every folder and file under directory. When anything there is written, made,
// removed or renamed, message is posted to window once the tree has been quiet for
// quietMilliseconds, so a burst of writes (or an editor's save by rename) is one message.
// New folders are watched as they appear. One watch at a time; an empty directory stops it.
bool WatchFolderTree(HWND window, const std::string& directory, UINT message,
                     int quietMilliseconds);
bool IsWatchingFolderTree();

// A folder chosen by the user, starting in start; false when cancelled. With a hook set the
// hook answers instead and no dialog is shown.
bool ChooseFolder(HWND owner, const char* caption, const std::string& start, std::string* chosen);
void SetChooseFolderHook(std::function<bool(const std::string& start, std::string* chosen)> hook);
// One of the items chosen by the user, current chosen at first; -1 when cancelled, or when
// there are no items. The hook answers instead of a user when set.
int ChooseFromList(HWND owner, const char* caption, const char* label,
                   const std::vector<std::string>& items, int current);
void SetChooseFromListHook(
    std::function<int(const std::vector<std::string>& items, int current)> hook);

// Settings kept across runs in the user's configuration folder (XDG_CONFIG_HOME).
std::string ReadSetting(const char* key, const std::string& fallback);
void WriteSetting(const char* key, const std::string& value);

// Menu items of a window's menu bar, by command id.
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_CHECKED = 0x0008;
// Shows or removes the item's check mark; the previous state (MF_CHECKED or MF_UNCHECKED), or
// -1 when the window's menu has no such item.
int CheckMenuItemById(HWND window, UINT id, UINT check);
bool IsMenuItemChecked(HWND window, UINT id);
// Replaces the items that follow the item anchorId in its popup and carry ids from firstId
// on with one item per text, ids firstId, firstId + 1, ...
bool SetMenuItemsAfter(HWND window, UINT anchorId, UINT firstId,
                       const std::vector<std::string>& texts);
std::vector<std::string> MenuItemsAfter(HWND window, UINT anchorId, UINT firstId);

// Text drawn by the platform over the window's stretched picture, top left, in the
// desktop's fixed font on a dark box; the picture presented stays as it was. "" hides it.
void SetPictureOverlay(HWND window, const std::string& text);
std::string PictureOverlay(HWND window);

// Where the input is: the cursor over the window's client area, the window active with no
// menu of it open, and the client area's focus (no dialog or other window holding it).
BOOL GetCursorPos(POINT* point);
BOOL SetCursorPos(int x, int y);
BOOL ScreenToClient(HWND window, POINT* point);
bool IsCursorOverClient(HWND window);
bool IsWindowTakingInput(HWND window);

// Frames: the window's size, place and maximised state as one text to keep in the settings,
// and the window put back by such a text (false when the text holds none).
std::string SaveWindowGeometry(HWND window);
bool RestoreWindowGeometry(HWND window, const std::string& saved);
