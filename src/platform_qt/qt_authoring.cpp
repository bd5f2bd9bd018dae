// The smaller calls of an author's workbench: folder and list choosers, settings, check marks
// and menus of recent entries, the overlay's text, where the cursor and the focus are, and
// the window's geometry kept as text.
#include "platform/authoring_api.h"
#include "platform_qt/qt_backend.h"

#include <QApplication>
#include <QCursor>
#include <QFileDialog>
#include <QInputDialog>
#include <QMenu>
#include <QSettings>

namespace platform {
namespace {

// Items of menus of recent entries are told apart by the ids they carry.
constexpr UINT kMostItemsAfter = 100;

struct AuthoringHooks {
    std::function<bool(const std::string&, std::string*)> chooseFolder;
    std::function<int(const std::vector<std::string>&, int)> chooseFromList;
};

AuthoringHooks& Hooks() {
    static AuthoringHooks hooks;
    return hooks;
}

QSettings& Settings() {
    static QSettings settings(QSettings::IniFormat, QSettings::UserScope,
                              QStringLiteral("Quarvelin"), QStringLiteral("quarvelin"));
    return settings;
}

UINT IdOf(const QAction* action) {
    bool ok = false;
    const uint id = action->data().toUInt(&ok);
    return ok ? UINT(id) : 0;
}

// The popup that holds the item, or null.
QMenu* MenuOfItem(HWND handle, UINT id, QAction** found) {
    const ToolkitWindow* window = ToolkitOf(handle);
    if (window == nullptr || window->menuBar == nullptr)
        return nullptr;
    for (QAction* popup : window->menuBar->actions()) {
        if (popup->menu() == nullptr)
            continue;
        for (QAction* item : popup->menu()->actions())
            if (!item->isSeparator() && IdOf(item) == id) {
                *found = item;
                return popup->menu();
            }
    }
    return nullptr;
}

QAction* FindAction(HWND handle, UINT id) {
    QAction* found = nullptr;
    MenuOfItem(handle, id, &found);
    return found;
}

bool AmongItemsAfter(const QAction* action, UINT firstId) {
    const UINT id = IdOf(action);
    return id >= firstId && id < firstId + kMostItemsAfter;
}

} // namespace

void ResetAuthoringHooks() {
    Hooks() = AuthoringHooks{};
    SetOpenWithDesktopHook(nullptr);
}

} // namespace platform

using platform::LiveWindow;
using platform::ToolkitOf;
using platform::Window;

bool ChooseFolder(HWND owner, const char* caption, const std::string& start, std::string* chosen) {
    if (chosen == nullptr)
        return false;
    if (const auto& hook = platform::Hooks().chooseFolder)
        return hook(start, chosen);
    if (!platform::PlatformStarted())
        return false;
    const Window* record = LiveWindow(owner);
    const QString folder = QFileDialog::getExistingDirectory(
        record != nullptr ? platform::TopLevelWidget(*record) : nullptr,
        QString::fromUtf8(caption != nullptr ? caption : ""), QString::fromStdString(start));
    if (folder.isEmpty())
        return false;
    *chosen = folder.toStdString();
    return true;
}

void SetChooseFolderHook(std::function<bool(const std::string& start, std::string* chosen)> hook) {
    platform::Hooks().chooseFolder = std::move(hook);
}

int ChooseFromList(HWND owner, const char* caption, const char* label,
                   const std::vector<std::string>& items, int current) {
    if (items.empty())
        return -1;
    if (current < 0 || current >= int(items.size()))
        current = 0;
    if (const auto& hook = platform::Hooks().chooseFromList) {
        const int chosen = hook(items, current);
        return chosen >= 0 && chosen < int(items.size()) ? chosen : -1;
    }
    if (!platform::PlatformStarted())
        return -1;
    QStringList texts;
    for (const std::string& item : items)
        texts.push_back(QString::fromStdString(item));
    const Window* record = LiveWindow(owner);
    bool ok = false;
    const QString chosen = QInputDialog::getItem(
        record != nullptr ? platform::TopLevelWidget(*record) : nullptr,
        QString::fromUtf8(caption != nullptr ? caption : ""),
        QString::fromUtf8(label != nullptr ? label : ""), texts, current, false, &ok);
    return ok ? int(texts.indexOf(chosen)) : -1;
}

void SetChooseFromListHook(
    std::function<int(const std::vector<std::string>& items, int current)> hook) {
    platform::Hooks().chooseFromList = std::move(hook);
}

std::string ReadSetting(const char* key, const std::string& fallback) {
    if (!platform::PlatformStarted() || key == nullptr)
        return fallback;
    const QVariant value = platform::Settings().value(QString::fromUtf8(key));
    return value.isValid() ? value.toString().toStdString() : fallback;
}

void WriteSetting(const char* key, const std::string& value) {
    if (!platform::PlatformStarted() || key == nullptr)
        return;
    platform::Settings().setValue(QString::fromUtf8(key), QString::fromStdString(value));
    platform::Settings().sync();
}

int CheckMenuItemById(HWND window, UINT id, UINT check) {
    QAction* action = platform::FindAction(window, id);
    if (action == nullptr)
        return -1;
    const int previous = action->isChecked() ? int(MF_CHECKED) : int(MF_UNCHECKED);
    action->setCheckable(true);
    action->setChecked((check & MF_CHECKED) != 0);
    return previous;
}

bool IsMenuItemChecked(HWND window, UINT id) {
    const QAction* action = platform::FindAction(window, id);
    return action != nullptr && action->isChecked();
}

bool SetMenuItemsAfter(HWND window, UINT anchorId, UINT firstId,
                       const std::vector<std::string>& texts) {
    QAction* anchor = nullptr;
    QMenu* menu = platform::MenuOfItem(window, anchorId, &anchor);
    if (menu == nullptr || texts.size() > platform::kMostItemsAfter)
        return false;
    for (QAction* action : menu->actions())
        if (platform::AmongItemsAfter(action, firstId)) {
            menu->removeAction(action);
            action->deleteLater();
        }
    const QList<QAction*> actions = menu->actions();
    const qsizetype at = actions.indexOf(anchor);
    QAction* before = at + 1 < actions.size() ? actions[at + 1] : nullptr;
    for (size_t i = 0; i < texts.size(); ++i) {
        const UINT id = firstId + UINT(i);
        auto* action = new QAction(QString::fromStdString(texts[i]), menu);
        action->setData(QVariant(uint(id)));
        QObject::connect(action, &QAction::triggered, menu,
                         [window, id] { platform::DeliverMenuCommand(window, WORD(id)); });
        menu->insertAction(before, action);
    }
    return true;
}

std::vector<std::string> MenuItemsAfter(HWND window, UINT anchorId, UINT firstId) {
    std::vector<std::string> texts;
    QAction* anchor = nullptr;
    const QMenu* menu = platform::MenuOfItem(window, anchorId, &anchor);
    if (menu == nullptr)
        return texts;
    for (QAction* action : menu->actions())
        if (platform::AmongItemsAfter(action, firstId))
            texts.push_back(action->text().toStdString());
    return texts;
}

void SetPictureOverlay(HWND handle, const std::string& text) {
    platform::ToolkitWindow* window = ToolkitOf(handle);
    if (window == nullptr || handle->kind != platform::WindowKind::Frame || window->overlay == text)
        return;
    window->overlay = text;
    if (window->client != nullptr)
        window->client->update();
}

std::string PictureOverlay(HWND handle) {
    const platform::ToolkitWindow* window = ToolkitOf(handle);
    return window != nullptr ? window->overlay : std::string();
}

BOOL GetCursorPos(POINT* point) {
    if (point == nullptr || !platform::PlatformStarted())
        return FALSE;
    const QPoint at = QCursor::pos();
    *point = POINT{at.x(), at.y()};
    return TRUE;
}

BOOL SetCursorPos(int x, int y) {
    if (!platform::PlatformStarted())
        return FALSE;
    QCursor::setPos(x, y);
    return TRUE;
}

BOOL ScreenToClient(HWND handle, POINT* point) {
    const platform::ToolkitWindow* window = ToolkitOf(handle);
    if (point == nullptr || window == nullptr)
        return FALSE;
    const QWidget* client =
        window->client != nullptr ? window->client.data() : window->widget.data();
    if (client == nullptr)
        return FALSE;
    const QPoint local = client->mapFromGlobal(QPoint(point->x, point->y));
    *point = POINT{local.x(), local.y()};
    return TRUE;
}

bool IsCursorOverClient(HWND handle) {
    const platform::ToolkitWindow* window = ToolkitOf(handle);
    if (window == nullptr || window->client == nullptr || !window->client->isVisible())
        return false;
    POINT at;
    return GetCursorPos(&at) && ScreenToClient(handle, &at) &&
           window->client->rect().contains(at.x, at.y);
}

bool IsWindowTakingInput(HWND handle) {
    const platform::ToolkitWindow* window = ToolkitOf(handle);
    if (window == nullptr || window->client == nullptr || !platform::PlatformStarted())
        return false;
    if (QApplication::activePopupWidget() != nullptr ||
        QApplication::activeModalWidget() != nullptr)
        return false;
    const QWidget* topLevel = platform::TopLevelWidget(*handle);
    return topLevel != nullptr && topLevel->isActiveWindow() &&
           QApplication::focusWidget() == window->client.data();
}

std::string SaveWindowGeometry(HWND handle) {
    const Window* window = LiveWindow(handle);
    const QWidget* topLevel = window != nullptr ? platform::TopLevelWidget(*window) : nullptr;
    if (topLevel == nullptr)
        return std::string();
    return topLevel->saveGeometry().toBase64().toStdString();
}

bool RestoreWindowGeometry(HWND handle, const std::string& saved) {
    platform::ToolkitWindow* window = ToolkitOf(handle);
    QWidget* topLevel = window != nullptr ? platform::TopLevelWidget(*handle) : nullptr;
    if (topLevel == nullptr || saved.empty())
        return false;
    const bool restored =
        topLevel->restoreGeometry(QByteArray::fromBase64(QByteArray::fromStdString(saved)));
    platform::LayOutFrame(*window);
    InvalidateRect(handle, nullptr, FALSE);
    return restored;
}
