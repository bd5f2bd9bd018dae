// The findings window: one row per finding, severity, file, line and message, in the order
// they were made. It is a window of the desktop's own beside the program's, like the help
// viewer: its keys and clicks never become the program's messages. A double-click opens the
// row's file with the desktop's handler; Escape closes the window.
#include "platform/authoring_api.h"
#include "platform_qt/qt_backend.h"

#include <QDesktopServices>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace platform {
namespace {

constexpr int kPathRole = Qt::UserRole;
constexpr int kColumns = 4;

class FindingsWindow : public QWidget {
  public:
    explicit FindingsWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
        setObjectName(QStringLiteral("quarvelinFindings"));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        list_ = new QTreeWidget(this);
        list_->setColumnCount(kColumns);
        list_->setHeaderLabels({QStringLiteral("Severity"), QStringLiteral("File"),
                                QStringLiteral("Line"), QStringLiteral("Message")});
        list_->setRootIsDecorated(false);
        list_->setUniformRowHeights(true);
        list_->setAlternatingRowColors(true);
        list_->header()->setStretchLastSection(true);
        layout->addWidget(list_);
        QObject::connect(list_, &QTreeWidget::itemActivated, this,
                         [](QTreeWidgetItem* item, int) { OpenRow(item); });
        resize(720, 240);
    }

    QTreeWidget* List() const { return list_; }

    static void OpenRow(const QTreeWidgetItem* item) {
        const QString path = item != nullptr ? item->data(0, kPathRole).toString() : QString();
        if (!path.isEmpty())
            OpenWithDesktop(path.toStdString());
    }

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape) {
            hide();
            return;
        }
        QWidget::keyPressEvent(event);
    }

  private:
    QTreeWidget* list_ = nullptr;
};

void PlaceBesideOwner(QWidget& window) {
    const QWidget* owner = window.parentWidget();
    const QScreen* screen = owner != nullptr ? owner->screen() : nullptr;
    if (owner == nullptr || screen == nullptr)
        return;
    const QRect area = screen->availableGeometry();
    const QRect frame = owner->frameGeometry();
    const QSize size = window.size();
    const QPoint candidates[] = {
        {frame.right() + 8, frame.top()},
        {frame.left(), frame.bottom() + 8},
        {frame.left() - 8 - size.width(), frame.top()},
        {frame.left(), frame.top() - 8 - size.height()},
    };
    for (const QPoint& at : candidates) {
        if (area.contains(QRect(at, size))) {
            window.move(at);
            return;
        }
    }
    // No room beside it: at the bottom of the screen, over as little of the picture as can be.
    window.move(
        std::clamp(frame.left(), area.left(), std::max(area.left(), area.right() - size.width())),
        std::max(area.top(), area.bottom() - size.height()));
}

QPointer<FindingsWindow>& TheFindingsWindow() {
    static QPointer<FindingsWindow> window;
    return window;
}

std::function<void(const std::string&)>& OpenHook() {
    static std::function<void(const std::string&)> hook;
    return hook;
}

} // namespace
} // namespace platform

void SetFindingsWindow(HWND owner, const std::string& title, const std::vector<FindingsRow>& rows) {
    auto& window = platform::TheFindingsWindow();
    if (!platform::PlatformStarted())
        return;
    if (window == nullptr) {
        const platform::Window* record = platform::LiveWindow(owner);
        QWidget* ownerWidget = record != nullptr ? platform::TopLevelWidget(*record) : nullptr;
        window = new platform::FindingsWindow(ownerWidget);
    }
    window->setWindowTitle(QString::fromStdString(title));
    QTreeWidget* list = window->List();
    list->clear();
    QList<QTreeWidgetItem*> items;
    for (const FindingsRow& row : rows) {
        auto* item = new QTreeWidgetItem;
        item->setText(0, QString::fromStdString(row.severity));
        item->setText(1, QString::fromStdString(row.file));
        item->setText(2, row.line > 0 ? QString::number(row.line) : QString());
        item->setText(3, QString::fromStdString(row.message));
        item->setData(0, platform::kPathRole, QString::fromStdString(row.path));
        items.push_back(item);
    }
    list->addTopLevelItems(items);
    for (int column = 0; column < platform::kColumns - 1; ++column)
        list->resizeColumnToContents(column);
}

void ShowFindingsWindow(bool show) {
    auto& window = platform::TheFindingsWindow();
    if (window == nullptr)
        return;
    if (!show) {
        window->hide();
        return;
    }
    // Shown without taking the focus from the picture, so that flying goes on, and the first
    // time beside its owner (or below it) rather than over the picture.
    window->setAttribute(Qt::WA_ShowWithoutActivating, true);
    if (!window->property("placed").toBool()) {
        window->setProperty("placed", true);
        platform::PlaceBesideOwner(*window);
    }
    window->show();
    window->raise();
}

bool IsFindingsWindowShown() {
    const auto& window = platform::TheFindingsWindow();
    return window != nullptr && window->isVisible();
}

bool ReadFindingsWindow(std::string* title, std::vector<FindingsRow>* rows) {
    const auto& window = platform::TheFindingsWindow();
    if (window == nullptr)
        return false;
    if (title != nullptr)
        *title = window->windowTitle().toStdString();
    if (rows != nullptr) {
        rows->clear();
        QTreeWidget* list = window->List();
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = list->topLevelItem(i);
            rows->push_back(
                FindingsRow{item->text(0).toStdString(), item->text(1).toStdString(),
                            item->text(2).toInt(), item->text(3).toStdString(),
                            item->data(0, platform::kPathRole).toString().toStdString()});
        }
    }
    return true;
}

void ActivateFindingsRow(int row) {
    const auto& window = platform::TheFindingsWindow();
    if (window == nullptr || row < 0 || row >= window->List()->topLevelItemCount())
        return;
    platform::FindingsWindow::OpenRow(window->List()->topLevelItem(row));
}

bool OpenWithDesktop(const std::string& path) {
    if (const auto& hook = platform::OpenHook()) {
        hook(path);
        return true;
    }
    if (!platform::PlatformStarted())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

void SetOpenWithDesktopHook(std::function<void(const std::string& path)> hook) {
    platform::OpenHook() = std::move(hook);
}
